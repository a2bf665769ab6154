#pragma once

#include <string_view>

#include "document/schema.h"

namespace local_api::routes {

// Each payload schema with its component name, which is its type's name.

// The answer of GET /health: service status, its numeric code and the device binding state.
inline constexpr std::string_view kHealthResponse = "HealthResponse";
document::SchemaOrRef health_response_schema();

// The body the web front end posts to /v1/proof: its challenge and the challenge's expiry.
inline constexpr std::string_view kProofRequest = "ProofRequest";
document::SchemaOrRef proof_request_schema();

// The signed proof the desktop application returns for a challenge.
inline constexpr std::string_view kProofSuccessResponse = "ProofSuccessResponse";
document::SchemaOrRef proof_success_response_schema();

}  // namespace local_api::routes
