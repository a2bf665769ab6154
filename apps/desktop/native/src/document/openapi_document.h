#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/ordered_maps.h"
#include "document/path_item.h"
#include "document/schema.h"
#include "document/text.h"

namespace json {
class PrettyJsonWriter;
}

namespace document {

// The OpenAPI version of every document this model writes.
inline constexpr std::string_view kOpenApiVersion = "3.1.0";

struct Contact {
  std::optional<Text> name;
  std::optional<Text> url;
  std::optional<Text> email;

  friend bool operator==(const Contact&, const Contact&) = default;
};

struct License {
  Text name;
  std::optional<Text> url;
  std::optional<Text> identifier;

  friend bool operator==(const License&, const License&) = default;
};

struct Info {
  Text title;
  std::optional<Text> description;
  std::optional<Text> terms_of_service;
  std::optional<Contact> contact;
  std::optional<License> license;
  Text version;

  friend bool operator==(const Info&, const Info&) = default;
};

struct ServerVariable {
  std::optional<std::vector<Text>> enum_values;
  Text default_value;
  std::optional<Text> description;

  friend bool operator==(const ServerVariable&, const ServerVariable&) = default;
};

struct Server {
  Text url;
  std::optional<Text> description;
  std::optional<SortedMap<ServerVariable>> variables;

  friend bool operator==(const Server&, const Server&) = default;
};

struct ExternalDocumentation {
  std::optional<Text> description;
  Text url;

  friend bool operator==(const ExternalDocumentation&, const ExternalDocumentation&) = default;
};

struct Tag {
  Text name;
  std::optional<Text> description;
  std::optional<ExternalDocumentation> external_docs;

  friend bool operator==(const Tag&, const Tag&) = default;
};

// A security scheme of the components; its members are written in declaration order.
struct SecurityScheme {
  Text type;
  std::optional<Text> description;
  std::optional<Text> name;
  std::optional<Text> in;
  std::optional<Text> scheme;
  std::optional<Text> bearer_format;

  friend bool operator==(const SecurityScheme&, const SecurityScheme&) = default;
};

// Security scheme names and the scopes each requires.
using SecurityRequirement = SortedMap<std::vector<Text>>;

struct Components {
  // Named schemas in byte order of their names.
  SortedMap<SchemaOrRef> schemas;
  SortedMap<Response> responses;
  SortedMap<SecurityScheme> security_schemes;

  friend bool operator==(const Components&, const Components&) = default;
};

// Puts `schema` under `name`, replacing a schema already held there.
void add_schema(Components& components, Text name, SchemaOrRef schema);

// The root of an OpenAPI document. Members are declared in the order their keys are written.
struct OpenApiDocument {
  Info info;
  std::optional<std::vector<Server>> servers;
  Paths paths;
  std::optional<Components> components;
  std::optional<std::vector<SecurityRequirement>> security;
  std::optional<std::vector<Tag>> tags;
  std::optional<ExternalDocumentation> external_docs;
  // Written only when not empty.
  Text json_schema_dialect;

  friend bool operator==(const OpenApiDocument&, const OpenApiDocument&) = default;
};

void write_json(json::PrettyJsonWriter& writer, const Contact& contact);
void write_json(json::PrettyJsonWriter& writer, const License& license);
void write_json(json::PrettyJsonWriter& writer, const Info& info);
void write_json(json::PrettyJsonWriter& writer, const ServerVariable& variable);
void write_json(json::PrettyJsonWriter& writer, const Server& server);
void write_json(json::PrettyJsonWriter& writer, const ExternalDocumentation& docs);
void write_json(json::PrettyJsonWriter& writer, const Tag& tag);
void write_json(json::PrettyJsonWriter& writer, const SecurityScheme& scheme);
void write_json(json::PrettyJsonWriter& writer, const Components& components);
void write_json(json::PrettyJsonWriter& writer, const OpenApiDocument& document);

// The document as pretty JSON text, with no line feed after the closing brace.
std::string to_pretty_json(const OpenApiDocument& document);

}  // namespace document
