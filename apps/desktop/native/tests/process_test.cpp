#include "exporter/process.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using exporter::check_arguments;
using exporter::output_path_from_arguments;

TEST(OutputPathFromArguments, UsesOnlyTheFirstArgumentAfterTheName) {
  const char* const with_extra[] = {"exporter", "out/api.json", "\xff"};
  EXPECT_EQ(check_arguments(3, with_extra), std::nullopt);
  EXPECT_EQ(output_path_from_arguments(3, with_extra, "default"), "out/api.json");
  const char* const name_only[] = {"exporter"};
  EXPECT_EQ(check_arguments(1, name_only), std::nullopt);
  EXPECT_EQ(output_path_from_arguments(1, name_only, "default"), "default");
  EXPECT_EQ(check_arguments(0, nullptr), std::nullopt);
  EXPECT_EQ(output_path_from_arguments(0, nullptr, "default"), "default");
}

TEST(CheckArguments, RejectsANameOrPathThatIsNotUtf8) {
  const char* const bad_path[] = {"exporter", "out/\xff.json"};
  EXPECT_EQ(check_arguments(2, bad_path),
            R"(convert the output path argument to UTF-8 text: invalid UTF-8 in "out/\xff.json")");
  const char* const bad_name[] = {"\xfe", "\xff"};
  EXPECT_EQ(check_arguments(2, bad_name),
            R"(convert the program name to UTF-8 text: invalid UTF-8 in "\xfe")");
  EXPECT_EQ(check_arguments(1, bad_name),
            R"(convert the program name to UTF-8 text: invalid UTF-8 in "\xfe")");
}

}  // namespace
