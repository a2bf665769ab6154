/*
 * Describes the GET route that reports the service status, as an operation, a path item and the
 * schemas it needs. The operation refers to its response body by component name only, so
 * openapi_health_schemas() has to supply a schema under that same name; both take it from
 * api_response_name().
 */
#include "local_api/routes/health.h"

#include <string>
#include <utility>

#include "local_api/routes/common.h"
#include "local_api/routes/envelopes.h"
#include "local_api/routes/payloads.h"

namespace local_api::routes {

using document::add_content;
using document::add_path_item;
using document::add_response;
using document::add_tags;
using document::component_ref;
using document::MediaType;
using document::new_path_item;
using document::new_response;
using document::Operation;
using document::Paths;
using document::Response;
using document::Responses;
using document::RouteMethod;

namespace {

// Tells clients that a port may be taken, so they send the GET to 31330, then 31331 and so on up
// to 31339, and use the first that answers.
constexpr const char* kHealthDescription =
    "同时也用于探测服务是否启用\n"
    "客户端请求的时候，因为端口可能被占用，所以需要先探测端口所在\n"
    "探测方式为 GET 调用 http://127.0.0.1:{31330..31339}/health\n"
    "从 31330 到 31339 端口，首个命中为准";

}  // namespace

Operation openapi_health_operation() {
  Response ok = new_response("本机 App 服务状态");
  // The reference names the envelope, not the bare payload, so clients find the status fields
  // under "data".
  add_content(ok, kJsonMediaType, MediaType{component_ref(api_response_name(kHealthResponse))});
  Responses responses;
  add_response(responses, "200", std::move(ok));

  Operation operation;
  operation.responses = std::move(responses);
  operation.operation_id = "openapi_health";
  operation.summary = "健康度";
  operation.description = kHealthDescription;
  add_tags(operation, route_tags());
  return operation;
}

// The payload schema is built twice because the envelope takes its argument over: one copy stands
// as its own component, the other is nested in the envelope.
void openapi_health_schemas(NamedSchemas& schemas) {
  schemas.emplace_back(kHealthResponse, health_response_schema());
  schemas.emplace_back(api_response_name(kHealthResponse),
                       api_response_schema(health_response_schema()));
}

void register_openapi_health(Paths& paths) {
  add_path_item(paths, std::string(kHealthPath),
                new_path_item(RouteMethod::kGet, openapi_health_operation()));
}

}  // namespace local_api::routes
