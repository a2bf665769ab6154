/*
 * Runs a program through CreateProcessW and returns its exit code, ids and captured output. The
 * UTF-8 options are turned into UTF-16 strings, one quoted command line and one environment block,
 * and the standard streams become inheritable handles. The parent drops its copies of those
 * handles once the start was attempted, waits for the process, then reads and removes the capture
 * files. Handle objects own what is opened, so an early return or a throw closes them.
 */
#include "exporter/windows_api.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "support/native_path.h"
#include "support/read_file.h"
#include "support/run_process.h"

namespace test_support {
namespace {

// UTF-8 to UTF-16, where a surrogate's three bytes stand for that lone surrogate.
std::wstring to_utf16(const std::string& text) {
  std::wstring wide;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + k]));
    };
    // The lead byte picks the length, and the size checks keep the continuation reads inside the
    // text. For C3 A9 this gives (3 << 6) | 0x29 = 0xE9; for ED A0 80 it gives 0xD800, which is
    // passed on as a single unit.
    std::uint32_t value = byte(0);
    std::size_t length = 1;
    if (value >= 0xF0 && i + 3 < text.size()) {
      value = ((value & 0x07U) << 18U) | ((byte(1) & 0x3FU) << 12U) | ((byte(2) & 0x3FU) << 6U) |
              (byte(3) & 0x3FU);
      length = 4;
    } else if (value >= 0xE0 && i + 2 < text.size()) {
      value = ((value & 0x0FU) << 12U) | ((byte(1) & 0x3FU) << 6U) | (byte(2) & 0x3FU);
      length = 3;
    } else if (value >= 0xC0 && i + 1 < text.size()) {
      value = ((value & 0x1FU) << 6U) | (byte(1) & 0x3FU);
      length = 2;
    }
    // Values past 0xFFFF need a surrogate pair. For F0 9F 98 80 the value is 0x1F600; less 0x10000
    // it is 0xF600, whose upper bits give D83D and whose low ten bits give DE00.
    if (value >= 0x10000) {
      value -= 0x10000;
      wide.push_back(static_cast<wchar_t>(0xD800 + (value >> 10U)));
      wide.push_back(static_cast<wchar_t>(0xDC00 + (value & 0x3FFU)));
    } else {
      wide.push_back(static_cast<wchar_t>(value));
    }
    i += length;
  }
  return wide;
}

// One argument as the C runtime and CommandLineToArgvW read it back: quoted where it holds
// a space, a tab or a quote, or is empty; backslashes doubled only before a quote.
std::wstring quoted(const std::wstring& argument) {
  // An empty argument must not take this way out: without its quotes it would vanish from the
  // command line.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring out = L"\"";
  // Counts the backslashes held back until the next character shows whether they need doubling.
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      // Doubling keeps the backslashes literal and the extra one escapes the quote: one backslash
      // before a quote becomes three.
      out.append(backslashes * 2 + 1, L'\\');
    } else {
      out.append(backslashes, L'\\');
    }
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

// The fixed base with `entries` on top, as an environment block.
std::wstring environment_block(const std::vector<std::string>& entries) {
  std::vector<std::string> environment;
  // These two come from the test process itself, and one that is unset there is left out.
  for (const char* name : {"SystemRoot", "PATH"}) {
    if (const char* value = std::getenv(name)) {
      environment.push_back(std::string(name) + "=" + value);
    }
  }
  for (const std::string& entry : entries) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&](const std::string& held) { return held.rfind(name, 0) == 0; });
    environment.push_back(entry);
  }
  // Each entry ends in a null and one more null ends the block, so A=1 and B=2 become A=1, null,
  // B=2, null, null.
  std::wstring block;
  for (const std::string& entry : environment) {
    block.append(to_utf16(entry));
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

// Sole owner of a HANDLE, with null as the one empty state. The constructor maps
// INVALID_HANDLE_VALUE, which CreateFileW returns on failure, to null, so reset never passes it to
// CloseHandle. Moving empties the source, which keeps a handle from being closed twice.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    reset();
    handle_ = std::exchange(other.handle_, nullptr);
    return *this;
  }
  [[nodiscard]] HANDLE get() const { return handle_; }
  void reset() {
    if (handle_ != nullptr) {
      ::CloseHandle(handle_);
      handle_ = nullptr;
    }
  }

 private:
  HANDLE handle_ = nullptr;
};

// The TRUE marks the handle as inheritable; without it the child could not use the handle named in
// its startup data.
SECURITY_ATTRIBUTES inheritable() {
  return SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

HANDLE open_for_child(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES attributes = inheritable();
  return ::CreateFileW(to_utf16(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &attributes, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

RunResult run_process(const RunOptions& options, const std::string& scratch_directory) {
  // Refused before any handle is opened or file created.
  if (options.stdout_mode == StdoutMode::kDevFull || options.file_size_limit ||
      options.run_as_uid || options.run_as_gid) {
    throw std::runtime_error("no such condition on Windows");
  }
  const std::string out_path = scratch_directory + "/.stdout";
  const std::string err_path = scratch_directory + "/.stderr";

  // Reading from NUL gives end of file at once, so a program that reads its input does not wait.
  Handle input(options.close_stdin ? nullptr : open_for_child("NUL", GENERIC_READ, OPEN_EXISTING));
  Handle error(options.close_stderr ? nullptr
                                    : open_for_child(err_path, GENERIC_WRITE, CREATE_ALWAYS));
  Handle output;
  switch (options.stdout_mode) {
    case StdoutMode::kCapture:
      output = Handle(open_for_child(out_path, GENERIC_WRITE, CREATE_ALWAYS));
      break;
    case StdoutMode::kReaderGone: {
      HANDLE read_end = nullptr;
      HANDLE write_end = nullptr;
      SECURITY_ATTRIBUTES attributes = inheritable();
      // Both ends come out inheritable, so the read end has to be closed before the process
      // starts; a copy in the child would keep a reader alive.
      if (::CreatePipe(&read_end, &write_end, &attributes, 0) == 0) {
        throw std::runtime_error("CreatePipe failed");
      }
      ::CloseHandle(read_end);
      output = Handle(write_end);
      break;
    }
    // Output stays null here; kDevFull was already refused above.
    case StdoutMode::kClosed:
    case StdoutMode::kDevFull:
      break;
  }

  std::wstring command_line = quoted(to_utf16(options.argv0.value_or(options.program)));
  for (const std::string& argument : options.arguments) {
    command_line.append(L" ").append(quoted(to_utf16(argument)));
  }
  std::wstring environment = environment_block(options.environment);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // Without this flag the three handles below would be ignored.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = error.get();
  PROCESS_INFORMATION process{};
  const std::wstring program = to_utf16(options.program);
  const std::wstring directory = to_utf16(options.working_directory);
  // The command line is passed as a writable buffer because CreateProcessW may change it. The flag
  // for a Unicode environment has to match the UTF-16 block, and an empty directory becomes null,
  // which means the parent's own current directory.
  const BOOL started =
      ::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                       directory.empty() ? nullptr : directory.c_str(), &startup, &process);
  // Saved before the resets, whose CloseHandle calls could overwrite the last error.
  const DWORD start_error = ::GetLastError();
  input.reset();
  output.reset();
  error.reset();
  RunResult result;
  if (started == 0) {
    // A failed start is not thrown: the caller finds the reason in standard_error, and exit_status
    // keeps its default.
    result.standard_error = "CreateProcessW failed with error " + std::to_string(start_error);
    return result;
  }
  const Handle process_handle(process.hProcess);
  const Handle thread_handle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exit_code = 0;
  ::GetExitCodeProcess(process.hProcess, &exit_code);
  // Codes above the int range turn negative: 0xC0000005 becomes -1073741819.
  result.exit_status = static_cast<int>(exit_code);
  result.pid = static_cast<long>(process.dwProcessId);
  result.main_thread_id = static_cast<long>(process.dwThreadId);
  result.standard_output = read_file(out_path);
  result.standard_error = read_file(err_path);
  // The error_code overloads keep a failed removal from throwing away the result of a finished
  // run.
  std::error_code ignored;
  std::filesystem::remove(native_path(out_path), ignored);
  std::filesystem::remove(native_path(err_path), ignored);
  return result;
}

}  // namespace test_support
