/*
 * Builds the common envelopes that the routes wrap their answers in, and the component names that
 * go with them. Success and failure share the properties ok, code, message and data, all required,
 * so a client can read either one the same way.
 */
#include "local_api/routes/envelopes.h"

#include <utility>

#include "local_api/routes/schema_building.h"

namespace local_api::routes {

using document::JsonType;
using document::SchemaBuilder;
using document::SchemaOrRef;
using document::SchemaType;

// The separator after the base is written even when there are no arguments: "A" with "B" and "C"
// gives "A_B_C", and "A" alone gives "A_".
std::string generic_schema_name(std::string_view base, const std::vector<std::string>& arguments) {
  std::string name(base);
  name.push_back('_');
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i != 0) {
      name.push_back('_');
    }
    name.append(arguments[i]);
  }
  return name;
}

std::string api_response_name(std::string_view payload) {
  return generic_schema_name(kApiResponse, {std::string(payload)});
}

// The payload is embedded as the schema of "data" exactly as passed, so a full schema is nested
// whole and a reference stays a reference.
SchemaOrRef api_response_schema(SchemaOrRef payload) {
  SchemaBuilder object;
  add_required_property(object, "ok",
                        typed_property(SchemaType::single(JsonType::kBoolean), "请求是否成功。"));
  add_required_property(object, "code", string_property("机器可读状态码；成功固定为 OK。"));
  add_required_property(object, "message", string_property("面向展示和排障的简短描述。"));
  add_required_property(object, "data", std::move(payload));
  return object.build();
}

SchemaOrRef error_response_schema() {
  SchemaBuilder object;
  add_required_property(object, "ok",
                        typed_property(SchemaType::single(JsonType::kBoolean),
                                       "请求是否成功；错误响应固定为 false。"));
  add_required_property(object, "code", string_property("机器可读错误码。"));
  add_required_property(object, "message", string_property("错误说明，用于展示和排障。"));
  // The schema itself accepts any type here; that the value is null is stated only in the
  // description.
  add_required_property(
      object, "data",
      typed_property(SchemaType::any(), "失败时固定为 null，用于与成功响应保持统一结构。"));
  return object.build();
}

}  // namespace local_api::routes
