/*
 * Builds the property schemas that make up object schemas: the property functions return an
 * unfinished builder the caller can still extend, and add_required_property finishes it and
 * attaches it to the object.
 */
#include "local_api/routes/schema_building.h"

#include <utility>

namespace local_api::routes {

using document::SchemaBuilder;

SchemaBuilder typed_property(document::SchemaType type, std::string description) {
  SchemaBuilder property;
  property.set_type(std::move(type)).set_description(std::move(description));
  return property;
}

SchemaBuilder string_property(std::string description) {
  return typed_property(document::SchemaType::single(document::JsonType::kString),
                        std::move(description));
}

SchemaBuilder integer_property(document::DataFormat format, std::string description) {
  SchemaBuilder property;
  property.set_type(document::SchemaType::single(document::JsonType::kInteger))
      .set_format(std::move(format))
      .set_description(std::move(description));
  return property;
}

void add_required_property(SchemaBuilder& object, const std::string& name,
                           document::SchemaOrRef schema) {
  // Both calls take the same name, so the required entry cannot differ in spelling from the
  // property it refers to.
  object.add_property(name, std::move(schema)).add_required(name);
}

void add_required_property(SchemaBuilder& object, const std::string& name, SchemaBuilder property) {
  // build() yields a finished schema, so this call picks the SchemaOrRef overload above instead of
  // recursing.
  add_required_property(object, name, property.build());
}

}  // namespace local_api::routes
