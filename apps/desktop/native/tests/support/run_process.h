#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace test_support {

// How the child's standard output is set up.
enum class StdoutMode {
  kCapture,     // a file the result reads back
  kDevFull,     // /dev/full: every write fails with ENOSPC (POSIX systems only)
  kReaderGone,  // a pipe whose read end is already closed
  kClosed,      // descriptor 1 closed; on Windows no standard output handle
};

struct RunOptions {
  std::string program;
  // Arguments after the program name, passed as raw bytes; on Windows converted to UTF-16, where
  // the three bytes of a surrogate's number (ED A0 80 for U+D800) stand for that lone surrogate.
  std::vector<std::string> arguments;
  // The program name the child sees; `program` when absent.
  std::optional<std::string> argv0;
  std::string working_directory;
  StdoutMode stdout_mode = StdoutMode::kCapture;
  bool close_stdin = false;
  bool close_stderr = false;
  // NAME=VALUE entries of the child's environment, on top of a fixed base of PATH=/usr/bin:/bin
  // and LC_ALL=C (on Windows, the SystemRoot and PATH every program needs); an entry of the same
  // name replaces the base's. Nothing is inherited from the
  // test process, so a variable the exporter reads (EXPORT_LOCAL_API_OPENAPI_BACKTRACE) set in
  // the shell that runs the tests cannot decide a row.
  std::vector<std::string> environment;
  // The child's file mode creation mask; the test process's own is never inherited (POSIX
  // systems; so are the users and the file-size limit below).
  mode_t umask = 022;
  // Run as this user id and group id (the caller must be root).
  std::optional<unsigned> run_as_uid;
  std::optional<unsigned> run_as_gid;
  // The largest file the child may write, in bytes (RLIMIT_FSIZE).
  std::optional<unsigned long> file_size_limit;
};

struct RunResult {
  // Exit status, or -1 when the child did not exit normally.
  int exit_status = -1;
  // The child's process id, and the id of its main thread: on Linux the same number, on Windows
  // one of its own.
  long pid = 0;
  long main_thread_id = 0;
  std::string standard_output;
  std::string standard_error;
};

// Runs the program to completion; its captured output goes through files in `scratch_directory`.
RunResult run_process(const RunOptions& options, const std::string& scratch_directory);

}  // namespace test_support
