/*
 * Checks how Windows error codes are turned into error kinds and message texts. The table maps
 * codes to kind names that are the same as on other systems, with several codes sharing one kind.
 * The text tests build an Error from a code and look at its structured and display forms. They
 * check only the parts around the system's message, since its wording can depend on the system's
 * language.
 */
#include <gtest/gtest.h>

#include <string>

#include "exporter/native_file.h"
#include "exporter/os_error.h"
#include "support/cases.h"

namespace {

using exporter::Error;
using exporter::error_kind_name;

// The kinds of the codes that the exporter's steps meet on Windows.
struct KindCase : test_support::NamedCase<KindCase> {
  // Windows error codes are unsigned 32-bit values; the test casts them to int for
  // error_kind_name.
  DWORD code;
  std::string kind;
};

using ErrorKindTest = test_support::CaseTest<KindCase>;

TEST_P(ErrorKindTest, IsTheKindOfTheSameFailureElsewhere) {
  EXPECT_EQ(error_kind_name(static_cast<int>(GetParam().code)), GetParam().kind);
}

// Pairs such as ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND must give the same kind. The last
// row fixes the fallback: a code without a kind of its own becomes "Other".
INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorKindTest,
    testing::Values(KindCase{{"FileNotFound"}, ERROR_FILE_NOT_FOUND, "NotFound"},
                    KindCase{{"PathNotFound"}, ERROR_PATH_NOT_FOUND, "NotFound"},
                    KindCase{{"AccessDenied"}, ERROR_ACCESS_DENIED, "PermissionDenied"},
                    KindCase{{"AlreadyExists"}, ERROR_ALREADY_EXISTS, "AlreadyExists"},
                    KindCase{{"FileExists"}, ERROR_FILE_EXISTS, "AlreadyExists"},
                    KindCase{{"Directory"}, ERROR_DIRECTORY, "NotADirectory"},
                    KindCase{{"DirectoryNotSupported"}, 336, "IsADirectory"},
                    KindCase{{"DiskFull"}, ERROR_DISK_FULL, "StorageFull"},
                    KindCase{{"HandleDiskFull"}, ERROR_HANDLE_DISK_FULL, "StorageFull"},
                    KindCase{{"DiskQuotaExceeded"}, 1295, "QuotaExceeded"},
                    KindCase{{"WriteProtect"}, ERROR_WRITE_PROTECT, "ReadOnlyFilesystem"},
                    KindCase{{"FilenameTooLong"}, ERROR_FILENAME_EXCED_RANGE, "InvalidFilename"},
                    KindCase{{"InvalidName"}, ERROR_INVALID_NAME, "InvalidFilename"},
                    KindCase{{"SharingViolation"}, ERROR_SHARING_VIOLATION, "ResourceBusy"},
                    KindCase{{"BrokenPipe"}, ERROR_BROKEN_PIPE, "BrokenPipe"},
                    KindCase{{"PipeBeingClosed"}, ERROR_NO_DATA, "BrokenPipe"},
                    KindCase{{"Unlisted"}, ERROR_GEN_FAILURE, "Other"}),
    test_support::case_name);

// The message is the system's text on one line, without the line break FormatMessage ends it with.
TEST(ErrorText, IsTheSystemTextOnOneLine) {
  const std::string structured = Error::os(ERROR_ACCESS_DENIED).structured();
  // rfind with position 0 can match only at the start, so this is a prefix test that does not
  // search the rest of the text.
  EXPECT_EQ(structured.rfind("Os { code: 5, kind: PermissionDenied, message: \"", 0), 0U)
      << structured;
  EXPECT_EQ(structured.find('\n'), std::string::npos) << structured;
  EXPECT_EQ(structured.find('\r'), std::string::npos) << structured;
  // The last four characters are the full stop, the closing quote, a space and the brace: nothing
  // may remain between the sentence and its quote.
  EXPECT_EQ(structured.substr(structured.size() - 4), ".\" }") << structured;
  const std::string display = Error::os(ERROR_NO_DATA).display();
  // The suffix is 16 characters long. The code follows the full stop after one space, with no line
  // break between them.
  EXPECT_EQ(display.substr(display.size() - 16), ". (os error 232)") << display;
}

TEST(ErrorText, NamesACodeWithoutText) {
  // 0x7fff0000 is 2147418112, which still fits a positive int. With no system text for the code,
  // the message is built from the number.
  EXPECT_EQ(Error::os(0x7fff0000).structured(),
            R"(Os { code: 2147418112, kind: Other, message: "Unknown error 2147418112" })");
}

}  // namespace
