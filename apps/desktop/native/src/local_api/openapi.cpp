/*
 * Declares the local HTTP API as data and walks that data into an OpenAPI document. The
 * LocalApiDoc constructor fills lists of function pointers, names and tags, and openapi() calls
 * them in a fixed order: paths, declared components, route schemas, then modifiers. Nothing is
 * cached, so each walk builds its schemas again and leaves the declaration unchanged.
 */
#include "local_api/openapi.h"

#include <utility>

#include "local_api/routes/envelopes.h"
#include "local_api/routes/health.h"
#include "local_api/routes/payloads.h"
#include "local_api/routes/proof.h"

namespace local_api {

using document::OpenApiDocument;

namespace {

constexpr const char* kTitle = "Orvanta Local App API";
constexpr const char* kVersion = "0.1.0";
constexpr const char* kDescription =
    "桌面 App 在 127.0.0.1:31330..31339 提供的本机 HTTP proof API。"
    "该文档只用于离线导入 API 文档系统，不由 App 对外暴露。";
// The port stays a placeholder here; the range it comes from is given in the description text
// below.
constexpr const char* kServerUrl = "http://127.0.0.1:{port}";
constexpr const char* kServerDescription = "本机 App 监听首个可用端口，端口范围为 31330..31339";
constexpr const char* kTagDescription = "Web 与本机桌面 App 的 localhost HTTP 通信";

document::Tag tag(std::string name) {
  return document::Tag{std::move(name), kTagDescription, std::nullopt};
}

}  // namespace

// Discards any earlier server list and leaves a single entry.
void LocalApiServer::modify(OpenApiDocument& document) {
  document.info.contact.reset();
  document.info.license.reset();
  document::Server server;
  server.url = kServerUrl;
  server.description = kServerDescription;
  document.servers = std::vector<document::Server>{std::move(server)};
}

// The tag names must match those of route_tags(), since operations refer to tags by name. Two
// lambdas wrap the payload schemas because a component's build pointer takes no arguments;
// capturing nothing, they convert to plain function pointers.
LocalApiDoc::LocalApiDoc()
    : routes{{routes::register_openapi_health, routes::openapi_health_schemas},
             {routes::register_openapi_proof, routes::openapi_proof_schemas}},
      components{
          {routes::api_response_name(routes::kHealthResponse),
           [] { return routes::api_response_schema(routes::health_response_schema()); }},
          {routes::api_response_name(routes::kProofSuccessResponse),
           [] { return routes::api_response_schema(routes::proof_success_response_schema()); }},
          {std::string(routes::kErrorResponse), routes::error_response_schema},
          {std::string(routes::kHealthResponse), routes::health_response_schema},
          {std::string(routes::kProofRequest), routes::proof_request_schema},
          {std::string(routes::kProofSuccessResponse), routes::proof_success_response_schema},
      },
      tags{tag("app <-> web"), tag("local-app")},
      modifiers{LocalApiServer::modify} {
  info.title = kTitle;
  info.description = kDescription;
  info.version = kVersion;
  // Contact and licence are set here but do not reach the result of openapi(), because
  // LocalApiServer::modify resets both on the document's copy of the info.
  info.contact = document::Contact{"you", std::nullopt, std::nullopt};
  info.license = document::License{"", std::nullopt, std::nullopt};
}

OpenApiDocument LocalApiDoc::openapi() const {
  document::Paths paths;
  for (const RouteEntry& route : routes) {
    route.register_path(paths);
  }

  document::Components components_of_declaration;
  for (const ComponentEntry& component : components) {
    document::add_schema(components_of_declaration, component.name, component.build());
  }

  OpenApiDocument document;
  document.info = info;
  document.paths = std::move(paths);
  document.components = std::move(components_of_declaration);
  document.tags = tags;

  // The routes' schemas go in last; a name already declared has its schema replaced.
  NamedSchemas route_schemas;
  for (const RouteEntry& route : routes) {
    route.schemas(route_schemas);
  }
  // Dereferencing components is valid because it was assigned above. The names and schemas can be
  // moved out, as route_schemas is local and not read again.
  for (auto& [name, schema] : route_schemas) {
    document::add_schema(*document.components, std::move(name), std::move(schema));
  }

  // Runs after everything is in place, so a modifier sees the whole document and has the last
  // word.
  for (const Modifier modifier : modifiers) {
    modifier(document);
  }
  return document;
}

std::string local_api_openapi_json() {
  return document::to_pretty_json(LocalApiDoc().openapi());
}

}  // namespace local_api
