#pragma once

#include "document/schema.h"

namespace local_api::routes {

// The answer of GET /health: service status, its numeric code and the device binding state.
document::SchemaOrRef health_response_schema();

// The body the web front end posts to /v1/proof: its challenge and the challenge's expiry.
document::SchemaOrRef proof_request_schema();

// The signed proof the desktop application returns for a challenge.
document::SchemaOrRef proof_success_response_schema();

}  // namespace local_api::routes
