#pragma once
// Guqin pieces, the levels of their nodes, and their poems. The wrappers hand
// out the rows themselves.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/qinqu_config.pb.h"
#include "config_rows/qinqu_node_config.pb.h"
#include "config_rows/qinqu_poem_config.pb.h"

class QinquConfig : public BaseProtoData {
 public:
  // Reads the whole table; an absent or empty one is logged.
  QinquConfig();

  const std::vector<config::DBQinqu>& GetAllQinqu() const { return mList; }
  // The piece, or null (logged).
  const config::DBQinqu* GetQinquItem(int qinquId) const;

 private:
  std::vector<config::DBQinqu> mList;
  std::unordered_map<int, const config::DBQinqu*> mDict;
};

class QinquNodeConfig : public BaseProtoData {
 public:
  // Node `id` at `level`, or null (not cached).
  const config::DBQinquNode* GetQinquNode(int id, int level);

 private:
  // By (node, level): distinct for every level, not only 0 to 99.
  std::map<std::pair<int, int>, config::DBQinquNode> mConfigs;
};

class QinquPoemConfig : public BaseProtoData {
 public:
  const config::DBQinquPoem* GetQinquPoem(int key);

 private:
  std::unordered_map<int, config::DBQinquPoem> mConfigs;
};
