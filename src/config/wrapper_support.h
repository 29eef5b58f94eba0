#pragma once
// What the table wrappers share: reading rows through the client's reader
// (DBProtoManager::WrapperStore, so a wrapper built on the worker reads there too),
// the keyed "cached, else read and keep" lookup, and turning the rows'
// embedded vectors and lists into engine and standard values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <google/protobuf/repeated_field.h>

#include "config/config_cache.h"
#include "config/config_catalogue.h"
#include "config/db_proto_manager.h"
#include "config_rows/vectors.pb.h"
#include "engine/math.h"

namespace wrapper_support {

// One row by key, or null (the reader has logged why, where it is a fault).
template <class Row>
std::unique_ptr<Row> ReadRow(ConfigFile file, int key) {
  return DBProtoManager::WrapperStore().GetItem<Row>(file, ConfigKey(key));
}
template <class Row>
std::unique_ptr<Row> ReadRow(ConfigFile file, int first, int second) {
  return DBProtoManager::WrapperStore().GetItem<Row>(file, ConfigKey(first, second));
}
template <class Row>
std::unique_ptr<Row> ReadRow(ConfigFile file, const std::pair<int32_t, int32_t>& key) {
  return ReadRow<Row>(file, key.first, key.second);
}
template <class Row>
std::unique_ptr<Row> ReadRow(ConfigFile file, std::string_view key) {
  return DBProtoManager::WrapperStore().GetItem<Row>(file, key);
}

// Every row of a table in index order, or none when the reader has no such
// table (it has logged why). The table stays in the index: a second whole
// read gives the rows again.
template <class Row>
std::optional<std::vector<Row>> TryReadWholeTable(ConfigFile file) {
  return DBProtoManager::WrapperStore().GetAllItem<Row>(file);
}
// The same where a missing table simply means no rows.
template <class Row>
std::vector<Row> ReadWholeTable(ConfigFile file) {
  std::optional<std::vector<Row>> rows = TryReadWholeTable<Row>(file);
  return rows ? std::move(*rows) : std::vector<Row>{};
}

// The value of `key` in a map or cache, or null.
template <class Map, class Key>
auto Find(Map& cache, const Key& key) -> decltype(&cache.find(key)->second) {
  auto it = cache.find(key);
  return it == cache.end() ? nullptr : &it->second;
}
template <class K, class V, class H>
V* Find(ConfigCache<K, V, H>& cache, const std::type_identity_t<K>& key) {
  return cache.find(key);
}
template <class K, class V, class H>
const V* Find(const ConfigCache<K, V, H>& cache, const std::type_identity_t<K>& key) {
  return cache.find(key);
}

namespace detail {

// Adds `value` under `key` unless the key is there; the entry of the key either way.
template <class Map, class Key, class V>
typename Map::mapped_type& Keep(Map& cache, const Key& key, V&& value) {
  return cache.try_emplace(key, std::forward<V>(value)).first->second;
}
template <class K, class V, class H>
V& Keep(ConfigCache<K, V, H>& cache, const std::type_identity_t<K>& key, V value) {
  return cache.emplace(key, std::move(value));
}

}  // namespace detail

// The keyed read of the wrappers: the cached entry of `key`; on a miss the
// row of `key`, converted and kept under `keyOf(row)`, its own key, which may
// differ from the key asked for; the entry under that own key is the answer
// (an entry already there stays, so a later row never replaces an earlier
// answer). Null, with nothing kept, when the table has no row. `convert` may
// move from the row.
template <class Row, class Map, class Key, class Convert, class KeyOf>
typename Map::mapped_type* ReadCached(Map& cache, ConfigFile file, const Key& key, Convert&& convert, KeyOf&& keyOf) {
  if (auto* hit = Find(cache, key)) return hit;
  std::unique_ptr<Row> row = ReadRow<Row>(file, key);
  if (!row) return nullptr;
  auto own = keyOf(std::as_const(*row));
  return &detail::Keep(cache, own, convert(*row));
}
// The same, kept under the key asked for.
template <class Row, class Map, class Key, class Convert>
typename Map::mapped_type* ReadCached(Map& cache, ConfigFile file, const Key& key, Convert&& convert) {
  return ReadCached<Row>(cache, file, key, std::forward<Convert>(convert), [&key](const Row&) { return key; });
}
// The row itself as the cached value.
template <class Row>
Row MoveRow(Row& row) {
  return std::move(row);
}

// The cached row of `id`, read once: a missing row is remembered as null.
template <class Row>
const Row* ReadRemembered(std::unordered_map<int32_t, std::unique_ptr<Row>>& cache, ConfigFile file, int id) {
  auto it = cache.find(id);
  if (it == cache.end()) it = cache.emplace(id, ReadRow<Row>(file, id)).first;
  return it->second.get();
}

struct AcceptAll {
  template <class V>
  bool operator()(const V&) const {
    return true;
  }
};

// The cached values that `keep` accepts (all of them by default), in the
// cache's order: as pointers into the cache, as copies, or by their keys.
template <class Cache, class Keep = AcceptAll>
std::vector<const typename Cache::mapped_type*> Select(const Cache& cache, Keep keep = {}) {
  std::vector<const typename Cache::mapped_type*> out;
  for (const auto& entry : cache)
    if (keep(entry.second)) out.push_back(&entry.second);
  return out;
}
template <class Cache, class Keep = AcceptAll>
std::vector<typename Cache::mapped_type> SelectCopies(const Cache& cache, Keep keep = {}) {
  std::vector<typename Cache::mapped_type> out;
  for (const auto& entry : cache)
    if (keep(entry.second)) out.push_back(entry.second);
  return out;
}
template <class Cache, class Keep = AcceptAll>
auto SelectKeys(const Cache& cache, Keep keep = {}) {
  std::vector<std::remove_const_t<typename Cache::value_type::first_type>> out;
  for (const auto& entry : cache)
    if (keep(entry.second)) out.push_back(entry.first);
  return out;
}

// An absent vector reads as zero.
inline engine::Vector2 ToVector2(const config::vec2& v) { return {v.x(), v.y()}; }
inline engine::Vector3 ToVector3(const config::vec3& v) { return {v.x(), v.y(), v.z()}; }
// A rectangle is kept as x, y, width (z), height (w).
inline engine::Rect ToRect(const config::rec4& r) { return {r.x(), r.y(), r.z(), r.w()}; }

template <class T>
std::vector<T> ToVector(const google::protobuf::RepeatedField<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

// Element `index` of a list, or 0 past its end.
inline int32_t At(const google::protobuf::RepeatedField<int32_t>& list, int index) {
  return index < list.size() ? list.Get(index) : 0;
}

}  // namespace wrapper_support
