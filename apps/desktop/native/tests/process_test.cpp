#include "exporter/process.h"
#include "exporter/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using exporter::escape_for_report;
using exporter::is_valid_utf8;

TEST(Utf8, AcceptsWellFormedText) {
  for (const char* text : {"", "out/api.json", "输出/文档.json", "\xf0\x9f\x98\x80", "\x7f"}) {
    EXPECT_TRUE(is_valid_utf8(text)) << text;
  }
}

TEST(Utf8, RejectsMalformedText) {
  for (const char* text :
       {"\xff", "\x80", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe4\xb8",
        "out/\xe4.json", "\xf8\x88\x80\x80\x80"}) {
    EXPECT_FALSE(is_valid_utf8(text)) << escape_for_report(text);
  }
}

TEST(EscapeForReport, EscapesInvalidBytesAndControlsOnly) {
  EXPECT_EQ(escape_for_report("out/\xff\xfe.json"), R"("out/\xff\xfe.json")");
  EXPECT_EQ(escape_for_report("文档\n\"q\"\\"), R"("文档\x0a\"q\"\\")");
  EXPECT_EQ(escape_for_report("\xe4\xb8"), R"("\xe4\xb8")");
}

TEST(OutputPathFromArguments, UsesOnlyTheFirstArgumentAfterTheName) {
  std::string failure;
  const char* const with_extra[] = {"exporter", "out/api.json", "\xff"};
  EXPECT_EQ(exporter::output_path_from_arguments(3, with_extra, "default", failure),
            "out/api.json");
  const char* const name_only[] = {"exporter"};
  EXPECT_EQ(exporter::output_path_from_arguments(1, name_only, "default", failure), "default");
  EXPECT_EQ(exporter::output_path_from_arguments(0, nullptr, "default", failure), "default");
  EXPECT_TRUE(failure.empty());
}

TEST(OutputPathFromArguments, RejectsANameOrPathThatIsNotUtf8) {
  std::string failure;
  const char* const bad_path[] = {"exporter", "out/\xff.json"};
  EXPECT_FALSE(exporter::output_path_from_arguments(2, bad_path, "default", failure));
  EXPECT_EQ(failure,
            R"(convert the output path argument to UTF-8 text: invalid UTF-8 in "out/\xff.json")");
  const char* const bad_name[] = {"\xfe"};
  EXPECT_FALSE(exporter::output_path_from_arguments(1, bad_name, "default", failure));
  EXPECT_EQ(failure, R"(convert the program name to UTF-8 text: invalid UTF-8 in "\xfe")");
}

}  // namespace
