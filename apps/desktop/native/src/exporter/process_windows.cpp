#include "exporter/windows_api.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>

#include "exporter/file_system.h"
#include "exporter/process.h"
#include "exporter/text_windows.h"

namespace exporter {
namespace {

struct LocalFreeDeleter {
  void operator()(wchar_t** list) const { (void)::LocalFree(static_cast<void*>(list)); }
};

// Writes `text` to the standard handle `which`: characters to a console, whatever its code page,
// and the UTF-8 bytes to anything else (a file, a pipe).
std::optional<Error> write_standard_handle(DWORD which, std::string_view text) {
  const HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0) {
    std::wstring_view rest;
    const std::wstring wide = to_utf16(text);
    rest = wide;
    while (!rest.empty()) {
      DWORD written = 0;
      const auto size = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1U << 14U));
      if (::WriteConsoleW(handle, rest.data(), size, &written, nullptr) == 0) {
        return Error::os(static_cast<int>(::GetLastError()));
      }
      if (written == 0) {
        return Error::write_zero();
      }
      rest.remove_prefix(written);
    }
    return std::nullopt;
  }
  return write_all(handle, text);
}

}  // namespace

void prepare_process() {
  // A missing drive or medium is an error to report, never a dialog box to answer.
  (void)::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = ::GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
      const HANDLE null_device =
          ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (null_device != INVALID_HANDLE_VALUE) {
        (void)::SetStdHandle(which, null_device);
      }
    }
  }
}

std::vector<std::string> program_arguments(int /*argc*/, char** /*argv*/) {
  // The narrow arguments are in the ANSI code page, which cannot hold every name; the command
  // line itself is UTF-16.
  int count = 0;
  const std::unique_ptr<wchar_t*[], LocalFreeDeleter> list(
      ::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  for (int i = 0; list && i < count && i < 2; ++i) {
    arguments.push_back(to_utf8(list[i]));
  }
  return arguments;
}

std::optional<Error> write_standard_output(std::string_view text) {
  return write_standard_handle(STD_OUTPUT_HANDLE, text);
}

std::optional<Error> write_standard_error(std::string_view text) {
  return write_standard_handle(STD_ERROR_HANDLE, text);
}

long current_thread_id() {
  return static_cast<long>(::GetCurrentThreadId());
}

}  // namespace exporter
