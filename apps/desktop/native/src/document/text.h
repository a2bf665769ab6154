#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace document {

// A UTF-8 text of the document. Nearly every text of the description is a fixed string literal;
// those are held as a view of the literal and cost no allocation. Texts computed at run time are
// owned.
//
// The view constructor is consteval, so only a constant expression can reach it: a string
// literal or another string with static storage, never a buffer that may go away.
class Text {
 public:
  Text() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): literals are the common way to write a text.
  consteval Text(const char* literal) : value_(std::string_view(literal)) {}
  // NOLINTNEXTLINE(google-explicit-constructor): computed texts convert without ceremony.
  Text(std::string owned) : value_(std::move(owned)) {}

  // A text of static storage that is only known as a view, such as a constexpr string_view.
  static constexpr Text from_static(std::string_view literal) {
    Text text;
    text.value_ = literal;
    return text;
  }

  [[nodiscard]] std::string_view view() const {
    if (const auto* owned = std::get_if<std::string>(&value_)) {
      return *owned;
    }
    return std::get<std::string_view>(value_);
  }
  // NOLINTNEXTLINE(google-explicit-constructor): a text reads as a string_view everywhere.
  operator std::string_view() const { return view(); }

  [[nodiscard]] bool empty() const { return view().empty(); }
  [[nodiscard]] std::size_t size() const { return view().size(); }
  [[nodiscard]] std::string str() const { return std::string(view()); }

  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }

 private:
  std::variant<std::string_view, std::string> value_;
};

}  // namespace document
