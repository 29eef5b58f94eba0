#pragma once
// The cache of a table wrapper: converted rows by key, enumerated in the order
// they were added (fallbacks that take "the first cached entry" rely on it).
// Entries are never removed, and references to them stay valid as it grows.
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>

template <class K, class V, class Hash = std::hash<K>>
class ConfigCache {
 public:
  using value_type = std::pair<const K, V>;
  using mapped_type = V;
  using const_iterator = typename std::deque<value_type>::const_iterator;

  // The entry of `key`, or null.
  const V* find(const K& key) const {
    auto it = positions_.find(key);
    return it == positions_.end() ? nullptr : &entries_[it->second].second;
  }
  V* find(const K& key) {
    auto it = positions_.find(key);
    return it == positions_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(const K& key) const { return positions_.count(key) != 0; }

  // Adds `value` under `key` unless the key is there; the entry of the key either way.
  V& emplace(const K& key, V value) {
    auto [it, added] = positions_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, std::move(value));
    return entries_[it->second].second;
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::deque<value_type> entries_;
  std::unordered_map<K, size_t, Hash> positions_;
};
