#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "exporter/file_system.h"
#include "support/cases.h"
#include "support/native_path.h"
#include "support/read_file.h"
#include "support/temporary_directory.h"

namespace {

using exporter::FileCalls;

// The calls made so far by the substituted system calls of one case.
int write_calls = 0;

// Real writes of at most 7 bytes, so the text goes out in many pieces.
BOOL WINAPI short_write(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                        LPOVERLAPPED overlapped) {
  return ::WriteFile(file, data, std::min<DWORD>(size, 7), written, overlapped);
}

BOOL WINAPI accepts_nothing_after_one_piece(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                                            LPOVERLAPPED overlapped) {
  if (++write_calls > 1) {
    ::SetLastError(ERROR_MORE_DATA);  // a stale code that must not be reported
    *written = 0;
    return TRUE;
  }
  return short_write(file, data, size, written, overlapped);
}

BOOL WINAPI fails_with_disk_full(HANDLE /*file*/, LPCVOID /*data*/, DWORD /*size*/,
                                 LPDWORD /*written*/, LPOVERLAPPED /*overlapped*/) {
  ::SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

BOOL WINAPI close_fails(HANDLE file) {
  ::CloseHandle(file);
  ::SetLastError(ERROR_NETNAME_DELETED);
  return FALSE;
}

// The system's text for `code`, which differs between Windows versions and languages, and Wine.
std::string message(DWORD code) {
  return exporter::Error::os(static_cast<int>(code)).display();
}

std::string structured(DWORD code, const std::string& kind) {
  const std::string text = message(code);
  return "Os { code: " + std::to_string(code) + ", kind: " + kind + ", message: \"" +
         text.substr(0, text.rfind(" (os error ")) + "\" }";
}

struct WriteCase : test_support::NamedCase<WriteCase> {
  FileCalls calls;
  // The structured error, or "" for success.
  std::string error;
  // How much of the text the file holds afterwards.
  std::size_t written;
};

class WriteFile : public test_support::CaseTest<WriteCase> {};

constexpr std::string_view kText = "{\n  \"openapi\": \"3.1.0\",\n  \"说明\": \"本机\"\n}";

TEST_P(WriteFile, EndsAsTheSystemCallsAllow) {
  write_calls = 0;
  const test_support::TemporaryDirectory directory;
  const std::string path = directory / "api.json";
  const auto error = exporter::write_file(path, kText, GetParam().calls);
  EXPECT_EQ(error ? error->structured() : "", GetParam().error);
  EXPECT_EQ(test_support::read_file(path), kText.substr(0, GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, WriteFile,
    testing::Values(
        WriteCase{{"ShortWritesAreContinued"}, {short_write, ::CloseHandle}, "", kText.size()},
        WriteCase{{"WriteAcceptingNoByte"},
                  {accepts_nothing_after_one_piece, ::CloseHandle},
                  R"(Error { kind: WriteZero, message: "failed to write whole buffer" })",
                  7},
        WriteCase{{"WriteFails"},
                  {fails_with_disk_full, ::CloseHandle},
                  structured(ERROR_DISK_FULL, "StorageFull"),
                  0},
        WriteCase{{"CloseFails"},
                  {::WriteFile, close_fails},
                  structured(ERROR_NETNAME_DELETED, "ConnectionReset"),
                  kText.size()},
        WriteCase{{"WriteFailureComesBeforeCloseFailure"},
                  {fails_with_disk_full, close_fails},
                  structured(ERROR_DISK_FULL, "StorageFull"),
                  0}),
    test_support::case_name);

// The file is written in binary: line feeds stay line feeds, and nothing comes before the text.
TEST(WriteFile, WritesTheBytesAsTheyAre) {
  const test_support::TemporaryDirectory directory;
  const std::string path = directory / "api.json";
  const std::string text = "a\nb\r\n\xef\xbb\xbf";
  ASSERT_EQ(exporter::write_file(path, text), std::nullopt);
  EXPECT_EQ(test_support::read_file(path), text);
}

// An existing hidden file is rewritten in place and stays hidden; replacing it would fail.
TEST(WriteFile, KeepsTheAttributesOfAnExistingFile) {
  const test_support::TemporaryDirectory directory;
  const std::string path = directory / "api.json";
  ASSERT_EQ(exporter::write_file(path, std::string(100, 'x')), std::nullopt);
  const std::wstring wide = test_support::native_path(path).wstring();
  ASSERT_NE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN), 0);
  ASSERT_EQ(exporter::write_file(path, kText), std::nullopt);
  EXPECT_EQ(test_support::read_file(path), kText);
  EXPECT_NE(::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0U);
}

// The directory walk makes each missing ancestor, Chinese names too, and stops at the drive root.
TEST(CreateDirectoryAll, MakesEveryMissingAncestorBelowTheDriveRoot) {
  const test_support::TemporaryDirectory directory;
  const std::string path = directory.path() + R"(\输出\文档/深)";
  ASSERT_EQ(exporter::create_directory_all(path), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(test_support::native_path(path)));
  EXPECT_EQ(exporter::create_directory_all(path), std::nullopt);
}

}  // namespace
