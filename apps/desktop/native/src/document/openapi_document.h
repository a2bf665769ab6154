#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/ordered_maps.h"
#include "document/paths.h"
#include "document/schema.h"

namespace json {
class PrettyJsonWriter;
}

namespace document {

// The OpenAPI version of every document this model writes.
inline constexpr std::string_view kOpenApiVersion = "3.1.0";

struct Contact {
  std::optional<std::string> name;
  std::optional<std::string> url;
  std::optional<std::string> email;
};

struct License {
  std::string name;
  std::optional<std::string> url;
  std::optional<std::string> identifier;
};

struct Info {
  std::string title;
  std::optional<std::string> description;
  std::optional<std::string> terms_of_service;
  std::optional<Contact> contact;
  std::optional<License> license;
  std::string version;
};

struct ServerVariable {
  std::optional<std::vector<std::string>> enum_values;
  std::string default_value;
  std::optional<std::string> description;
};

struct Server {
  std::string url;
  std::optional<std::string> description;
  std::optional<SortedMap<ServerVariable>> variables;
};

struct ExternalDocumentation {
  std::optional<std::string> description;
  std::string url;
};

struct Tag {
  std::string name;
  std::optional<std::string> description;
  std::optional<ExternalDocumentation> external_docs;
};

// A security scheme of the components; its members are written in declaration order.
struct SecurityScheme {
  std::string type;
  std::optional<std::string> description;
  std::optional<std::string> name;
  std::optional<std::string> in;
  std::optional<std::string> scheme;
  std::optional<std::string> bearer_format;
};

// Security scheme names and the scopes each requires.
using SecurityRequirement = SortedMap<std::vector<std::string>>;

struct Components {
  // Named schemas in byte order of their names.
  SortedMap<SchemaOrRef> schemas;
  SortedMap<Response> responses;
  SortedMap<SecurityScheme> security_schemes;
};

// Puts `schema` under `name`, replacing a schema already held there.
void add_schema(Components& components, std::string name, SchemaOrRef schema);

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
  std::string json_schema_dialect;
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
