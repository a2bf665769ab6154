// For any input bytes, the UTF-8 check of the output path and the program name agrees with an
// arithmetic decoder, and the report's escaping of the bytes is quoted, holds no raw control byte
// and is itself well-formed UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exporter/utf8.h"
#include "support/utf8_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (exporter::is_valid_utf8(input) != test_support::reference_valid_utf8(input)) {
    std::abort();
  }
  const std::string escaped = exporter::escape_for_report(input);
  if (escaped.size() < 2 || escaped.front() != '"' || escaped.back() != '"' ||
      !exporter::is_valid_utf8(escaped)) {
    std::abort();
  }
  for (const char c : escaped) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      std::abort();
    }
  }
  return 0;
}
