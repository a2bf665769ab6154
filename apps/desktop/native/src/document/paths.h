#pragma once

// The paths map and every record below it: path items, operations, parameters, request bodies,
// responses and media types, with their building operations and JSON form.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/ordered_maps.h"
#include "document/schema.h"

namespace json {
class PrettyJsonWriter;
}

namespace document {

// The HTTP methods a path item can hold, in the order their operations are written.
enum class RouteMethod { kGet, kPut, kPost, kDelete, kOptions, kHead, kPatch, kTrace };

inline constexpr std::array<RouteMethod, 8> kRouteMethods = {
    RouteMethod::kGet,     RouteMethod::kPut,  RouteMethod::kPost,  RouteMethod::kDelete,
    RouteMethod::kOptions, RouteMethod::kHead, RouteMethod::kPatch, RouteMethod::kTrace};

// The key under which a method's operation is written: "get", "put", ...
std::string_view route_method_key(RouteMethod method);

// Where a parameter travels.
enum class ParameterLocation { kQuery, kPath, kHeader, kCookie };

std::string_view parameter_location_word(ParameterLocation location);

// The entry of a content map; its key there is the media type.
struct MediaType {
  std::optional<SchemaOrRef> schema;
};

struct Response {
  // Always written, also when empty.
  std::string description;
  // Written only when it holds an entry; keeps the order in which media types were added.
  InsertionOrderedMap<MediaType> content;
};

// Responses by status text, such as "200", in byte order of the status texts.
using Responses = SortedMap<Response>;

struct RequestBody {
  std::optional<std::string> description;
  // Always written; sorted by media type.
  SortedMap<MediaType> content;
  std::optional<bool> required;
};

struct Parameter {
  std::string name;
  ParameterLocation location = ParameterLocation::kQuery;
  std::optional<std::string> description;
  bool required = false;
  std::optional<SchemaOrRef> schema;
};

struct Operation {
  // Written whenever the list exists, also when empty.
  std::optional<std::vector<std::string>> tags;
  std::optional<std::string> summary;
  std::optional<std::string> description;
  std::optional<std::string> operation_id;
  // Written whenever the list exists.
  std::optional<std::vector<Parameter>> parameters;
  std::optional<RequestBody> request_body;
  Responses responses;
};

// One operation slot per RouteMethod.
struct PathItem {
  std::array<std::optional<Operation>, kRouteMethods.size()> operations;

  std::optional<Operation>& slot(RouteMethod method) {
    return operations.at(static_cast<std::size_t>(method));
  }
  [[nodiscard]] const std::optional<Operation>& slot(RouteMethod method) const {
    return operations.at(static_cast<std::size_t>(method));
  }
};

// The document's path items by path text, in byte order of the path texts.
using Paths = SortedMap<PathItem>;

// A path item whose slot for `method` holds `operation`.
PathItem new_path_item(RouteMethod method, Operation operation);
// Moves incoming's operations into existing's empty slots; an operation already held stays.
void merge_path_item(PathItem& existing, PathItem&& incoming);
// Puts `item` under `path`, merging it into a path item already held there.
void add_path_item(Paths& paths, std::string path, PathItem item);
// Appends `tags` to the operation's tag list, creating the list first when it has none.
void add_tags(Operation& operation, const std::vector<std::string>& tags);
void add_parameter(Operation& operation, Parameter parameter);
void set_request_body(Operation& operation, RequestBody body);
Response new_response(std::string description);
// A new media type goes to the end; one already present is replaced in place.
void add_content(Response& response, std::string media_type, MediaType media);
// A new media type goes to its sorted place; one already present is replaced.
void add_content(RequestBody& body, std::string media_type, MediaType media);
void add_response(Responses& responses, std::string status, Response response);

void write_json(json::PrettyJsonWriter& writer, const MediaType& media);
void write_json(json::PrettyJsonWriter& writer, const Response& response);
void write_json(json::PrettyJsonWriter& writer, const Responses& responses);
void write_json(json::PrettyJsonWriter& writer, const RequestBody& body);
void write_json(json::PrettyJsonWriter& writer, const Parameter& parameter);
void write_json(json::PrettyJsonWriter& writer, const Operation& operation);
void write_json(json::PrettyJsonWriter& writer, const PathItem& item);
void write_json(json::PrettyJsonWriter& writer, const Paths& paths);

}  // namespace document
