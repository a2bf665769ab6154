#include "exporter/os_error.h"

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

}  // namespace

std::string_view error_kind_name(int code) {
  switch (code) {
    case ENOENT:
      return "NotFound";
    case EACCES:
    case EPERM:
      return "PermissionDenied";
    case EEXIST:
      return "AlreadyExists";
    case ENOTDIR:
      return "NotADirectory";
    case EISDIR:
      return "IsADirectory";
    case EROFS:
      return "ReadOnlyFilesystem";
    case ENOSPC:
      return "StorageFull";
    case EDQUOT:
      return "QuotaExceeded";
    case EFBIG:
      return "FileTooLarge";
    case ENAMETOOLONG:
      return "InvalidFilename";
    case ELOOP:
      return "FilesystemLoop";
    case EMLINK:
      return "TooManyLinks";
    case ENOTEMPTY:
      return "DirectoryNotEmpty";
    case EBUSY:
      return "ResourceBusy";
    case ETXTBSY:
      return "ExecutableFileBusy";
    case EXDEV:
      return "CrossesDevices";
    case ESPIPE:
      return "NotSeekable";
    case ESTALE:
      return "StaleNetworkFileHandle";
    case EPIPE:
      return "BrokenPipe";
    case EINTR:
      return "Interrupted";
    case EAGAIN:
      return "WouldBlock";
    case EINVAL:
      return "InvalidInput";
    case ENOMEM:
      return "OutOfMemory";
    case ENOSYS:
    case EOPNOTSUPP:
      return "Unsupported";
    case ETIMEDOUT:
      return "TimedOut";
    case EDEADLK:
      return "Deadlock";
    case EIO:
      return "InputOutput";
    case EBADF:
      return "BadFileDescriptor";
    case EMFILE:
    case ENFILE:
      return "TooManyOpenFiles";
    case ECONNREFUSED:
      return "ConnectionRefused";
    case ECONNRESET:
      return "ConnectionReset";
    case ECONNABORTED:
      return "ConnectionAborted";
    case ENOTCONN:
      return "NotConnected";
    case EADDRINUSE:
      return "AddrInUse";
    case EADDRNOTAVAIL:
      return "AddrNotAvailable";
    case ENETDOWN:
      return "NetworkDown";
    case ENETUNREACH:
      return "NetworkUnreachable";
    case EHOSTUNREACH:
      return "HostUnreachable";
    default:
      return "Other";
  }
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
