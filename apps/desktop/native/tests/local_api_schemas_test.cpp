/*
 * Checks the JSON form of the local API's schemas and of the envelope that api_response_schema
 * puts around a payload. The parameterised test builds a schema and compares its rendering with
 * the fixture of the same name. The envelope tests then search the rendered text for the "data"
 * member, once with an inline payload and once with a reference. The last test covers the names
 * given to such wrapped schemas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/schema.h"
#include "local_api/routes/envelopes.h"
#include "local_api/routes/payloads.h"
#include "support/cases.h"
#include "support/render.h"

namespace {

using document::SchemaOrRef;
using local_api::routes::api_response_schema;
using local_api::routes::error_response_schema;
using local_api::routes::generic_schema_name;
using local_api::routes::health_response_schema;
using local_api::routes::proof_request_schema;
using local_api::routes::proof_success_response_schema;
using test_support::fixture;
using test_support::render;

// A row's name is also the stem of its fixture file, so renaming a row means renaming the fixture.
struct ComponentCase : test_support::NamedCase<ComponentCase> {
  std::function<SchemaOrRef()> build;
};

using ComponentFormTest = test_support::CaseTest<ComponentCase>;

TEST_P(ComponentFormTest, MatchesItsPrintedForm) {
  const std::string expected = fixture(std::string(GetParam().name) + ".json");
  // An empty fixture stops the test here, so it can never count as a match for an empty rendering.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(render(GetParam().build()), expected);
}

// Functions without parameters fit build directly; the envelope needs a lambda because
// api_response_schema takes its payload as an argument.
INSTANTIATE_TEST_SUITE_P(
    LocalApi, ComponentFormTest,
    testing::Values(ComponentCase{{"HealthResponse"}, health_response_schema},
                    ComponentCase{{"ProofRequest"}, proof_request_schema},
                    ComponentCase{{"ProofSuccessResponse"}, proof_success_response_schema},
                    ComponentCase{{"ErrorResponse"}, error_response_schema},
                    ComponentCase{{"ApiResponse_HealthResponse"},
                                  [] { return api_response_schema(health_response_schema()); }}),
    test_support::case_name);

// Indents every line after the first by `levels` levels of two spaces.
std::string nested(const std::string& text, int levels) {
  std::string out;
  for (const char c : text) {
    out.push_back(c);
    if (c == '\n') {
      // The indentation follows the newline at once, so nested("{\n}", 2) gives "{\n    }". A text
      // ending in a newline would end in spaces.
      out.append(static_cast<std::size_t>(levels) * 2, ' ');
    }
  }
  return out;
}

TEST(ApiResponseSchema, CarriesAFullCopyOfTheProofPayloadAsData) {
  const std::string envelope = render(api_response_schema(proof_success_response_schema()));
  const std::string payload = render(proof_success_response_schema());
  // The payload is rendered on its own from column 0, but in the envelope it sits two levels deep.
  // Its first line stays unindented because it continues the "data" line.
  EXPECT_NE(envelope.find("\"data\": " + nested(payload, 2)), std::string::npos) << envelope;
  EXPECT_EQ(envelope.find("$ref"), std::string::npos);
}

TEST(ApiResponseSchema, AroundAReferenceDataIsThatReference) {
  document::SchemaRef ref = document::component_ref("HealthResponse");
  ref.description = "payload";
  const std::string envelope = render(api_response_schema(ref));
  // The description stays beside "$ref" in the same object, and the referenced schema is not
  // expanded.
  EXPECT_NE(envelope.find("    \"data\": {\n"
                          "      \"$ref\": \"#/components/schemas/HealthResponse\",\n"
                          "      \"description\": \"payload\"\n"
                          "    },\n"),
            std::string::npos)
      << envelope;
}

TEST(GenericSchemaName, JoinsBaseAndArgumentsWithUnderscores) {
  EXPECT_EQ(generic_schema_name("ApiResponse", {"ProofSuccessResponse"}),
            "ApiResponse_ProofSuccessResponse");
  EXPECT_EQ(generic_schema_name("ApiResponse", {"HealthResponse"}), "ApiResponse_HealthResponse");
  // Arguments are joined in the order given.
  EXPECT_EQ(generic_schema_name("Pair", {"A", "B"}), "Pair_A_B");
}

}  // namespace
