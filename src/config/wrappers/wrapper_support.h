#pragma once
// What the table wrappers share: reading rows through the client's reader and
// turning the rows' embedded vectors into engine values. An absent vector reads
// as zero.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/db_proto_manager.h"
#include "config_rows/vectors.pb.h"
#include "engine/math.h"

namespace wrapper_support {

template <class Row>
std::unique_ptr<Row> ReadRow(ConfigFile file, int key) {
  return DBProtoManager::Instance().GetConfigItem<Row>(file, key);
}
template <class Row>
std::unique_ptr<Row> ReadRow(ConfigFile file, int first, int second) {
  return DBProtoManager::Instance().GetConfigItem<Row>(file, first, second);
}
template <class Row>
std::unique_ptr<Row> ReadRow(ConfigFile file, std::string_view key) {
  return DBProtoManager::Instance().GetConfigItem<Row>(file, key);
}

// Every row of a table in index order; no rows when the table is not there
// (the reader has logged why).
template <class Row>
std::vector<Row> ReadWholeTable(ConfigFile file) {
  std::optional<std::vector<Row>> rows = DBProtoManager::Instance().GetAllItem<Row>(file);
  return rows ? std::move(*rows) : std::vector<Row>{};
}

// The keyed read of most wrappers: the cached entry of `key`, else the row of
// `key` converted and cached under `cacheKey(row)` (an entry already there is
// kept and returned); null, with nothing cached, when the table has no row.
template <class Row, class Map, class Convert, class CacheKey>
typename Map::mapped_type* ReadCached(Map& cache, ConfigFile file, int key, Convert convert, CacheKey cacheKey) {
  auto it = cache.find(key);
  if (it != cache.end()) return &it->second;
  std::unique_ptr<Row> row = ReadRow<Row>(file, key);
  if (!row) return nullptr;
  auto id = cacheKey(*row);
  return &cache.try_emplace(id, convert(*row)).first->second;
}
// The same, cached under the requested key.
template <class Row, class Map, class Convert>
typename Map::mapped_type* ReadCached(Map& cache, ConfigFile file, int key, Convert convert) {
  return ReadCached<Row>(cache, file, key, convert, [key](const Row&) { return key; });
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

inline engine::Vector2 ToVector2(const config::vec2& v) { return {v.x(), v.y()}; }
inline engine::Vector3 ToVector3(const config::vec3& v) { return {v.x(), v.y(), v.z()}; }
// A rectangle is kept as x, y, width (z), height (w).
inline engine::Rect ToRect(const config::rec4& r) { return {r.x(), r.y(), r.z(), r.w()}; }

template <class T>
std::vector<T> ToVector(const google::protobuf::RepeatedField<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

}  // namespace wrapper_support
