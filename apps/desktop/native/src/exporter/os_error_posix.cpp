/*
 * Maps errno values to kind names by searching a fixed table, and to message text through
 * strerror. The two lookups are independent, so a number without a kind of its own still gets the
 * system's text.
 */
#include <array>
#include <cerrno>
#include <cstring>

#include "exporter/os_error.h"

namespace exporter {
namespace {

struct KindName {
  int code;
  // Views a string literal, so a name handed out from the table stays valid for the whole run.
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
  // The first match wins. Several numbers may share a name, as EACCES and EPERM do, but a second
  // entry for the same number would never be reached.
  for (const KindName& kind : kKindNames) {
    if (kind.code == code) {
      return kind.name;
    }
  }
  return "Other";
}

std::string os_error_message(int code) {
  // strerror may return a buffer that a later call overwrites; the returned string is a copy that
  // outlives it.
  return std::strerror(code);
}

}  // namespace exporter
