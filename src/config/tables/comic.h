#pragma once
// Comic pages: trigger rows name templates, templates name cells, cells name
// up to two speech nodes. The wrappers hand out the rows themselves.
#include <map>
#include <unordered_map>
#include <vector>

#include "config/config_file.h"
#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/comic_TPL.pb.h"
#include "config_rows/comic_cell.pb.h"
#include "config_rows/comic_node.pb.h"
#include "config_rows/comic_trigger.pb.h"

class ComicTriggerConfig : public BaseProtoData {
 public:
  // Reads the whole table; without it there are no comics.
  ComicTriggerConfig();

  // The rows of a trigger type in table order, possibly none; the same list
  // on every call.
  const std::vector<const config::DBComicTrigger*>& GetComicTriggers(int triggerType);
  const config::DBComicTrigger* GetComicTrigger(int triggerId) const;

 private:
  std::vector<config::DBComicTrigger> mList;
  std::map<int, std::vector<const config::DBComicTrigger*>> mDict;
};

class ComicTplConfig : public BaseProtoData {
 public:
  const config::DBComicTpl* GetComicTpl(int tplId);

 private:
  std::unordered_map<int, config::DBComicTpl> mConfigs;
};

class ComicCellConfig : public BaseProtoData {
 public:
  const config::DBComicCell* GetComicCell(int cellId);

 private:
  std::unordered_map<int, config::DBComicCell> mConfigs;
};

class ComicNodeConfig : public BaseProtoData {
 public:
  // Node 0 means no node: null without a read.
  const config::DBComicNode* GetComicNode(int nodeId);

 private:
  std::unordered_map<int, config::DBComicNode> mConfigs;
};
