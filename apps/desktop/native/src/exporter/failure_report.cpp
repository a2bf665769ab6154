#include "exporter/failure_report.h"

#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "exporter/file_system.h"

namespace exporter {
namespace {

constexpr int kMaxFrames = 64;

bool backtrace_requested() {
  const char* value = std::getenv(std::string(kBacktraceVariable).c_str());
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace

std::string step_failure(std::string_view step, const Error& error) {
  return std::string(step) + ": " + error.structured();
}

std::string print_failure(std::string_view stream, const Error& error) {
  return "failed printing to " + std::string(stream) + ": " + error.display();
}

std::string failure_report(std::string_view message_line, const SourceLocation& where,
                           bool with_backtrace) {
  std::string report = "\nexport-local-api-openapi failed in thread main (";
  report.append(std::to_string(::gettid()))
      .append(") at ")
      .append(where.file_name())
      .append(":")
      .append(std::to_string(where.line()))
      .append(":")
      .append(std::to_string(where.column()))
      .append("\n")
      .append(message_line)
      .append("\n");
  if (with_backtrace) {
    report.append("stack backtrace:\n");
  } else {
    report.append("note: set ")
        .append(kBacktraceVariable)
        .append("=1 to add a backtrace to this report\n");
  }
  return report;
}

int report_failure(std::string_view message_line, SourceLocation where) {
  const bool with_backtrace = backtrace_requested();
  // Nothing more can be reported if standard error itself fails.
  (void)write_all(STDERR_FILENO, failure_report(message_line, where, with_backtrace));
  if (with_backtrace) {
    std::array<void*, kMaxFrames> frames{};
    const int depth = ::backtrace(frames.data(), kMaxFrames);
    ::backtrace_symbols_fd(frames.data(), depth, STDERR_FILENO);
  }
  return kFailureExitStatus;
}

}  // namespace exporter
