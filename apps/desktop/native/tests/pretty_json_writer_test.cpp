/*
 * Pins the exact text the JSON writer gives, including two-space indentation, where commas and
 * line breaks go, and the lack of a newline at the end. A layout row drives a new writer through a
 * callback and compares the finished string. An escape row sends one input through the free
 * escaping function and then through the writer as both key and value, so the two routes cannot
 * drift apart. In builds without NDEBUG, a further table makes calls in a wrong order and expects
 * the process to die with a given message.
 */
#include "json/pretty_json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "support/cases.h"

namespace {

using json::PrettyJsonWriter;

// The callback gets the writer by reference and must leave its containers closed, because the test
// body, not the row, calls finish().
struct LayoutCase : test_support::NamedCase<LayoutCase> {
  std::function<void(PrettyJsonWriter&)> write;
  std::string expected;
};

using LayoutTest = test_support::CaseTest<LayoutCase>;

// finish() is called on an rvalue, so the writer is given up at that point and cannot be used for
// another row; each instance builds its own.
TEST_P(LayoutTest, WritesExactText) {
  PrettyJsonWriter writer;
  GetParam().write(writer);
  EXPECT_EQ(std::move(writer).finish(), GetParam().expected);
}

// A named function rather than a lambda, so it can be a whole row by itself and also the value
// inside a member or an element. The empty callback must give "{}" with no line break between the
// braces.
void empty_object(PrettyJsonWriter& w) {
  w.object([] {});
}

INSTANTIATE_TEST_SUITE_P(
    PrettyJsonWriter, LayoutTest,
    testing::Values(
        LayoutCase{{"EmptyRootObject"}, empty_object, "{}"},
        LayoutCase{{"EmptyObjectAsOnlyMember"},
                   [](PrettyJsonWriter& w) {
                     w.object([&] { w.attribute("paths", [&] { empty_object(w); }); });
                   },
                   "{\n  \"paths\": {}\n}"},
        LayoutCase{{"EmptyArrayAsMember"},
                   [](PrettyJsonWriter& w) {
                     w.object([&] {
                       // An empty array stays on one line, yet it still counts as a written
                       // member: the next one needs a comma before it and the same two-space
                       // indentation.
                       w.attribute("tags", [&] { w.array([] {}); });
                       w.string_attribute("after", "x");
                     });
                   },
                   "{\n  \"tags\": [],\n  \"after\": \"x\"\n}"},
        LayoutCase{
            {"ArrayHoldingOneEmptyObject"},
            [](PrettyJsonWriter& w) { w.array([&] { w.element([&] { empty_object(w); }); }); },
            "[\n  {}\n]"},
        LayoutCase{{"NestedContainersAndSeparators"},
                   [](PrettyJsonWriter& w) {
                     // Indentation follows the number of open containers. "x" sits inside the
                     // root, "a" and "list", so it gets 3 * 2 = 6 spaces, and each closing bracket
                     // returns to the indentation of the line that opened it.
                     w.object([&] {
                       w.attribute("a", [&] {
                         w.object([&] {
                           // The vector deduces const char* elements here, so string_array has to
                           // accept more than vectors of std::string.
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
        LayoutCase{{"PrimitiveOperationsMatchScopedHelpers"},
                   [](PrettyJsonWriter& w) {
                     // The same kind of text built without callbacks. Each value needs a call on
                     // both sides: member_key before and member_value_done after in an object,
                     // element_start before and element_done after in an array. The inner array is
                     // itself the value of "k", so member_value_done comes only after close_array.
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
            {"Integers"},
            [](PrettyJsonWriter& w) {
              w.array([&] {
                w.element([&] { w.signed_integer(0); });
                w.element([&] { w.signed_integer(-1); });
                // The lowest int64 has no positive counterpart in its type, so code that negated
                // it before printing the digits would overflow.
                w.element([&] { w.signed_integer(std::numeric_limits<std::int64_t>::min()); });
                // This value lies above the int64 range; passed through a signed conversion it
                // would print as -1.
                w.element([&] { w.unsigned_integer(std::numeric_limits<std::uint64_t>::max()); });
              });
            },
            "[\n  0,\n  -1,\n  -9223372036854775808,\n  18446744073709551615\n]"},
        LayoutCase{
            {"FloatingPoint"},
            [](PrettyJsonWriter& w) {
              w.array([&] {
                // The expected text is the short form that reads back as the same double, not a
                // longer expansion such as 0.10000000000000001.
                w.element([&] { w.floating_point(0.1); });
                w.element([&] { w.floating_point(-2.5e-300); });
                // JSON has no literal for infinity or NaN, so both become null and the output
                // still parses.
                w.element([&] { w.floating_point(std::numeric_limits<double>::infinity()); });
                w.element([&] { w.floating_point(std::numeric_limits<double>::quiet_NaN()); });
              });
            },
            "[\n  0.1,\n  -2.5e-300,\n  null,\n  null\n]"}),
    test_support::case_name);

// `expected` is the escaped text without its surrounding quotes; the test adds them.
struct EscapeCase : test_support::NamedCase<EscapeCase> {
  std::string input;
  std::string expected;
};

using EscapeTest = test_support::CaseTest<EscapeCase>;

TEST_P(EscapeTest, WritesStringAndKeyTheSameWay) {
  std::string out;
  // The function appends to the string it is given, so `out` has to start empty for the comparison
  // to see just this one result.
  json::append_json_string(out, GetParam().input);
  EXPECT_EQ(out, "\"" + GetParam().expected + "\"");

  PrettyJsonWriter writer;
  // The row's input serves as key and value at once, so the expected line holds the same quoted
  // text on both sides of the colon.
  writer.object([&] { writer.string_attribute(GetParam().input, GetParam().input); });
  const std::string quoted = "\"" + GetParam().expected + "\"";
  EXPECT_EQ(std::move(writer).finish(), "{\n  " + quoted + ": " + quoted + "\n}");
}

INSTANTIATE_TEST_SUITE_P(
    PrettyJsonWriter, EscapeTest,
    testing::Values(EscapeCase{{"Plain"}, "plain text", "plain text"},
                    EscapeCase{{"Empty"}, "", ""},
                    EscapeCase{{"QuoteAndBackslash"}, "a\"b\\c", "a\\\"b\\\\c"},
                    EscapeCase{{"ShortEscapes"}, "\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
                    EscapeCase{{"OtherControlBytesAsLowerHex"},
                               std::string("\x01\x0b\x1f\x00", 4),
                               "\\u0001\\u000b\\u001f\\u0000"},
                    EscapeCase{{"SolidusAndDeleteUnescaped"}, "a/b\x7f", "a/b\x7f"},
                    EscapeCase{{"ChineseCopiedAsUtf8"}, "当前设备绑定状态。", "当前设备绑定状态。"},
                    EscapeCase{{"InvalidUtf8CopiedUnchanged"}, "\xff\xc0", "\xff\xc0"},
                    EscapeCase{
                        {"EscapesBetweenRuns"}, "说明\t查看\n/health", "说明\\t查看\\n/health"}),
    test_support::case_name);

#ifndef NDEBUG
// Misuse of the primitive operations stops a Debug build instead of writing broken text.
struct MisuseCase : test_support::NamedCase<MisuseCase> {
  std::function<void(PrettyJsonWriter&)> misuse;
  // What the assertion that stops it says.
  std::string assertion;
};

using MisuseTest = test_support::CaseTest<MisuseCase>;

// EXPECT_DEATH runs the block in a child process, so the abort does not end the test run. It
// searches the child's error output for the message as a regular expression, so a message with
// special characters would need escaping. The final finish() matters for the row that only leaves
// an array open: its misuse shows up there and nowhere earlier.
TEST_P(MisuseTest, StopsAtAnAssertion) {
  EXPECT_DEATH(
      {
        PrettyJsonWriter writer;
        GetParam().misuse(writer);
        (void)std::move(writer).finish();
      },
      GetParam().assertion);
}

INSTANTIATE_TEST_SUITE_P(
    PrettyJsonWriter, MisuseTest,
    testing::Values(MisuseCase{{"ValueWithoutKeyInObject"},
                               [](PrettyJsonWriter& w) {
                                 w.open_object();
                                 w.string("x");
                               },
                               "a value needs a member key or an element start first"},
                    MisuseCase{{"KeyInArray"},
                               [](PrettyJsonWriter& w) {
                                 w.open_array();
                                 w.member_key("k");
                               },
                               "a member key belongs in an object, an element in an array"},
                    MisuseCase{{"ElementInObject"},
                               [](PrettyJsonWriter& w) {
                                 w.open_object();
                                 w.element_start();
                               },
                               "a member key belongs in an object, an element in an array"},
                    MisuseCase{{"KeyWithoutValue"},
                               [](PrettyJsonWriter& w) {
                                 w.open_object();
                                 w.member_key("k");
                                 // Closing now would leave a key with nothing after its colon.
                                 w.close_object();
                               },
                               "a member key or element start needs its value"},
                    MisuseCase{{"TwoKeysInARow"},
                               [](PrettyJsonWriter& w) {
                                 w.open_object();
                                 w.member_key("a");
                                 w.member_key("b");
                               },
                               "the previous entry needs its value"},
                    MisuseCase{{"CloseWithNothingOpen"},
                               [](PrettyJsonWriter& w) { w.close_object(); },
                               "a closing must match the innermost opening"},
                    MisuseCase{{"MismatchedClose"},
                               [](PrettyJsonWriter& w) {
                                 w.open_object();
                                 w.close_array();
                               },
                               "a closing must match the innermost opening"},
                    MisuseCase{{"SecondRootValue"},
                               [](PrettyJsonWriter& w) {
                                 // The first null already completes the document. The second has
                                 // neither a key nor an element start before it, so it fails with
                                 // the same message as a bare value in an object.
                                 w.null();
                                 w.null();
                               },
                               "a value needs a member key or an element start first"},
                    MisuseCase{{"FinishWithAContainerOpen"},
                               [](PrettyJsonWriter& w) { w.open_array(); },
                               "every container is closed before the text is handed over"}),
    test_support::case_name);
#endif

}  // namespace
