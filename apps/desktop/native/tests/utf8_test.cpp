/*
 * Tests the UTF-8 validator and the escaping used in failure messages. Named rows fix the verdict
 * for chosen byte strings, and an exhaustive test then compares the validator with
 * reference_valid_utf8 over millions of short strings. Escaping has rows of its own that compare
 * the full quoted output. Mismatched input is printed through escape_for_report, so even invalid
 * bytes give a readable failure.
 */
#include "exporter/utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "support/cases.h"
#include "support/utf8_reference.h"

namespace {

using exporter::escape_for_report;
using exporter::is_valid_utf8;
using test_support::reference_valid_utf8;

// In a row the first inner braces fill the NamedCase base with the name; the bytes and the
// expected verdict follow.
struct Utf8Case : test_support::NamedCase<Utf8Case> {
  std::string bytes;
  bool valid;
};

class Utf8 : public test_support::CaseTest<Utf8Case> {};

TEST_P(Utf8, AgreesWithTheRow) {
  EXPECT_EQ(is_valid_utf8(GetParam().bytes), GetParam().valid)
      << escape_for_report(GetParam().bytes);
}

// Many rows sit on either side of a limit. ED 9F BF is U+D7FF and valid, while ED A0 80 would be
// the surrogate U+D800; F4 8F BF BF is U+10FFFF, while F4 90 80 80 would be U+110000. The overlong
// rows decode to values that fit a shorter form: C0 AF gives 0x2F, and F0 8F BF BF gives 0xFFFF,
// which needs only three bytes. FourByteCutByAscii splits its literal because a hex escape would
// otherwise take in the A as another digit.
INSTANTIATE_TEST_SUITE_P(
    Named, Utf8,
    testing::Values(Utf8Case{{"Empty"}, "", true}, Utf8Case{{"Ascii"}, "out/api.json", true},
                    Utf8Case{{"Delete"}, "\x7f", true},
                    Utf8Case{{"TwoByteEAcute"}, "\xc3\xa9.json", true},
                    Utf8Case{{"TwoByteCopyright"}, "\xc2\xa9", true},
                    Utf8Case{{"TwoByteLowest"}, "\xc2\x80", true},
                    Utf8Case{{"TwoByteHighest"}, "\xdf\xbf", true},
                    Utf8Case{{"ThreeByteDevanagariKa"}, "\xe0\xa4\x95", true},
                    Utf8Case{{"ThreeByteChinese"}, "输出/文档.json", true},
                    Utf8Case{{"ThreeByteFullwidthYen"}, "\xef\xbf\xa5", true},
                    Utf8Case{{"ThreeByteBelowSurrogates"}, "\xed\x9f\xbf", true},
                    Utf8Case{{"FourByteLowest"}, "\xf0\x90\x80\x80", true},
                    Utf8Case{{"FourByteEmoji"}, "\xf0\x9f\x98\x80", true},
                    Utf8Case{{"FourBytePlaneOne"}, "\xf1\x80\x80\x80", true},
                    Utf8Case{{"FourByteHighest"}, "\xf4\x8f\xbf\xbf", true},
                    Utf8Case{{"LoneContinuation"}, "\x80", false},
                    Utf8Case{{"ByteFF"}, "\xff", false},
                    Utf8Case{{"OverlongTwoByteSlash"}, "\xc0\xaf", false},
                    Utf8Case{{"OverlongTwoByteC1"}, "\xc1\xbf", false},
                    Utf8Case{{"TwoByteThenAscii"}, "\xc3\x7f", false},
                    Utf8Case{{"TwoByteThenLead"}, "\xc3\xc0", false},
                    Utf8Case{{"TwoByteThenParenthesis"}, "\xc3(", false},
                    Utf8Case{{"InvalidByteAfterTwoByte"}, "\xc3\xa9\xff", false},
                    Utf8Case{{"OverlongThreeByte"}, "\xe0\x80\xaf", false},
                    Utf8Case{{"Surrogate"}, "\xed\xa0\x80", false},
                    Utf8Case{{"TruncatedThreeByte"}, "\xe4\xb8", false},
                    Utf8Case{{"TruncatedInsidePath"}, "out/\xe4.json", false},
                    Utf8Case{{"OverlongFourByte"}, "\xf0\x8f\xbf\xbf", false},
                    Utf8Case{{"FourByteThenAscii"}, "\xf1\x7f\x80\x80", false},
                    Utf8Case{{"LoneFourByteLead"}, "\xf0", false},
                    Utf8Case{{"FourByteCutByAscii"},
                             "\xf0\x9f\x98"
                             "A",
                             false},
                    Utf8Case{{"PastU10FFFF"}, "\xf4\x90\x80\x80", false},
                    Utf8Case{{"LeadF5"}, "\xf5\x80\x80\x80", false},
                    Utf8Case{{"FiveByteForm"}, "\xf8\x88\x80\x80\x80", false}),
    test_support::case_name);

// Every string of one and two bytes, every string of three bytes that starts with a byte of 0x80
// or more (one that starts with an ASCII byte is that byte and a two-byte string), and every
// four-byte string with a lead F0..F4, any second byte and last two bytes taken from every class
// boundary, against a decoder written another way.
TEST(Utf8Exhaustive, AgreesWithAnArithmeticDecoder) {
  // One buffer serves every length; check looks only at its first bytes, so what an earlier loop
  // left behind them does not matter.
  std::array<char, 4> bytes{};
  const auto check = [&bytes](std::size_t length) {
    const std::string_view text(bytes.data(), length);
    // The result tells the caller to stop at the first disagreement, since one broken rule could
    // otherwise report a huge number of failures.
    if (is_valid_utf8(text) != reference_valid_utf8(text)) {
      ADD_FAILURE() << escape_for_report(text);
      return false;
    }
    return true;
  };
  // The counter is wider than a byte so that it can reach 256 and end the loop.
  for (std::uint32_t value = 0; value < (1U << 8U); ++value) {
    bytes[0] = static_cast<char>(value);
    if (!check(1)) {
      return;
    }
  }
  // The value's high byte comes first: 0xC3A9 is tried as C3 A9.
  for (std::uint32_t value = 0; value < (1U << 16U); ++value) {
    bytes[0] = static_cast<char>(value >> 8U);
    bytes[1] = static_cast<char>(value);
    if (!check(2)) {
      return;
    }
  }
  // Starting at 0x800000 makes 0x80 the first lead byte and leaves 8,388,608 strings to try.
  for (std::uint32_t value = 0x800000; value < (1U << 24U); ++value) {
    bytes[0] = static_cast<char>(value >> 16U);
    bytes[1] = static_cast<char>(value >> 8U);
    bytes[2] = static_cast<char>(value);
    if (!check(3)) {
      return;
    }
  }
  // Holds both ends of the continuation range, 80 and BF, with their outer neighbours 7F and C0,
  // so a range check that is off by one shows up. With 5 leads, 256 second bytes and 18 values in
  // each later place, the loops make 414,720 strings.
  constexpr std::array<unsigned char, 18> kBoundaries = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F,
                                                         0x90, 0x9F, 0xA0, 0xBE, 0xBF, 0xC0,
                                                         0xC1, 0xC2, 0xDF, 0xE0, 0xF4, 0xFF};
  for (unsigned lead = 0xF0; lead <= 0xF4; ++lead) {
    // The second byte runs through all values because the limits for these leads fall on it: F0
    // needs at least 90 to avoid an overlong form, and F4 allows at most 8F to stay within
    // U+10FFFF.
    for (unsigned second = 0; second <= 0xFF; ++second) {
      for (const unsigned char third : kBoundaries) {
        for (const unsigned char fourth : kBoundaries) {
          bytes = {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                   static_cast<char>(fourth)};
          if (!check(4)) {
            return;
          }
        }
      }
    }
  }
}

// The report is the whole expected output, surrounding quotes included.
struct EscapeCase : test_support::NamedCase<EscapeCase> {
  std::string bytes;
  std::string report;
};

class EscapeForReport : public test_support::CaseTest<EscapeCase> {};

TEST_P(EscapeForReport, QuotesTheTextAndEscapesWhatCannotBeShown) {
  EXPECT_EQ(escape_for_report(GetParam().bytes), GetParam().report);
}

// The reports are raw strings, so \x0a in them is four visible characters, not a line feed.
// NulByte passes its length of 3 because a string built from the bare literal would end at the
// zero byte. InvalidAfterValid shows that escaping is per sequence: C3 A9 stays as é and only the
// lone C3 after it is escaped.
INSTANTIATE_TEST_SUITE_P(
    Rows, EscapeForReport,
    testing::Values(EscapeCase{{"Empty"}, "", R"("")"},
                    EscapeCase{{"SpaceAndTildeStay"}, "a b~", R"("a b~")"},
                    EscapeCase{{"QuoteAndBackslash"}, "\"q\"\\", R"("\"q\"\\")"},
                    EscapeCase{{"NulByte"}, std::string("a\0b", 3), R"("a\x00b")"},
                    EscapeCase{{"LineFeed"}, "\n", R"("\x0a")"},
                    EscapeCase{{"UnitSeparator"}, "\x1f", R"("\x1f")"},
                    EscapeCase{{"Delete"}, "\x7f", R"("\x7f")"},
                    EscapeCase{{"ValidTextStays"}, "文档é", R"("文档é")"},
                    EscapeCase{{"InvalidBytes"}, "out/\xff\xfe.json", R"("out/\xff\xfe.json")"},
                    EscapeCase{{"TruncatedSequence"}, "\xe4\xb8", R"("\xe4\xb8")"},
                    EscapeCase{{"InvalidAfterValid"}, "\xc3\xa9\xc3", R"("é\xc3")"}),
    test_support::case_name);

}  // namespace
