#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#if defined(__APPLE__)
#include <pthread.h>

#include <cstdint>
#endif

#include "exporter/file_system.h"
#include "exporter/process.h"

namespace exporter {

void prepare_process() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free descriptor is `fd` itself, since the lower ones are open by now.
      (void)::open("/dev/null", O_RDWR);
    }
  }
  (void)std::signal(SIGPIPE, SIG_IGN);
  (void)std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc && i < 2; ++i) {
    arguments.emplace_back(argv[i]);
  }
  return arguments;
}

std::optional<Error> write_standard_output(std::string_view text) {
  return write_all(STDOUT_FILENO, text);
}

std::optional<Error> write_standard_error(std::string_view text) {
  return write_all(STDERR_FILENO, text);
}

long current_thread_id() {
#if defined(__APPLE__)
  // macOS has no gettid; its thread ids are 64-bit numbers of their own.
  std::uint64_t id = 0;
  (void)::pthread_threadid_np(nullptr, &id);
  return static_cast<long>(id);
#else
  return ::gettid();
#endif
}

}  // namespace exporter
