#pragma once
// How the wrappers of this folder reach the config reader, and the small
// conversions several of them share.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <google/protobuf/repeated_field.h>

#include "config/db_proto_manager.h"
#include "config_rows/vectors.pb.h"
#include "engine/math.h"

namespace table_reads {

// One row by key, or null.
template <class Row>
std::unique_ptr<Row> Row1(ConfigFile file, int key) {
  return DBProtoManager::Instance().GetConfigItem<Row>(file, key);
}
template <class Row>
std::unique_ptr<Row> Row2(ConfigFile file, int first, int second) {
  return DBProtoManager::Instance().GetConfigItem<Row>(file, first, second);
}
template <class Row>
std::unique_ptr<Row> RowByName(ConfigFile file, std::string_view key) {
  return DBProtoManager::Instance().GetConfigItem<Row>(file, key);
}

// The whole table in index order, or nothing when the reader has none (it has
// logged why). The table then leaves the index.
template <class Row>
std::optional<std::vector<Row>> Whole(ConfigFile file) {
  return DBProtoManager::Instance().GetAllItem<Row>(file);
}

// An absent vector reads as zero.
inline engine::Vector2 ToVector2(const config::vec2& v) { return {v.x(), v.y()}; }
inline engine::Vector3 ToVector3(const config::vec3& v) { return {v.x(), v.y(), v.z()}; }

inline std::vector<int32_t> ToList(const google::protobuf::RepeatedField<int32_t>& list) {
  return std::vector<int32_t>(list.begin(), list.end());
}

// The integer a text reads as (white space around it and one sign allowed),
// or nothing when it is not a whole decimal number.
std::optional<int32_t> WholeNumber(std::string_view text);

// Element `index` of a list, or 0 past its end.
inline int32_t At(const google::protobuf::RepeatedField<int32_t>& list, int index) {
  return index < list.size() ? list.Get(index) : 0;
}

// The by-key read of most wrappers: the cached entry of an id; on a miss the
// row of that id, converted and kept under the id the result names (so a row
// whose own id differs from its key is found by its own id); no row gives null
// and nothing is kept.
template <class V>
class RowCache {
 public:
  template <class Row, class Convert, class KeyOf>
  V* Get(ConfigFile table, int id, Convert&& convert, KeyOf&& keyOf) {
    auto it = entries_.find(id);
    if (it != entries_.end()) return &it->second;
    std::unique_ptr<Row> row = Row1<Row>(table, id);
    if (!row) return nullptr;
    V value = convert(std::move(row));
    int key = keyOf(value);
    entries_.try_emplace(key, std::move(value));
    it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<int, V> entries_;
};

// The same for wrappers that hand out the rows themselves: kept under the
// row's own id when `idOf` is given, else under the id asked for.
template <class Row>
class KeptRows {
 public:
  const Row* Get(ConfigFile table, int id, int (*idOf)(const Row&) = nullptr) {
    std::unique_ptr<Row>* entry = cache_.template Get<Row>(
        table, id, [](std::unique_ptr<Row> row) { return row; },
        [idOf, id](const std::unique_ptr<Row>& row) { return idOf ? idOf(*row) : id; });
    return entry ? entry->get() : nullptr;
  }

 private:
  RowCache<std::unique_ptr<Row>> cache_;
};

}  // namespace table_reads
