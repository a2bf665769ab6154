/*
 * Builds an OpenAPI document of any requested size by repeating one object schema under numbered
 * names. Each round fills a SchemaBuilder with five properties, builds it and stores it in a local
 * Components, which is moved into the document at the end. The result depends on the count alone,
 * so repeated calls give equal documents. A count of zero still sets the components, with no
 * schemas in them.
 */
#include "synthetic_document.h"

#include <string>

namespace bench {

using document::DataFormat;
using document::JsonType;
using document::SchemaBuilder;
using document::SchemaNumber;
using document::SchemaType;

document::OpenApiDocument synthetic_document(std::size_t schema_count) {
  document::OpenApiDocument doc;
  doc.info.title = "Synthetic \"scaling\" document";
  doc.info.version = "1.0.0";
  document::Components components;
  for (std::size_t i = 0; i < schema_count; ++i) {
    // The offset keeps the numbers at seven digits, so byte order equals numeric order: 0 gives
    // Schema1000000 and 9999 gives Schema1009999. Each new name therefore lands at the end of the
    // sorted schema map and shifts no earlier entry.
    std::string name = "Schema" + std::to_string(1'000'000 + i);
    SchemaBuilder object;
    // The name makes each description distinct, and the line feed and tab make the writer escape
    // inside multi-byte text.
    object.set_description("合成对象 " + name + "，用于测量写出速度。\n第二行\t带制表符");
    object
        .add_property("status", SchemaBuilder()
                                    .set_type(SchemaType::single(JsonType::kString))
                                    .set_description(
                                        "本机服务状态文本枚举，反映当前本机 App 服务整体可用性。")
                                    .build())
        .add_required("status")
        .add_property("status_code", SchemaBuilder()
                                         .set_type(SchemaType::single(JsonType::kInteger))
                                         .set_format(DataFormat::int32())
                                         .set_description("status 的数字版本 \"code\"")
                                         .set_minimum(SchemaNumber::floating_point(0.0))
                                         .build())
        .add_required("status_code")
        .add_property("path", SchemaBuilder()
                                  .set_type(SchemaType::single(JsonType::kString))
                                  .set_description("Windows 路径 C:\\Users\\app 与 URL /v1/proof")
                                  .build())
        .add_required("path")
        .add_property("signed_at_ms", SchemaBuilder()
                                          .set_type(SchemaType::single(JsonType::kInteger))
                                          .set_format(DataFormat::int64())
                                          .set_description("时间戳，单位为毫秒。")
                                          .build())
        .add_required("signed_at_ms")
        .add_property("flag", SchemaBuilder()
                                  .set_type(SchemaType::single(JsonType::kBoolean))
                                  .set_description("开关")
                                  .build());
    // The name is moved last, because the description above still reads it.
    document::add_schema(components, std::move(name), object.build());
  }
  doc.components = std::move(components);
  return doc;
}

}  // namespace bench
