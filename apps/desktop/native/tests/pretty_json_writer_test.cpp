#include "json/pretty_json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace {

using json::PrettyJsonWriter;

struct LayoutCase {
  const char* name;
  std::function<void(PrettyJsonWriter&)> write;
  std::string expected;

  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, WritesExactText) {
  PrettyJsonWriter writer;
  GetParam().write(writer);
  EXPECT_EQ(writer.depth(), 0U);
  EXPECT_EQ(std::move(writer).finish(), GetParam().expected);
}

void empty_object(PrettyJsonWriter& w) {
  w.object([] {});
}

INSTANTIATE_TEST_SUITE_P(
    PrettyJsonWriter, LayoutTest,
    testing::Values(
        LayoutCase{"EmptyRootObject", empty_object, "{}"},
        LayoutCase{"EmptyObjectAsOnlyMember",
                   [](PrettyJsonWriter& w) {
                     w.object([&] { w.attribute("paths", [&] { empty_object(w); }); });
                   },
                   "{\n  \"paths\": {}\n}"},
        LayoutCase{"EmptyArrayAsMember",
                   [](PrettyJsonWriter& w) {
                     w.object([&] {
                       w.attribute("tags", [&] { w.array([] {}); });
                       w.string_attribute("after", "x");
                     });
                   },
                   "{\n  \"tags\": [],\n  \"after\": \"x\"\n}"},
        LayoutCase{
            "ArrayHoldingOneEmptyObject",
            [](PrettyJsonWriter& w) { w.array([&] { w.element([&] { empty_object(w); }); }); },
            "[\n  {}\n]"},
        LayoutCase{"NestedContainersAndSeparators",
                   [](PrettyJsonWriter& w) {
                     w.object([&] {
                       w.attribute("a", [&] {
                         w.object([&] {
                           w.attribute("list", [&] { w.string_array(std::vector{"x", "y"}); });
                           w.attribute("n", [&] { w.signed_integer(-1); });
                         });
                       });
                       w.attribute("b", [&] { w.boolean(true); });
                       w.attribute("c", [&] { w.null(); });
                     });
                   },
                   "{\n"
                   "  \"a\": {\n"
                   "    \"list\": [\n"
                   "      \"x\",\n"
                   "      \"y\"\n"
                   "    ],\n"
                   "    \"n\": -1\n"
                   "  },\n"
                   "  \"b\": true,\n"
                   "  \"c\": null\n"
                   "}"},
        LayoutCase{"PrimitiveOperationsMatchScopedHelpers",
                   [](PrettyJsonWriter& w) {
                     w.open_object();
                     w.member_key("k");
                     w.open_array();
                     w.element_start();
                     w.boolean(false);
                     w.element_done();
                     w.close_array();
                     w.member_value_done();
                     w.close_object();
                   },
                   "{\n  \"k\": [\n    false\n  ]\n}"},
        LayoutCase{
            "Integers",
            [](PrettyJsonWriter& w) {
              w.array([&] {
                w.element([&] { w.signed_integer(0); });
                w.element([&] { w.signed_integer(-1); });
                w.element([&] { w.signed_integer(std::numeric_limits<std::int64_t>::min()); });
                w.element([&] { w.unsigned_integer(std::numeric_limits<std::uint64_t>::max()); });
              });
            },
            "[\n  0,\n  -1,\n  -9223372036854775808,\n  18446744073709551615\n]"},
        LayoutCase{
            "FloatingPoint",
            [](PrettyJsonWriter& w) {
              w.array([&] {
                w.element([&] { w.floating_point(0.1); });
                w.element([&] { w.floating_point(-2.5e-300); });
                w.element([&] { w.floating_point(std::numeric_limits<double>::infinity()); });
                w.element([&] { w.floating_point(std::numeric_limits<double>::quiet_NaN()); });
              });
            },
            "[\n  0.1,\n  -2.5e-300,\n  null,\n  null\n]"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

struct EscapeCase {
  const char* name;
  std::string input;
  std::string expected;

  friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class EscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, WritesStringAndKeyTheSameWay) {
  std::string out;
  json::append_json_string(out, GetParam().input);
  EXPECT_EQ(out, "\"" + GetParam().expected + "\"");

  PrettyJsonWriter writer;
  writer.object([&] { writer.string_attribute(GetParam().input, GetParam().input); });
  const std::string quoted = "\"" + GetParam().expected + "\"";
  EXPECT_EQ(std::move(writer).finish(), "{\n  " + quoted + ": " + quoted + "\n}");
}

INSTANTIATE_TEST_SUITE_P(
    PrettyJsonWriter, EscapeTest,
    testing::Values(EscapeCase{"Plain", "plain text", "plain text"}, EscapeCase{"Empty", "", ""},
                    EscapeCase{"QuoteAndBackslash", "a\"b\\c", "a\\\"b\\\\c"},
                    EscapeCase{"ShortEscapes", "\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
                    EscapeCase{"OtherControlBytesAsLowerHex", std::string("\x01\x0b\x1f\x00", 4),
                               "\\u0001\\u000b\\u001f\\u0000"},
                    EscapeCase{"SolidusAndDeleteUnescaped", "a/b\x7f", "a/b\x7f"},
                    EscapeCase{"ChineseCopiedAsUtf8", "当前设备绑定状态。", "当前设备绑定状态。"},
                    EscapeCase{"InvalidUtf8CopiedUnchanged", "\xff\xc0", "\xff\xc0"},
                    EscapeCase{"EscapesBetweenRuns", "说明\t查看\n/health",
                               "说明\\t查看\\n/health"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// Each byte that needs an escape, at every position of texts around the eight-byte blocks that are
// skipped in one step, next to multi-byte UTF-8 and to bytes just outside the escaped ranges.
TEST(PrettyJsonWriter, EscapesAtEveryPositionOfABlock) {
  const auto expected_escape = [](unsigned char byte) -> std::string {
    switch (byte) {
      case '"':
        return "\\\"";
      case '\\':
        return "\\\\";
      case '\n':
        return "\\n";
      case 0x1f:
        return "\\u001f";
      default:
        return std::string(1, static_cast<char>(byte));
    }
  };
  const std::string filler = "a\x7f é中!~ ";  // 0x7f, 0x20, 0x21 and 0x7e pass unescaped
  for (const unsigned char special : {'"', '\\', '\n', '\x1f', ' '}) {
    for (std::size_t length = 1; length <= 24; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string input;
        std::string expected = "\"";
        for (std::size_t i = 0; i < length; ++i) {
          const unsigned char byte =
              i == at ? special : static_cast<unsigned char>(filler[i % filler.size()]);
          input.push_back(static_cast<char>(byte));
          expected += expected_escape(byte);
        }
        expected += "\"";
        std::string out;
        json::append_json_string(out, input);
        ASSERT_EQ(out, expected) << "special " << int{special} << " at " << at << " of " << length;
      }
    }
  }
}

TEST(PrettyJsonWriter, OutputGrowsPastItsFirstBufferUnchanged) {
  const std::string long_text(10'000, 'x');
  PrettyJsonWriter writer;
  writer.object([&] { writer.string_attribute("k", long_text); });
  EXPECT_EQ(std::move(writer).finish(), "{\n  \"k\": \"" + long_text + "\"\n}");
}

}  // namespace
