#pragma once

#include <string>
#include <string_view>

#include "document/paths.h"
#include "local_api/routes/common.h"

namespace local_api::routes {

// POST /v1/proof: the desktop application signs a challenge that the web front end generated.
inline constexpr std::string_view kProofPath = "/v1/proof";

// The route's description: where the signing flow and its fields are documented, on `docs_host`.
std::string proof_description(std::string_view docs_host);

// The route's finished operation, tags included; its description links to the documentation host
// fixed when the program was built.
document::Operation openapi_proof_operation();

// Appends "ProofRequest", "ProofSuccessResponse", "ApiResponse_ProofSuccessResponse" and
// "ErrorResponse" (once per failure response that refers to it) to `schemas`.
void openapi_proof_schemas(NamedSchemas& schemas);

// Puts the route's path item under "/v1/proof".
void register_openapi_proof(document::Paths& paths);

}  // namespace local_api::routes
