#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exporter {

// Opens standard input, output and error on the null device when they are closed at start, so
// later writes to them cannot land in a file the program opened. Ignores the broken-pipe signal,
// so a closed pipe shows up as a failed print, and the file-size-limit signal, so a write past
// the limit fails with EFBIG and is reported instead of ending the process.
void prepare_process();

// Checks that the program name and the output-path argument (the first after the name) are UTF-8
// text; returns the report's message line for the first that is not. Later arguments are never
// read.
std::optional<std::string> check_arguments(int argc, const char* const* argv);

// The output path: the first argument after the program name, or `default_path` when there is
// none.
std::string output_path_from_arguments(int argc, const char* const* argv,
                                       std::string_view default_path);

}  // namespace exporter
