#pragma once

#include <string>
#include <string_view>

namespace exporter {

// The error of a failed file-system or output step: an operating-system error number, or a write
// that accepted no byte.
class Error {
 public:
  static Error os(int code) { return Error(code); }
  static Error write_zero() { return Error(0); }

  // The structured form used in failure reports, such as
  // `Os { code: 2, kind: NotFound, message: "No such file or directory" }` or
  // `Error { kind: WriteZero, message: "failed to write whole buffer" }`.
  [[nodiscard]] std::string structured() const;

  // The system's text and number, such as `Broken pipe (os error 32)`.
  [[nodiscard]] std::string display() const;

 private:
  explicit Error(int code) : code_(code) {}
  int code_;
};

// The name of the kind an error number belongs to, such as "NotFound" for ENOENT; "Other" for a
// number without a kind of its own.
std::string_view error_kind_name(int code);

}  // namespace exporter
