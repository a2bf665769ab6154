#include "exporter/os_error.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace exporter {
namespace {

constexpr std::string_view kWriteZeroMessage = "failed to write whole buffer";

// Appends `text` in double quotes, with quotes and backslashes escaped.
void append_quoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
    }
    out.push_back(c);
  }
  out.push_back('"');
}

struct KindName {
  int code;
  std::string_view name;
};

// Error numbers and the names of their kinds; a number not listed is of kind "Other".
constexpr std::array kKindNames = std::to_array<KindName>({
    {ENOENT, "NotFound"},
    {EACCES, "PermissionDenied"},
    {EPERM, "PermissionDenied"},
    {EEXIST, "AlreadyExists"},
    {ENOTDIR, "NotADirectory"},
    {EISDIR, "IsADirectory"},
    {EROFS, "ReadOnlyFilesystem"},
    {ENOSPC, "StorageFull"},
    {EDQUOT, "QuotaExceeded"},
    {EFBIG, "FileTooLarge"},
    {ENAMETOOLONG, "InvalidFilename"},
    {ELOOP, "FilesystemLoop"},
    {EMLINK, "TooManyLinks"},
    {ENOTEMPTY, "DirectoryNotEmpty"},
    {EBUSY, "ResourceBusy"},
    {ETXTBSY, "ExecutableFileBusy"},
    {EXDEV, "CrossesDevices"},
    {ESPIPE, "NotSeekable"},
    {ESTALE, "StaleNetworkFileHandle"},
    {EPIPE, "BrokenPipe"},
    {EINTR, "Interrupted"},
    {EAGAIN, "WouldBlock"},
    {EINVAL, "InvalidInput"},
    {ENOMEM, "OutOfMemory"},
    {ENOSYS, "Unsupported"},
    {EOPNOTSUPP, "Unsupported"},
    {ETIMEDOUT, "TimedOut"},
    {EDEADLK, "Deadlock"},
    {EIO, "InputOutput"},
    {EBADF, "BadFileDescriptor"},
    {EMFILE, "TooManyOpenFiles"},
    {ENFILE, "TooManyOpenFiles"},
    {ECONNREFUSED, "ConnectionRefused"},
    {ECONNRESET, "ConnectionReset"},
    {ECONNABORTED, "ConnectionAborted"},
    {ENOTCONN, "NotConnected"},
    {EADDRINUSE, "AddrInUse"},
    {EADDRNOTAVAIL, "AddrNotAvailable"},
    {ENETDOWN, "NetworkDown"},
    {ENETUNREACH, "NetworkUnreachable"},
    {EHOSTUNREACH, "HostUnreachable"},
});

}  // namespace

std::string_view error_kind_name(int code) {
  for (const KindName& kind : kKindNames) {
    if (kind.code == code) {
      return kind.name;
    }
  }
  return "Other";
}

std::string Error::structured() const {
  std::string text;
  if (code_ == 0) {
    text.append("Error { kind: WriteZero, message: ");
    append_quoted(text, kWriteZeroMessage);
  } else {
    text.append("Os { code: ")
        .append(std::to_string(code_))
        .append(", kind: ")
        .append(error_kind_name(code_))
        .append(", message: ");
    append_quoted(text, std::strerror(code_));
  }
  text.append(" }");
  return text;
}

std::string Error::display() const {
  if (code_ == 0) {
    return std::string(kWriteZeroMessage);
  }
  return std::string(std::strerror(code_)) + " (os error " + std::to_string(code_) + ")";
}

}  // namespace exporter
