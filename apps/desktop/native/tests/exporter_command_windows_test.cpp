// The end-to-end rows of Windows: UTF-16 arguments, "\" and drive paths, the system's error codes
// and texts, file attributes instead of modes, and no backtrace library that reads the executable.
//
// Windows has no file-creation mask (a new file or directory takes the access rules its parent
// passes on), no broken-pipe signal (a write to a pipe without a reader fails), no file-size limit
// signal and no device that is always full; the rows below check what it does instead.

#include "exporter/windows_api.h"

#include "exporter_command.h"

namespace exporter_command_test {

const bool kDotDotResolvedOnTheText = true;

std::string argument_that_is_not_text() {
  // U+D800, alone: the three bytes of its number stand for it on the command line.
  return "\xed\xa0\x80";
}

namespace {

// The system's text for `code`, as the exporter reports it: on one line, in UTF-8. It differs
// between Windows versions and languages, and Wine.
std::string system_text(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer, length);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  return test_support::utf8_of(fs::path(text));
}

// The message line of a step that failed with `code`, of kind `kind`.
std::string os_failure(const std::string& step, DWORD code, const std::string& kind) {
  return step + ": Os { code: " + std::to_string(code) + ", kind: " + kind + ", message: \"" +
         system_text(code) + "\" }";
}

const std::string kDirectoryStep = "create openapi output directory";
const std::string kWriteStep = "write local api openapi json";

DWORD attributes_of(const std::string& path) {
  return ::GetFileAttributesW(native_path(path).wstring().c_str());
}

// The drive of the working directory, such as "C:".
std::string drive_of(const TemporaryDirectory& dir) {
  return dir.path().substr(0, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ExporterSuccess,
    testing::Values(
        // Chinese folder names reach the file system whole, and the path is printed as given.
        SuccessCase{{"ChineseFoldersAndBackslashes"},
                    arguments({R"(输出\文档\local-app-openapi.json)"}),
                    {"输出", "输出/文档", "输出/文档/local-app-openapi.json"}},
        SuccessCase{{"MixedSeparators"},
                    arguments({R"(out/sub\api.json)"}),
                    {"out", "out/sub", "out/sub/api.json"}},
        SuccessCase{{"DriveAbsolutePathWithBackslashes"},
                    [](const TemporaryDirectory& dir) {
                      return std::vector<std::string>{dir.path() + R"(\deep\er\api.json)"};
                    },
                    {"deep", "deep/er", "deep/er/api.json"}},
        // "C:api.json" is in the current directory of drive C:, whose root the walk never passes.
        SuccessCase{{"DriveRelativePath"},
                    [](const TemporaryDirectory& dir) {
                      return std::vector<std::string>{drive_of(dir) + "api.json"};
                    },
                    {"api.json"}},
        // Windows resolves ".." on the text before the file system sees the path: "a" is never
        // needed, so never made.
        SuccessCase{{"DotDotIsResolvedOnTheText"}, arguments({"a/../b/x.json"}), {"b", "b/x.json"}},
        SuccessCase{{"ArgumentsAfterTheFirstAreIgnoredEvenWithALoneSurrogate"},
                    arguments({"api.json", "\xed\xa0\x80", "more"}),
                    {"api.json"}},
        // No mask: the new file is an ordinary one, neither read-only nor hidden.
        SuccessCase{{"NewFileIsOrdinary"},
                    arguments({"out/api.json"}),
                    {"out", "out/api.json"},
                    false,
                    std::nullopt,
                    [](const std::string& output) {
                      EXPECT_EQ(
                          attributes_of(output) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                                   FILE_ATTRIBUTE_DIRECTORY),
                          0U);
                    }},
        // Written in place: a longer file is truncated, and keeps its attributes.
        SuccessCase{{"ExistingHiddenFileIsTruncatedRewrittenAndStaysHidden"},
                    [](const TemporaryDirectory& dir) {
                      std::ofstream(native_path(dir / "api.json"))
                          << std::string(document().size() * 2, 'x');
                      ::SetFileAttributesW(native_path(dir / "api.json").wstring().c_str(),
                                           FILE_ATTRIBUTE_HIDDEN);
                      return std::vector<std::string>{"api.json"};
                    },
                    {"api.json"},
                    false,
                    std::nullopt,
                    [](const std::string& output) {
                      EXPECT_NE(attributes_of(output) & FILE_ATTRIBUTE_HIDDEN, 0U);
                    }}),
    test_support::case_name);

INSTANTIATE_TEST_SUITE_P(
    Windows, ExporterFailure,
    testing::Values(
        FailureCase{{"EmptyPath"},
                    [](const TemporaryDirectory&) { return std::string(); },
                    StdoutMode::kCapture,
                    os_failure(kWriteStep, ERROR_PATH_NOT_FOUND, "NotFound"),
                    {},
                    Written::kNothing,
                    std::nullopt,
                    std::nullopt},
        FailureCase{{"DriveRoot"},
                    [](const TemporaryDirectory& dir) { return drive_of(dir) + "\\"; },
                    StdoutMode::kCapture,
                    os_failure(kWriteStep, ERROR_ACCESS_DENIED, "PermissionDenied"),
                    {},
                    Written::kNothing,
                    std::nullopt,
                    std::nullopt},
        FailureCase{{"OutputIsADirectory"},
                    [](const TemporaryDirectory& dir) {
                      fs::create_directory(native_path(dir / "api.json"));
                      return std::string("api.json");
                    },
                    StdoutMode::kCapture,
                    os_failure(kWriteStep, ERROR_ACCESS_DENIED, "PermissionDenied"),
                    {"api.json"},
                    Written::kNothing,
                    std::nullopt,
                    std::nullopt},
        FailureCase{{"ParentIsARegularFile"},
                    [](const TemporaryDirectory& dir) { return touch(dir, "f") + "/api.json"; },
                    StdoutMode::kCapture,
                    os_failure(kDirectoryStep, ERROR_ALREADY_EXISTS, "AlreadyExists"),
                    {"f"},
                    Written::kNothing,
                    std::nullopt,
                    std::nullopt},
        FailureCase{{"ParentIsARegularFileBehindABackslash"},
                    [](const TemporaryDirectory& dir) { return touch(dir, "f") + "\\api.json"; },
                    StdoutMode::kCapture,
                    os_failure(kDirectoryStep, ERROR_ALREADY_EXISTS, "AlreadyExists"),
                    {"f"},
                    Written::kNothing,
                    std::nullopt,
                    std::nullopt},
        // The walk climbs past the missing "f\sub" to "f", which is in the way.
        FailureCase{
            {"DeeperAncestorIsARegularFile"},
            [](const TemporaryDirectory& dir) { return touch(dir, "f") + R"(\sub\dir\api.json)"; },
            StdoutMode::kCapture,
            os_failure(kDirectoryStep, ERROR_ALREADY_EXISTS, "AlreadyExists"),
            {"f"},
            Written::kNothing,
            std::nullopt,
            std::nullopt},
        FailureCase{{"AncestorOnTheTextIsARegularFile"},
                    [](const TemporaryDirectory& dir) {
                      touch(dir, "f");
                      return std::string("a/../f/x.json");
                    },
                    StdoutMode::kCapture,
                    os_failure(kDirectoryStep, ERROR_ALREADY_EXISTS, "AlreadyExists"),
                    {"f"},
                    Written::kNothing,
                    std::nullopt,
                    std::nullopt},
        FailureCase{
            {"LoneSurrogateInTheOutputPath"},
            [](const TemporaryDirectory&) { return std::string("out/\xed\xa0\x80/api.json"); },
            StdoutMode::kCapture,
            R"(convert the output path argument to UTF-8 text: invalid UTF-8 in "out/\xed\xa0\x80/api.json")",
            {},
            Written::kNothing,
            std::nullopt,
            std::nullopt},
        // No signal ends the process: the write fails, and the report says so.
        FailureCase{{"StdoutPipeReaderGone"},
                    [](const TemporaryDirectory&) { return std::string("api.json"); },
                    StdoutMode::kReaderGone,
                    "failed printing to stdout: " + system_text(ERROR_NO_DATA) + " (os error 232)",
                    {"api.json"},
                    Written::kWhole,
                    std::nullopt,
                    std::nullopt},
        FailureCase{
            {"LoneSurrogateInTheProgramName"},
            [](const TemporaryDirectory&) { return std::string("api.json"); },
            StdoutMode::kCapture,
            R"(convert the program name to UTF-8 text: invalid UTF-8 in "export-\xed\xa0\x80")",
            {},
            Written::kNothing,
            std::nullopt,
            "export-\xed\xa0\x80"}),
    test_support::case_name);

// The backtrace library of this toolchain reads no Windows executable: asked for a backtrace, the
// report says that none is available.
TEST_F(ExporterCommand, BacktraceIsNotAvailable) {
  RunOptions options;
  options.environment = {"EXPORT_LOCAL_API_OPENAPI_BACKTRACE=1"};
  touch(work, "f");
  const RunResult result = run({"f/api.json"}, options);
  EXPECT_EQ(result.exit_status, 101);
  const std::string& report = result.standard_error;
  const std::string ending = os_failure(kDirectoryStep, ERROR_ALREADY_EXISTS, "AlreadyExists") +
                             "\nstack backtrace:\n"
                             "  (no backtrace available: this build has no backtrace library "
                             "that reads Windows executables)\n";
  ASSERT_GE(report.size(), ending.size()) << report;
  EXPECT_EQ(report.substr(report.size() - ending.size()), ending) << report;
}

}  // namespace
}  // namespace exporter_command_test
