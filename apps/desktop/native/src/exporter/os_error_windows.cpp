/*
 * Maps Windows system error codes to kind names through a fixed table, and to UTF-8 text through
 * FormatMessageW. The message path lets the system allocate a UTF-16 buffer, takes ownership of
 * it, trims its end and converts what is left. A code for which the system yields no text gets a
 * numbered fallback instead.
 */
#include <array>
#include <memory>

#include "exporter/os_error.h"
#include "exporter/text_windows.h"
#include "exporter/windows_api.h"

namespace exporter {
namespace {

// Codes that not every SDK's headers name.
constexpr DWORD kErrorDirectoryNotSupported = 336;
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

struct KindName {
  DWORD code;
  std::string_view name;
};

// System error codes and the names of their kinds; a code not listed is of kind "Other". The
// kinds are those of the same failures on POSIX systems.
constexpr std::array kKindNames = std::to_array<KindName>({
    {ERROR_FILE_NOT_FOUND, "NotFound"},
    {ERROR_PATH_NOT_FOUND, "NotFound"},
    {ERROR_INVALID_DRIVE, "NotFound"},
    {ERROR_BAD_NETPATH, "NotFound"},
    {ERROR_BAD_NET_NAME, "NotFound"},
    {ERROR_DEV_NOT_EXIST, "NotFound"},
    {ERROR_ACCESS_DENIED, "PermissionDenied"},
    {ERROR_PRIVILEGE_NOT_HELD, "PermissionDenied"},
    {ERROR_ALREADY_EXISTS, "AlreadyExists"},
    {ERROR_FILE_EXISTS, "AlreadyExists"},
    {ERROR_DIRECTORY, "NotADirectory"},
    {kErrorDirectoryNotSupported, "IsADirectory"},
    {ERROR_WRITE_PROTECT, "ReadOnlyFilesystem"},
    {ERROR_DISK_FULL, "StorageFull"},
    {ERROR_HANDLE_DISK_FULL, "StorageFull"},
    {kErrorDiskQuotaExceeded, "QuotaExceeded"},
    {ERROR_FILE_TOO_LARGE, "FileTooLarge"},
    {ERROR_FILENAME_EXCED_RANGE, "InvalidFilename"},
    {ERROR_INVALID_NAME, "InvalidFilename"},
    {ERROR_BAD_PATHNAME, "InvalidFilename"},
    {ERROR_CANT_RESOLVE_FILENAME, "FilesystemLoop"},
    {ERROR_TOO_MANY_LINKS, "TooManyLinks"},
    {ERROR_DIR_NOT_EMPTY, "DirectoryNotEmpty"},
    {ERROR_SHARING_VIOLATION, "ResourceBusy"},
    {ERROR_LOCK_VIOLATION, "ResourceBusy"},
    {ERROR_BUSY, "ResourceBusy"},
    {ERROR_NOT_SAME_DEVICE, "CrossesDevices"},
    {ERROR_NEGATIVE_SEEK, "NotSeekable"},
    {ERROR_SEEK_ON_DEVICE, "NotSeekable"},
    {ERROR_BROKEN_PIPE, "BrokenPipe"},
    {ERROR_NO_DATA, "BrokenPipe"},
    {ERROR_OPERATION_ABORTED, "Interrupted"},
    {ERROR_INVALID_PARAMETER, "InvalidInput"},
    {ERROR_NOT_ENOUGH_MEMORY, "OutOfMemory"},
    {ERROR_OUTOFMEMORY, "OutOfMemory"},
    {ERROR_CALL_NOT_IMPLEMENTED, "Unsupported"},
    {ERROR_NOT_SUPPORTED, "Unsupported"},
    {ERROR_TIMEOUT, "TimedOut"},
    {WAIT_TIMEOUT, "TimedOut"},
    {ERROR_CRC, "InputOutput"},
    {ERROR_IO_DEVICE, "InputOutput"},
    {ERROR_INVALID_HANDLE, "BadFileDescriptor"},
    {ERROR_TOO_MANY_OPEN_FILES, "TooManyOpenFiles"},
    {ERROR_CONNECTION_REFUSED, "ConnectionRefused"},
    {ERROR_NETNAME_DELETED, "ConnectionReset"},
    {ERROR_CONNECTION_ABORTED, "ConnectionAborted"},
    {ERROR_NETWORK_UNREACHABLE, "NetworkUnreachable"},
    {ERROR_HOST_UNREACHABLE, "HostUnreachable"},
});

// FORMAT_MESSAGE_ALLOCATE_BUFFER allocates with LocalAlloc, so the text must go back through
// LocalFree and not delete.
struct LocalFreeDeleter {
  void operator()(wchar_t* text) const { (void)::LocalFree(text); }
};

}  // namespace

std::string_view error_kind_name(int code) {
  for (const KindName& kind : kKindNames) {
    // Error holds the code as an int, so one above 0x7FFFFFFF arrives negative; the cast restores
    // the unsigned value the table is compared by.
    if (kind.code == static_cast<DWORD>(code)) {
      return kind.name;
    }
  }
  return "Other";
}

std::string os_error_message(int code) {
  wchar_t* buffer = nullptr;
  // With the allocate flag, the buffer parameter is really the address of a pointer to fill in,
  // hence the cast, and the size of 0 is only a minimum. Ignoring inserts leaves placeholders such
  // as %1 in the text, since no arguments are passed to fill them.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // Owned before the length is checked, so both returns free the buffer; a null pointer is left
  // alone.
  const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(buffer);
  if (length == 0 || buffer == nullptr) {
    return "Unknown error " + std::to_string(code);
  }
  // The system's messages end with a line break; the report keeps them on one line.
  std::wstring_view text(buffer, length);
  // "Access is denied.\r\n" loses its last two characters; text made only of such characters ends
  // up empty.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.remove_suffix(1);
  }
  // The view points into the buffer, so the conversion has to finish before `owned` is destroyed
  // at the return.
  return to_utf8(text);
}

}  // namespace exporter
