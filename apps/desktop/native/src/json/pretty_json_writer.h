#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace json {

// Builds JSON text in memory in one fixed pretty layout: two-space indentation, one member or
// element per line, ": " between a key and its value, "{}" and "[]" for empty containers, UTF-8
// copied unchanged and only the escapes that JSON requires. No line feed follows the last
// closing bracket.
//
// The primitive operations (open_object, member_key, ...) follow the layout rules one step at a
// time. The scoped helpers object(), array(), attribute() and element() pair every opening with
// its closing, so code that uses them cannot leave a container open. Misuse (a value without its
// key inside an object, a key outside one, a closing that does not match the innermost opening,
// finishing with a container open) stops a Debug build at an assertion.
class PrettyJsonWriter {
 public:
  PrettyJsonWriter();

  void open_object();
  void member_key(std::string_view key);
  void member_value_done() const;
  void close_object();

  void open_array();
  void element_start();
  void element_done() const;
  void close_array();

  void string(std::string_view text);
  void signed_integer(std::int64_t value);
  void unsigned_integer(std::uint64_t value);
  // The shortest decimal form that reads back as the same double; null when not finite.
  void floating_point(double value);
  void boolean(bool value);
  void null();

  // Writes an object; `body` writes its members.
  template <typename Body>
  void object(Body&& body) {
    open_object();
    body();
    close_object();
  }

  // Writes an array; `body` writes its elements.
  template <typename Body>
  void array(Body&& body) {
    open_array();
    body();
    close_array();
  }

  // Writes one member whose value `value` writes.
  template <typename Value>
  void attribute(std::string_view key, Value&& value) {
    member_key(key);
    value();
    member_value_done();
  }

  // Writes one member whose value is a string.
  void string_attribute(std::string_view key, std::string_view text) {
    member_key(key);
    string(text);
    member_value_done();
  }

  // Writes one array element whose value `value` writes.
  template <typename Value>
  void element(Value&& value) {
    element_start();
    value();
    element_done();
  }

  // Writes an array of strings, in the order of `items`.
  template <typename Strings>
  void string_array(const Strings& items) {
    array([&] {
      for (const auto& item : items) {
        element([&] { string(item); });
      }
    });
  }

  // Hands over the text written so far; the writer is not used afterwards.
  [[nodiscard]] std::string finish() &&;

 private:
  // An open object or array.
  struct Level {
    char closing;
    bool empty;
  };

  void open_container(char opening, char closing);
  void close_container(char closing);
  void start_entry(char closing);
  void value_written();
  void newline_and_indent();

  std::string output_;
  // The open containers, innermost last; their number is the indentation depth.
  std::vector<Level> levels_;
  // Whether the next write is a value: the root, or after a member key or an element start.
  bool value_expected_ = true;
};

// Appends `text` to `out` as a JSON string, quotes included.
void append_json_string(std::string& out, std::string_view text);

}  // namespace json
