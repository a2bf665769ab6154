#pragma once

#include <string>
#include <string_view>

namespace exporter {

// The error of a failed file-system or output step: an operating-system error code (an errno
// value on POSIX systems, a system error code on Windows), or a write that accepted no byte.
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

  // The operating-system error code; 0 for a write that accepted no byte.
  [[nodiscard]] int code() const { return code_; }

 private:
  explicit Error(int code) : code_(code) {}
  int code_;
};

// The name of the kind an operating-system error code belongs to, such as "NotFound" for ENOENT
// or ERROR_PATH_NOT_FOUND; "Other" for a code without a kind of its own.
std::string_view error_kind_name(int code);

// The system's text for an operating-system error code, on one line: strerror on POSIX systems,
// FormatMessage on Windows (in UTF-8, without its line break).
std::string os_error_message(int code);

}  // namespace exporter
