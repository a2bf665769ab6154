#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace document {

// A UTF-8 text of the document. Nearly every text of the description is a fixed string literal;
// those are held as a view of the literal and cost no allocation. Texts computed at run time own
// a heap copy, which does not move when the Text moves, so a move is two pointers and a length.
//
// The view constructor is consteval, so only a constant expression can reach it: a string
// literal or another string with static storage, never a buffer that may go away.
class Text {
 public:
  Text() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): literals are the common way to write a text.
  consteval Text(const char* literal) : view_(literal) {}
  // NOLINTNEXTLINE(google-explicit-constructor): computed texts convert without ceremony.
  Text(std::string_view owned) { assign_owned(owned); }
  // NOLINTNEXTLINE(google-explicit-constructor): computed texts convert without ceremony.
  Text(const std::string& owned) { assign_owned(owned); }

  // A text of static storage that is only known as a view, such as a constexpr string_view.
  static Text from_static(std::string_view literal) {
    Text text;
    text.view_ = literal;
    return text;
  }

  Text(const Text& other) : view_(other.view_) {
    if (other.owned_) {
      assign_owned(other.view_);
    }
  }
  Text& operator=(const Text& other) {
    if (this != &other) {
      Text copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  Text(Text&& other) noexcept
      : owned_(std::move(other.owned_)), view_(std::exchange(other.view_, {})) {}
  Text& operator=(Text&& other) noexcept {
    owned_ = std::move(other.owned_);
    view_ = std::exchange(other.view_, {});
    return *this;
  }
  ~Text() = default;

  [[nodiscard]] std::string_view view() const { return view_; }
  // NOLINTNEXTLINE(google-explicit-constructor): a text reads as a string_view everywhere.
  operator std::string_view() const { return view_; }

  [[nodiscard]] bool empty() const { return view_.empty(); }
  [[nodiscard]] std::size_t size() const { return view_.size(); }
  [[nodiscard]] std::string str() const { return std::string(view_); }

  friend bool operator==(const Text& a, const Text& b) { return a.view_ == b.view_; }
  // Against anything that reads as a string_view: a literal, a std::string, a string_view.
  template <typename String>
  requires(std::is_convertible_v<const String&, std::string_view> &&
           !std::is_same_v<String, Text>) friend bool
  operator==(const Text& a, const String& b) {
    return a.view_ == std::string_view(b);
  }

 private:
  void assign_owned(std::string_view text) {
    if (text.empty()) {
      owned_.reset();
      view_ = {};
      return;
    }
    owned_ =
        std::make_unique_for_overwrite<char[]>(text.size());  // NOLINT(modernize-avoid-c-arrays)
    std::memcpy(owned_.get(), text.data(), text.size());
    view_ = std::string_view(owned_.get(), text.size());
  }

  // A heap copy that stays where it is when the Text moves, so view_ may point into it.
  std::unique_ptr<char[]> owned_;  // NOLINT(modernize-avoid-c-arrays)
  std::string_view view_;
};

}  // namespace document
