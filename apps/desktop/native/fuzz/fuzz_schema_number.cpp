// Every SchemaNumber form reads back through a JSON parser: integers equal, whole doubles of
// magnitude at most 2^63 as the saturated signed integer, other finite doubles bit-identical, and
// non-finite doubles as null.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "document/schema.h"
#include "json/pretty_json_writer.h"

namespace {

// Writes the number as the sole element of an array and takes it back out of the parsed array, so
// the check covers the text a parser really sees.
nlohmann::json written(const document::SchemaNumber& number) {
  json::PrettyJsonWriter writer;
  writer.array([&] { writer.element([&] { document::write_json(writer, number); }); });
  return nlohmann::json::parse(std::move(writer).finish()).at(0);
}

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  // Input shorter than eight bytes leaves the remaining bytes zero; bytes past the eighth are
  // ignored.
  std::memcpy(&bits, data, std::min(size, sizeof bits));

  // One bit pattern drives all three forms: with all bits set it is -1 as signed,
  // 18446744073709551615 as unsigned, and a NaN as a double, which must read back as null.
  const auto as_signed = static_cast<std::int64_t>(bits);
  check(written(document::SchemaNumber::signed_integer(as_signed)).get<std::int64_t>() ==
        as_signed);
  check(written(document::SchemaNumber::unsigned_integer(bits)).get<std::uint64_t>() == bits);

  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  const nlohmann::json read = written(document::SchemaNumber::floating_point(value));
  constexpr double kTwoPow63 = 9223372036854775808.0;
  if (!std::isfinite(value)) {
    check(read.is_null());
  } else if (std::trunc(value) == value && std::fabs(value) <= kTwoPow63) {
    // Converting 2^63 to int64_t would be undefined, so that value is expected as 2^63 - 1. The
    // lower bound, -2^63, is representable and converts exactly.
    const std::int64_t expected = value >= kTwoPow63 ? std::numeric_limits<std::int64_t>::max()
                                                     : static_cast<std::int64_t>(value);
    check(read.is_number_integer() && read.get<std::int64_t>() == expected);
  } else {
    // Reached by fractions such as 0.5 and by whole values beyond 2^63 such as 1e300. Negative
    // zero is whole, so it is checked above as the integer 0.
    const double back = read.get<double>();
    check(std::memcmp(&back, &value, sizeof back) == 0);
  }
  return 0;
}
