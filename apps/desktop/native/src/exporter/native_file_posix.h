/*
 * Defaults the write and close calls to the system's own, on integer descriptors.
 */
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

namespace exporter {

using NativeFile = int;

struct FileCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size) = ::write;
  int (*close)(int fd) = ::close;
};

}  // namespace exporter
