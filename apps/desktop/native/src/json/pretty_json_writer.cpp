#include "json/pretty_json_writer.h"

#include <array>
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
  std::array<char, 32> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  out.push_back('"');
  const char* run = text.data();
  const char* const end = text.data() + text.size();
  for (const char* p = run; p != end; ++p) {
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
  out.append(run, end);
  out.push_back('"');
}

PrettyJsonWriter::PrettyJsonWriter() {
  output_.reserve(kInitialCapacity);
}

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
  output_.push_back('\n');
  output_.append(depth * kIndentWidth, ' ');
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
  append_json_string(output_, key);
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
  append_json_string(output_, text);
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
  return std::move(output_);
}

}  // namespace json
