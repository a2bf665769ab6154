/*
 * Checks the texts that the exporter produces for failures on a POSIX system. The table turns
 * error codes, and the write that accepted no byte, into their structured form or into a finished
 * message line and compares the whole string. The code numbers and messages are those of the
 * system's C library, such as 2 for ENOENT. A separate test reads the output of address_frames()
 * line by line.
 */
#include "exporter/os_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <sstream>
#include <string>

#include "exporter/failure_report.h"
#include "support/cases.h"

namespace {

using exporter::Error;

using test_support::RenderCase;

using ErrorTextTest = test_support::CaseTest<RenderCase>;

// The comparison covers the full text, so a change in quoting, spacing or in the system's wording
// fails the row.
TEST_P(ErrorTextTest, IsExact) {
  EXPECT_EQ(GetParam().render(), GetParam().expected);
}

// The structured form of each kind of error, and the message lines built from them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorTextTest,
    testing::Values(
        RenderCase{{"NotFound"},
                   [] { return Error::os(ENOENT).structured(); },
                   R"(Os { code: 2, kind: NotFound, message: "No such file or directory" })"},
        RenderCase{{"PermissionDenied"},
                   [] { return Error::os(EACCES).structured(); },
                   R"(Os { code: 13, kind: PermissionDenied, message: "Permission denied" })"},
        RenderCase{
            {"ReadOnlyFilesystem"},
            [] { return Error::os(EROFS).structured(); },
            R"(Os { code: 30, kind: ReadOnlyFilesystem, message: "Read-only file system" })"},
        // A file system that refuses the operation outright is a permission failure too.
        RenderCase{{"OperationNotPermitted"},
                   [] { return Error::os(EPERM).structured(); },
                   R"(Os { code: 1, kind: PermissionDenied, message: "Operation not permitted" })"},
        RenderCase{{"UnknownCode"},
                   [] { return Error::os(0x7fff).structured(); },
                   R"(Os { code: 32767, kind: Other, message: "Unknown error 32767" })"},
        RenderCase{{"WriteAcceptedNoByte"},
                   [] { return Error::write_zero().structured(); },
                   R"(Error { kind: WriteZero, message: "failed to write whole buffer" })"},
        RenderCase{
            {"StepFailureLine"},
            [] {
              // step_failure puts the structured form after the step's name. The print_failure
              // rows below expect the readable form instead, where the code follows the message:
              // "Broken pipe (os error 32)".
              return exporter::step_failure("create openapi output directory", Error::os(ENOTDIR));
            },
            R"(create openapi output directory: Os { code: 20, kind: NotADirectory, message: "Not a directory" })"},
        RenderCase{{"PrintFailureLineOfAnOsError"},
                   [] { return exporter::print_failure("stdout", Error::os(EPIPE)); },
                   "failed printing to stdout: Broken pipe (os error 32)"},
        RenderCase{{"PrintFailureLineOfAWriteThatAcceptedNoByte"},
                   [] { return exporter::print_failure("stdout", Error::write_zero()); },
                   "failed printing to stdout: failed to write whole buffer"}),
    test_support::case_name);

// The backtrace of an executable without symbols: bare addresses (never 0) numbered from 0 in four
// right-aligned columns, then how to name them.
TEST(FailureReport, AddressFramesAreNumberedAndEndWithHowToNameThem) {
  const std::string text = exporter::address_frames();
  std::istringstream lines(text);
  std::string line;
  std::size_t number = 0;
  // The number is padded to three columns plus one: three spaces and one digit, or two spaces and
  // two digits, so frames 0 to 99 fit. The first hex digit may not be 0, which rules out a null
  // address and leading zeros.
  const std::regex frame("( {3}[0-9]| {2}[0-9]{2}): 0x[1-9a-f][0-9a-f]*");
  // The loop ends at the first line that is not a frame and leaves it in line, where the check for
  // the closing note finds it.
  while (std::getline(lines, line) && std::regex_match(line, frame)) {
    // The first four characters are the number column; stoul skips the padding, so "  12" gives
    // 12.
    EXPECT_EQ(std::stoul(line.substr(0, 4)), number++) << text;
  }
  EXPECT_GE(number, 3U) << text;
  EXPECT_EQ(line, "note: name the frames with addr2line -Cfpe EXECUTABLE ADDRESS...") << text;
  // The note has to be the last line.
  EXPECT_FALSE(std::getline(lines, line)) << text;
}

}  // namespace
