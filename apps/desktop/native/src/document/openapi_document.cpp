/*
 * Turns the document model into JSON text by walking it from the root: to_pretty_json creates one
 * writer, and each write_json overload writes its record as an object and hands nested records to
 * their own overloads. The order of the statements is the order of the keys in the output, so
 * moving one changes the bytes. Absent optional members leave out their key, while required
 * strings are written even when empty.
 */
#include "document/openapi_document.h"

#include <utility>

#include "document/json_form.h"
#include "json/pretty_json_writer.h"

namespace document {
namespace {

// Maps each scheme name to its array of scopes; a scheme without scopes still gets its key.
void write_security_requirement(json::PrettyJsonWriter& writer,
                                const SecurityRequirement& requirement) {
  writer.object([&] {
    for (const auto& entry : requirement) {
      writer.attribute(entry.first, [&] { writer.string_array(entry.second); });
    }
  });
}

}  // namespace

// Both arguments are taken by value and moved on, so a caller that passes temporaries or moved
// values avoids copying the schema tree.
void add_schema(Components& components, std::string name, SchemaOrRef schema) {
  components.schemas.insert_or_assign(std::move(name), std::move(schema));
}

// All three members are optional, so a contact with none set becomes an object without members.
void write_json(json::PrettyJsonWriter& writer, const Contact& contact) {
  writer.object([&] {
    write_optional_string(writer, "name", contact.name);
    write_optional_string(writer, "url", contact.url);
    write_optional_string(writer, "email", contact.email);
  });
}

void write_json(json::PrettyJsonWriter& writer, const License& license) {
  writer.object([&] {
    writer.string_attribute("name", license.name);
    write_optional_string(writer, "url", license.url);
    write_optional_string(writer, "identifier", license.identifier);
  });
}

void write_json(json::PrettyJsonWriter& writer, const Info& info) {
  writer.object([&] {
    writer.string_attribute("title", info.title);
    write_optional_string(writer, "description", info.description);
    write_optional_string(writer, "termsOfService", info.terms_of_service);
    // Tests whether a contact is present, not whether it has content: an empty Contact still
    // produces the key.
    if (info.contact) {
      writer.attribute("contact", [&] { write_json(writer, *info.contact); });
    }
    if (info.license) {
      writer.attribute("license", [&] { write_json(writer, *info.license); });
    }
    // Comes after the optional members, matching its place at the end of Info.
    writer.string_attribute("version", info.version);
  });
}

void write_json(json::PrettyJsonWriter& writer, const ServerVariable& variable) {
  writer.object([&] {
    // An enum list that is present but empty is still written; leaving the optional unset is what
    // omits the key.
    if (variable.enum_values) {
      writer.attribute("enum", [&] { writer.string_array(*variable.enum_values); });
    }
    writer.string_attribute("default", variable.default_value);
    write_optional_string(writer, "description", variable.description);
  });
}

void write_json(json::PrettyJsonWriter& writer, const Server& server) {
  writer.object([&] {
    writer.string_attribute("url", server.url);
    write_optional_string(writer, "description", server.description);
    if (server.variables) {
      // write_json_map finds the ServerVariable overload by argument-dependent lookup, so that
      // overload must remain in this namespace.
      writer.attribute("variables", [&] { write_json_map(writer, *server.variables); });
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const ExternalDocumentation& docs) {
  writer.object([&] {
    write_optional_string(writer, "description", docs.description);
    writer.string_attribute("url", docs.url);
  });
}

void write_json(json::PrettyJsonWriter& writer, const Tag& tag) {
  writer.object([&] {
    writer.string_attribute("name", tag.name);
    write_optional_string(writer, "description", tag.description);
    if (tag.external_docs) {
      writer.attribute("externalDocs", [&] { write_json(writer, *tag.external_docs); });
    }
  });
}

// Writes whichever fields are set without checking them against the type, so the caller must
// choose a combination that suits the scheme.
void write_json(json::PrettyJsonWriter& writer, const SecurityScheme& scheme) {
  writer.object([&] {
    writer.string_attribute("type", scheme.type);
    write_optional_string(writer, "description", scheme.description);
    write_optional_string(writer, "name", scheme.name);
    write_optional_string(writer, "in", scheme.in);
    write_optional_string(writer, "scheme", scheme.scheme);
    write_optional_string(writer, "bearerFormat", scheme.bearer_format);
  });
}

// These maps are not optional, so emptiness decides here: a map without entries omits its key.
// Components that hold nothing at all still become an object, because the root tests only whether
// components are present.
void write_json(json::PrettyJsonWriter& writer, const Components& components) {
  writer.object([&] {
    if (!components.schemas.empty()) {
      writer.attribute("schemas", [&] { write_json_map(writer, components.schemas); });
    }
    if (!components.responses.empty()) {
      writer.attribute("responses", [&] { write_json_map(writer, components.responses); });
    }
    if (!components.security_schemes.empty()) {
      writer.attribute("securitySchemes",
                       [&] { write_json_map(writer, components.security_schemes); });
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const OpenApiDocument& document) {
  writer.object([&] {
    writer.string_attribute("openapi", kOpenApiVersion);
    writer.attribute("info", [&] { write_json(writer, document.info); });
    if (document.servers) {
      writer.attribute("servers", [&] { write_json_list(writer, *document.servers); });
    }
    // Written unconditionally, so a document without routes still has a paths key.
    writer.attribute("paths", [&] { write_json(writer, document.paths); });
    if (document.components) {
      writer.attribute("components", [&] { write_json(writer, *document.components); });
    }
    if (document.security) {
      // SecurityRequirement is an alias for a map of string lists and has no write_json overload
      // here, so write_json_list cannot serve and the array is written out by hand. An empty list
      // still writes the key.
      writer.attribute("security", [&] {
        writer.array([&] {
          for (const SecurityRequirement& requirement : *document.security) {
            writer.element([&] { write_security_requirement(writer, requirement); });
          }
        });
      });
    }
    if (document.tags) {
      writer.attribute("tags", [&] { write_json_list(writer, *document.tags); });
    }
    if (document.external_docs) {
      writer.attribute("externalDocs", [&] { write_json(writer, *document.external_docs); });
    }
    // A plain string rather than an optional, so the empty string is what means absent.
    if (!document.json_schema_dialect.empty()) {
      writer.string_attribute("$schema", document.json_schema_dialect);
    }
  });
}

std::string to_pretty_json(const OpenApiDocument& document) {
  json::PrettyJsonWriter writer;
  write_json(writer, document);
  // finish() is called on an rvalue and takes the writer's result, so it must come last and the
  // writer must not be used afterwards.
  return std::move(writer).finish();
}

}  // namespace document
