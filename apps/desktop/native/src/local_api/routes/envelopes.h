#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/schema.h"

namespace local_api::routes {

// The base name of the success envelope.
inline constexpr std::string_view kApiResponse = "ApiResponse";

// The component name of an instantiated generic schema: the base name, "_", and the argument
// names joined with "_" ("ApiResponse" of "HealthResponse" is "ApiResponse_HealthResponse").
std::string generic_schema_name(std::string_view base, const std::vector<std::string>& arguments);

// The component name of the success envelope around the payload component `payload`, such as
// "ApiResponse_HealthResponse".
std::string api_response_name(std::string_view payload);

// The success envelope ("ok", "code", "message", "data") with `payload` as "data". The envelope
// takes the payload over; a caller that keeps its own passes a copy.
document::SchemaOrRef api_response_schema(document::SchemaOrRef payload);

// The failure envelope: "ok" false and "data" null, in the same structure as a success; its
// component name.
inline constexpr std::string_view kErrorResponse = "ErrorResponse";
document::SchemaOrRef error_response_schema();

}  // namespace local_api::routes
