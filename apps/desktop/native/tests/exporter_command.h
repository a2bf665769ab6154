#pragma once

// The fixture of the end-to-end tests of the command, shared by the rows of every platform: it
// runs an exporter executable as a separate process in temporary directories and checks its exit
// status, standard output, its whole failure report, and what it left on disk.
//
// The executables come from this build unless EXPORTER_UNDER_TEST_DIR names the directory of
// another build's (the release build's): the same table then checks the binary that people run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "local_api/openapi.h"
#include "support/cases.h"
#include "support/native_path.h"
#include "support/read_file.h"
#include "support/run_process.h"
#include "support/temporary_directory.h"

namespace exporter_command_test {

namespace fs = std::filesystem;

using test_support::native_path;
using test_support::read_file;
using test_support::RunOptions;
using test_support::RunResult;
using test_support::StdoutMode;
using test_support::TemporaryDirectory;

// The executables under test and what the relocated one was built with.
struct Build {
  std::string exporter;
  // The exporter built with its default base directory below relocated_root, a directory that
  // does not exist until the default path is run.
  std::string relocated_exporter;
  std::string relocated_root;
  std::string relocated_base_directory;
};

inline const Build& build_under_test() {
  static const Build build = [] {
    const char* chosen = std::getenv("EXPORTER_UNDER_TEST_DIR");
    const std::string dir = chosen != nullptr && *chosen != '\0' ? chosen : EXPORTER_BUILD_DIR;
    const std::string suffix = EXPORTER_EXECUTABLE_SUFFIX;
    return Build{dir + "/export-local-api-openapi" + suffix,
                 dir + "/export-local-api-openapi-relocated" + suffix, dir + "/relocated-root",
                 dir + "/relocated-root/apps/desktop/native"};
  }();
  return build;
}

// A failure report taken apart: an empty line, the thread line, the message line and the hint.
struct Report {
  bool well_formed = false;
  long thread_id = 0;
  // file:line:column of the failing step.
  std::string location;
  std::string message;
};

inline Report parse_report(const std::string& text) {
  static const std::regex shape(
      "\n"
      "export-local-api-openapi failed in thread main \\(([0-9]+)\\) at "
      "(apps/desktop/native/src/bin/export-local-api-openapi\\.cpp:[0-9]+:[0-9]+)\n"
      "([^\n]*)\n"
      "note: set EXPORT_LOCAL_API_OPENAPI_BACKTRACE=1 to add a backtrace to this report\n");
  std::smatch match;
  if (!std::regex_match(text, match, shape)) {
    return {};
  }
  return Report{true, std::stol(match[1]), match[2], match[3]};
}

// Files and directories below `root`, relative to it with "/" between components, in sorted
// order.
inline std::vector<std::string> tree(const std::string& root) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(native_path(root))) {
    entries.push_back(test_support::generic_utf8_of(fs::relative(entry.path(), native_path(root))));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The document this build's description gives, which every successful run writes.
inline const std::string& document() {
  static const std::string text = local_api::local_api_openapi_json();
  return text;
}

class ExporterCommand : public testing::Test {
 protected:
  RunResult run(std::vector<std::string> arguments, RunOptions options = {}) {
    if (options.program.empty()) {
      options.program = build_under_test().exporter;
    }
    options.arguments = std::move(arguments);
    if (options.working_directory.empty()) {
      options.working_directory = work.path();
    }
    return test_support::run_process(options, scratch.path());
  }

  // Status 101, the whole four-line report with the expected message line, and nothing on
  // standard output.
  static void expect_failure(const RunResult& result, const std::string& expected_message) {
    EXPECT_EQ(result.exit_status, 101);
    const Report report = parse_report(result.standard_error);
    EXPECT_TRUE(report.well_formed) << result.standard_error;
    EXPECT_EQ(report.message, expected_message) << result.standard_error;
    // The report names the main thread, the only one.
    EXPECT_EQ(report.thread_id, result.main_thread_id);
    EXPECT_EQ(result.standard_output, "");
  }

  // Options that run a copy of the exporter under test, with `mode`, from the working directory
  // (made reachable for every user): for runs that change the executable, or that run as an
  // unprivileged user, who may not reach the build tree (a checkout under /root).
  RunOptions exporter_copy(fs::perms mode) {
    fs::permissions(native_path(work.path()), static_cast<fs::perms>(0755));
    RunOptions options;
    options.program = work / "exporter";
    fs::copy_file(native_path(build_under_test().exporter), native_path(options.program));
    fs::permissions(native_path(options.program), mode);
    return options;
  }

  TemporaryDirectory work;
  TemporaryDirectory scratch;
};

// A successful run: status 0, the output path on standard output, nothing on standard error,
// the document in the file, and nothing else made.
struct SuccessCase : test_support::NamedCase<SuccessCase> {
  // Prepares the working directory; returns the arguments. The first is the output path.
  std::function<std::vector<std::string>(const TemporaryDirectory&)> prepare;
  // Files and directories in the working directory afterwards.
  std::vector<std::string> tree_after;
  // Standard input, output and error closed when the run starts.
  bool closed_standard_streams = false;
  // The mode the output file has afterwards; unchecked when absent.
  std::optional<fs::perms> mode_after = std::nullopt;
  // Checks the output file afterwards in a platform's own terms.
  std::function<void(const std::string&)> check_after = nullptr;
};

class ExporterSuccess : public ExporterCommand, public testing::WithParamInterface<SuccessCase> {};

inline std::function<std::vector<std::string>(const TemporaryDirectory&)> arguments(
    std::vector<std::string> list) {
  return [list](const TemporaryDirectory&) { return list; };
}

// How much of the document the output file holds after a failed run.
enum class Written { kNothing, kWhole, kFirst4096Bytes };

struct FailureCase : test_support::NamedCase<FailureCase> {
  // Prepares the working directory; returns the output path argument.
  std::function<std::string(const TemporaryDirectory&)> prepare;
  StdoutMode stdout_mode;
  std::string message;
  // Relative paths that must exist in the working directory afterwards (and nothing else).
  std::vector<std::string> tree_after;
  Written written = Written::kNothing;
  // The largest file the run may write (RLIMIT_FSIZE), in bytes.
  std::optional<unsigned long> file_size_limit;
  // The program name the run sees; the executable's path when absent.
  std::optional<std::string> argv0;
};

class ExporterFailure : public ExporterCommand, public testing::WithParamInterface<FailureCase> {};

inline std::string touch(const TemporaryDirectory& dir, const std::string& name) {
  std::ofstream(dir / name) << "not a directory";
  return name;
}

// Where an output-path argument leads from the working directory `work`.
inline std::string output_of(const std::string& argument, const TemporaryDirectory& work) {
  const fs::path path = native_path(argument);
  // A Windows path relative to a drive's current directory ("C:api.json") leads from the working
  // directory too, on its drive.
  return path.is_absolute() ? argument : work / test_support::utf8_of(path.relative_path());
}

// Whether an output-path argument stays below the working directory: it starts with no root,
// neither a separator nor (on Windows) a drive. Read on the text, which need not be Unicode.
inline bool is_relative(const std::string& argument) {
  return argument.empty() || !(argument[0] == '/' || argument[0] == '\\' ||
                               (argument.size() >= 2 && argument[1] == ':'));
}

// Whether the platform resolves ".." on a path's text before the file system sees it (Windows),
// instead of leaving it to the file system (POSIX systems).
extern const bool kDotDotResolvedOnTheText;

// An output-path argument that is not Unicode text on this platform: bytes that are not UTF-8, or
// on Windows a lone surrogate.
std::string argument_that_is_not_text();

}  // namespace exporter_command_test
