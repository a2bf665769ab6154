/*
 * Assembles schemas and writes them as JSON. Builder calls fill one Schema in place, and build()
 * moves it into a SchemaOrRef, which can in turn become a property of another builder. Writing
 * starts from whichever alternative a SchemaOrRef holds and descends through the properties, so
 * nested schemas take the same path as the outer one. The order of the writer calls fixes the
 * order of the keys.
 */
#include "document/schema.h"

#include <cmath>
#include <limits>
#include <utility>

#include "document/json_form.h"
#include "json/pretty_json_writer.h"

namespace document {

std::string_view json_type_word(JsonType type) {
  switch (type) {
    case JsonType::kObject:
      return "object";
    case JsonType::kString:
      return "string";
    case JsonType::kInteger:
      return "integer";
    case JsonType::kNumber:
      return "number";
    case JsonType::kBoolean:
      return "boolean";
    case JsonType::kArray:
      return "array";
    case JsonType::kNull:
      return "null";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new enumerator lacks a case.
  return "object";
}

SchemaBuilder& SchemaBuilder::set_type(SchemaType type) {
  schema_.type = std::move(type);
  return *this;
}

SchemaBuilder& SchemaBuilder::set_format(std::optional<DataFormat> format) {
  schema_.format = std::move(format);
  return *this;
}

SchemaBuilder& SchemaBuilder::set_description(std::optional<std::string> description) {
  schema_.description = std::move(description);
  return *this;
}

SchemaBuilder& SchemaBuilder::set_minimum(std::optional<SchemaNumber> minimum) {
  schema_.minimum = minimum;
  return *this;
}

SchemaBuilder& SchemaBuilder::add_property(std::string name, SchemaOrRef schema) {
  schema_.properties.insert_or_assign(std::move(name), std::move(schema));
  return *this;
}

// The nested builder is taken by value, so ending it here leaves a builder the caller passed as a
// copy untouched.
SchemaBuilder& SchemaBuilder::add_property(std::string name, SchemaBuilder property) {
  return add_property(std::move(name), property.build());
}

SchemaBuilder& SchemaBuilder::add_required(std::string name) {
  schema_.required.push_back(std::move(name));
  return *this;
}

SchemaOrRef SchemaBuilder::build() {
  return SchemaOrRef(std::move(schema_));
}

SchemaRef component_ref(std::string_view name) {
  SchemaRef ref;
  // "Pet" gives "#/components/schemas/Pet". Description and summary stay empty, so "$ref" is the
  // only key written.
  ref.location.append(kComponentSchemaPrefix).append(name);
  return ref;
}

namespace {

// 2^63, the largest magnitude a whole double may have to be written as an integer.
constexpr double kTwoPow63 = 9223372036854775808.0;

void write_floating_point(json::PrettyJsonWriter& writer, double value) {
  // 2.0 passes and is written as the integer 2, while 2.5 fails the trunc test and stays a double.
  // Negative zero passes too and becomes 0. The magnitude bound keeps the cast below in range:
  // -2^63 fits a signed 64-bit integer exactly, so only the upper end needs saturating.
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kTwoPow63) {
    // Saturate: +2^63 itself is one past the largest signed 64-bit value.
    const std::int64_t whole = value >= kTwoPow63 ? std::numeric_limits<std::int64_t>::max()
                                                  : static_cast<std::int64_t>(value);
    writer.signed_integer(whole);
    return;
  }
  writer.floating_point(value);
}

// Any matches neither branch and so writes no key, whereas an empty list still writes "type" with
// an empty array.
void write_type(json::PrettyJsonWriter& writer, const SchemaType& type) {
  if (const auto* single = std::get_if<JsonType>(&type.state)) {
    writer.string_attribute("type", json_type_word(*single));
  } else if (const auto* list = std::get_if<std::vector<JsonType>>(&type.state)) {
    writer.attribute("type", [&] {
      writer.array([&] {
        for (const JsonType item : *list) {
          writer.element([&] { writer.string(json_type_word(item)); });
        }
      });
    });
  }
}

}  // namespace

void write_json(json::PrettyJsonWriter& writer, const SchemaNumber& number) {
  std::visit(
      [&writer](auto value) {
        using Value = decltype(value);
        // The lambda takes its argument by value, so Value is a plain type. With a reference
        // parameter neither comparison would match, and integers would fall through to the double
        // branch.
        if constexpr (std::is_same_v<Value, std::int64_t>) {
          writer.signed_integer(value);
        } else if constexpr (std::is_same_v<Value, std::uint64_t>) {
          writer.unsigned_integer(value);
        } else {
          write_floating_point(writer, value);
        }
      },
      number.value);
}

void write_json(json::PrettyJsonWriter& writer, const Schema& schema) {
  writer.object([&] {
    write_type(writer, schema.type);
    if (schema.format) {
      writer.string_attribute("format", schema.format->name);
    }
    write_optional_string(writer, "description", schema.description);
    // Required names keep the order they were added in, unlike the properties, which come out
    // sorted.
    if (!schema.required.empty()) {
      writer.attribute("required", [&] { writer.string_array(schema.required); });
    }
    if (!schema.properties.empty()) {
      writer.attribute("properties", [&] { write_json_map(writer, schema.properties); });
    }
    if (schema.minimum) {
      writer.attribute("minimum", [&] { write_json(writer, *schema.minimum); });
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const SchemaRef& ref) {
  writer.object([&] {
    writer.string_attribute("$ref", ref.location);
    if (!ref.description.empty()) {
      writer.string_attribute("description", ref.description);
    }
    if (!ref.summary.empty()) {
      writer.string_attribute("summary", ref.summary);
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const SchemaOrRef& schema) {
  if (const Schema* inline_schema = schema.schema()) {
    write_json(writer, *inline_schema);
  } else {
    // The variant has just two alternatives, so a null schema() means ref() is not null.
    write_json(writer, *schema.ref());
  }
}

}  // namespace document
