#include "exporter/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "exporter/utf8.h"

namespace exporter {
namespace {

// Converts one argument to text, or describes why it cannot be.
std::optional<std::string> argument_text(const char* argument, std::string_view role,
                                         std::string& failure) {
  const std::string_view bytes(argument);
  if (!is_valid_utf8(bytes)) {
    failure = "convert " + std::string(role) + " to UTF-8 text: invalid UTF-8 in " +
              escape_for_report(bytes);
    return std::nullopt;
  }
  return std::string(bytes);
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

std::optional<std::string> output_path_from_arguments(int argc, const char* const* argv,
                                                      std::string_view default_path,
                                                      std::string& failure) {
  if (argc >= 1 && !argument_text(argv[0], "the program name", failure)) {
    return std::nullopt;
  }
  if (argc >= 2) {
    return argument_text(argv[1], "the output path argument", failure);
  }
  return std::string(default_path);
}

}  // namespace exporter
