#include <algorithm>

#include "exporter/file_system.h"
#include "exporter/output_path.h"
#include "exporter/text_windows.h"

namespace exporter {

const PathStyle kNativePathStyle = PathStyle::kWindows;

namespace {

Error last_error() {
  return Error::os(static_cast<int>(::GetLastError()));
}

bool is_directory(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The most one WriteFile call is given.
constexpr std::size_t kLargestWrite = 1U << 30U;

}  // namespace

std::optional<Error> make_directory(const std::string& path) {
  const std::wstring wide = to_utf16(path);
  // No security attributes: the directory takes the access rules its parent passes on.
  if (::CreateDirectoryW(wide.c_str(), nullptr) != 0) {
    return std::nullopt;
  }
  const DWORD code = ::GetLastError();
  if (code == ERROR_ALREADY_EXISTS && is_directory(wide)) {
    return std::nullopt;
  }
  return Error::os(static_cast<int>(code));
}

bool is_missing_parent(const Error& error) {
  return error.code() == ERROR_PATH_NOT_FOUND || error.code() == ERROR_FILE_NOT_FOUND;
}

std::optional<Error> write_all(NativeFile file, std::string_view data, const FileCalls& calls) {
  while (!data.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min(data.size(), kLargestWrite));
    if (calls.write(file, data.data(), size, &written, nullptr) == 0) {
      return last_error();
    }
    if (written == 0) {
      return Error::write_zero();
    }
    data.remove_prefix(written);
  }
  return std::nullopt;
}

std::optional<Error> write_file(const std::string& path, std::string_view text,
                                const FileCalls& calls) {
  // Opened, or created, in place and then emptied: unlike replacing the file (CREATE_ALWAYS),
  // this keeps its attributes and access rules, and works on a hidden file too. Others may read,
  // write or delete it meanwhile, as on POSIX systems.
  const HANDLE file = ::CreateFileW(to_utf16(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return last_error();
  }
  std::optional<Error> error;
  if (::SetEndOfFile(file) == 0) {
    error = last_error();
  }
  if (!error) {
    error = write_all(file, text, calls);
  }
  // A failed close can be the first sign that the data did not reach the disk.
  if (calls.close(file) == 0 && !error) {
    error = last_error();
  }
  return error;
}

}  // namespace exporter
