#include "json/pretty_json_writer.h"

#include <gtest/gtest.h>

TEST(PrettyJsonWriter, Smoke) {
  json::PrettyJsonWriter writer;
  writer.object([&] { writer.string_attribute("a", "b"); });
  EXPECT_EQ(std::move(writer).finish(), "{\n  \"a\": \"b\"\n}");
}
