/*
 * Checks the first two arguments for valid UTF-8 and picks the output path from the same list,
 * which may be empty. The program name is checked first, so a bad path is reported only when the
 * name is valid.
 */
#include "exporter/process.h"

#include "exporter/utf8.h"

namespace exporter {
namespace {

// Why `argument` is not UTF-8 text, as the report's message line; nothing when it is.
std::optional<std::string> argument_failure(std::string_view argument, std::string_view role) {
  if (is_valid_utf8(argument)) {
    return std::nullopt;
  }
  return "convert " + std::string(role) + " to UTF-8 text: invalid UTF-8 in " +
         escape_for_report(argument);
}

}  // namespace

std::optional<std::string> check_arguments(const std::vector<std::string>& arguments) {
  if (!arguments.empty()) {
    if (auto failure = argument_failure(arguments[0], "the program name")) {
      return failure;
    }
  }
  if (arguments.size() >= 2) {
    return argument_failure(arguments[1], "the output path argument");
  }
  return std::nullopt;
}

std::string output_path_from_arguments(const std::vector<std::string>& arguments,
                                       std::string_view default_path) {
  // An empty argument still counts as given and does not select the default.
  return std::string(arguments.size() >= 2 ? std::string_view(arguments[1]) : default_path);
}

}  // namespace exporter
