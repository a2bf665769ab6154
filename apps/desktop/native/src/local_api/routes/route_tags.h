#pragma once

#include <string>
#include <vector>

namespace local_api::routes {

// The tag list every operation of the local API carries, in this order.
inline std::vector<std::string> route_tags() {
  return {"local-app", "app <-> web"};
}

// The media type of every request and response body.
inline constexpr const char* kJsonMediaType = "application/json";

}  // namespace local_api::routes
