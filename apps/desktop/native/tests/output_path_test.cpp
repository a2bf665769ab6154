#include "exporter/output_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/cases.h"

namespace {

using exporter::join_path;
using exporter::parent_path;

TEST(JoinPath, JoinsOnTheTextWithoutNormalising) {
  EXPECT_EQ(join_path("/base", "../../.."), "/base/../../..");
  EXPECT_EQ(join_path("/base/", "x"), "/base/x");
  EXPECT_EQ(join_path("", "x"), "x");
  EXPECT_EQ(join_path("/base", "/abs"), "/abs");
  EXPECT_EQ(join_path("a/./b", "."), "a/./b/.");
}

TEST(DefaultOutputPath, KeepsItsDotDotParts) {
  EXPECT_EQ(exporter::default_output_path("/repo/apps/desktop/native"),
            "/repo/apps/desktop/native/../../../docs/current/api/local-app-openapi.json");
}

// A row is named by the path it takes the parent of, in double quotes: CTest reads a test name
// that ends in a backslash as running on into the next row's, which then never runs.
struct ParentCase {
  const char* name;
  std::optional<std::string> parent;

  friend void PrintTo(const ParentCase& row, std::ostream* os) { *os << '"' << row.name << '"'; }
};

using ParentPathTest = test_support::CaseTest<ParentCase>;

TEST_P(ParentPathTest, TakesTheParentOnTheText) {
  const std::optional<std::string_view> parent =
      parent_path(GetParam().name, exporter::PathStyle::kPosix);
  ASSERT_EQ(parent.has_value(), GetParam().parent.has_value());
  if (parent) {
    EXPECT_EQ(*parent, *GetParam().parent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    OutputPath, ParentPathTest,
    testing::Values(ParentCase{"", std::nullopt}, ParentCase{"/", std::nullopt},
                    ParentCase{"//", std::nullopt}, ParentCase{"/.", std::nullopt},
                    ParentCase{"api.json", ""}, ParentCase{"out/api.json", "out"},
                    ParentCase{"out//api.json", "out"}, ParentCase{"out/api.json/", "out"},
                    ParentCase{"a/b/", "a"}, ParentCase{"/api.json", "/"}, ParentCase{"/a/b", "/a"},
                    ParentCase{"./api.json", "."}, ParentCase{".", ""}, ParentCase{"..", ""},
                    ParentCase{"a/./b", "a"}, ParentCase{"a/b/.", "a"}, ParentCase{"a/..", "a"},
                    ParentCase{"a/../b/x.json", "a/../b"}, ParentCase{"a/.b", "a"},
                    ParentCase{"/repo/apps/desktop/native/../../../docs/current/api/x.json",
                               "/repo/apps/desktop/native/../../../docs/current/api"},
                    // A "." below a root that is written twice is still the root.
                    ParentCase{"//.", std::nullopt}));

// Windows paths: "\\" and "/" both separate, and the walk stops at a drive or share root.
using WindowsParentPathTest = test_support::CaseTest<ParentCase>;

TEST_P(WindowsParentPathTest, TakesTheParentOnTheText) {
  const std::optional<std::string_view> parent =
      parent_path(GetParam().name, exporter::PathStyle::kWindows);
  ASSERT_EQ(parent.has_value(), GetParam().parent.has_value());
  if (parent) {
    EXPECT_EQ(*parent, *GetParam().parent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    OutputPath, WindowsParentPathTest,
    testing::Values(
        ParentCase{"", std::nullopt}, ParentCase{"api.json", ""},
        ParentCase{R"(输出\文档\local-app-openapi.json)", R"(输出\文档)"},
        ParentCase{R"(out/sub\api.json)", "out/sub"}, ParentCase{R"(out\/api.json)", "out"},
        ParentCase{R"(out\api.json\)", "out"}, ParentCase{R"(a\.\b)", "a"},
        ParentCase{R"(.\api.json)", "."}, ParentCase{R"(a\..\b\x.json)", R"(a\..\b)"},
        // The current drive's root.
        ParentCase{R"(\)", std::nullopt}, ParentCase{"/", std::nullopt},
        ParentCase{R"(\api.json)", R"(\)"}, ParentCase{R"(\a\b)", R"(\a)"},
        // Drives: "C:\" is a root, "C:" the drive's current directory, both ends of the walk.
        ParentCase{R"(C:\)", std::nullopt}, ParentCase{"C:/", std::nullopt},
        ParentCase{R"(C:\.)", std::nullopt}, ParentCase{"C:", std::nullopt},
        ParentCase{R"(C:\api.json)", R"(C:\)"}, ParentCase{"c:/api.json", "c:/"},
        ParentCase{R"(C:\out\api.json)", R"(C:\out)"},
        ParentCase{R"(C:\out\\api.json)", R"(C:\out)"}, ParentCase{"C:api.json", "C:"},
        ParentCase{R"(C:out\api.json)", "C:out"},
        // Every letter of either case names a drive, from A to Z.
        ParentCase{R"(A:\api.json)", R"(A:\)"}, ParentCase{"Z:api.json", "Z:"},
        ParentCase{"a:/api.json", "a:/"}, ParentCase{"z:", std::nullopt},
        // A colon that follows no drive letter is part of a name, even beside the letters.
        ParentCase{R"(1:\api.json)", "1:"}, ParentCase{R"(@:\api.json)", "@:"},
        ParentCase{R"([:\api.json)", "[:"}, ParentCase{R"(`:\api.json)", "`:"},
        ParentCase{R"({:\api.json)", "{:"},
        // Shares: "\\server\share\" is a root; so is the share without its last separator.
        ParentCase{R"(\\server\share)", std::nullopt},
        ParentCase{R"(\\server\share\)", std::nullopt},
        ParentCase{R"(\\server\share\api.json)", R"(\\server\share\)"},
        ParentCase{"//server/share/out/api.json", "//server/share/out"},
        ParentCase{R"(\\server)", std::nullopt},
        // The same behind "\\?\", which passes the path to the file system as it is.
        ParentCase{R"(\\?\C:\)", std::nullopt}, ParentCase{R"(\\?\C:\api.json)", R"(\\?\C:\)"},
        ParentCase{R"(\\?\C:\out\api.json)", R"(\\?\C:\out)"},
        ParentCase{R"(\\?\UNC\server\share\)", std::nullopt},
        ParentCase{R"(\\?\UNC\server\share\api.json)", R"(\\?\UNC\server\share\)"},
        ParentCase{R"(\\?\unc\server\share\api.json)", R"(\\?\unc\server\share\)"},
        // Behind "\\?\" a name that only starts like "UNC" is a device's, with no share after it.
        ParentCase{R"(\\?\UNX\server\api.json)", R"(\\?\UNX\server)"},
        ParentCase{R"(\\?\UXC\server\api.json)", R"(\\?\UXC\server)"},
        ParentCase{R"(\\?\XNC\server\api.json)", R"(\\?\XNC\server)"},
        ParentCase{R"(\\?\UNCX\api.json)", R"(\\?\UNCX\)"},
        ParentCase{R"(\\.\pipe\name)", R"(\\.\pipe\)"},
        // "\\.\" is a prefix as "\\?\" is, not a server named "."; a server's name may be one
        // letter.
        ParentCase{R"(\\.\UNC\server\share\api.json)", R"(\\.\UNC\server\share\)"},
        ParentCase{R"(\\.\C:api.json)", R"(\\.\C:)"},
        ParentCase{R"(\\s\UNC\api.json)", R"(\\s\UNC\)"}));

}  // namespace
