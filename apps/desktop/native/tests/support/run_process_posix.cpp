/*
 * Runs a program in a forked child and returns its exit status, ids and captured output. The
 * parent builds the paths, pipe, environment and argument arrays before the fork; the child then
 * rewires its descriptors, applies the limit and identity from the options, and calls execve.
 * Captured output passes through files in the scratch directory, which the parent reads and
 * removes only after waitpid has returned.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "support/read_file.h"

namespace test_support {
namespace {

// _exit skips the atexit handlers and stdio buffers copied from the test process, which exit would
// run and flush a second time.
[[noreturn]] void child_fail() {
  ::_exit(127);
}

// O_CLOEXEC covers the descriptor just opened; the copy dup2 makes at another number does not
// carry the flag, so it outlives execve.
void redirect(int fd, const std::string& path, int flags) {
  const int opened = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
  if (opened < 0 || ::dup2(opened, fd) < 0) {
    child_fail();
  }
}

// The fixed base with `entries` on top; an entry replaces the base's entry of the same name.
std::vector<std::string> child_environment(const std::vector<std::string>& entries) {
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "LC_ALL=C"};
  for (const std::string& entry : entries) {
    // Keeping the '=' makes the match exact: "PATH=/x" replaces "PATH=/usr/bin:/bin" but would
    // leave "PATHS=1" alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&](const std::string& held) { return held.rfind(name, 0) == 0; });
    environment.push_back(entry);
  }
  return environment;
}

}  // namespace

RunResult run_process(const RunOptions& options, const std::string& scratch_directory) {
  const std::string out_path = scratch_directory + "/.stdout";
  const std::string err_path = scratch_directory + "/.stderr";

  // -1 means that no pipe was made; the parent tests for it after the fork.
  int reader_gone[2] = {-1, -1};
  if (options.stdout_mode == StdoutMode::kReaderGone) {
    // With the read end closed before the fork, no process holds a reader, so a write fails with
    // EPIPE or raises SIGPIPE.
    if (::pipe(reader_gone) != 0 || ::fcntl(reader_gone[1], F_SETFD, FD_CLOEXEC) != 0) {
      throw std::runtime_error("pipe failed");
    }
    ::close(reader_gone[0]);
  }

  const std::vector<std::string> environment = child_environment(options.environment);

  // These arrays hold bare pointers into argv0, arguments and environment, so those strings must
  // stay unchanged until execve.
  std::vector<char*> argv;
  std::string argv0 = options.argv0.value_or(options.program);
  argv.push_back(argv0.data());
  std::vector<std::string> arguments = options.arguments;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment) {
    envp.push_back(const_cast<char*>(entry.c_str()));
  }
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    ::umask(options.umask);
    if (!options.working_directory.empty() && ::chdir(options.working_directory.c_str()) != 0) {
      child_fail();
    }
    // Opened before the identity and size limit change, so the files are created with the parent's
    // rights. This happens even when stderr is closed below, which leaves an empty file to read.
    redirect(STDERR_FILENO, err_path, O_WRONLY | O_CREAT | O_TRUNC);
    switch (options.stdout_mode) {
      case StdoutMode::kCapture:
        redirect(STDOUT_FILENO, out_path, O_WRONLY | O_CREAT | O_TRUNC);
        break;
      case StdoutMode::kDevFull:
        redirect(STDOUT_FILENO, "/dev/full", O_WRONLY);
        break;
      case StdoutMode::kReaderGone:
        if (::dup2(reader_gone[1], STDOUT_FILENO) < 0) {
          child_fail();
        }
        break;
      case StdoutMode::kClosed:
        ::close(STDOUT_FILENO);
        break;
    }
    if (options.close_stdin) {
      ::close(STDIN_FILENO);
    }
    if (options.close_stderr) {
      ::close(STDERR_FILENO);
    }
    if (options.file_size_limit) {
      const rlimit limit{*options.file_size_limit, *options.file_size_limit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        child_fail();
      }
    }
    // The group goes first: once setuid has given up root, setgid would be refused.
    if (options.run_as_gid && ::setgid(*options.run_as_gid) != 0) {
      child_fail();
    }
    if (options.run_as_uid && ::setuid(*options.run_as_uid) != 0) {
      child_fail();
    }
    ::execve(options.program.c_str(), argv.data(), envp.data());
    // Reached only when execve fails, since success never returns.
    child_fail();
  }
  if (reader_gone[1] >= 0) {
    ::close(reader_gone[1]);
  }

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      throw std::runtime_error("waitpid failed");
    }
  }
  RunResult result;
  // A child ended by a signal gives -1, while exit(3) gives 3.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.pid = pid;
  // A single-threaded child's thread id is its process id (on Linux).
  result.main_thread_id = pid;
  result.standard_output = read_file(out_path);
  result.standard_error = read_file(err_path);
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return result;
}

}  // namespace test_support
