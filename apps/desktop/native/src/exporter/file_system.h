#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "exporter/os_error.h"

namespace exporter {

// Makes `path` and every missing ancestor, with permission bits 0777 before the file-creation
// mask. Ancestors are taken on the text, so "a/../b" makes "a" before "a/../b". The empty path
// succeeds without touching the file system.
std::optional<Error> create_directory_all(std::string_view path);

// Makes the parent directory of `path` with its missing ancestors; a path without a parent needs
// none.
std::optional<Error> create_parent_directory(std::string_view path);

// The system calls that write and close a file. Tests substitute their own to reach endings that
// real files seldom give: an interrupted write, a write that accepts no byte, a failed close.
struct FileCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size) = ::write;
  int (*close)(int fd) = ::close;
};

// Writes every byte of `data` to the descriptor, repeating writes interrupted by a signal; a
// write that accepts no byte is the error "failed to write whole buffer".
std::optional<Error> write_all(int fd, std::string_view data, const FileCalls& calls = {});

// Writes `text` to `path` in place: opened write-only, created with 0666 before the mask when
// missing, truncated when present; nothing is added to the text. A failed close is reported
// unless a write failed first.
std::optional<Error> write_file(const std::string& path, std::string_view text,
                                const FileCalls& calls = {});

}  // namespace exporter
