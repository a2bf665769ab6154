#include "local_api/openapi.h"

#include <gtest/gtest.h>

#include <string>

#include "support/render.h"

namespace {

using local_api::LocalApiDoc;
using test_support::render;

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
  ASSERT_TRUE(declaration.info.contact.has_value());
  ASSERT_TRUE(declaration.info.license.has_value());
  declaration.modifiers.clear();
  const std::string unmodified = render(declaration.openapi());
  EXPECT_NE(unmodified.find("\"contact\": {\n      \"name\": \"you\"\n    },\n"
                            "    \"license\": {\n      \"name\": \"\"\n    },"),
            std::string::npos);
  EXPECT_EQ(unmodified.find("\"servers\""), std::string::npos);
}

TEST(LocalApiDoc, ComponentsHoldTheSixSchemasInByteOrderOnce) {
  const document::OpenApiDocument document = LocalApiDoc().openapi();
  ASSERT_TRUE(document.components.has_value());
  std::vector<std::string> names;
  for (const auto& [name, schema] : document.components->schemas) {
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "ApiResponse_HealthResponse", "ApiResponse_ProofSuccessResponse",
                       "ErrorResponse", "HealthResponse", "ProofRequest", "ProofSuccessResponse"}));
}

TEST(LocalApiDoc, RouteOrderDoesNotChangeTheText) {
  LocalApiDoc reversed;
  std::swap(reversed.routes.front(), reversed.routes.back());
  std::reverse(reversed.components.begin(), reversed.components.end());
  EXPECT_EQ(render(reversed.openapi()), local_api::local_api_openapi_json());
}

TEST(LocalApiServer, ReplacesWhateverServerListTheDocumentHeld) {
  document::OpenApiDocument document;
  document.servers = std::vector<document::Server>{{"http://a", {}, {}}, {"http://b", {}, {}}};
  local_api::LocalApiServer::modify(document);
  ASSERT_TRUE(document.servers.has_value());
  ASSERT_EQ(document.servers->size(), 1U);
  EXPECT_EQ(document.servers->front().url, "http://127.0.0.1:{port}");
  EXPECT_FALSE(document.servers->front().variables.has_value());
}

TEST(AddSchema, ReplacesAHeldSchemaAndKeepsOneEntry) {
  document::Components components;
  document::add_schema(components, "ErrorResponse", document::component_ref("first"));
  document::add_schema(components, "Another", document::component_ref("x"));
  document::add_schema(components, "ErrorResponse", document::component_ref("second"));
  ASSERT_EQ(components.schemas.size(), 2U);
  const document::SchemaOrRef* held = components.schemas.find("ErrorResponse");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(render(*held), render(document::component_ref("second")));
}

// A default-constructed root holds empty texts that never received storage; they are written as
// "" (and the sanitizer build checks that writing them is well-defined).
TEST(OpenApiDocument, DefaultRootWritesItsEmptyTexts) {
  EXPECT_EQ(render(document::OpenApiDocument{}), R"({
  "openapi": "3.1.0",
  "info": {
    "title": "",
    "version": ""
  },
  "paths": {}
})");
}

TEST(OpenApiDocument, WritesOptionalRootMembersInTheirPlaces) {
  document::OpenApiDocument document;
  document.info = {
      "t", {}, "tos", document::Contact{"n", "u", "e"}, document::License{"MIT", {}, "MIT"}, "1"};
  document::SecurityRequirement requirement;
  requirement.insert_or_assign("key", {"read"});
  document.security = std::vector{requirement};
  document.external_docs = document::ExternalDocumentation{{}, "https://docs"};
  document.json_schema_dialect = "https://dialect";
  document.tags = std::vector<document::Tag>{};
  EXPECT_EQ(render(document), R"({
  "openapi": "3.1.0",
  "info": {
    "title": "t",
    "termsOfService": "tos",
    "contact": {
      "name": "n",
      "url": "u",
      "email": "e"
    },
    "license": {
      "name": "MIT",
      "identifier": "MIT"
    },
    "version": "1"
  },
  "paths": {},
  "security": [
    {
      "key": [
        "read"
      ]
    }
  ],
  "tags": [],
  "externalDocs": {
    "url": "https://docs"
  },
  "$schema": "https://dialect"
})");
}

}  // namespace
