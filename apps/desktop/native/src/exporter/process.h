#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exporter {

// Opens standard input, output and error on the null device when they are closed at start, so
// later writes to them cannot land in a file the program opened, and ignores the broken-pipe
// signal so a closed pipe shows up as a failed print instead of ending the process.
void prepare_process();

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// `bytes` in double quotes for a report: quotes and backslashes escaped, control characters and
// every byte that is not part of well-formed UTF-8 written as \xHH.
std::string escape_for_report(std::string_view bytes);

// The output path: the first argument after the program name, or `default_path` when there is
// none. Only the program name and that argument are checked as UTF-8; on failure `failure`
// receives the report's message line and the result is empty.
std::optional<std::string> output_path_from_arguments(int argc, const char* const* argv,
                                                      std::string_view default_path,
                                                      std::string& failure);

}  // namespace exporter
