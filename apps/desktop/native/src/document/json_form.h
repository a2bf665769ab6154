#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/pretty_json_writer.h"

namespace document {

// Writes `key` with the text as a string member when the text is present; nothing otherwise.
inline void write_optional_string(json::PrettyJsonWriter& writer, std::string_view key,
                                  const std::optional<std::string>& text) {
  if (text) {
    writer.string_attribute(key, *text);
  }
}

// Writes a map of records as a JSON object, one member per entry in the map's order, each value in
// its record's JSON form (found by argument-dependent lookup of write_json).
template <typename Map>
void write_json_map(json::PrettyJsonWriter& writer, const Map& map) {
  writer.object([&] {
    for (const auto& entry : map) {
      writer.attribute(entry.first, [&] { write_json(writer, entry.second); });
    }
  });
}

// Writes a list of records as a JSON array, each element in its record's JSON form.
template <typename Records>
void write_json_list(json::PrettyJsonWriter& writer, const Records& records) {
  writer.array([&] {
    for (const auto& record : records) {
      writer.element([&] { write_json(writer, record); });
    }
  });
}

}  // namespace document
