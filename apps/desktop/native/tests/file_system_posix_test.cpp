/*
 * Runs the real file writer on a temporary file while substituted write and close calls make it
 * meet short, interrupted and failing system calls. Each case pairs a write and a close call with
 * the expected structured error and the number of leading bytes the file must hold. Two
 * substitutes share a call counter, so the test resets it before it writes.
 */
#include "exporter/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "support/cases.h"
#include "support/read_file.h"
#include "support/temporary_directory.h"

namespace {

using exporter::FileCalls;

// The calls made so far by the substituted system calls of one case.
int write_calls = 0;

// Real writes of at most 7 bytes, so the text goes out in many pieces.
ssize_t short_write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, std::min<std::size_t>(size, 7));
}

ssize_t interrupted_now_and_then(int fd, const void* data, std::size_t size) {
  // Calls 1, 3, 5 and so on fail before any byte is written; the even ones write, so the writer
  // must offer the same bytes again.
  if (++write_calls % 2 == 1) {
    errno = EINTR;
    return -1;
  }
  return short_write(fd, data, size);
}

ssize_t accepts_nothing_after_one_piece(int fd, const void* data, std::size_t size) {
  if (++write_calls > 1) {
    errno = EAGAIN;  // a stale number that must not be reported
    return 0;
  }
  return short_write(fd, data, size);
}

ssize_t fails_with_storage_full(int /*fd*/, const void* /*data*/, std::size_t /*size*/) {
  errno = ENOSPC;
  return -1;
}

// Closes the real descriptor, so a simulated failure leaks nothing, and sets errno last because
// close may change it.
int close_then_fail_with(int fd, int code) {
  ::close(fd);
  errno = code;
  return -1;
}

int close_fails(int fd) {
  return close_then_fail_with(fd, EIO);
}

// Unlike EIO, EINTR from close must count as success: the descriptor is already gone and the text
// is written.
int close_interrupted(int fd) {
  return close_then_fail_with(fd, EINTR);
}

struct WriteCase : test_support::NamedCase<WriteCase> {
  FileCalls calls;
  // The structured error, or "" for success.
  std::string error;
  // How much of the text the file holds afterwards.
  std::size_t written;
};

class WriteFile : public test_support::CaseTest<WriteCase> {};

// In UTF-8 this is 46 bytes, so 7-byte pieces take seven writes, and the fourth ends at byte 28,
// inside a three-byte character.
constexpr std::string_view kText = "{\n  \"openapi\": \"3.1.0\",\n  \"说明\": \"本机\"\n}";

TEST_P(WriteFile, EndsAsTheSystemCallsAllow) {
  write_calls = 0;
  const test_support::TemporaryDirectory directory;
  const std::string path = directory / "api.json";
  const auto error = exporter::write_file(path, kText, GetParam().calls);
  EXPECT_EQ(error ? error->structured() : "", GetParam().error);
  // The prefix is counted in bytes: with 7, the file must keep the one piece written before the
  // failure.
  EXPECT_EQ(test_support::read_file(path), kText.substr(0, GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, WriteFile,
    testing::Values(
        WriteCase{{"ShortWritesAreContinued"}, {short_write, ::close}, "", kText.size()},
        WriteCase{{"InterruptedWritesAreRepeated"},
                  {interrupted_now_and_then, ::close},
                  "",
                  kText.size()},
        WriteCase{{"WriteAcceptingNoByte"},
                  {accepts_nothing_after_one_piece, ::close},
                  R"(Error { kind: WriteZero, message: "failed to write whole buffer" })",
                  7},
        WriteCase{{"WriteFails"},
                  {fails_with_storage_full, ::close},
                  R"(Os { code: 28, kind: StorageFull, message: "No space left on device" })",
                  0},
        WriteCase{{"CloseFails"},
                  {::write, close_fails},
                  R"(Os { code: 5, kind: InputOutput, message: "Input/output error" })",
                  kText.size()},
        WriteCase{{"InterruptedCloseLosesNothing"}, {::write, close_interrupted}, "", kText.size()},
        WriteCase{{"WriteFailureComesBeforeCloseFailure"},
                  {fails_with_storage_full, close_fails},
                  R"(Os { code: 28, kind: StorageFull, message: "No space left on device" })",
                  0}),
    test_support::case_name);

}  // namespace
