#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace document {

// A map from text to V kept sorted by the bytes of its keys, compared as unsigned values (a key
// that is a prefix of another comes first), which is the order std::string's compare gives.
// Putting a value under a key already held replaces the value and keeps the entry.
//
// It is a sorted vector of pairs rather than std::map: a vector may be declared with an
// incomplete element type, which lets a schema hold a map of schemas.
template <typename V>
class SortedMap {
 public:
  using Entry = std::pair<std::string, V>;

  // Puts `value` under `key`, replacing a value already held there; returns the stored value.
  V& insert_or_assign(std::string key, V value) {
    const auto slot = lower_bound(key);
    if (slot != entries_.end() && slot->first == key) {
      slot->second = std::move(value);
      return slot->second;
    }
    return entries_.emplace(slot, std::move(key), std::move(value))->second;
  }

  // The value under `key`, or nullptr.
  V* find(std::string_view key) {
    const auto slot = lower_bound(key);
    return slot != entries_.end() && slot->first == key ? &slot->second : nullptr;
  }

  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }

 private:
  auto lower_bound(std::string_view key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, std::string_view k) { return entry.first < k; });
  }

  std::vector<Entry> entries_;
};

// A map from text to V that keeps its entries in the order their keys were first added. Putting a
// value under a key already held replaces the value in place; the entry keeps its position.
template <typename V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  V& insert_or_assign(std::string key, V value) {
    const auto held = std::find_if(entries_.begin(), entries_.end(),
                                   [&key](const Entry& entry) { return entry.first == key; });
    if (held != entries_.end()) {
      held->second = std::move(value);
      return held->second;
    }
    return entries_.emplace_back(std::move(key), std::move(value)).second;
  }

  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace document
