#include "exporter/failure_report.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exporter/file_system.h"

#if defined(EXPORTER_HAVE_LIBBACKTRACE)
#include <backtrace.h>
#include <cxxabi.h>

#include <memory>
#else
#include <execinfo.h>
#endif

namespace exporter {
namespace {

bool backtrace_requested() {
  const char* value = std::getenv(std::string(kBacktraceVariable).c_str());
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

#if defined(EXPORTER_HAVE_LIBBACKTRACE)

struct Frames {
  backtrace_state* state = nullptr;
  std::string text;
  int count = 0;
};

// A C++ symbol in its source form; any other name as it is.
std::string demangled(const char* name) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

void on_error(void* data, const char* message, int error_number) {
  auto& frames = *static_cast<Frames*>(data);
  frames.text.append("  (backtrace: ").append(message);
  if (error_number > 0) {
    frames.text.append(": ").append(std::strerror(error_number));
  }
  frames.text.append(")\n");
}

void on_symbol(void* data, std::uintptr_t /*pc*/, const char* symbol, std::uintptr_t /*value*/,
               std::uintptr_t /*size*/) {
  static_cast<Frames*>(data)->text.append(symbol != nullptr ? demangled(symbol) : "??");
}

// One line per frame, inlined calls included: "   3: 0x401578 main at path/to/file.cpp:22".
int on_frame(void* data, std::uintptr_t pc, const char* file, int line, const char* function) {
  auto& frames = *static_cast<Frames*>(data);
  if (pc == static_cast<std::uintptr_t>(-1)) {
    return 0;  // the end marker some unwinders report past the outermost frame
  }
  std::string number = std::to_string(frames.count++);
  frames.text.append(number.size() < 4 ? 4 - number.size() : 0, ' ').append(number).append(": ");
  std::array<char, 2 + 2 * sizeof(std::uintptr_t) + 1> address{};
  const int length =
      std::snprintf(address.data(), address.size(), "0x%lx", static_cast<unsigned long>(pc));
  frames.text.append(address.data(), static_cast<std::size_t>(length));
  frames.text.push_back(' ');
  if (function != nullptr) {
    frames.text.append(demangled(function));
  } else {
    // No line tables for this frame (a system library's code): its symbol, when it has one.
    ::backtrace_syminfo(frames.state, pc, on_symbol, on_error, &frames);
  }
  if (file != nullptr) {
    frames.text.append(" at ").append(file).append(":").append(std::to_string(line));
  }
  frames.text.push_back('\n');
  return 0;
}

std::string stack_backtrace() {
  Frames frames;
  // The state reads the running executable's own line tables; it lives until the process ends.
  frames.state = ::backtrace_create_state(nullptr, 0, on_error, &frames);
  if (frames.state != nullptr) {
    ::backtrace_full(frames.state, 0, on_frame, on_error, &frames);
  }
  return frames.text;
}

#else

constexpr int kMaxFrames = 64;

// Frame addresses only; the hint says how to name them.
std::string stack_backtrace() {
  std::array<void*, kMaxFrames> frames{};
  const int depth = ::backtrace(frames.data(), kMaxFrames);
  std::string text;
  std::array<char, 32> address{};
  for (int i = 0; i < depth; ++i) {
    const int length = std::snprintf(address.data(), address.size(), "%4d: %p\n", i,
                                     frames[static_cast<std::size_t>(i)]);
    text.append(address.data(), static_cast<std::size_t>(length));
  }
  text.append("note: name the frames with addr2line -Cfpe EXECUTABLE ADDRESS...\n");
  return text;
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
  (void)write_all(STDERR_FILENO, failure_report(message_line, where, backtrace_requested()));
  return kFailureExitStatus;
}

}  // namespace exporter
