/*
 * Compares the rendered path items of the health and proof routes with JSON fixtures.
 * new_path_item places each operation under its HTTP method, GET for health and POST for proof,
 * and the proof fixture first has its documentation host exchanged for the configured one.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/paths.h"
#include "local_api/docs_host.h"
#include "local_api/openapi.h"
#include "local_api/routes/health.h"
#include "local_api/routes/proof.h"
#include "support/render.h"

namespace {

using document::new_path_item;
using document::RouteMethod;
using test_support::fixture;
using test_support::render;

TEST(HealthRoute, PathItemMatchesItsWrittenForm) {
  EXPECT_EQ(render(new_path_item(RouteMethod::kGet, local_api::routes::openapi_health_operation())),
            fixture("health_path_item.json"));
}

// The fixture names the default documentation host; a build may configure another.
std::string with_configured_host(std::string text) {
  const std::string default_host = "git.orvanta.dev";
  // Only the first occurrence is exchanged. The text must contain the host: otherwise find gives
  // npos and replace throws std::out_of_range.
  text.replace(text.find(default_host), default_host.size(), local_api::kDocsHost);
  return text;
}

TEST(ProofRoute, PathItemMatchesItsWrittenForm) {
  EXPECT_EQ(render(new_path_item(RouteMethod::kPost, local_api::routes::openapi_proof_operation())),
            with_configured_host(fixture("proof_path_item.json")));
}

TEST(ProofRoute, DescriptionLinksToTheConfiguredHost) {
  // The port is part of the host argument and reaches the link unchanged.
  EXPECT_EQ(local_api::routes::proof_description("docs.example.test:8443"),
            "加签的整体流程和字段说明查看 https://docs.example.test:8443/brenlow/tessmoor/src/"
            "branch/main/docs/current/flows/local-app-proof-signature.md");
}

}  // namespace
