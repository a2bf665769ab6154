/*
 * Renders an Error as text in two forms. Both branch on the code: 0 gives the fixed short-write
 * message, and other values take their text from os_error_message.
 */
#include "exporter/os_error.h"

#include "exporter/utf8.h"

namespace exporter {
namespace {

constexpr std::string_view kWriteZeroMessage = "failed to write whole buffer";

}  // namespace

std::string Error::structured() const {
  std::string text;
  if (code_ == 0) {
    text.append("Error { kind: WriteZero, message: ");
    text.append(escape_for_report(kWriteZeroMessage));
  } else {
    text.append("Os { code: ")
        .append(std::to_string(code_))
        .append(", kind: ")
        .append(error_kind_name(code_))
        .append(", message: ");
    // The message is escaped here, while display puts the system's text in unescaped.
    text.append(escape_for_report(os_error_message(code_)));
  }
  text.append(" }");
  return text;
}

std::string Error::display() const {
  if (code_ == 0) {
    return std::string(kWriteZeroMessage);
  }
  return os_error_message(code_) + " (os error " + std::to_string(code_) + ")";
}

}  // namespace exporter
