/*
 * Assembles the routes of an OpenAPI document and writes them as JSON. The helpers fill
 * operations, responses and bodies, add_path_item files them under their path, and the write_json
 * overloads later walk the result from the paths down to the media types. Adding a path that is
 * already held merges by method and keeps what was there first, whereas adding a response or
 * content under a held key goes through insert_or_assign. Methods are written in the order of
 * kRouteMethods, whatever order they were added in.
 */
#include "document/paths.h"

#include <utility>

#include "document/json_form.h"
#include "json/pretty_json_writer.h"

namespace document {

// The words are the lower-case keys OpenAPI uses for the operations of a path item, so they go
// into the output unchanged.
std::string_view route_method_key(RouteMethod method) {
  switch (method) {
    case RouteMethod::kGet:
      return "get";
    case RouteMethod::kPut:
      return "put";
    case RouteMethod::kPost:
      return "post";
    case RouteMethod::kDelete:
      return "delete";
    case RouteMethod::kOptions:
      return "options";
    case RouteMethod::kHead:
      return "head";
    case RouteMethod::kPatch:
      return "patch";
    case RouteMethod::kTrace:
      return "trace";
  }
  // Reached only if the value is none of the enumerators above, since each of those returns.
  return "get";
}

std::string_view parameter_location_word(ParameterLocation location) {
  switch (location) {
    case ParameterLocation::kQuery:
      return "query";
    case ParameterLocation::kPath:
      return "path";
    case ParameterLocation::kHeader:
      return "header";
    case ParameterLocation::kCookie:
      return "cookie";
  }
  return "query";
}

// Fills the one slot that belongs to the method; add_path_item can later join items for the same
// path.
PathItem new_path_item(RouteMethod method, Operation operation) {
  PathItem item;
  item.slot(method) = std::move(operation);
  return item;
}

// Fills gaps and never overwrites: if existing has GET and incoming has GET and POST, the result
// keeps the old GET and gains POST. The incoming GET is dropped without notice.
void merge_path_item(PathItem& existing, PathItem&& incoming) {
  for (const RouteMethod method : kRouteMethods) {
    std::optional<Operation>& slot = existing.slot(method);
    std::optional<Operation>& offered = incoming.slot(method);
    if (!slot && offered) {
      // Moves the operation out of incoming, which the caller must not rely on afterwards.
      slot = std::move(offered);
    }
  }
}

void add_path_item(Paths& paths, std::string path, PathItem item) {
  // The lookup comes first because insert_or_assign would replace the whole item: adding GET and
  // then POST for "/a" would otherwise leave POST alone.
  if (PathItem* held = paths.find(path)) {
    merge_path_item(*held, std::move(item));
    return;
  }
  paths.insert_or_assign(std::move(path), std::move(item));
}

// Appends without removing duplicates, so adding the same tag twice lists it twice. Even an empty
// list makes the optional present, and the tags key is then written.
void add_tags(Operation& operation, const std::vector<std::string>& tags) {
  if (!operation.tags) {
    operation.tags.emplace();
  }
  operation.tags->insert(operation.tags->end(), tags.begin(), tags.end());
}

// Keeps the order of the calls and does not check whether a parameter of the same name and
// location is already there.
void add_parameter(Operation& operation, Parameter parameter) {
  if (!operation.parameters) {
    operation.parameters.emplace();
  }
  operation.parameters->push_back(std::move(parameter));
}

// Replaces a body set earlier, including its content.
void set_request_body(Operation& operation, RequestBody body) {
  operation.request_body = std::move(body);
}

Response new_response(std::string description) {
  // The content starts empty, and write_json then leaves out the content key until add_content has
  // added a media type.
  return Response{std::move(description), {}};
}

void add_content(Response& response, std::string media_type, MediaType media) {
  response.content.insert_or_assign(std::move(media_type), std::move(media));
}

void add_content(RequestBody& body, std::string media_type, MediaType media) {
  body.content.insert_or_assign(std::move(media_type), std::move(media));
}

void add_response(Responses& responses, std::string status, Response response) {
  responses.insert_or_assign(std::move(status), std::move(response));
}

// A media type without a schema still becomes an object, so its name stays visible in the content
// map.
void write_json(json::PrettyJsonWriter& writer, const MediaType& media) {
  writer.object([&] {
    if (media.schema) {
      writer.attribute("schema", [&] { write_json(writer, *media.schema); });
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const Response& response) {
  writer.object([&] {
    writer.string_attribute("description", response.description);
    if (!response.content.empty()) {
      writer.attribute("content", [&] { write_json_map(writer, response.content); });
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const Responses& responses) {
  write_json_map(writer, responses);
}

void write_json(json::PrettyJsonWriter& writer, const RequestBody& body) {
  writer.object([&] {
    write_optional_string(writer, "description", body.description);
    // Written even when empty, unlike the content of a response.
    writer.attribute("content", [&] { write_json_map(writer, body.content); });
    // Tests presence, not the value: unset omits the key, while an explicit false is written as
    // false.
    if (body.required) {
      writer.attribute("required", [&] { writer.boolean(*body.required); });
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const Parameter& parameter) {
  writer.object([&] {
    writer.string_attribute("name", parameter.name);
    writer.string_attribute("in", parameter_location_word(parameter.location));
    write_optional_string(writer, "description", parameter.description);
    // A plain bool here, so false is always spelled out, unlike the optional flag of a request
    // body.
    writer.attribute("required", [&] { writer.boolean(parameter.required); });
    if (parameter.schema) {
      writer.attribute("schema", [&] { write_json(writer, *parameter.schema); });
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const Operation& operation) {
  writer.object([&] {
    if (operation.tags) {
      writer.attribute("tags", [&] { writer.string_array(*operation.tags); });
    }
    write_optional_string(writer, "summary", operation.summary);
    write_optional_string(writer, "description", operation.description);
    write_optional_string(writer, "operationId", operation.operation_id);
    if (operation.parameters) {
      writer.attribute("parameters", [&] { write_json_list(writer, *operation.parameters); });
    }
    if (operation.request_body) {
      writer.attribute("requestBody", [&] { write_json(writer, *operation.request_body); });
    }
    // Written even when no response has been added.
    writer.attribute("responses", [&] { write_json(writer, operation.responses); });
  });
}

void write_json(json::PrettyJsonWriter& writer, const PathItem& item) {
  writer.object([&] {
    // Walks the fixed method list and skips empty slots, so the order of the output does not
    // depend on how the item was merged.
    for (const RouteMethod method : kRouteMethods) {
      if (const std::optional<Operation>& operation = item.slot(method)) {
        writer.attribute(route_method_key(method), [&] { write_json(writer, *operation); });
      }
    }
  });
}

void write_json(json::PrettyJsonWriter& writer, const Paths& paths) {
  write_json_map(writer, paths);
}

}  // namespace document
