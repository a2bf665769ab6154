#pragma once

#include <string>

#include "document/schema.h"

namespace local_api::routes {

// A string property schema with a description.
document::SchemaBuilder string_property(std::string description);

// A property schema of one type with a description and nothing else.
document::SchemaBuilder typed_property(document::SchemaType type, std::string description);

// An integer property schema with a format and a description.
document::SchemaBuilder integer_property(document::DataFormat format, std::string description);

// Adds a property to an object schema and at once appends its name to the required list, so the
// required list keeps the declaration order while the properties sort by name.
void add_required_property(document::SchemaBuilder& object, const std::string& name,
                           document::SchemaOrRef schema);
void add_required_property(document::SchemaBuilder& object, const std::string& name,
                           document::SchemaBuilder property);

}  // namespace local_api::routes
