/*
 * Checks how the exporter reads its command line: one function returns an error message for text
 * that is not UTF-8, or nothing, and the other picks the output path or a default.
 */
#include "exporter/process.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using exporter::check_arguments;
using exporter::output_path_from_arguments;

// The bad byte in third place is ignored, since just the name and the first argument count. An
// empty list is accepted too.
TEST(OutputPathFromArguments, UsesOnlyTheFirstArgumentAfterTheName) {
  const std::vector<std::string> with_extra = {"exporter", "out/api.json", "\xff"};
  EXPECT_EQ(check_arguments(with_extra), std::nullopt);
  EXPECT_EQ(output_path_from_arguments(with_extra, "default"), "out/api.json");
  const std::vector<std::string> name_only = {"exporter"};
  EXPECT_EQ(check_arguments(name_only), std::nullopt);
  EXPECT_EQ(output_path_from_arguments(name_only, "default"), "default");
  EXPECT_EQ(check_arguments({}), std::nullopt);
  EXPECT_EQ(output_path_from_arguments({}, "default"), "default");
}

TEST(CheckArguments, RejectsANameOrPathThatIsNotUtf8) {
  EXPECT_EQ(check_arguments({"exporter", "out/\xff.json"}),
            R"(convert the output path argument to UTF-8 text: invalid UTF-8 in "out/\xff.json")");
  // With both bad, the name is reported first. The raw string spells out the four characters \xfe,
  // the printable form of one byte.
  EXPECT_EQ(check_arguments({"\xfe", "\xff"}),
            R"(convert the program name to UTF-8 text: invalid UTF-8 in "\xfe")");
  EXPECT_EQ(check_arguments({"\xfe"}),
            R"(convert the program name to UTF-8 text: invalid UTF-8 in "\xfe")");
  // A lone surrogate of a Windows command line (U+D800), kept as the three bytes of its number.
  EXPECT_EQ(
      check_arguments({"exporter", "out/\xed\xa0\x80.json"}),
      R"(convert the output path argument to UTF-8 text: invalid UTF-8 in "out/\xed\xa0\x80.json")");
}

}  // namespace
