#include "exporter/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "exporter/utf8.h"

namespace exporter {
namespace {

// Why `argument` is not UTF-8 text, as the report's message line; nothing when it is.
std::optional<std::string> argument_failure(const char* argument, std::string_view role) {
  const std::string_view bytes(argument);
  if (is_valid_utf8(bytes)) {
    return std::nullopt;
  }
  return "convert " + std::string(role) + " to UTF-8 text: invalid UTF-8 in " +
         escape_for_report(bytes);
}

}  // namespace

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

std::optional<std::string> check_arguments(int argc, const char* const* argv) {
  if (argc >= 1) {
    if (auto failure = argument_failure(argv[0], "the program name")) {
      return failure;
    }
  }
  if (argc >= 2) {
    return argument_failure(argv[1], "the output path argument");
  }
  return std::nullopt;
}

std::string output_path_from_arguments(int argc, const char* const* argv,
                                       std::string_view default_path) {
  return std::string(argc >= 2 ? std::string_view(argv[1]) : default_path);
}

}  // namespace exporter
