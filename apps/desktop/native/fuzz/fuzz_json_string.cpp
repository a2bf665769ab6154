// For any input bytes, the writer's string form holds no raw byte below 0x20 and is one quoted
// JSON string; for valid UTF-8 input a JSON parser reads back exactly the input, both as a
// member key and as a value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "json/pretty_json_writer.h"

namespace {

// Whether `text` is valid UTF-8, as the JSON library judges it when serialising a string.
bool is_valid_utf8(std::string_view text) {
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  std::string quoted;
  json::append_json_string(quoted, input);
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
    std::abort();
  }
  for (const char c : quoted) {
    if (static_cast<unsigned char>(c) < 0x20) {
      std::abort();
    }
  }

  if (is_valid_utf8(input)) {
    if (nlohmann::json::parse(quoted).get<std::string>() != input) {
      std::abort();
    }
    json::PrettyJsonWriter writer;
    writer.object([&] { writer.string_attribute(input, input); });
    const nlohmann::json object = nlohmann::json::parse(std::move(writer).finish());
    if (object.size() != 1 || object.begin().key() != input ||
        object.begin().value().get<std::string>() != input) {
      std::abort();
    }
  }
  return 0;
}
