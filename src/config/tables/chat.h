#pragma once
// Chat emoticons, chat hyperlinks, server broadcast texts, share targets and
// scrolling comments (barrage).
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/barrage_config.pb.h"
#include "config_rows/broadcast_config.pb.h"
#include "config_rows/chat_face_config.pb.h"
#include "config_rows/hyperlink_config.pb.h"
#include "config_rows/share_config.pb.h"
#include "engine/math.h"

class ChatFaceConfigData {
 public:
  int FaceItemID = 0;
  std::string FacePrefabName;
  std::string FaceItemDesc;
  std::string LockDesc;
};

class BarrageConfigData {
 public:
  int BarrageId = 0;
  int BarrageType = 0;
  int BarrageFontSize = 0;
  std::string BarrageContent;
  float BarrageDuration = 0;
  engine::Color BarrageColor = engine::Color::white();
};

class ChatFaceConfig : public BaseProtoData {
 public:
  // Reads the whole table; without it there are no emoticons.
  ChatFaceConfig();

  const ChatFaceConfigData* getFaceData(int id) const { return mConfigs.find(id); }
  static ChatFaceConfigData transitionClass(const config::chat_face_config& row);

 private:
  ConfigCache<int, ChatFaceConfigData> mConfigs;
};

class HyperLinkConfig : public BaseProtoData {
 public:
  const config::hyperlink_config* GetLinkItem(int linkId);

 private:
  std::unordered_map<int, config::hyperlink_config> mConfigs;
};

class BroadcastConfig : public BaseProtoData {
 public:
  // The broadcast's text (possibly empty), or null.
  const std::string* getBroadcastContent(int bid);

 private:
  struct Text {
    int id = 0;
    std::string content;
  };
  std::unordered_map<int, Text> mConfigs;
};

class ShareConfig : public BaseProtoData {
 public:
  // Every share row in table order (the same list every time), read on the
  // first call; null while the table cannot be read.
  const std::vector<config::share_config>* getAllShareConfig();

 private:
  std::optional<std::vector<config::share_config>> mConfigs;
};

class BarrageConfig : public BaseProtoData {
 public:
  // Reads the whole table; without it there are no comments.
  BarrageConfig();

  const BarrageConfigData* getBarrageConfigDataById(int id);
  std::vector<const BarrageConfigData*> getBarrageConfigDataByType(int type) const;
  // A colour of fewer than three numbers stays white, with a warning.
  static BarrageConfigData transitionClass(const config::barrage_config& row);

 private:
  ConfigCache<int, BarrageConfigData> mConfigs;
};
