#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include "exporter/source_location.h"

#include "exporter/os_error.h"

namespace exporter {

// The exit status of a run that failed at any step.
inline constexpr int kFailureExitStatus = 101;

// The environment variable that adds a backtrace to failure reports when set (and not "0").
inline constexpr std::string_view kBacktraceVariable = "EXPORT_LOCAL_API_OPENAPI_BACKTRACE";

// The message line of a failed step: the step's message, ": " and the error's structured form.
std::string step_failure(std::string_view step, const Error& error);

// The message line of a failed print of the path: "failed printing to stdout: Broken pipe (os
// error 32)".
std::string print_failure(std::string_view stream, const Error& error);

// The whole report: an empty line, the thread line with the failing step's source location, the
// message line, and the backtrace hint (or, when asked for, the backtrace).
std::string failure_report(std::string_view message_line, const SourceLocation& where,
                           bool with_backtrace);

// The line that ends a backtrace whose frames are not all named.
inline constexpr std::string_view kNameFramesNote =
    "note: name the frames with addr2line -Cfpe EXECUTABLE ADDRESS...\n";

// The start of a frame's line: its number, right-aligned in four columns, and its address.
void append_frame_start(std::string& text, int number, std::uintptr_t pc);

// The backtrace where no frame can be named: on POSIX systems the frames as bare addresses, one
// line each ("   2: 0x403f78"), and a line that says how to name them; on Windows, where the
// addresses of a relocated executable name nothing, a line that says no backtrace is available.
std::string fallback_backtrace();

// The frames of the running process as bare addresses and the line on how to name them (POSIX
// systems).
std::string address_frames();

// Writes the report for a failed step to standard error and returns the failure exit status.
int report_failure(std::string_view message_line, SourceLocation where = SourceLocation::current());

}  // namespace exporter
