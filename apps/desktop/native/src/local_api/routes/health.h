#pragma once

#include <string_view>

#include "document/paths.h"
#include "local_api/routes/common.h"

namespace local_api::routes {

// GET /health: the status of the local service; callers also probe the ports with it.
inline constexpr std::string_view kHealthPath = "/health";

// The route's finished operation, tags included.
document::Operation openapi_health_operation();

// Appends "HealthResponse" and "ApiResponse_HealthResponse" to `schemas`.
void openapi_health_schemas(NamedSchemas& schemas);

// Puts the route's path item under "/health".
void register_openapi_health(document::Paths& paths);

}  // namespace local_api::routes
