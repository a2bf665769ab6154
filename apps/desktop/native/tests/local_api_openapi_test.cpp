/*
 * Checks the OpenAPI document that LocalApiDoc builds from its lists of routes, components and
 * modifiers. The LocalApiDoc tests clear or reorder some of those lists, call openapi() and look
 * at the rendered text or the component names, so a difference from the full document shows what a
 * list contributes. Exact comparisons are made with a written root and with
 * local_api_openapi_json(). The last test bypasses the declaration and runs the LocalApiServer
 * modifier on a document of its own.
 */
#include "local_api/openapi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/render.h"

namespace {

using local_api::LocalApiDoc;
using test_support::render;

// The text opens right after the raw string's parenthesis and ends at the closing brace, so the
// rendering must carry no newline at either end. Empty "paths" and "components" are still written,
// as {}.
constexpr const char* kRootWithoutRoutesOrComponents = R"({
  "openapi": "3.1.0",
  "info": {
    "title": "Orvanta Local App API",
    "description": "桌面 App 在 127.0.0.1:31330..31339 提供的本机 HTTP proof API。该文档只用于离线导入 API 文档系统，不由 App 对外暴露。",
    "version": "0.1.0"
  },
  "servers": [
    {
      "url": "http://127.0.0.1:{port}",
      "description": "本机 App 监听首个可用端口，端口范围为 31330..31339"
    }
  ],
  "paths": {},
  "components": {},
  "tags": [
    {
      "name": "app <-> web",
      "description": "Web 与本机桌面 App 的 localhost HTTP 通信"
    },
    {
      "name": "local-app",
      "description": "Web 与本机桌面 App 的 localhost HTTP 通信"
    }
  ]
})";

TEST(LocalApiDoc, RootWithEmptyRouteAndComponentListsIsExact) {
  LocalApiDoc declaration;
  declaration.routes.clear();
  declaration.components.clear();
  EXPECT_EQ(render(declaration.openapi()), kRootWithoutRoutesOrComponents);
}

TEST(LocalApiDoc, ModifierRemovesContactAndLicenceThatTheDeclarationFills) {
  LocalApiDoc declaration;
  declaration.modifiers.clear();
  const std::string unmodified = render(declaration.openapi());
  // One search covers both records, so license must directly follow contact at this indentation.
  // The empty license name is still written.
  EXPECT_NE(unmodified.find("\"contact\": {\n      \"name\": \"you\"\n    },\n"
                            "    \"license\": {\n      \"name\": \"\"\n    },"),
            std::string::npos);
  // With no modifiers there is no server list at all: it comes from a modifier, not from the
  // declaration.
  EXPECT_EQ(unmodified.find("\"servers\""), std::string::npos);
}

std::vector<std::string> component_names(const document::OpenApiDocument& document) {
  std::vector<std::string> names;
  if (document.components) {
    for (const auto& [name, schema] : document.components->schemas) {
      names.push_back(name);
    }
  }
  return names;
}

// The declared component names, each once, in byte order.
std::vector<std::string> declared_names(const LocalApiDoc& declaration) {
  std::vector<std::string> names;
  for (const local_api::ComponentEntry& component : declaration.components) {
    names.push_back(component.name);
  }
  std::sort(names.begin(), names.end());
  // unique drops only neighbouring repeats, so the sort has to come first: {B, A, B} becomes {A,
  // B, B}, then {A, B}.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The routes register their schemas under the declared names too: the declaration's list and the
// routes' lists each give every component alone, and together nothing more, each name once.
TEST(LocalApiDoc, ComponentsAreTheDeclaredSchemasInByteOrderOnce) {
  const LocalApiDoc declaration;
  EXPECT_EQ(component_names(declaration.openapi()), declared_names(declaration));

  LocalApiDoc without_routes;
  without_routes.routes.clear();
  EXPECT_EQ(component_names(without_routes.openapi()), declared_names(declaration));

  LocalApiDoc routes_only;
  routes_only.components.clear();
  EXPECT_EQ(component_names(routes_only.openapi()), declared_names(declaration));
}

TEST(LocalApiDoc, RouteOrderDoesNotChangeTheText) {
  LocalApiDoc reversed;
  std::swap(reversed.routes.front(), reversed.routes.back());
  std::reverse(reversed.components.begin(), reversed.components.end());
  EXPECT_EQ(render(reversed.openapi()), local_api::local_api_openapi_json());
}

TEST(LocalApiServer, ReplacesWhateverServerListTheDocumentHeld) {
  document::OpenApiDocument document;
  // Two entries before the call and one after it show that modify replaces the list instead of
  // adding to it.
  document.servers = std::vector<document::Server>{{"http://a", {}, {}}, {"http://b", {}, {}}};
  local_api::LocalApiServer::modify(document);
  ASSERT_TRUE(document.servers.has_value());
  ASSERT_EQ(document.servers->size(), 1U);
  EXPECT_EQ(document.servers->front().url, "http://127.0.0.1:{port}");
  EXPECT_FALSE(document.servers->front().variables.has_value());
}

}  // namespace
