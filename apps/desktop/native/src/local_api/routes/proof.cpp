/*
 * Describes the POST route that turns a web page's challenge into a signed proof: request body,
 * three answers, the Origin header and the tags. Bodies are given as references to components, and
 * openapi_proof_schemas() supplies the schemas under the same names. The request is referred to
 * bare, while the successful answer is wrapped in the success envelope.
 */
#include "local_api/routes/proof.h"

#include <array>
#include <string>
#include <utility>

#include "local_api/docs_host.h"
#include "local_api/routes/common.h"
#include "local_api/routes/envelopes.h"
#include "local_api/routes/payloads.h"

namespace local_api::routes {

using document::add_content;
using document::add_parameter;
using document::add_path_item;
using document::add_response;
using document::add_tags;
using document::component_ref;
using document::JsonType;
using document::MediaType;
using document::new_path_item;
using document::new_response;
using document::Operation;
using document::Parameter;
using document::ParameterLocation;
using document::Paths;
using document::RequestBody;
using document::Response;
using document::Responses;
using document::RouteMethod;
using document::SchemaBuilder;
using document::SchemaType;
using document::set_request_body;

namespace {

constexpr std::string_view kDescriptionLead = "加签的整体流程和字段说明查看 ";
// Starts with a slash because it is joined directly to the host.
constexpr std::string_view kDocumentPath =
    "/brenlow/tessmoor/src/branch/main/docs/current/flows/local-app-proof-signature.md";

MediaType json_reference(std::string_view component) {
  return MediaType{component_ref(component)};
}

}  // namespace

// The scheme is added here and the path brings its own slash, so docs_host must be a bare host,
// with a port if needed, and no trailing slash.
std::string proof_description(std::string_view docs_host) {
  std::string description(kDescriptionLead);
  description.append("https://").append(docs_host).append(kDocumentPath);
  return description;
}

Operation openapi_proof_operation() {
  RequestBody body;
  add_content(body, kJsonMediaType, json_reference(kProofRequest));
  body.required = true;
  body.description = "Web 前端自行生成 challenge 后提交给本机 App 的 proof 请求";

  Responses responses;
  // Holds owning strings because api_response_name() returns a temporary; a string_view member
  // would dangle once the array was initialised.
  struct Answer {
    std::string status;
    std::string description;
    std::string component;
  };
  const std::array<Answer, 3> answers = {{
      {"200", "App 成功生成本机 proof", api_response_name(kProofSuccessResponse)},
      {"400", "请求来源、绑定状态或参数不满足要求", std::string(kErrorResponse)},
      {"403", "来源不允许或设备授权不可用", std::string(kErrorResponse)},
  }};
  // Status 200 refers to the wrapped proof, while 400 and 403 share one error component and differ
  // only in their description. The response is built completely before it is moved into the list.
  for (const Answer& answer : answers) {
    Response response = new_response(answer.description);
    add_content(response, kJsonMediaType, json_reference(answer.component));
    add_response(responses, answer.status, std::move(response));
  }

  Operation operation;
  set_request_body(operation, std::move(body));
  operation.responses = std::move(responses);
  operation.operation_id = "openapi_proof";
  operation.summary = "加签";
  operation.description = proof_description(kDocsHost);

  // The browser's origin is documented as a required header, since the application checks it
  // against its allowlist. Its schema is a plain string written in place, so it needs no
  // component.
  Parameter origin;
  origin.name = "Origin";
  origin.location = ParameterLocation::kHeader;
  origin.description = "浏览器当前来源，必须在 App allowlist 中";
  origin.required = true;
  origin.schema = SchemaBuilder().set_type(SchemaType::single(JsonType::kString)).build();
  add_parameter(operation, std::move(origin));

  add_tags(operation, route_tags());
  return operation;
}

void openapi_proof_schemas(NamedSchemas& schemas) {
  // These names must stay equal to the ones the operation refers to, or its references would point
  // at components that do not exist.
  schemas.emplace_back(kProofRequest, proof_request_schema());
  schemas.emplace_back(kProofSuccessResponse, proof_success_response_schema());
  schemas.emplace_back(api_response_name(kProofSuccessResponse),
                       api_response_schema(proof_success_response_schema()));
  // Once per failure response ("400" and "403") that refers to it.
  schemas.emplace_back(kErrorResponse, error_response_schema());
  // When openapi() merges the list, this entry replaces the previous one with an equal schema, so
  // the document ends up with one ErrorResponse.
  schemas.emplace_back(kErrorResponse, error_response_schema());
}

void register_openapi_proof(Paths& paths) {
  add_path_item(paths, std::string(kProofPath),
                new_path_item(RouteMethod::kPost, openapi_proof_operation()));
}

}  // namespace local_api::routes
