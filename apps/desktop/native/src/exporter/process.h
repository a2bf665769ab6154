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

// The output path: the first argument after the program name, or `default_path` when there is
// none. Only the program name and that argument are checked as UTF-8; on failure `failure`
// receives the report's message line and the result is empty.
std::optional<std::string> output_path_from_arguments(int argc, const char* const* argv,
                                                      std::string_view default_path,
                                                      std::string& failure);

}  // namespace exporter
