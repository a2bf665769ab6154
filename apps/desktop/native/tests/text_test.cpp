/*
 * Checks that a Text built from a string keeps its own content through copies, moves and changes
 * to the source, and that comparison goes by content.
 */
#include "document/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using document::Text;

TEST(Text, OwnedTextOutlivesItsSourceAndSurvivesMovesAndCopies) {
  std::string source = "ApiResponse_ProofSuccessResponse";
  Text owned(source);
  // Overwrites the characters at the same length, so a Text that merely pointed into source would
  // now read as x's.
  source.assign(source.size(), 'x');
  EXPECT_EQ(owned, "ApiResponse_ProofSuccessResponse");

  std::vector<Text> texts;
  texts.push_back(owned);
  for (int i = 0; i < 100; ++i) {  // growth moves every element
    texts.emplace_back(std::string("t") + std::to_string(i));
  }
  EXPECT_EQ(texts.front(), "ApiResponse_ProofSuccessResponse");
  EXPECT_EQ(texts.back(), "t99");

  Text moved = std::move(owned);
  EXPECT_EQ(moved, "ApiResponse_ProofSuccessResponse");
  Text assigned;
  assigned = moved;
  // Replacing moved must leave assigned alone, which shows that the two share no changeable state.
  moved = Text("other");
  EXPECT_EQ(assigned, "ApiResponse_ProofSuccessResponse");
  EXPECT_EQ(moved, "other");
}

TEST(Text, LiteralsAndComputedTextsCompareByContent) {
  const Text literal = "状态";
  const Text computed(std::string("状态"));
  EXPECT_EQ(literal, computed);
  EXPECT_EQ(literal, std::string("状态"));
  // The shorter text is a prefix of the longer, so a comparison that stopped at the shorter length
  // would fail here.
  EXPECT_NE(literal, Text("状"));
  EXPECT_TRUE(Text().empty());
  EXPECT_TRUE(Text(std::string()).empty());
}

}  // namespace
