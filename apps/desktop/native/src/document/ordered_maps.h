#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/text.h"

namespace document {

// Room made on a map's first insertion.
inline constexpr std::size_t kFirstCapacity = 4;

// A map from text to V that reads in byte order of its keys, compared as unsigned values (a key
// that is a prefix of another comes first, as std::string_view compares). Putting a value under a
// key already held replaces the value and keeps the entry.
//
// Entries are stored in the order they arrive and never move again; a separate list of their
// positions is kept in key order. Inserting a key out of order therefore shifts small integers,
// not whole records (a schema is a couple of hundred bytes). Vectors rather than std::map, since a
// vector may be declared with an incomplete element type, which lets a schema hold a map of
// schemas.
template <typename V>
class SortedMap {
 public:
  using Entry = std::pair<Text, V>;

  // Walks the entries in key order.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    const_iterator() = default;
    const_iterator(const std::vector<Entry>* entries, const std::uint32_t* position)
        : entries_(entries), position_(position) {}

    reference operator*() const { return (*entries_)[*position_]; }
    pointer operator->() const { return &(*entries_)[*position_]; }
    const_iterator& operator++() {
      ++position_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++position_;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.position_ == b.position_;
    }

   private:
    const std::vector<Entry>* entries_ = nullptr;
    const std::uint32_t* position_ = nullptr;
  };

  // Puts `value` under `key`, replacing a value already held there; returns the stored value.
  V& insert_or_assign(Text key, V&& value) {
    const auto slot = lower_bound(key);
    if (slot != order_.end() && entries_[*slot].first.view() == key.view()) {
      V& held = entries_[*slot].second;
      held = std::move(value);
      return held;
    }
    const auto rank = slot - order_.begin();
    if (entries_.empty()) {
      // The document's maps hold a handful of entries: one allocation serves most of them.
      entries_.reserve(kFirstCapacity);
      order_.reserve(kFirstCapacity);
    }
    order_.insert(order_.begin() + rank, static_cast<std::uint32_t>(entries_.size()));
    return entries_.emplace_back(std::move(key), std::move(value)).second;
  }
  V& insert_or_assign(Text key, const V& value) {
    return insert_or_assign(std::move(key), V(value));
  }

  // The value under `key`, or nullptr.
  V* find(std::string_view key) { return find_in(*this, key); }
  const V* find(std::string_view key) const { return find_in(*this, key); }

  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] const_iterator begin() const { return {&entries_, order_.data()}; }
  [[nodiscard]] const_iterator end() const { return {&entries_, order_.data() + order_.size()}; }

  // Equal when both hold the same keys with equal values. Not defaulted: a defaulted comparison
  // would need V complete where the map is declared.
  friend bool operator==(const SortedMap& a, const SortedMap& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Entry& x, const Entry& y) {
      return x.first.view() == y.first.view() && x.second == y.second;
    });
  }

 private:
  template <typename Self>
  static auto lower_bound_in(Self& self, std::string_view key) {
    return std::lower_bound(self.order_.begin(), self.order_.end(), key,
                            [&self](std::uint32_t position, std::string_view k) {
                              return self.entries_[position].first.view() < k;
                            });
  }
  auto lower_bound(std::string_view key) { return lower_bound_in(*this, key); }

  template <typename Self>
  static auto find_in(Self& self, std::string_view key) -> decltype(&self.entries_[0].second) {
    const auto slot = lower_bound_in(self, key);
    if (slot != self.order_.end() && self.entries_[*slot].first.view() == key) {
      return &self.entries_[*slot].second;
    }
    return nullptr;
  }

  std::vector<Entry> entries_;
  // Positions in entries_, in key order.
  std::vector<std::uint32_t> order_;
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
    if (entries_.empty()) {
      entries_.reserve(kFirstCapacity);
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
