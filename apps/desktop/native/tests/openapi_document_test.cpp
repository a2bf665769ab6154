/*
 * Checks the exact text of the records that make up an OpenAPI root: licences, servers, security
 * schemes, tags, components and the document itself. A row holds a function that builds and
 * renders one record, and the text expected from it; the single parameterised test calls the
 * function and compares. Together the rows fix the key order, the difference between an absent
 * member and an empty one, and the sorting of maps.
 */
#include "document/openapi_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/cases.h"
#include "support/render.h"

namespace {

using document::SecurityScheme;
using document::Server;
using document::ServerVariable;
using test_support::render;

using test_support::RenderCase;

using RootRecordTest = test_support::CaseTest<RenderCase>;

// The record is built here, when the row's test runs, and not when the rows are registered.
TEST_P(RootRecordTest, WritesExactText) {
  EXPECT_EQ(GetParam().render(), GetParam().expected);
}

// Each record with every member set, in its own key order whatever the order of the members, and
// the root with and without its optional members.
INSTANTIATE_TEST_SUITE_P(
    Records, RootRecordTest,
    testing::Values(
        RenderCase{{"LicenseWithEveryMember"},
                   [] {
                     // The braces fill the members by position: name, url, identifier. Two of the
                     // values are equal, so only the distinct url shows its own place.
                     return render(document::License{"MIT", "https://l", "MIT"});
                   },
                   "{\n  \"name\": \"MIT\",\n  \"url\": \"https://l\",\n"
                   "  \"identifier\": \"MIT\"\n}"},
        RenderCase{{"ServerVariableWithEveryMember"},
                   [] {
                     // The enum is a list, not a set: 31331 stays before 31330 as given, while map
                     // keys are sorted.
                     return render(ServerVariable{std::vector<std::string>{"31331", "31330"},
                                                  "31330", "端口"});
                   },
                   "{\n  \"enum\": [\n    \"31331\",\n    \"31330\"\n  ],\n"
                   "  \"default\": \"31330\",\n  \"description\": \"端口\"\n}"},
        RenderCase{{"ServerVariableWithoutOptionalMembers"},
                   [] {
                     // The default is a plain string and is written even when empty. The other two
                     // members are optional, and nullopt leaves out their keys.
                     return render(ServerVariable{std::nullopt, "", std::nullopt});
                   },
                   "{\n  \"default\": \"\"\n}"},
        RenderCase{{"ServerWithVariablesInByteOrder"},
                   [] {
                     document::SortedMap<ServerVariable> variables;
                     // port goes in before host, yet host is written first, because the map orders
                     // its keys by bytes.
                     variables.insert_or_assign("port", {std::nullopt, "31330", std::nullopt});
                     variables.insert_or_assign("host", {std::nullopt, "127.0.0.1", "h"});
                     return render(Server{"http://{host}:{port}", "本机", variables});
                   },
                   "{\n  \"url\": \"http://{host}:{port}\",\n  \"description\": \"本机\",\n"
                   "  \"variables\": {\n"
                   "    \"host\": {\n      \"default\": \"127.0.0.1\",\n"
                   "      \"description\": \"h\"\n    },\n"
                   "    \"port\": {\n      \"default\": \"31330\"\n    }\n"
                   "  }\n}"},
        RenderCase{{"ServerWithEmptyVariables"},
                   [] {
                     // The inner braces are an empty map held by the optional member, so
                     // "variables": {} is written. A plain {} would leave the optional unset and
                     // drop the key.
                     return render(Server{"http://a", std::nullopt, {{}}});
                   },
                   "{\n  \"url\": \"http://a\",\n  \"variables\": {}\n}"},
        RenderCase{
            {"SecuritySchemeWithEveryMember"},
            [] {
              // apiKey stands beside bearer fields here: rendering writes whatever members are set
              // and does not check that they suit the type.
              return render(SecurityScheme{"apiKey", "密钥", "X-Key", "header", "bearer", "JWT"});
            },
            "{\n  \"type\": \"apiKey\",\n  \"description\": \"密钥\",\n"
            "  \"name\": \"X-Key\",\n  \"in\": \"header\",\n"
            "  \"scheme\": \"bearer\",\n  \"bearerFormat\": \"JWT\"\n}"},
        RenderCase{{"TagWithExternalDocs"},
                   [] {
                     // The external documentation is a nested record, indented one level deeper,
                     // with its description before its url.
                     return render(document::Tag{
                         "t", "d", document::ExternalDocumentation{"more", "https://d"}});
                   },
                   "{\n  \"name\": \"t\",\n  \"description\": \"d\",\n"
                   "  \"externalDocs\": {\n    \"description\": \"more\",\n"
                   "    \"url\": \"https://d\"\n  }\n}"},
        RenderCase{
            {"ComponentsWithEveryMap"},
            [] {
              document::Components components;
              // T is not among the components. Rendering writes the reference as it stands and
              // does not resolve it.
              document::add_schema(components, "S", document::component_ref("T"));
              components.responses.insert_or_assign("R", document::new_response("r"));
              // Only the type is set, so the scheme shrinks to one key. The member
              // security_schemes is written as "securitySchemes".
              components.security_schemes.insert_or_assign(
                  "K",
                  {"http", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
              return render(components);
            },
            "{\n  \"schemas\": {\n    \"S\": {\n"
            "      \"$ref\": \"#/components/schemas/T\"\n    }\n  },\n"
            "  \"responses\": {\n    \"R\": {\n      \"description\": \"r\"\n    }\n  },\n"
            "  \"securitySchemes\": {\n    \"K\": {\n      \"type\": \"http\"\n    }\n  }\n}"},
        // Putting a schema under a name already held replaces it and keeps one entry.
        RenderCase{
            {"ComponentsReplaceAHeldSchema"},
            [] {
              document::Components components;
              document::add_schema(components, "ErrorResponse", document::component_ref("first"));
              // Another is added between the two puts of ErrorResponse but written first: the
              // order comes from the names, not from the calls.
              document::add_schema(components, "Another", document::component_ref("x"));
              document::add_schema(components, "ErrorResponse", document::component_ref("second"));
              return render(components);
            },
            "{\n  \"schemas\": {\n    \"Another\": {\n"
            "      \"$ref\": \"#/components/schemas/x\"\n    },\n"
            "    \"ErrorResponse\": {\n"
            "      \"$ref\": \"#/components/schemas/second\"\n    }\n  }\n}"},
        // A default-constructed root holds empty texts that never received storage; they are
        // written as "" (and the sanitizer build checks that writing them is well-defined).
        RenderCase{{"DefaultRootWritesItsEmptyTexts"},
                   [] { return render(document::OpenApiDocument{}); },
                   R"({
  "openapi": "3.1.0",
  "info": {
    "title": "",
    "version": ""
  },
  "paths": {}
})"},
        RenderCase{{"RootWithOptionalMembersInTheirPlaces"},
                   [] {
                     // The variable has the name of the namespace. Lookup before :: ignores
                     // variables, so document::Contact below still names the type, while
                     // document.info means the variable.
                     document::OpenApiDocument document;
                     // By position: title, description, terms of service, contact, licence,
                     // version. The unset description leaves no key, and neither does the unset
                     // url inside the licence.
                     document.info = {"t",
                                      {},
                                      "tos",
                                      document::Contact{"n", "u", "e"},
                                      document::License{"MIT", {}, "MIT"},
                                      "1"};
                     document::SecurityRequirement requirement;
                     // The key is the name of a security scheme and the value its list of scopes,
                     // written as an array even for a single scope.
                     requirement.insert_or_assign("key", {"read"});
                     document.security = std::vector{requirement};
                     // Security, external docs, dialect and tags are set in this order but written
                     // as security, tags, externalDocs, "$schema": the place in the text does not
                     // depend on when a member is set.
                     document.external_docs = document::ExternalDocumentation{{}, "https://docs"};
                     // This member is written under the key "$schema", after everything else in
                     // the root.
                     document.json_schema_dialect = "https://dialect";
                     // The list is set but empty, so "tags": [] appears. The default root above,
                     // whose tags are unset, has no such key. Servers and components stay unset
                     // here and are absent too.
                     document.tags = std::vector<document::Tag>{};
                     return render(document);
                   },
                   R"({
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
})"}),
    test_support::case_name);

}  // namespace
