#pragma once

#include <string>
#include <utility>
#include <vector>

#include "document/schema.h"

namespace local_api::routes {

// Named component schemas as a route lists them: (component name, schema) pairs, in order.
using NamedSchemas = std::vector<std::pair<std::string, document::SchemaOrRef>>;

// The tag list every operation of the local API carries, in this order.
inline std::vector<std::string> route_tags() {
  return {"local-app", "app <-> web"};
}

// The media type of every request and response body.
inline constexpr const char* kJsonMediaType = "application/json";

}  // namespace local_api::routes
