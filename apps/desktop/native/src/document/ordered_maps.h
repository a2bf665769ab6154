#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace document {

// The entries of a map from text to V, in the order the map keeps them, read through begin() and
// end(). A vector, since a vector may be declared with an incomplete element type, which lets a
// schema hold a map of schemas.
template <typename V>
class MapEntries {
 public:
  using Entry = std::pair<std::string, V>;

  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }

 protected:
  std::vector<Entry> entries_;
};

// A map from text to V that reads in byte order of its keys: std::string compares its bytes as
// unsigned values, a key that is a prefix of another coming first. Putting a value under a key
// already held replaces the value and keeps the entry. A sorted vector of pairs rather than
// std::map, for the incomplete schema type.
template <typename V>
class SortedMap : public MapEntries<V> {
 public:
  using Entry = typename MapEntries<V>::Entry;

  // Puts `value` under `key`, replacing a value already held there; returns the stored value.
  V& insert_or_assign(std::string key, V value) {
    const auto slot =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const Entry& entry, const std::string& k) { return entry.first < k; });
    if (slot != entries_.end() && slot->first == key) {
      slot->second = std::move(value);
      return slot->second;
    }
    return entries_.insert(slot, Entry(std::move(key), std::move(value)))->second;
  }

  // The value under `key`, or nullptr.
  V* find(std::string_view key) {
    const auto slot =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const Entry& entry, std::string_view k) { return entry.first < k; });
    return slot != entries_.end() && slot->first == key ? &slot->second : nullptr;
  }

 private:
  using MapEntries<V>::entries_;
};

// A map from text to V that keeps its entries in the order their keys were first added. Putting a
// value under a key already held replaces the value in place; the entry keeps its position.
template <typename V>
class InsertionOrderedMap : public MapEntries<V> {
 public:
  using Entry = typename MapEntries<V>::Entry;

  V& insert_or_assign(std::string key, V value) {
    const auto held = std::find_if(entries_.begin(), entries_.end(),
                                   [&key](const Entry& entry) { return entry.first == key; });
    if (held != entries_.end()) {
      held->second = std::move(value);
      return held->second;
    }
    return entries_.emplace_back(std::move(key), std::move(value)).second;
  }

 private:
  using MapEntries<V>::entries_;
};

}  // namespace document
