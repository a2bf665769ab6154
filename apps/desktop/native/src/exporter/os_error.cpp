#include "exporter/os_error.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "exporter/utf8.h"

namespace exporter {
namespace {

constexpr std::string_view kWriteZeroMessage = "failed to write whole buffer";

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
    text.append(escape_for_report(kWriteZeroMessage));
  } else {
    text.append("Os { code: ")
        .append(std::to_string(code_))
        .append(", kind: ")
        .append(error_kind_name(code_))
        .append(", message: ");
    text.append(escape_for_report(std::strerror(code_)));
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
