#pragma once

#include <string>
#include <utility>
#include <vector>

#include "document/openapi_document.h"
#include "local_api/routes/common.h"

namespace local_api {

using routes::NamedSchemas;

// One route of the declaration: its path registration puts the route's path item into a Paths,
// its schema list appends the components the route refers to.
struct RouteEntry {
  void (*register_path)(document::Paths& paths);
  void (*schemas)(NamedSchemas& schemas);
};

// One named component schema of the declaration, built afresh on every walk.
struct ComponentEntry {
  std::string name;
  document::SchemaOrRef (*build)();
};

// Changes the finished document; modifiers run last, in list order.
using Modifier = void (*)(document::OpenApiDocument& document);

// The modifier that drops the info's contact and licence and sets the one loopback server.
struct LocalApiServer {
  static void modify(document::OpenApiDocument& document);
};

// The declaration of the desktop application's local HTTP API. A default-constructed LocalApiDoc
// holds the whole declaration: metadata, the two routes, the six components, the two tags and the
// server modifier.
struct LocalApiDoc {
  LocalApiDoc();

  document::Info info;
  std::vector<RouteEntry> routes;
  std::vector<ComponentEntry> components;
  std::vector<document::Tag> tags;
  std::vector<Modifier> modifiers;

  // Walks the declaration into a new document, modifiers applied.
  [[nodiscard]] document::OpenApiDocument openapi() const;
};

// The local API's OpenAPI document as pretty JSON text.
std::string local_api_openapi_json();

}  // namespace local_api
