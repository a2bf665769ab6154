#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/os_error.h"

namespace exporter {

// Makes the process safe to report from. Standard input, output and error closed at start are
// opened on the null device, so later writes to them cannot land in a file the program opened
// and a print to a missing standard output succeeds. On POSIX systems the broken-pipe signal is
// ignored, so a closed pipe shows up as a failed print, and so is the file-size-limit signal, so
// a write past the limit fails with EFBIG and is reported instead of ending the process. Windows
// has neither signal, and shows no dialog box for a drive without a medium.
void prepare_process();

// The program name and the output-path argument (the first after the name), when given, as UTF-8
// text or what stands for it: on POSIX systems the bytes as given, on Windows the UTF-16 command
// line converted, with a lone surrogate kept as the three bytes it would take, which are not
// UTF-8. Later arguments are never read.
std::vector<std::string> program_arguments(int argc, char** argv);

// Checks that the program name and the output-path argument are UTF-8 text; returns the report's
// message line for the first that is not.
std::optional<std::string> check_arguments(const std::vector<std::string>& arguments);

// The output path: the first argument after the program name, or `default_path` when there is
// none.
std::string output_path_from_arguments(const std::vector<std::string>& arguments,
                                       std::string_view default_path);

// Writes all of `text` to standard output or standard error: its bytes, or on a Windows console
// its characters.
std::optional<Error> write_standard_output(std::string_view text);
std::optional<Error> write_standard_error(std::string_view text);

// The operating system's id of the calling thread.
long current_thread_id();

}  // namespace exporter
