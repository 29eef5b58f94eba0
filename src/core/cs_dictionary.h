#pragma once
// A map that enumerates as the game's original dictionaries do: in insertion
// order, except that an entry added after removals takes the place of the
// most recently removed one. Code that relies on "the first entry" (config
// fallbacks) gets the same entry the original would have picked.
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>>
class CsDictionary {
 public:
  using Entry = std::pair<K, V>;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    const_iterator(const std::vector<std::optional<Entry>>* slots, size_t i) : slots_(slots), i_(i) { Skip(); }
    reference operator*() const { return *(*slots_)[i_]; }
    pointer operator->() const { return &*(*slots_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      Skip();
      return *this;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }

   private:
    void Skip() {
      while (i_ < slots_->size() && !(*slots_)[i_]) ++i_;
    }
    const std::vector<std::optional<Entry>>* slots_;
    size_t i_;
  };

  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  size_t Count() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

  // False, changing nothing, when the key is already there.
  bool Add(K key, V value) {
    if (ContainsKey(key)) return false;
    Place(std::move(key), std::move(value));
    return true;
  }
  // Replaces the value in place, or adds the entry.
  void Set(K key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return;
    }
    Place(std::move(key), std::move(value));
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &(*slots_[it->second]).second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &(*slots_[it->second]).second;
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
    return true;
  }
  void Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }
  // The entry that enumeration meets first; null when empty.
  const Entry* First() const {
    auto it = begin();
    return it == end() ? nullptr : &*it;
  }

 private:
  void Place(K key, V value) {
    size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(key, std::move(value));
    } else {
      slot = slots_.size();
      slots_.emplace_back(std::in_place, key, std::move(value));
    }
    index_.emplace(std::move(key), slot);
  }

  std::vector<std::optional<Entry>> slots_;
  std::vector<size_t> free_;  // most recently freed last
  std::unordered_map<K, size_t, Hash> index_;
};
