#include "exporter/failure_report.h"

#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exporter/process.h"

#if defined(EXPORTER_HAVE_LIBBACKTRACE)
#include <backtrace.h>
#include <cxxabi.h>

#include <memory>
#endif

namespace exporter {
namespace {

bool backtrace_requested() {
  const char* value = std::getenv(std::string(kBacktraceVariable).c_str());
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace

// The start of a frame's line: its number, right-aligned in four columns, and its address.
void append_frame_start(std::string& text, int number, std::uintptr_t pc) {
  std::array<char, 32> start{};
  const int length = std::snprintf(start.data(), start.size(), "%4d: 0x%" PRIxPTR, number, pc);
  text.append(start.data(), static_cast<std::size_t>(length));
}

namespace {

#if defined(EXPORTER_HAVE_LIBBACKTRACE)

struct Frames {
  backtrace_state* state = nullptr;
  std::string text;
  int count = 0;
  // Whether a frame could not be named (a stripped executable).
  bool unnamed = false;
};

// A C++ symbol in its source form; any other name as it is.
std::string demangled(const char* name) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// What kept libbacktrace from reading the executable, once per kind of trouble.
void on_error(void* data, const char* message, int error_number) {
  auto& frames = *static_cast<Frames*>(data);
  std::string note = std::string("  (backtrace: ") + message;
  if (error_number > 0) {
    note.append(": ").append(std::strerror(error_number));
  }
  note.append(")\n");
  if (frames.text.find(note) == std::string::npos) {
    frames.text.append(note);
  }
}

void on_symbol(void* data, std::uintptr_t /*pc*/, const char* symbol, std::uintptr_t /*value*/,
               std::uintptr_t /*size*/) {
  auto& frames = *static_cast<Frames*>(data);
  if (symbol == nullptr) {
    frames.unnamed = true;
    frames.text.append("??");
    return;
  }
  frames.text.append(demangled(symbol));
}

// One line per frame, inlined calls included: "   3: 0x401578 main at path/to/file.cpp:22".
int on_frame(void* data, std::uintptr_t pc, const char* file, int line, const char* function) {
  auto& frames = *static_cast<Frames*>(data);
  if (pc == static_cast<std::uintptr_t>(-1)) {
    return 0;  // the end marker some unwinders report past the outermost frame
  }
  append_frame_start(frames.text, frames.count++, pc);
  frames.text.push_back(' ');
  if (function != nullptr) {
    frames.text.append(demangled(function));
  } else {
    // No line tables for this frame (a system library's code, or a stripped executable): its
    // symbol, when it has one.
    ::backtrace_syminfo(frames.state, pc, on_symbol, on_error, &frames);
  }
  if (file != nullptr) {
    frames.text.append(" at ").append(file).append(":").append(std::to_string(line));
  }
  frames.text.push_back('\n');
  return 0;
}

// Frames named from the executable's own line tables and symbols; bare addresses where it has
// neither.
std::string stack_backtrace() {
  Frames frames;
  // The state reads the running executable itself; it lives until the process ends.
  frames.state = ::backtrace_create_state(nullptr, 0, on_error, &frames);
  if (frames.state != nullptr) {
    ::backtrace_full(frames.state, 0, on_frame, on_error, &frames);
  }
  if (frames.count == 0) {
    frames.text.append(fallback_backtrace());
  } else if (frames.unnamed) {
    frames.text.append(kNameFramesNote);
  }
  return frames.text;
}

#else

std::string stack_backtrace() {
  return fallback_backtrace();
}

#endif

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
  report.append(std::to_string(current_thread_id()))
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
    report.append("stack backtrace:\n").append(stack_backtrace());
  } else {
    report.append("note: set ")
        .append(kBacktraceVariable)
        .append("=1 to add a backtrace to this report\n");
  }
  return report;
}

int report_failure(std::string_view message_line, SourceLocation where) {
  // Nothing more can be reported if standard error itself fails.
  (void)write_standard_error(failure_report(message_line, where, backtrace_requested()));
  return kFailureExitStatus;
}

}  // namespace exporter
