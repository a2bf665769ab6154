// Runs an exporter executable as a separate process in temporary directories and checks its exit
// status, standard output, its whole failure report, and what it left on disk.
//
// The executables come from this build unless EXPORTER_UNDER_TEST_DIR names the directory of
// another build's (the release build's): the same table then checks the binary that people run.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "local_api/docs_host.h"
#include "local_api/openapi.h"
#include "support/cases.h"
#include "support/read_file.h"
#include "support/run_process.h"
#include "support/skip.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kNobody = 65534;
// The line that ends a backtrace whose frames are not all named.
constexpr std::string_view kNameFramesNote =
    "note: name the frames with addr2line -Cfpe EXECUTABLE ADDRESS...";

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

const Build& build_under_test() {
  static const Build build = [] {
    const char* chosen = std::getenv("EXPORTER_UNDER_TEST_DIR");
    const std::string dir = chosen != nullptr && *chosen != '\0' ? chosen : EXPORTER_BUILD_DIR;
    return Build{dir + "/export-local-api-openapi", dir + "/export-local-api-openapi-relocated",
                 dir + "/relocated-root", dir + "/relocated-root/apps/desktop/native"};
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

Report parse_report(const std::string& text) {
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
    // One thread: the main thread's id is the process id.
    EXPECT_EQ(report.thread_id, result.pid);
    EXPECT_EQ(result.standard_output, "");
  }

  // Options that run a copy of the exporter under test, with `mode`, from the working directory
  // (made reachable for every user): for runs that change the executable, or that run as an
  // unprivileged user, who may not reach the build tree (a checkout under /root).
  RunOptions exporter_copy(fs::perms mode) {
    fs::permissions(work.path(), static_cast<fs::perms>(0755));
    RunOptions options;
    options.program = work / "exporter";
    fs::copy_file(build_under_test().exporter, options.program);
    fs::permissions(options.program, mode);
    return options;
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
  const Build& build = build_under_test();
  fs::remove_all(build.relocated_root);
  RunOptions options;
  options.program = build.relocated_exporter;
  const RunResult result = run({}, options);
  EXPECT_EQ(result.exit_status, 0) << result.standard_error;
  EXPECT_EQ(result.standard_output,
            build.relocated_base_directory + "/../../../docs/current/api/local-app-openapi.json\n");
  EXPECT_EQ(read_file(build.relocated_root + "/docs/current/api/local-app-openapi.json"),
            document());
  EXPECT_TRUE(fs::is_directory(build.relocated_base_directory));
  EXPECT_TRUE(tree(work.path()).empty());
  fs::remove_all(build.relocated_root);
}

// The classified change report between the committed document and `written`, for the message of a
// failed drift check; what stood in the way when it cannot be made.
std::string change_report(const std::string& written, const std::string& scratch) {
  RunOptions options;
  options.program = API_CHANGES_TOOL;
  options.arguments = {COMMITTED_DOCUMENT, written};
  options.working_directory = scratch;
  const RunResult result = test_support::run_process(options, scratch);
  if (result.exit_status != 0 && result.exit_status != 1) {
    return "(no change report: " + result.standard_error +
           " Install it with: cmake --build --preset test --target api-changes-install)\n";
  }
  return result.standard_output;
}

TEST_F(ExporterCommand, CommittedDocumentIsCurrent) {
  if (local_api::kDocsHost != "git.orvanta.dev") {
    GTEST_SKIP() << "the committed document names the default documentation host";
  }
  ASSERT_EQ(run({"api.json"}).exit_status, 0);
  if (read_file(work / "api.json") != read_file(COMMITTED_DOCUMENT)) {
    ADD_FAILURE() << COMMITTED_DOCUMENT
                  << " is out of date. What changed, from the client's side:\n"
                  << change_report(work / "api.json", scratch.path()) << "Regenerate it with:\n"
                  << "  cmake --workflow --preset release && "
                     "build/release/apps/desktop/native/export-local-api-openapi";
  }
}

// The lines of a report's backtrace after "stack backtrace:", checked for their form: notes from
// the backtrace library ("  (backtrace: ...)"), then frames numbered from 0 in four right-aligned
// columns with their address and, where known, their name and source line, then at most the note
// on how to name unnamed frames. Returns the frame lines.
std::vector<std::string> backtrace_frames(const std::string& report) {
  const std::string start = "\nstack backtrace:\n";
  const std::size_t at = report.find(start);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no backtrace in\n" << report;
    return {};
  }
  static const std::regex frame("( {3}[0-9]| {2}[0-9]{2}| [0-9]{3}): 0x[1-9a-f][0-9a-f]*( .+)?");
  std::vector<std::string> frames;
  std::istringstream lines(report.substr(at + start.size()));
  std::string line;
  bool note_seen = false;
  while (std::getline(lines, line)) {
    if (note_seen) {
      ADD_FAILURE() << "a line after the note: " << line;
    } else if (line == kNameFramesNote) {
      note_seen = true;
    } else if (line.rfind("  (backtrace: ", 0) == 0 && frames.empty()) {
      continue;
    } else if (!std::regex_match(line, frame) || std::stoul(line.substr(0, 4)) != frames.size()) {
      ADD_FAILURE() << "not frame " << frames.size() << ": " << line << "\nin\n" << report;
    } else {
      frames.push_back(line);
    }
  }
  EXPECT_GE(frames.size(), 3U) << report;
  return frames;
}

bool any_matches(const std::vector<std::string>& lines, const std::string& pattern) {
  const std::regex wanted(pattern);
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return std::regex_search(line, wanted); });
}

// EXPORT_LOCAL_API_OPENAPI_BACKTRACE set to anything but "0" or "" replaces the hint line with a
// backtrace whose frames name their functions, source files and lines.
struct BacktraceCase : test_support::NamedCase<BacktraceCase> {
  std::string variable;
  bool backtrace;
};

class BacktraceVariable : public ExporterCommand,
                          public testing::WithParamInterface<BacktraceCase> {};

constexpr const char* kIsADirectory =
    R"(write local api openapi json: Os { code: 21, kind: IsADirectory, message: "Is a directory" })";

TEST_P(BacktraceVariable, DecidesBetweenHintAndBacktrace) {
  RunOptions options;
  options.extra_environment = {"EXPORT_LOCAL_API_OPENAPI_BACKTRACE=" + GetParam().variable};
  const RunResult result = run({"/"}, options);
  if (!GetParam().backtrace) {
    expect_failure(result, kIsADirectory);
    return;
  }
  EXPECT_EQ(result.exit_status, 101);
  const std::string& report = result.standard_error;
  EXPECT_NE(report.find(std::string("\n") + kIsADirectory + "\nstack backtrace:\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("note: set"), std::string::npos) << report;
  const std::vector<std::string> frames = backtrace_frames(report);
  EXPECT_TRUE(any_matches(frames,
                          " main at .*apps/desktop/native/src/bin/"
                          "export-local-api-openapi\\.cpp:[0-9]+$"))
      << report;
  EXPECT_TRUE(any_matches(frames, " exporter::report_failure\\(")) << report;
}

INSTANTIATE_TEST_SUITE_P(ExporterCommand, BacktraceVariable,
                         testing::Values(BacktraceCase{{"One"}, "1", true},
                                         BacktraceCase{{"Yes"}, "yes", true},
                                         BacktraceCase{{"Zero"}, "0", false},
                                         BacktraceCase{{"Empty"}, "", false}),
                         test_support::case_name);

// The backtrace of a copy of the exporter that `strip` has taken line tables or also symbols
// from, as distributions ship executables: frames are named from what is left, and frames
// that cannot be named are followed by how to name them.
struct StripCase : test_support::NamedCase<StripCase> {
  std::string strip_option;
  // Whether a frame names `main` (from the symbol table, so without a source line).
  bool names_main;
  bool note;
};

class StrippedBacktrace : public ExporterCommand, public testing::WithParamInterface<StripCase> {};

TEST_P(StrippedBacktrace, NamesWhatIsLeft) {
  if (::access("/usr/bin/strip", X_OK) != 0) {
    SKIP_FOR_MISSING_CONDITION("/usr/bin/strip is not installed (Debian package binutils)");
  }
  RunOptions options = exporter_copy(static_cast<fs::perms>(0755));
  RunOptions strip;
  strip.program = "/usr/bin/strip";
  ASSERT_EQ(run({GetParam().strip_option, options.program}, strip).exit_status, 0);
  options.extra_environment = {"EXPORT_LOCAL_API_OPENAPI_BACKTRACE=1"};
  const RunResult result = run({"/"}, options);
  EXPECT_EQ(result.exit_status, 101);
  const std::vector<std::string> frames = backtrace_frames(result.standard_error);
  EXPECT_EQ(any_matches(frames, " main$"), GetParam().names_main) << result.standard_error;
  const bool note =
      result.standard_error.find("\n" + std::string(kNameFramesNote)) != std::string::npos;
  EXPECT_EQ(note, GetParam().note) << result.standard_error;
  if (!any_matches(frames, "0x[0-9a-f]+ ")) {
    // Bare addresses (a static executable, whose every frame lost its name): the library's
    // reason stands once above them.
    const std::string reason = "\n  (backtrace: no debug info in ELF executable)\n";
    const std::size_t first = result.standard_error.find(reason);
    EXPECT_NE(first, std::string::npos) << result.standard_error;
    EXPECT_EQ(result.standard_error.find(reason, first + 1), std::string::npos)
        << result.standard_error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ExporterCommand, StrippedBacktrace,
    testing::Values(StripCase{{"LineTablesStripped"}, "--strip-debug", true, false},
                    StripCase{{"SymbolsStripped"}, "--strip-all", false, true}),
    test_support::case_name);

// An executable that its user may run but not read (mode 0111): the backtrace library says why it
// cannot name the frames, once each, and the frames are bare addresses with how to name them.
TEST_F(ExporterCommand, BacktraceOfAnExecutableItsUserCannotRead) {
  if (::geteuid() != 0) {
    SKIP_FOR_MISSING_CONDITION("running a copy as another user needs root");
  }
  RunOptions options = exporter_copy(static_cast<fs::perms>(0111));
  options.run_as_gid = kNobody;
  options.run_as_uid = kNobody;
  options.extra_environment = {"EXPORT_LOCAL_API_OPENAPI_BACKTRACE=1"};
  const RunResult result = run({"/"}, options);
  EXPECT_EQ(result.exit_status, 101);
  EXPECT_NE(
      result.standard_error.find("\nstack backtrace:\n"
                                 "  (backtrace: libbacktrace could not find executable to open)\n"
                                 "  (backtrace: failed to read executable information)\n"
                                 "   0: 0x"),
      std::string::npos)
      << result.standard_error;
  const std::vector<std::string> frames = backtrace_frames(result.standard_error);
  EXPECT_FALSE(any_matches(frames, "0x[0-9a-f]+ ")) << result.standard_error;
  EXPECT_NE(result.standard_error.find("\n" + std::string(kNameFramesNote)), std::string::npos)
      << result.standard_error;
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
};

class ExporterFailure : public ExporterCommand, public testing::WithParamInterface<FailureCase> {};

TEST_P(ExporterFailure, EndsWithStatus101AndItsReport) {
  const FailureCase& c = GetParam();
  const std::string argument = c.prepare(work);
  RunOptions options;
  options.stdout_mode = c.stdout_mode;
  options.file_size_limit = c.file_size_limit;
  const RunResult result = run({argument}, options);
  expect_failure(result, c.message);
  const std::string output = argument.empty() || argument[0] == '/' ? argument : work / argument;
  if (c.written == Written::kWhole) {
    EXPECT_EQ(read_file(output), document());
  } else if (c.written == Written::kFirst4096Bytes) {
    EXPECT_EQ(read_file(output), document().substr(0, 4096));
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
            {"EmptyPath"},
            [](const TemporaryDirectory&) { return std::string(); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 2, kind: NotFound, message: "No such file or directory" })",
            {},
            Written::kNothing,
            std::nullopt},
        FailureCase{
            {"RootDirectory"},
            [](const TemporaryDirectory&) { return std::string("/"); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 21, kind: IsADirectory, message: "Is a directory" })",
            {},
            Written::kNothing,
            std::nullopt},
        FailureCase{
            {"OutputIsADirectory"},
            [](const TemporaryDirectory& dir) {
              fs::create_directory(dir / "api.json");
              return std::string("api.json");
            },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 21, kind: IsADirectory, message: "Is a directory" })",
            {"api.json"},
            Written::kNothing,
            std::nullopt},
        FailureCase{
            {"ParentIsARegularFile"},
            [](const TemporaryDirectory& dir) { return touch(dir, "f") + "/api.json"; },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 17, kind: AlreadyExists, message: "File exists" })",
            {"f"},
            Written::kNothing,
            std::nullopt},
        FailureCase{
            {"DeeperAncestorIsARegularFile"},
            [](const TemporaryDirectory& dir) { return touch(dir, "f") + "/sub/dir/api.json"; },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 20, kind: NotADirectory, message: "Not a directory" })",
            {"f"},
            Written::kNothing,
            std::nullopt},
        FailureCase{
            {"AncestorOnTheTextIsARegularFile"},
            // "a" is missing, so "a/../f" cannot be made until "a" is; then "f" is in the way.
            [](const TemporaryDirectory& dir) {
              touch(dir, "f");
              return std::string("a/../f/x.json");
            },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 17, kind: AlreadyExists, message: "File exists" })",
            {"a", "f"},
            Written::kNothing,
            std::nullopt},
        FailureCase{
            {"DirectoryNameLongerThanTheFileSystemAllows"},
            [](const TemporaryDirectory&) { return std::string(256, 'd') + "/api.json"; },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 36, kind: InvalidFilename, message: "File name too long" })",
            {},
            Written::kNothing,
            std::nullopt},
        FailureCase{
            {"OutputOnAFullDevice"},
            [](const TemporaryDirectory&) { return std::string("/dev/full"); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 28, kind: StorageFull, message: "No space left on device" })",
            {},
            Written::kNothing,
            std::nullopt},
        FailureCase{
            {"FileSizeLimitBelowTheDocument"},
            [](const TemporaryDirectory&) { return std::string("out/api.json"); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 27, kind: FileTooLarge, message: "File too large" })",
            {"out", "out/api.json"},
            Written::kFirst4096Bytes,
            4096},
        FailureCase{
            {"NotUtf8OutputPath"},
            [](const TemporaryDirectory&) { return std::string("out/\xff/api.json"); },
            StdoutMode::kCapture,
            R"(convert the output path argument to UTF-8 text: invalid UTF-8 in "out/\xff/api.json")",
            {},
            Written::kNothing,
            std::nullopt},
        FailureCase{{"StdoutOnAFullDevice"},
                    [](const TemporaryDirectory&) { return std::string("out/api.json"); },
                    StdoutMode::kDevFull,
                    "failed printing to stdout: No space left on device (os error 28)",
                    {"out", "out/api.json"},
                    Written::kWhole,
                    std::nullopt},
        FailureCase{{"StdoutPipeReaderGone"},
                    [](const TemporaryDirectory&) { return std::string("api.json"); },
                    StdoutMode::kReaderGone,
                    "failed printing to stdout: Broken pipe (os error 32)",
                    {"api.json"},
                    Written::kWhole,
                    std::nullopt}),
    test_support::case_name);

TEST_F(ExporterCommand, ProgramNameThatIsNotUtf8) {
  RunOptions options;
  options.argv0 = "export-\xff";
  const RunResult result = run({"api.json"}, options);
  expect_failure(result,
                 R"(convert the program name to UTF-8 text: invalid UTF-8 in "export-\xff")");
  EXPECT_TRUE(tree(work.path()).empty());
}

// The thread line names the source location of the step that failed, so each step has its own.
TEST_F(ExporterCommand, EachStepReportsItsOwnSourceLocation) {
  touch(work, "f");
  RunOptions reader_gone;
  reader_gone.stdout_mode = StdoutMode::kReaderGone;
  const std::vector<std::string> locations = {
      parse_report(run({"\xff"}).standard_error).location,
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

// Fault cases that need privileges or a kernel feature, each for the directory step and for the
// write step into a directory that exists. Where the environment cannot provide the condition, the
// test reports itself skipped with the reason.

struct PrivilegedCase : test_support::NamedCase<PrivilegedCase> {
  // The output path, relative to the directory that the condition applies to.
  std::string path;
  std::string message;
};

class PermissionDenied : public ExporterCommand,
                         public testing::WithParamInterface<PrivilegedCase> {};

TEST_P(PermissionDenied, ForAnUnprivilegedUser) {
  fs::create_directory(work / "locked");
  fs::permissions(work / "locked", static_cast<fs::perms>(0555));
  RunOptions options;
  if (::geteuid() == 0) {
    // Root passes permission checks, so the run drops to an unprivileged user.
    options = exporter_copy(static_cast<fs::perms>(0755));
    options.run_as_gid = kNobody;
    options.run_as_uid = kNobody;
  } else if (::access((work / "locked").c_str(), W_OK) == 0) {
    SKIP_FOR_MISSING_CONDITION(
        "this user may write to a directory of mode 0555, so no permission is denied");
  }
  const RunResult result = run({"locked/" + GetParam().path}, options);
  expect_failure(result, GetParam().message);
  EXPECT_TRUE(fs::is_empty(work / "locked"));
}

INSTANTIATE_TEST_SUITE_P(
    ExporterCommand, PermissionDenied,
    testing::Values(
        PrivilegedCase{
            {"DirectoryStep"},
            "sub/api.json",
            R"(create openapi output directory: Os { code: 13, kind: PermissionDenied, message: "Permission denied" })"},
        PrivilegedCase{
            {"WriteStep"},
            "api.json",
            R"(write local api openapi json: Os { code: 13, kind: PermissionDenied, message: "Permission denied" })"}),
    test_support::case_name);

class ReadOnlyFileSystem : public ExporterCommand,
                           public testing::WithParamInterface<PrivilegedCase> {};

TEST_P(ReadOnlyFileSystem, InAPrivateMountNamespace) {
  if (::geteuid() != 0 || ::access("/usr/bin/unshare", X_OK) != 0) {
    SKIP_FOR_MISSING_CONDITION("mounting a read-only file system needs root and /usr/bin/unshare");
  }
  const std::string mount_point = work / "ro";
  fs::create_directory(mount_point);
  // A private mount namespace, so the read-only tmpfs is seen by this run alone.
  RunOptions options;
  options.program = "/usr/bin/unshare";
  const std::string script = "mount -t tmpfs -o ro tmpfs \"$1\" || exit 77; exec \"$2\" \"$1/$3\"";
  const RunResult result = run({"--mount", "--propagation", "private", "/bin/sh", "-c", script,
                                "sh", mount_point, build_under_test().exporter, GetParam().path},
                               options);
  if (result.exit_status == 77 || result.exit_status == 1) {
    SKIP_FOR_MISSING_CONDITION(
        "no private mount namespace with a read-only tmpfs here: " << result.standard_error);
  }
  // unshare and the shell exec into the exporter, so it runs as the child process itself.
  expect_failure(result, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    ExporterCommand, ReadOnlyFileSystem,
    testing::Values(
        PrivilegedCase{
            {"DirectoryStep"},
            "sub/api.json",
            R"(create openapi output directory: Os { code: 30, kind: ReadOnlyFilesystem, message: "Read-only file system" })"},
        PrivilegedCase{
            {"WriteStep"},
            "api.json",
            R"(write local api openapi json: Os { code: 30, kind: ReadOnlyFilesystem, message: "Read-only file system" })"}),
    test_support::case_name);

}  // namespace
