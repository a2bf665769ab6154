#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "document/ordered_maps.h"

namespace json {
class PrettyJsonWriter;
}

namespace document {

// The seven JSON type words.
enum class JsonType { kObject, kString, kInteger, kNumber, kBoolean, kArray, kNull };

std::string_view json_type_word(JsonType type);

// The type constraint of a schema: one type, a list of types, or no constraint at all ("any",
// which writes no "type" key). A new SchemaType is the single type "object".
struct SchemaType {
  struct Any {};
  using State = std::variant<JsonType, std::vector<JsonType>, Any>;

  State state = JsonType::kObject;

  static SchemaType single(JsonType type) { return {type}; }
  static SchemaType list(std::vector<JsonType> types) { return {std::move(types)}; }
  static SchemaType any() { return {Any{}}; }
};

// The name of a data format, such as "int32".
struct DataFormat {
  std::string name;

  static DataFormat int32() { return {"int32"}; }
  static DataFormat int64() { return {"int64"}; }
};

// A number used by a schema keyword: a signed or unsigned 64-bit integer or a double. A double
// that is a whole number of magnitude at most 2^63 is written as an integer, so 0.0 reads "0".
struct SchemaNumber {
  std::variant<std::int64_t, std::uint64_t, double> value;

  static SchemaNumber signed_integer(std::int64_t v) { return {v}; }
  static SchemaNumber unsigned_integer(std::uint64_t v) { return {v}; }
  static SchemaNumber floating_point(double v) { return {v}; }
};

class SchemaOrRef;

// A schema of the object form. Members are declared in the order their keys are written.
struct Schema {
  SchemaType type;
  std::optional<DataFormat> format;
  std::optional<std::string> description;
  // Names in the order added; duplicates stay.
  std::vector<std::string> required;
  SortedMap<SchemaOrRef> properties;
  std::optional<SchemaNumber> minimum;
};

// A reference to a schema registered under a name in the document's components.
struct SchemaRef {
  std::string location;
  // Written only when not empty.
  std::string description;
  // Written only when not empty.
  std::string summary;
};

// Either a schema or a reference; its JSON form is the form of the alternative it holds.
class SchemaOrRef {
 public:
  // A schema or a reference is a SchemaOrRef without change.
  // NOLINTNEXTLINE(google-explicit-constructor)
  SchemaOrRef(Schema schema) : value_(std::move(schema)) {}
  // NOLINTNEXTLINE(google-explicit-constructor)
  SchemaOrRef(SchemaRef ref) : value_(std::move(ref)) {}

  [[nodiscard]] const Schema* schema() const { return std::get_if<Schema>(&value_); }
  [[nodiscard]] const SchemaRef* ref() const { return std::get_if<SchemaRef>(&value_); }

 private:
  std::variant<Schema, SchemaRef> value_;
};

// Assembles one Schema a member at a time; every setter hands the builder back so calls chain,
// and build() ends the builder with the schema exactly as assembled.
class SchemaBuilder {
 public:
  SchemaBuilder& set_type(SchemaType type);
  SchemaBuilder& set_format(std::optional<DataFormat> format);
  SchemaBuilder& set_description(std::optional<std::string> description);
  SchemaBuilder& set_minimum(std::optional<SchemaNumber> minimum);
  // Puts `schema` under `name`, replacing a property of the same name.
  SchemaBuilder& add_property(std::string name, SchemaOrRef schema);
  SchemaBuilder& add_property(std::string name, SchemaBuilder property);
  SchemaBuilder& add_required(std::string name);

  [[nodiscard]] SchemaOrRef build();

 private:
  Schema schema_;
};

inline constexpr std::string_view kComponentSchemaPrefix = "#/components/schemas/";

// A reference to the component schema registered under `name`.
SchemaRef component_ref(std::string_view name);

void write_json(json::PrettyJsonWriter& writer, const SchemaNumber& number);
void write_json(json::PrettyJsonWriter& writer, const Schema& schema);
void write_json(json::PrettyJsonWriter& writer, const SchemaRef& ref);
void write_json(json::PrettyJsonWriter& writer, const SchemaOrRef& schema);

}  // namespace document
