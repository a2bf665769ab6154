// The end-to-end tests of the command that read the same on every platform; each platform's own
// rows are in exporter_command_posix_test.cpp and exporter_command_windows_test.cpp.

#include <set>

#include "exporter_command.h"
#include "support/skip.h"

namespace exporter_command_test {
namespace {

TEST_P(ExporterSuccess, WritesTheDocumentAndPrintsItsPath) {
  const SuccessCase& c = GetParam();
  const std::vector<std::string> arguments = c.prepare(work);
  RunOptions options;
  if (c.closed_standard_streams) {
    options.stdout_mode = StdoutMode::kClosed;
    options.close_stdin = true;
    options.close_stderr = true;
  }
  const RunResult result = run(arguments, options);
  EXPECT_EQ(result.exit_status, 0) << result.standard_error;
  EXPECT_EQ(result.standard_output, c.closed_standard_streams ? "" : arguments[0] + "\n");
  EXPECT_EQ(result.standard_error, "");
  const std::string output = output_of(arguments[0], work);
  EXPECT_EQ(read_file(output), document());
  EXPECT_EQ(tree(work.path()), c.tree_after);
  if (c.mode_after) {
    EXPECT_EQ(fs::status(native_path(output)).permissions(), *c.mode_after);
  }
  if (c.check_after) {
    c.check_after(output);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ExporterCommand, ExporterSuccess,
    testing::Values(
        SuccessCase{{"RelativePathMakesItsDirectory"},
                    arguments({"out/api.json"}),
                    {"out", "out/api.json"}},
        SuccessCase{{"BareFileNameMakesNoDirectory"}, arguments({"api.json"}), {"api.json"}},
        SuccessCase{{"OneCharacterDirectoryName"}, arguments({"0/api.json"}), {"0", "0/api.json"}},
        SuccessCase{{"ExistingOutputDirectoryIsAccepted"},
                    [](const TemporaryDirectory& dir) {
                      fs::create_directories(dir / "out/api");
                      return std::vector<std::string>{"out/api/x.json"};
                    },
                    {"out", "out/api", "out/api/x.json"}},
        SuccessCase{{"AbsolutePath"},
                    [](const TemporaryDirectory& dir) {
                      return std::vector<std::string>{dir / "deep/er/api.json"};
                    },
                    {"deep", "deep/er", "deep/er/api.json"}},
        SuccessCase{{"ClosedStandardStreamsAtStartDoNotCorruptTheFile"},
                    arguments({"api.json"}),
                    {"api.json"},
                    true}),
    test_support::case_name);

TEST_F(ExporterCommand, DefaultPathClimbsFromTheBaseDirectoryAndKeepsItsDotDots) {
  // This build's base directory lies in a tree that does not exist yet, so its own directories
  // are made before the documentation directories (where ".." is left to the file system).
  const Build& build = build_under_test();
  fs::remove_all(native_path(build.relocated_root));
  RunOptions options;
  options.program = build.relocated_exporter;
  const RunResult result = run({}, options);
  EXPECT_EQ(result.exit_status, 0) << result.standard_error;
  EXPECT_EQ(result.standard_output,
            build.relocated_base_directory + "/../../../docs/current/api/local-app-openapi.json\n");
  EXPECT_EQ(read_file(build.relocated_root + "/docs/current/api/local-app-openapi.json"),
            document());
  // Windows resolves the ".." parts on the text, so it never needs the directories they climb
  // out of.
  EXPECT_EQ(fs::is_directory(native_path(build.relocated_base_directory)),
            !kDotDotResolvedOnTheText);
  EXPECT_TRUE(tree(work.path()).empty());
  fs::remove_all(native_path(build.relocated_root));
}

#ifdef COMMITTED_DOCUMENT
// Builds with another documentation host do not export the committed document, and have no such
// check (see tests/CMakeLists.txt).

// The classified change report between the committed document and `written`, for the message of a
// failed drift check; what stood in the way when it cannot be made.
std::string change_report(const std::string& written, const std::string& scratch) {
  RunOptions options;
  options.program = API_CHANGES_TOOL;
  options.arguments = {COMMITTED_DOCUMENT, written};
  // The changes the team accepted, beside the committed document, where that file exists.
  const std::filesystem::path accepted =
      std::filesystem::path(COMMITTED_DOCUMENT).parent_path() / "accepted-changes.yaml";
  if (std::filesystem::exists(accepted)) {
    options.arguments = {"--accepted", accepted.string(), COMMITTED_DOCUMENT, written};
  }
  options.working_directory = scratch;
  // The tool runs node from wherever the user has it.
  if (const char* path = std::getenv("PATH")) {
    options.environment = {std::string("PATH=") + path};
  }
  const RunResult result = test_support::run_process(options, scratch);
  if (result.exit_status != 0 && result.exit_status != 1) {
    // The tool's own line says what stood in the way (node missing, say).
    std::string reason = result.standard_error;
    while (!reason.empty() && reason.back() == '\n') {
      reason.pop_back();
    }
    return "(no change report: " + reason + ")\n";
  }
  return result.standard_output;
}

TEST_F(ExporterCommand, CommittedDocumentIsCurrent) {
  ASSERT_EQ(run({"api.json"}).exit_status, 0);
  if (read_file(work / "api.json") != read_file(COMMITTED_DOCUMENT)) {
    ADD_FAILURE() << COMMITTED_DOCUMENT
                  << " is out of date. What changed, from the client's side:\n"
                  << change_report(work / "api.json", scratch.path()) << "Regenerate it with:\n"
                  << "  cmake --workflow --preset release && "
                     "build/release/apps/desktop/native/export-local-api-openapi";
  }
}
#endif

TEST_P(ExporterFailure, EndsWithStatus101AndItsReport) {
  const FailureCase& c = GetParam();
  const std::string argument = c.prepare(work);
  RunOptions options;
  options.stdout_mode = c.stdout_mode;
  options.file_size_limit = c.file_size_limit;
  options.argv0 = c.argv0;
  const RunResult result = run({argument}, options);
  expect_failure(result, c.message);
  if (c.written == Written::kWhole) {
    EXPECT_EQ(read_file(output_of(argument, work)), document());
  } else if (c.written == Written::kFirst4096Bytes) {
    EXPECT_EQ(read_file(output_of(argument, work)), document().substr(0, 4096));
  }
  if (is_relative(argument)) {
    EXPECT_EQ(tree(work.path()), c.tree_after);
  }
}

// The thread line names the source location of the step that failed, so each step has its own.
TEST_F(ExporterCommand, EachStepReportsItsOwnSourceLocation) {
  touch(work, "f");
  RunOptions reader_gone;
  reader_gone.stdout_mode = StdoutMode::kReaderGone;
  const std::vector<std::string> locations = {
      parse_report(run({argument_that_is_not_text()}).standard_error).location,
      parse_report(run({"f/api.json"}).standard_error).location,
      parse_report(run({"/"}).standard_error).location,
      parse_report(run({"api.json"}, reader_gone).standard_error).location,
  };
  for (const std::string& location : locations) {
    EXPECT_FALSE(location.empty());
  }
  EXPECT_EQ(std::set<std::string>(locations.begin(), locations.end()).size(), locations.size())
      << testing::PrintToString(locations);
}

}  // namespace
}  // namespace exporter_command_test
