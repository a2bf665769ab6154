#include "exporter/output_path.h"

#include <gtest/gtest.h>

#include <optional>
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

// A row is named by the path it takes the parent of.
struct ParentCase : test_support::NamedCase<ParentCase> {
  std::optional<std::string> parent;
};

using ParentPathTest = test_support::CaseTest<ParentCase>;

TEST_P(ParentPathTest, TakesTheParentOnTheText) {
  const std::optional<std::string_view> parent = parent_path(GetParam().name);
  ASSERT_EQ(parent.has_value(), GetParam().parent.has_value());
  if (parent) {
    EXPECT_EQ(*parent, *GetParam().parent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    OutputPath, ParentPathTest,
    testing::Values(ParentCase{{""}, std::nullopt}, ParentCase{{"/"}, std::nullopt},
                    ParentCase{{"//"}, std::nullopt}, ParentCase{{"/."}, std::nullopt},
                    ParentCase{{"api.json"}, ""}, ParentCase{{"out/api.json"}, "out"},
                    ParentCase{{"out//api.json"}, "out"}, ParentCase{{"out/api.json/"}, "out"},
                    ParentCase{{"a/b/"}, "a"}, ParentCase{{"/api.json"}, "/"},
                    ParentCase{{"/a/b"}, "/a"}, ParentCase{{"./api.json"}, "."},
                    ParentCase{{"."}, ""}, ParentCase{{".."}, ""}, ParentCase{{"a/./b"}, "a"},
                    ParentCase{{"a/b/."}, "a"}, ParentCase{{"a/.."}, "a"},
                    ParentCase{{"a/../b/x.json"}, "a/../b"}, ParentCase{{"a/.b"}, "a"},
                    ParentCase{{"/repo/apps/desktop/native/../../../docs/current/api/x.json"},
                               "/repo/apps/desktop/native/../../../docs/current/api"}));

}  // namespace
