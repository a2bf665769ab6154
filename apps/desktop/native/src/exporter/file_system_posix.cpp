/*
 * Creates directories and writes whole files through POSIX calls, turning a failure into an Error
 * that carries errno. write_file opens the file, passes the descriptor to write_all and closes it
 * whatever the outcome, returning the first failure. Writing and closing go through FileCalls,
 * while mkdir and open are called directly.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "exporter/file_system.h"
#include "exporter/output_path.h"

namespace exporter {

const PathStyle kNativePathStyle = PathStyle::kPosix;

namespace {

constexpr mode_t kDirectoryMode = 0777;
constexpr mode_t kFileMode = 0666;

bool is_directory(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::optional<Error> make_directory(const std::string& path) {
  if (::mkdir(path.c_str(), kDirectoryMode) == 0) {
    return std::nullopt;
  }
  // Saved before is_directory runs, because its stat call can overwrite errno.
  const int code = errno;
  // mkdir also gives EEXIST when a plain file has the name, so only a directory, or a link to one,
  // counts as success.
  if (code == EEXIST && is_directory(path)) {
    return std::nullopt;
  }
  return Error::os(code);
}

bool is_missing_parent(const Error& error) {
  return error.code() == ENOENT;
}

std::optional<Error> write_all(NativeFile file, std::string_view data, const FileCalls& calls) {
  while (!data.empty()) {
    const ssize_t written = calls.write(file, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Error::os(errno);
    }
    if (written == 0) {
      return Error::write_zero();
    }
    // A write may take only part: with 10 bytes left and 4 written, the next call gets the last 6.
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

std::optional<Error> write_file(const std::string& path, std::string_view text,
                                const FileCalls& calls) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    return Error::os(errno);
  }
  std::optional<Error> error = write_all(fd, text, calls);
  // A failed close can be the first sign that the data did not reach the disk (NFS, quotas). An
  // interrupted close has still closed the descriptor on Linux and lost nothing.
  if (calls.close(fd) != 0 && !error && errno != EINTR) {
    error = Error::os(errno);
  }
  return error;
}

}  // namespace exporter
