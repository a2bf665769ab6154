#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/paths.h"
#include "local_api/docs_host.h"
#include "local_api/openapi.h"
#include "local_api/routes/health.h"
#include "local_api/routes/proof.h"
#include "support/render.h"

namespace {

using document::new_path_item;
using document::RouteMethod;
using local_api::NamedSchemas;
using test_support::fixture;
using test_support::render;

TEST(HealthRoute, PathItemMatchesItsWrittenForm) {
  EXPECT_EQ(render(new_path_item(RouteMethod::kGet, local_api::routes::openapi_health_operation())),
            fixture("health_path_item.json"));
}

// The fixture names the default documentation host; a build may configure another.
std::string with_configured_host(std::string text) {
  const std::string default_host = "git.orvanta.dev";
  text.replace(text.find(default_host), default_host.size(), local_api::kDocsHost);
  return text;
}

TEST(ProofRoute, PathItemMatchesItsWrittenForm) {
  EXPECT_EQ(render(new_path_item(RouteMethod::kPost, local_api::routes::openapi_proof_operation())),
            with_configured_host(fixture("proof_path_item.json")));
}

TEST(HealthRoute, DescriptionHasFourLinesAndNoFinalLineFeed) {
  const std::string description = *local_api::routes::openapi_health_operation().description;
  EXPECT_EQ(std::count(description.begin(), description.end(), '\n'), 3);
  EXPECT_NE(description.back(), '\n');
}

TEST(ProofRoute, DescriptionLinksToTheConfiguredHost) {
  EXPECT_EQ(local_api::routes::proof_description("docs.example.test:8443"),
            "加签的整体流程和字段说明查看 https://docs.example.test:8443/brenlow/tessmoor/src/"
            "branch/main/docs/current/flows/local-app-proof-signature.md");
  EXPECT_EQ(*local_api::routes::openapi_proof_operation().description,
            local_api::routes::proof_description(EXPECTED_DOCS_HOST));
  EXPECT_EQ(local_api::kDocsHost, EXPECTED_DOCS_HOST);
}

std::vector<std::string> names_of(const NamedSchemas& schemas) {
  std::vector<std::string> names;
  for (const auto& [name, schema] : schemas) {
    names.push_back(name);
  }
  return names;
}

TEST(RouteSchemas, AppendInOrderBehindWhatTheListHolds) {
  NamedSchemas schemas;
  schemas.emplace_back("Existing", document::component_ref("Existing"));
  local_api::routes::openapi_health_schemas(schemas);
  local_api::routes::openapi_proof_schemas(schemas);
  EXPECT_EQ(names_of(schemas),
            (std::vector<std::string>{"Existing", "HealthResponse", "ApiResponse_HealthResponse",
                                      "ProofRequest", "ProofSuccessResponse",
                                      "ApiResponse_ProofSuccessResponse", "ErrorResponse",
                                      "ErrorResponse"}));
  EXPECT_EQ(render(schemas[6].second), render(schemas[7].second));
}

}  // namespace
