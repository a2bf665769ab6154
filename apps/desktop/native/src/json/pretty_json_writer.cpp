#include "json/pretty_json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace json {
namespace {

constexpr std::size_t kInitialCapacity = 128;
constexpr std::size_t kIndentWidth = 2;

// For every byte: 0 when it is copied as it is, otherwise the character that follows the
// backslash of its escape ('u' for the \u00XX form).
constexpr std::array<char, 256> make_escape_table() {
  std::array<char, 256> table{};
  for (int byte = 0; byte < 0x20; ++byte) {
    table[byte] = 'u';
  }
  table['\b'] = 'b';
  table['\t'] = 't';
  table['\n'] = 'n';
  table['\f'] = 'f';
  table['\r'] = 'r';
  table['"'] = '"';
  table['\\'] = '\\';
  return table;
}

constexpr std::array<char, 256> kEscape = make_escape_table();
constexpr std::string_view kHexDigits = "0123456789abcdef";

// A line feed and the indentation of up to 31 levels, appended in one piece.
constexpr std::string_view kNewlineAndSpaces =
    "\n                                                              ";

// Appends the decimal form of an integer, or the shortest round-trip form of a double.
template <typename Out, typename Number>
void append_number(Out& out, Number value) {
  std::array<char, 32> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

// Whether any of the eight bytes at `p` is below 0x20, a double quote or a backslash. Bytes of
// multi-byte UTF-8 sequences (0x80 and above) never match. Word-at-a-time tests may report a
// block that needs nothing; such a block is then scanned byte by byte, so the answer only
// decides the speed, never the output.
bool block_needs_escape(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  const std::uint64_t below_space = (word - kOnes * 0x20) & ~word;
  const std::uint64_t quote = word ^ (kOnes * '"');
  const std::uint64_t backslash = word ^ (kOnes * '\\');
  const std::uint64_t has_quote = (quote - kOnes) & ~quote;
  const std::uint64_t has_backslash = (backslash - kOnes) & ~backslash;
  return ((below_space | has_quote | has_backslash) & kHighBits) != 0;
}

// Appends `text` to `out` as a JSON string, quotes included.
template <typename Out>
void write_json_string(Out& out, std::string_view text) {
  out.push_back('"');
  const char* run = text.data();
  const char* const end = text.data() + text.size();
  const char* p = run;
  while (p != end) {
    // Skip eight bytes at a time while none of them needs an escape.
    while (end - p >= 8 && !block_needs_escape(p)) {
      p += 8;
    }
    const char* const block_end = std::min(p + 8, end);
    for (; p != block_end; ++p) {
      const char escape = kEscape[static_cast<unsigned char>(*p)];
      if (escape == 0) {
        continue;
      }
      out.append(run, p);
      if (escape == 'u') {
        const auto byte = static_cast<unsigned char>(*p);
        const std::array<char, 6> sequence{
            '\\', 'u', '0', '0', kHexDigits[byte >> 4U], kHexDigits[byte & 0x0FU]};
        out.append(sequence.data(), sequence.size());
      } else {
        const std::array<char, 2> sequence{'\\', escape};
        out.append(sequence.data(), sequence.size());
      }
      run = p + 1;
    }
  }
  out.append(run, end);
  out.push_back('"');
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  write_json_string(out, text);
}

PrettyJsonWriter::PrettyJsonWriter() : output_(kInitialCapacity) {}

void PrettyJsonWriter::open_container(char bracket) {
  output_.push_back(bracket);
  first_entry_.push_back(true);
  has_value_ = false;
}

void PrettyJsonWriter::close_container(char bracket) {
  first_entry_.pop_back();
  if (has_value_) {
    newline_and_indent(first_entry_.size());
  }
  output_.push_back(bracket);
}

void PrettyJsonWriter::newline_and_indent(std::size_t depth) {
  const std::size_t width = depth * kIndentWidth;
  if (width < kNewlineAndSpaces.size()) {
    output_.append(kNewlineAndSpaces.data(), 1 + width);
  } else {
    output_.push_back('\n');
    output_.append(width, ' ');
  }
}

void PrettyJsonWriter::start_entry() {
  if (first_entry_.back()) {
    first_entry_.back() = false;
  } else {
    output_.push_back(',');
  }
  newline_and_indent(first_entry_.size());
}

void PrettyJsonWriter::open_object() {
  open_container('{');
}

void PrettyJsonWriter::member_key(std::string_view key) {
  start_entry();
  write_json_string(output_, key);
  output_.append(": ");
}

void PrettyJsonWriter::member_value_done() {
  has_value_ = true;
}

void PrettyJsonWriter::close_object() {
  close_container('}');
}

void PrettyJsonWriter::open_array() {
  open_container('[');
}

void PrettyJsonWriter::element_start() {
  start_entry();
}

void PrettyJsonWriter::element_done() {
  has_value_ = true;
}

void PrettyJsonWriter::close_array() {
  close_container(']');
}

void PrettyJsonWriter::string(std::string_view text) {
  write_json_string(output_, text);
}

void PrettyJsonWriter::signed_integer(std::int64_t value) {
  append_number(output_, value);
}

void PrettyJsonWriter::unsigned_integer(std::uint64_t value) {
  append_number(output_, value);
}

void PrettyJsonWriter::floating_point(double value) {
  if (!std::isfinite(value)) {
    null();
    return;
  }
  append_number(output_, value);
}

void PrettyJsonWriter::boolean(bool value) {
  output_.append(value ? "true" : "false");
}

void PrettyJsonWriter::null() {
  output_.append("null");
}

std::string PrettyJsonWriter::finish() && {
  return std::string(output_.view());
}

}  // namespace json
