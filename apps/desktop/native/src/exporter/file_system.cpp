#include "exporter/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "exporter/output_path.h"

namespace exporter {
namespace {

constexpr mode_t kDirectoryMode = 0777;
constexpr mode_t kFileMode = 0666;

bool is_directory(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A candidate the ancestor walk stops before: nothing to make.
bool is_walk_end(std::string_view candidate) {
  return candidate.empty() || candidate == "/";
}

}  // namespace

std::optional<Error> create_directory_all(std::string_view path) {
  if (path.empty()) {
    return std::nullopt;
  }
  // Walk towards the root until a directory is made or found; remember what was missing.
  std::vector<std::string> missing;
  std::optional<std::string_view> candidate = path;
  while (candidate && !is_walk_end(*candidate)) {
    std::string text(*candidate);
    if (::mkdir(text.c_str(), kDirectoryMode) == 0) {
      break;
    }
    const int code = errno;
    if (code == ENOENT) {
      missing.push_back(std::move(text));
      candidate = parent_path(*candidate);
      continue;
    }
    if (code == EEXIST && is_directory(text)) {
      break;
    }
    return Error::os(code);
  }
  // Make the missing ones, nearest the root first.
  std::reverse(missing.begin(), missing.end());
  for (const std::string& directory : missing) {
    if (::mkdir(directory.c_str(), kDirectoryMode) != 0) {
      const int code = errno;
      if (code == EEXIST && is_directory(directory)) {
        continue;
      }
      return Error::os(code);
    }
  }
  return std::nullopt;
}

std::optional<Error> create_parent_directory(std::string_view path) {
  if (const std::optional<std::string_view> parent = parent_path(path)) {
    return create_directory_all(*parent);
  }
  return std::nullopt;
}

std::optional<Error> write_all(int fd, std::string_view data, const FileCalls& calls) {
  while (!data.empty()) {
    const ssize_t written = calls.write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Error::os(errno);
    }
    if (written == 0) {
      return Error::write_zero();
    }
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
