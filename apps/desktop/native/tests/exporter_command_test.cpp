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

// The document this build's description gives, which every successful run writes.
const std::string& document() {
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
};

class ExporterSuccess : public ExporterCommand, public testing::WithParamInterface<SuccessCase> {};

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
  const std::string output = arguments[0][0] == '/' ? arguments[0] : work / arguments[0];
  EXPECT_EQ(read_file(output), document());
  EXPECT_EQ(tree(work.path()), c.tree_after);
  if (c.mode_after) {
    EXPECT_EQ(fs::status(output).permissions(), *c.mode_after);
  }
}

std::function<std::vector<std::string>(const TemporaryDirectory&)> arguments(
    std::vector<std::string> list) {
  return [list](const TemporaryDirectory&) { return list; };
}

INSTANTIATE_TEST_SUITE_P(
    ExporterCommand, ExporterSuccess,
    testing::Values(
        SuccessCase{{"RelativePathMakesItsDirectory"},
                    arguments({"out/api.json"}),
                    {"out", "out/api.json"}},
        SuccessCase{{"BareFileNameMakesNoDirectory"}, arguments({"api.json"}), {"api.json"}},
        SuccessCase{{"OneCharacterDirectoryName"}, arguments({"0/api.json"}), {"0", "0/api.json"}},
        SuccessCase{
            {"AncestorsAreTakenOnTheText"}, arguments({"a/../b/x.json"}), {"a", "b", "b/x.json"}},
        SuccessCase{{"ArgumentsAfterTheFirstAreIgnoredEvenWhenNotUtf8"},
                    arguments({"api.json", "\xff\xfe", "more"}),
                    {"api.json"}},
        // Written in place: a longer file is truncated, and keeps its mode (not the one a new
        // file would get under the run's umask 022).
        SuccessCase{{"ExistingFileIsTruncatedRewrittenAndKeepsItsMode"},
                    [](const TemporaryDirectory& dir) {
                      std::ofstream(dir / "api.json") << std::string(document().size() * 2, 'x');
                      fs::permissions(dir / "api.json", static_cast<fs::perms>(0640));
                      return std::vector<std::string>{"api.json"};
                    },
                    {"api.json"},
                    false,
                    static_cast<fs::perms>(0640)},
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

// The new file and directory take their modes from the umask the run starts with (0666 and 0777
// less the mask), whatever the test process's own mask is.
struct MaskCase : test_support::NamedCase<MaskCase> {
  mode_t umask;
};

class NewModes : public ExporterCommand, public testing::WithParamInterface<MaskCase> {};

TEST_P(NewModes, AreTheDefaultsLessTheMask) {
  RunOptions options;
  options.umask = GetParam().umask;
  ASSERT_EQ(run({"out/api.json"}, options).exit_status, 0);
  EXPECT_EQ(fs::status(work / "out").permissions(),
            static_cast<fs::perms>(0777 & ~GetParam().umask));
  EXPECT_EQ(fs::status(work / "out/api.json").permissions(),
            static_cast<fs::perms>(0666 & ~GetParam().umask));
}

INSTANTIATE_TEST_SUITE_P(ExporterCommand, NewModes,
                         testing::Values(MaskCase{{"GroupWritable002"}, 002},
                                         MaskCase{{"Usual022"}, 022},
                                         MaskCase{{"OwnerOnly077"}, 077}),
                         test_support::case_name);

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

// A report's backtrace, the lines after "stack backtrace:", taken apart.
struct Backtrace {
  // The backtrace library's reasons for what it could not read ("  (backtrace: ...)" lines),
  // which stand above the frames.
  std::vector<std::string> reasons;
  // Frames numbered from 0 in four right-aligned columns with their address and, where known,
  // their name and source line.
  std::vector<std::string> frames;
  // Whether the note on how to name unnamed frames ends it.
  bool note = false;
};

// The backtrace of `report`, checked for its form: reasons, frames, then at most the note.
Backtrace parse_backtrace(const std::string& report) {
  const std::string start = "\nstack backtrace:\n";
  const std::size_t at = report.find(start);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no backtrace in\n" << report;
    return {};
  }
  static const std::regex frame("( {3}[0-9]| {2}[0-9]{2}| [0-9]{3}): 0x[1-9a-f][0-9a-f]*( .+)?");
  Backtrace backtrace;
  std::istringstream lines(report.substr(at + start.size()));
  std::string line;
  while (std::getline(lines, line)) {
    if (backtrace.note) {
      ADD_FAILURE() << "a line after the note: " << line;
    } else if (line == kNameFramesNote) {
      backtrace.note = true;
    } else if (line.rfind("  (backtrace: ", 0) == 0 && backtrace.frames.empty()) {
      backtrace.reasons.push_back(line);
    } else if (!std::regex_match(line, frame) ||
               std::stoul(line.substr(0, 4)) != backtrace.frames.size()) {
      ADD_FAILURE() << "not frame " << backtrace.frames.size() << ": " << line << "\nin\n"
                    << report;
    } else {
      backtrace.frames.push_back(line);
    }
  }
  EXPECT_GE(backtrace.frames.size(), 3U) << report;
  return backtrace;
}

bool any_matches(const std::vector<std::string>& lines, const std::string& pattern) {
  const std::regex wanted(pattern);
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return std::regex_search(line, wanted); });
}

// Sets a variable of the test process for the life of the object, then puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* held = std::getenv(name_.c_str())) {
      held_ = held;
    }
    ::setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (held_) {
      ::setenv(name_.c_str(), held_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> held_;
};

constexpr const char* kBacktraceVariable = "EXPORT_LOCAL_API_OPENAPI_BACKTRACE";

// EXPORT_LOCAL_API_OPENAPI_BACKTRACE set to anything but "0" or "" replaces the hint line with a
// backtrace whose frames name their functions, source files (relative to the repository root, as
// the thread line does) and lines. The run's own value decides: the test process holds the
// opposite one meanwhile, as in the shell of a user who once set the variable.
struct BacktraceCase : test_support::NamedCase<BacktraceCase> {
  // The run's value; unset when absent.
  std::optional<std::string> variable;
  bool backtrace;
};

class BacktraceVariable : public ExporterCommand,
                          public testing::WithParamInterface<BacktraceCase> {};

constexpr const char* kIsADirectory =
    R"(write local api openapi json: Os { code: 21, kind: IsADirectory, message: "Is a directory" })";

TEST_P(BacktraceVariable, DecidesBetweenHintAndBacktrace) {
  const ScopedVariable parent(kBacktraceVariable, GetParam().backtrace ? "0" : "1");
  RunOptions options;
  if (GetParam().variable) {
    options.environment = {std::string(kBacktraceVariable) + "=" + *GetParam().variable};
  }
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
  const Backtrace backtrace = parse_backtrace(report);
  // It starts at the frame that took it, so no frame between the failure and the report is lost.
  ASSERT_FALSE(backtrace.frames.empty());
  EXPECT_TRUE(
      std::regex_match(backtrace.frames[0], std::regex("   0: 0x[0-9a-f]+ stack_backtrace at "
                                                       "apps/desktop/native/src/exporter/"
                                                       "failure_report\\.cpp:[0-9]+")))
      << report;
  EXPECT_TRUE(any_matches(backtrace.frames,
                          " main at apps/desktop/native/src/bin/"
                          "export-local-api-openapi\\.cpp:[0-9]+$"))
      << report;
  EXPECT_TRUE(any_matches(backtrace.frames,
                          " exporter::report_failure\\(.* at "
                          "apps/desktop/native/src/exporter/failure_report\\.cpp:[0-9]+$"))
      << report;
}

INSTANTIATE_TEST_SUITE_P(ExporterCommand, BacktraceVariable,
                         testing::Values(BacktraceCase{{"One"}, "1", true},
                                         BacktraceCase{{"Yes"}, "yes", true},
                                         BacktraceCase{{"Zero"}, "0", false},
                                         BacktraceCase{{"Empty"}, "", false},
                                         BacktraceCase{{"Unset"}, std::nullopt, false}),
                         test_support::case_name);

// The backtrace of a copy of the exporter that cannot be read whole: `strip` has taken its line
// tables or also its symbols, as distributions ship executables, or its user may run it but not
// read it (mode 0111). Frames are named from what is left; the backtrace library's reasons for
// what it could not read stand once each above them; frames that cannot be named are followed by
// how to name them.
struct CopyCase : test_support::NamedCase<CopyCase> {
  // The option `strip` is run with on the copy, if any.
  std::optional<std::string> strip_option;
  fs::perms mode;
  // Run as user and group nobody, who cannot read a copy of mode 0111.
  bool as_nobody;
  // Whether a frame names `main` (from the symbol table, so without a source line).
  bool names_main;
  bool note;
  // Whether every frame is a bare address; where it depends on how the build links (a stripped
  // static executable has no names left, a dynamic one has its libraries'), absent.
  std::optional<bool> bare_addresses;
  // The reasons above the frames, exactly; where they depend on the system's debug files (those
  // of the C library a dynamic executable loads), absent: then only each stands once.
  std::optional<std::vector<std::string>> reasons;
};

class CopyBacktrace : public ExporterCommand, public testing::WithParamInterface<CopyCase> {};

TEST_P(CopyBacktrace, NamesWhatIsLeft) {
  const CopyCase& c = GetParam();
  if (c.strip_option && ::access("/usr/bin/strip", X_OK) != 0) {
    SKIP_FOR_MISSING_CONDITION("/usr/bin/strip is not installed (Debian package binutils)");
  }
  if (c.as_nobody && ::geteuid() != 0) {
    SKIP_FOR_MISSING_CONDITION("running a copy as another user needs root");
  }
  RunOptions options = exporter_copy(static_cast<fs::perms>(0755));
  if (c.strip_option) {
    RunOptions strip;
    strip.program = "/usr/bin/strip";
    ASSERT_EQ(run({*c.strip_option, options.program}, strip).exit_status, 0);
  }
  fs::permissions(options.program, c.mode);
  if (c.as_nobody) {
    options.run_as_gid = kNobody;
    options.run_as_uid = kNobody;
  }
  options.environment = {std::string(kBacktraceVariable) + "=1"};
  const RunResult result = run({"/"}, options);
  EXPECT_EQ(result.exit_status, 101);
  const std::string& report = result.standard_error;
  const Backtrace backtrace = parse_backtrace(report);
  EXPECT_EQ(any_matches(backtrace.frames, " main$"), c.names_main) << report;
  EXPECT_EQ(backtrace.note, c.note) << report;
  if (c.bare_addresses) {
    EXPECT_EQ(!any_matches(backtrace.frames, "0x[0-9a-f]+ "), *c.bare_addresses) << report;
  }
  if (c.reasons) {
    EXPECT_EQ(backtrace.reasons, *c.reasons) << report;
  }
  const std::set<std::string> distinct(backtrace.reasons.begin(), backtrace.reasons.end());
  EXPECT_EQ(distinct.size(), backtrace.reasons.size()) << report;
}

INSTANTIATE_TEST_SUITE_P(
    ExporterCommand, CopyBacktrace,
    testing::Values(CopyCase{{"LineTablesStripped"},
                             "--strip-debug",
                             static_cast<fs::perms>(0755),
                             false,
                             true,
                             false,
                             false,
                             std::nullopt},
                    CopyCase{{"SymbolsStripped"},
                             "--strip-all",
                             static_cast<fs::perms>(0755),
                             false,
                             false,
                             true,
                             std::nullopt,
                             std::nullopt},
                    CopyCase{{"UnreadableByItsUser"},
                             std::nullopt,
                             static_cast<fs::perms>(0111),
                             true,
                             false,
                             true,
                             true,
                             std::vector<std::string>{
                                 "  (backtrace: libbacktrace could not find executable to open)",
                                 "  (backtrace: failed to read executable information)"}}),
    test_support::case_name);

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

TEST_P(ExporterFailure, EndsWithStatus101AndItsReport) {
  const FailureCase& c = GetParam();
  const std::string argument = c.prepare(work);
  RunOptions options;
  options.stdout_mode = c.stdout_mode;
  options.file_size_limit = c.file_size_limit;
  options.argv0 = c.argv0;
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
            std::nullopt,
            std::nullopt},
        FailureCase{
            {"RootDirectory"},
            [](const TemporaryDirectory&) { return std::string("/"); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 21, kind: IsADirectory, message: "Is a directory" })",
            {},
            Written::kNothing,
            std::nullopt,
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
            std::nullopt,
            std::nullopt},
        FailureCase{
            {"ParentIsARegularFile"},
            [](const TemporaryDirectory& dir) { return touch(dir, "f") + "/api.json"; },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 17, kind: AlreadyExists, message: "File exists" })",
            {"f"},
            Written::kNothing,
            std::nullopt,
            std::nullopt},
        FailureCase{
            {"DeeperAncestorIsARegularFile"},
            [](const TemporaryDirectory& dir) { return touch(dir, "f") + "/sub/dir/api.json"; },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 20, kind: NotADirectory, message: "Not a directory" })",
            {"f"},
            Written::kNothing,
            std::nullopt,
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
            std::nullopt,
            std::nullopt},
        FailureCase{
            {"DirectoryNameLongerThanTheFileSystemAllows"},
            [](const TemporaryDirectory&) { return std::string(256, 'd') + "/api.json"; },
            StdoutMode::kCapture,
            R"(create openapi output directory: Os { code: 36, kind: InvalidFilename, message: "File name too long" })",
            {},
            Written::kNothing,
            std::nullopt,
            std::nullopt},
        FailureCase{
            {"OutputOnAFullDevice"},
            [](const TemporaryDirectory&) { return std::string("/dev/full"); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 28, kind: StorageFull, message: "No space left on device" })",
            {},
            Written::kNothing,
            std::nullopt,
            std::nullopt},
        FailureCase{
            {"FileSizeLimitBelowTheDocument"},
            [](const TemporaryDirectory&) { return std::string("out/api.json"); },
            StdoutMode::kCapture,
            R"(write local api openapi json: Os { code: 27, kind: FileTooLarge, message: "File too large" })",
            {"out", "out/api.json"},
            Written::kFirst4096Bytes,
            4096,
            std::nullopt},
        FailureCase{
            {"NotUtf8OutputPath"},
            [](const TemporaryDirectory&) { return std::string("out/\xff/api.json"); },
            StdoutMode::kCapture,
            R"(convert the output path argument to UTF-8 text: invalid UTF-8 in "out/\xff/api.json")",
            {},
            Written::kNothing,
            std::nullopt,
            std::nullopt},
        FailureCase{{"StdoutOnAFullDevice"},
                    [](const TemporaryDirectory&) { return std::string("out/api.json"); },
                    StdoutMode::kDevFull,
                    "failed printing to stdout: No space left on device (os error 28)",
                    {"out", "out/api.json"},
                    Written::kWhole,
                    std::nullopt,
                    std::nullopt},
        FailureCase{{"StdoutPipeReaderGone"},
                    [](const TemporaryDirectory&) { return std::string("api.json"); },
                    StdoutMode::kReaderGone,
                    "failed printing to stdout: Broken pipe (os error 32)",
                    {"api.json"},
                    Written::kWhole,
                    std::nullopt,
                    std::nullopt},
        FailureCase{{"ProgramNameThatIsNotUtf8"},
                    [](const TemporaryDirectory&) { return std::string("api.json"); },
                    StdoutMode::kCapture,
                    R"(convert the program name to UTF-8 text: invalid UTF-8 in "export-\xff")",
                    {},
                    Written::kNothing,
                    std::nullopt,
                    "export-\xff"}),
    test_support::case_name);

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
  // A private mount namespace, so the read-only tmpfs is seen by this run alone. The shell marks
  // that the namespace and the mount are in place just before it becomes the exporter: without
  // the mark, the status and standard error are the wrapper's own (unshare not permitted, no
  // mount), never the exporter's.
  const std::string mark = scratch / "mounted";
  RunOptions options;
  options.program = "/usr/bin/unshare";
  const std::string script =
      "mount -t tmpfs -o ro tmpfs \"$1\" || exit 77; : > \"$4\" || exit 77; "
      "exec \"$2\" \"$1/$3\"";
  const RunResult result =
      run({"--mount", "--propagation", "private", "/bin/sh", "-c", script, "sh", mount_point,
           build_under_test().exporter, GetParam().path, mark},
          options);
  if (!fs::exists(mark)) {
    SKIP_FOR_MISSING_CONDITION("no private mount namespace with a read-only tmpfs here (status "
                               << result.exit_status << "): " << result.standard_error);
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
