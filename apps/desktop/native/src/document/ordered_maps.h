#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/text.h"

namespace document {

// A map from text to V kept sorted by the bytes of its keys, compared as unsigned values (a key
// that is a prefix of another comes first), which is the order std::string's compare gives.
// Putting a value under a key already held replaces the value and keeps the entry.
//
// It is a sorted vector of pairs rather than std::map: a vector may be declared with an
// incomplete element type, which lets a schema hold a map of schemas, and the document's maps are
// small and written far more often than searched.
template <typename V>
class SortedMap {
 public:
  using Entry = std::pair<Text, V>;

  // Puts `value` under `key`, replacing a value already held there; returns the stored value.
  V& insert_or_assign(Text key, V value) {
    auto it = lower_bound(key);
    if (it != entries_.end() && it->first.view() == key.view()) {
      it->second = std::move(value);
      return it->second;
    }
    return entries_.emplace(it, std::move(key), std::move(value))->second;
  }

  // The value under `key`, or nullptr.
  V* find(std::string_view key) {
    auto it = lower_bound(key);
    return it != entries_.end() && it->first.view() == key ? &it->second : nullptr;
  }
  const V* find(std::string_view key) const {
    auto it = lower_bound(key);
    return it != entries_.end() && it->first.view() == key ? &it->second : nullptr;
  }

  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  // Not defaulted: a defaulted comparison would need V complete where the map is declared.
  friend bool operator==(const SortedMap& a, const SortedMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  auto lower_bound(std::string_view key) const { return lower_bound_in(entries_, key); }
  auto lower_bound(std::string_view key) { return lower_bound_in(entries_, key); }

  template <typename Entries>
  static auto lower_bound_in(Entries& entries, std::string_view key) {
    return std::lower_bound(
        entries.begin(), entries.end(), key,
        [](const Entry& entry, std::string_view k) { return entry.first.view() < k; });
  }

  std::vector<Entry> entries_;
};

// A map from text to V that keeps its entries in the order their keys were first added. Putting a
// value under a key already held replaces the value in place; the entry keeps its position.
template <typename V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<Text, V>;

  V& insert_or_assign(Text key, V value) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&key](const Entry& entry) { return entry.first.view() == key.view(); });
    if (it != entries_.end()) {
      it->second = std::move(value);
      return it->second;
    }
    return entries_.emplace_back(std::move(key), std::move(value)).second;
  }

  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace document
