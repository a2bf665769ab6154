/*
 * Appends JSON text to one string while a stack of open containers decides the layout. Each value,
 * an opening bracket included, passes through value_written(), and each key or element start
 * through start_entry(); together they toggle value_expected_, which starts true for the root
 * value. The stack tells whether a comma is due, how deep to indent and which bracket may close
 * next. Assertions alone check the call order, so with NDEBUG defined callers must keep to it
 * themselves.
 */
#include "json/pretty_json_writer.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <utility>

namespace json {
namespace {

constexpr std::size_t kInitialCapacity = 128;
constexpr std::size_t kIndentWidth = 2;

// For every byte: 0 when it is copied as it is, otherwise the character that follows the
// backslash of its escape ('u' for the \u00XX form).
constexpr std::array<char, 256> make_escape_table() {
  // Starts as all zeros, meaning copy unchanged. The loop marks the control characters first, so
  // the short forms below must come after it or they would be overwritten with 'u'.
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

// Appends the decimal form of an integer, or the shortest round-trip form of a double.
template <typename Number>
void append_number(std::string& out, Number value) {
  // 32 characters hold the longest results, 20 for a 64-bit integer and 24 for a double, so the
  // error code of to_chars needs no check.
  std::array<char, 32> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out.push_back('"');
  // Bytes that need no escape are copied a run at a time.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, so without this cast a UTF-8 byte from 0x80 up could index before
    // the table.
    const auto byte = static_cast<unsigned char>(text[i]);
    const char escape = kEscape[byte];
    if (escape == 0) {
      continue;
    }
    // Flushes the pending run before the escape. For a"b the quote is at 1: "a" is copied, \" is
    // written, run becomes 2, and the append after the loop copies "b".
    out.append(text.substr(run, i - run));
    out.push_back('\\');
    out.push_back(escape);
    if (escape == 'u') {
      out.append("00");
      out.push_back(kHexDigits[byte >> 4U]);
      out.push_back(kHexDigits[byte & 0x0FU]);
    }
    run = i + 1;
  }
  out.append(text.substr(run));
  out.push_back('"');
}

PrettyJsonWriter::PrettyJsonWriter() {
  output_.reserve(kInitialCapacity);
}

void PrettyJsonWriter::value_written() {
  assert(value_expected_ && "a value needs a member key or an element start first");
  value_expected_ = false;
}

void PrettyJsonWriter::open_container(char opening, char closing) {
  value_written();
  output_.push_back(opening);
  levels_.push_back(Level{closing, true});
}

void PrettyJsonWriter::close_container(char closing) {
  assert(!levels_.empty() && levels_.back().closing == closing &&
         "a closing must match the innermost opening");
  assert(!value_expected_ && "a member key or element start needs its value");
  // Read before the pop, which destroys the level. Popping before the line break puts the closing
  // bracket at its parent's indentation, and an empty container skips the break to give "{}" or
  // "[]".
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) {
    newline_and_indent();
  }
  output_.push_back(closing);
}

// A line feed and the indentation of the current depth.
void PrettyJsonWriter::newline_and_indent() {
  output_.push_back('\n');
  output_.append(levels_.size() * kIndentWidth, ' ');
}

void PrettyJsonWriter::start_entry([[maybe_unused]] char closing) {
  assert(!levels_.empty() && levels_.back().closing == closing &&
         "a member key belongs in an object, an element in an array");
  assert(!value_expected_ && "the previous entry needs its value");
  // The first entry clears the flag and writes no comma; later ones put the comma right after the
  // previous value, before the line break.
  if (levels_.back().empty) {
    levels_.back().empty = false;
  } else {
    output_.push_back(',');
  }
  newline_and_indent();
  value_expected_ = true;
}

void PrettyJsonWriter::open_object() {
  open_container('{', '}');
}

void PrettyJsonWriter::member_key(std::string_view key) {
  start_entry('}');
  append_json_string(output_, key);
  output_.append(": ");
}

void PrettyJsonWriter::member_value_done() const {
  assert(!value_expected_ && "a member key needs its value");
}

void PrettyJsonWriter::close_object() {
  close_container('}');
}

void PrettyJsonWriter::open_array() {
  open_container('[', ']');
}

void PrettyJsonWriter::element_start() {
  start_entry(']');
}

void PrettyJsonWriter::element_done() const {
  assert(!value_expected_ && "an element start needs its value");
}

void PrettyJsonWriter::close_array() {
  close_container(']');
}

void PrettyJsonWriter::string(std::string_view text) {
  value_written();
  append_json_string(output_, text);
}

void PrettyJsonWriter::signed_integer(std::int64_t value) {
  value_written();
  append_number(output_, value);
}

void PrettyJsonWriter::unsigned_integer(std::uint64_t value) {
  value_written();
  append_number(output_, value);
}

void PrettyJsonWriter::floating_point(double value) {
  // Tested before value_written(), because null() makes that call itself and a second one would
  // trip the assertion.
  if (!std::isfinite(value)) {
    null();
    return;
  }
  value_written();
  append_number(output_, value);
}

void PrettyJsonWriter::boolean(bool value) {
  value_written();
  output_.append(value ? "true" : "false");
}

void PrettyJsonWriter::null() {
  value_written();
  output_.append("null");
}

std::string PrettyJsonWriter::finish() && {
  assert(levels_.empty() && "every container is closed before the text is handed over");
  return std::move(output_);
}

}  // namespace json
