// Runs the built exporter as a separate process in temporary directories and checks its exit
// status, standard output, the message line of its failure report, and what it left on disk.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "local_api/docs_host.h"
#include "local_api/openapi.h"
#include "support/render.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::RunOptions;
using test_support::RunResult;
using test_support::StdoutMode;
using test_support::TemporaryDirectory;

// The third line of a failure report; "" when the report is not shaped as one.
std::string message_line(const std::string& report) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : report) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (lines.size() != 4 || !line.empty() || !lines[0].empty()) {
    return "";
  }
  return lines[2];
}

// Files and directories below `root`, relative to it, in sorted order.
std::vector<std::string> tree(const std::string& root) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    entries.push_back(fs::relative(entry.path(), root).string());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

class ExporterCommand : public testing::Test {
 protected:
  RunResult run(std::vector<std::string> arguments, RunOptions options = {}) {
    if (options.program.empty()) {
      options.program = EXPORTER_BINARY;
    }
    options.arguments = std::move(arguments);
    if (options.working_directory.empty()) {
      options.working_directory = work.path();
    }
    return test_support::run_process(options, scratch.path());
  }

  void expect_failure(const RunResult& result, const std::string& expected_message) {
    EXPECT_EQ(result.exit_status, 101);
    EXPECT_EQ(message_line(result.standard_error), expected_message) << result.standard_error;
    EXPECT_EQ(result.standard_output, "");
  }

  static const std::string& document() {
    static const std::string text = local_api::local_api_openapi_json();
    return text;
  }

  TemporaryDirectory work;
  TemporaryDirectory scratch;
};

TEST_F(ExporterCommand, WritesToARelativePathAndMakesItsDirectory) {
  const RunResult result = run({"out/api.json"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.standard_output, "out/api.json\n");
  EXPECT_EQ(result.standard_error, "");
  EXPECT_EQ(read_file(work / "out/api.json"), document());
  EXPECT_EQ(document().back(), '}');
  EXPECT_EQ(tree(work.path()), (std::vector<std::string>{"out", "out/api.json"}));
}

TEST_F(ExporterCommand, NewFileAndDirectoryTakeTheirModesFromTheMask) {
  ASSERT_EQ(run({"out/api.json"}).exit_status, 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(work / "out").permissions(), static_cast<fs::perms>(0777 & ~mask));
  EXPECT_EQ(fs::status(work / "out/api.json").permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(ExporterCommand, BareFileNameMakesNoDirectory) {
  const RunResult result = run({"api.json"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.standard_output, "api.json\n");
  EXPECT_EQ(tree(work.path()), std::vector<std::string>{"api.json"});
}

TEST_F(ExporterCommand, AncestorsAreTakenOnTheText) {
  const RunResult result = run({"a/../b/x.json"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.standard_output, "a/../b/x.json\n");
  EXPECT_EQ(tree(work.path()), (std::vector<std::string>{"a", "b", "b/x.json"}));
}

TEST_F(ExporterCommand, ArgumentsAfterTheFirstAreIgnoredEvenWhenNotUtf8) {
  const RunResult result = run({"api.json", "\xff\xfe", "more"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.standard_output, "api.json\n");
}

TEST_F(ExporterCommand, ExistingFileIsTruncatedRewrittenAndKeepsItsMode) {
  const std::string path = work / "api.json";
  std::ofstream(path) << std::string(document().size() * 2, 'x');
  fs::permissions(path, static_cast<fs::perms>(0640));
  const RunResult result = run({"api.json"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(read_file(path), document());
  EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0640));
}

TEST_F(ExporterCommand, ExistingOutputDirectoryIsAccepted) {
  fs::create_directories(work / "out/api");
  EXPECT_EQ(run({"out/api/x.json"}).exit_status, 0);
  EXPECT_EQ(read_file(work / "out/api/x.json"), document());
}

TEST_F(ExporterCommand, AbsolutePath) {
  const std::string path = work / "deep/er/api.json";
  const RunResult result = run({path});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.standard_output, path + "\n");
  EXPECT_EQ(read_file(path), document());
}

TEST_F(ExporterCommand, ClosedStandardStreamsAtStartDoNotCorruptTheFile) {
  RunOptions options;
  options.stdout_mode = StdoutMode::kClosed;
  options.close_stdin = true;
  options.close_stderr = true;
  const RunResult result = run({"api.json"}, options);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(read_file(work / "api.json"), document());
}

TEST_F(ExporterCommand, DefaultPathClimbsFromTheBaseDirectoryAndKeepsItsDotDots) {
  // This build's base directory lies in a tree that does not exist yet, so its own directories
  // are made before the documentation directories.
  fs::remove_all(RELOCATED_ROOT);
  RunOptions options;
  options.program = RELOCATED_EXPORTER_BINARY;
  const RunResult result = run({}, options);
  EXPECT_EQ(result.exit_status, 0) << result.standard_error;
  EXPECT_EQ(result.standard_output, std::string(RELOCATED_BASE_DIRECTORY) +
                                        "/../../../docs/current/api/local-app-openapi.json\n");
  EXPECT_EQ(read_file(std::string(RELOCATED_ROOT) + "/docs/current/api/local-app-openapi.json"),
            document());
  EXPECT_TRUE(fs::is_directory(RELOCATED_BASE_DIRECTORY));
  EXPECT_TRUE(tree(work.path()).empty());
  fs::remove_all(RELOCATED_ROOT);
}

TEST_F(ExporterCommand, CommittedDocumentIsCurrent) {
  if (local_api::kDocsHost != "git.orvanta.dev") {
    GTEST_SKIP() << "the committed document names the default documentation host";
  }
  ASSERT_EQ(run({"api.json"}).exit_status, 0);
  EXPECT_TRUE(read_file(work / "api.json") == read_file(COMMITTED_DOCUMENT))
      << COMMITTED_DOCUMENT << " is out of date; regenerate it with:\n"
      << "  cmake --workflow --preset release && "
         "build/release/apps/desktop/native/export-local-api-openapi";
}

TEST_F(ExporterCommand, FailureWithBacktraceRequested) {
  RunOptions options;
  options.extra_environment = {"EXPORT_LOCAL_API_OPENAPI_BACKTRACE=1"};
  const RunResult result = run({""}, options);
  EXPECT_EQ(result.exit_status, 101);
  EXPECT_NE(result.standard_error.find("\nstack backtrace:\n"), std::string::npos)
      << result.standard_error;
  EXPECT_EQ(result.standard_error.find("note: set"), std::string::npos);
}

struct FailureCase {
  const char* name;
  // Prepares the working directory; returns the output path argument.
  std::function<std::string(const TemporaryDirectory&)> prepare;
  StdoutMode stdout_mode;
  std::string message;
  // Relative paths that must exist in the working directory afterwards (and nothing else).
  std::vector<std::string> tree_after;
  // Whether the document must have been written to the output path.
  bool file_written;

  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class ExporterFailure : public ExporterCommand, public testing::WithParamInterface<FailureCase> {};

TEST_P(ExporterFailure, EndsWithStatus101AndItsMessage) {
  const FailureCase& c = GetParam();
  const std::string argument = c.prepare(work);
  RunOptions options;
  options.stdout_mode = c.stdout_mode;
  const RunResult result = run({argument}, options);
  expect_failure(result, c.message);
  if (c.file_written) {
    EXPECT_EQ(read_file(argument[0] == '/' ? argument : work / argument), document());
  }
  if (argument.empty() || argument[0] != '/') {
    EXPECT_EQ(tree(work.path()), c.tree_after);
  }
}

std::string touch(const TemporaryDirectory& dir, const std::string& name) {
  std::ofstream(dir / name) << "not a directory";
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    ExporterCommand, ExporterFailure,
    testing::Values(
        FailureCase{
            "EmptyPath",
            [](const TemporaryDirectory&) { return std::string(); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 2, kind: NotFound, message: "No such file or directory" })",
            {},
            false},
        FailureCase{
            "RootDirectory",
            [](const TemporaryDirectory&) { return std::string("/"); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 21, kind: IsADirectory, message: "Is a directory" })",
            {},
            false},
        FailureCase{
            "OutputIsADirectory",
            [](const TemporaryDirectory& dir) {
              fs::create_directory(dir / "api.json");
              return std::string("api.json");
            },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 21, kind: IsADirectory, message: "Is a directory" })",
            {"api.json"},
            false},
        FailureCase{
            "ParentIsARegularFile",
            [](const TemporaryDirectory& dir) { return touch(dir, "f") + "/api.json"; },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 17, kind: AlreadyExists, message: "File exists" })",
            {"f"},
            false},
        FailureCase{
            "DeeperAncestorIsARegularFile",
            [](const TemporaryDirectory& dir) { return touch(dir, "f") + "/sub/dir/api.json"; },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 20, kind: NotADirectory, message: "Not a directory" })",
            {"f"},
            false},
        FailureCase{
            "OutputOnAFullDevice",
            [](const TemporaryDirectory&) { return std::string("/dev/full"); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 28, kind: StorageFull, message: "No space left on device" })",
            {},
            false},
        FailureCase{
            "NotUtf8OutputPath",
            [](const TemporaryDirectory&) { return std::string("out/\xff/api.json"); },
            StdoutMode::kCapture,
            R"(convert the output path argument to UTF-8 text: invalid UTF-8 in "out/\xff/api.json")",
            {},
            false},
        FailureCase{"StdoutOnAFullDevice",
                    [](const TemporaryDirectory&) { return std::string("out/api.json"); },
                    StdoutMode::kDevFull,
                    "failed printing to stdout: No space left on device (os error 28)",
                    {"out", "out/api.json"},
                    true},
        FailureCase{"StdoutPipeReaderGone",
                    [](const TemporaryDirectory&) { return std::string("api.json"); },
                    StdoutMode::kReaderGone,
                    "failed printing to stdout: Broken pipe (os error 32)",
                    {"api.json"},
                    true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(ExporterCommand, ProgramNameThatIsNotUtf8) {
  RunOptions options;
  options.argv0 = "export-\xff";
  const RunResult result = run({"api.json"}, options);
  expect_failure(result,
                 R"(convert the program name to UTF-8 text: invalid UTF-8 in "export-\xff")");
  EXPECT_TRUE(tree(work.path()).empty());
}

// Fault cases that need privileges or a kernel feature. Where the environment cannot provide the
// condition, the test reports itself skipped with the reason.

constexpr unsigned kNobody = 65534;

TEST_F(ExporterCommand, PermissionDeniedForAnUnprivilegedUser) {
  fs::create_directory(work / "locked");
  fs::permissions(work / "locked", static_cast<fs::perms>(0555));
  RunOptions options;
  if (::geteuid() == 0) {
    // Root passes permission checks, so the run drops to an unprivileged user. The build tree may
    // lie where that user cannot reach (a checkout under /root), so it runs a copy of the exporter
    // from the working directory.
    fs::permissions(work.path(), static_cast<fs::perms>(0755));
    options.program = work / "exporter";
    fs::copy_file(EXPORTER_BINARY, options.program);
    fs::permissions(options.program, static_cast<fs::perms>(0755));
    options.run_as_gid = kNobody;
    options.run_as_uid = kNobody;
  } else if (::access((work / "locked").c_str(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write to a directory of mode 0555, so no permission is denied";
  }
  const RunResult result = run({"locked/sub/api.json"}, options);
  expect_failure(
      result,
      R"(create openapi output directory: Os { code: 13, kind: PermissionDenied, message: "Permission denied" })");
  EXPECT_FALSE(fs::exists(work / "locked/sub"));
  EXPECT_EQ(result.standard_output, "");
}

TEST_F(ExporterCommand, ReadOnlyFileSystem) {
  if (::geteuid() != 0 || ::access("/usr/bin/unshare", X_OK) != 0) {
    GTEST_SKIP() << "mounting a read-only file system needs root and /usr/bin/unshare";
  }
  const std::string mount_point = work / "ro";
  fs::create_directory(mount_point);
  // A private mount namespace, so the read-only tmpfs is seen by this run alone.
  RunOptions options;
  options.program = "/usr/bin/unshare";
  const std::string script =
      "mount -t tmpfs -o ro tmpfs \"$1\" || exit 77; exec \"$2\" \"$1/sub/api.json\"";
  const RunResult result = run({"--mount", "--propagation", "private", "/bin/sh", "-c", script,
                                "sh", mount_point, EXPORTER_BINARY},
                               options);
  if (result.exit_status == 77 || result.exit_status == 1) {
    GTEST_SKIP() << "no private mount namespace with a read-only tmpfs here: "
                 << result.standard_error;
  }
  expect_failure(
      result,
      R"(create openapi output directory: Os { code: 30, kind: ReadOnlyFilesystem, message: "Read-only file system" })");
}

}  // namespace
