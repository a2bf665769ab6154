/*
 * Builds the schemas of the bodies the two routes exchange, without the envelope that wraps the
 * answers. Every property goes through add_required_property(), so none of the fields is optional.
 * Each call returns a new schema that the caller may move or embed.
 */
#include "local_api/routes/payloads.h"

#include "local_api/routes/schema_building.h"

namespace local_api::routes {

using document::DataFormat;
using document::SchemaBuilder;
using document::SchemaNumber;
using document::SchemaOrRef;

SchemaOrRef health_response_schema() {
  SchemaBuilder object;
  add_required_property(object, "status",
                        string_property("本机服务状态文本枚举，反映当前本机 App 服务整体可用性。"));
  // The numeric twin of "status", meant for callers to branch on instead of the text. The minimum
  // of 0 rules out negative codes.
  add_required_property(
      object, "status_code",
      integer_property(DataFormat::int32(), "status 的数字版本，便于调用侧做稳定判断。")
          .set_minimum(SchemaNumber::floating_point(0.0)));
  add_required_property(object, "binding_state", string_property("当前设备绑定状态。"));
  return object.build();
}

SchemaOrRef proof_request_schema() {
  SchemaBuilder object;
  add_required_property(object, "challenge_nonce",
                        string_property("Web 前端生成的一次性 challenge 随机串。"));
  // Times in milliseconds need 64 bits: an int32 ends at 2,147,483,647 ms, which is less than 25
  // days.
  add_required_property(
      object, "expires_at_ms",
      integer_property(DataFormat::int64(), "challenge 的过期时间戳，单位为毫秒。"));
  return object.build();
}

// The nonce comes back as submitted, so the web page can match the proof to its challenge. The two
// timestamps bound the signature's life, from signing to expiry. The device secret is used for the
// signature but is not itself a field.
SchemaOrRef proof_success_response_schema() {
  SchemaBuilder object;
  add_required_property(object, "challenge_nonce",
                        string_property("原样回传 Web 提交的 challenge 随机串。"));
  add_required_property(object, "fingerprint_hash",
                        string_property("当前 proof 链路使用的设备指纹哈希标识。"));
  add_required_property(object, "install_instance_id", string_property("当前安装实例标识。"));
  add_required_property(
      object, "signed_at_ms",
      integer_property(DataFormat::int64(), "本机 App 生成 proof 的时间戳，单位为毫秒。"));
  add_required_property(
      object, "signature_expires_at_ms",
      integer_property(DataFormat::int64(), "proof 签名过期时间戳，单位为毫秒。"));
  add_required_property(object, "proof_sig",
                        string_property("使用本地 device_secret 生成的 proof 签名。"));
  add_required_property(object, "app_version", string_property("生成 proof 的 App 版本。"));
  return object.build();
}

}  // namespace local_api::routes
