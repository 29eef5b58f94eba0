#pragma once
// Sounds, fight music, battle and screen effects, and the action scripts of
// battle animations, each read by id on first need.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "config/proto_manager.h"
#include "config_rows/action_config.pb.h"
#include "config_rows/audio_config.pb.h"
#include "config_rows/effect_config.pb.h"
#include "config_rows/effect_fix_config.pb.h"
#include "config_rows/fight_audio_config.pb.h"
#include "config_rows/ui_effect_config.pb.h"

class AudioConfig : public BaseProtoData {
 public:
  // The row, or null (with a warning) when the id has none.
  const config::DBAudio* GetAudioData(int audioId);
  // The row's sound path, or "" (with a warning).
  std::string GetAudioPath(int audioId);

 private:
  std::unordered_map<int32_t, config::DBAudio> mConfigs;
};

class FightAudioConfig : public BaseProtoData {
 public:
  // The music row of a fight type, or null; a missing row is remembered.
  const config::fight_audio_config* getFightAudioConfig(int index);

 private:
  std::unordered_map<int32_t, std::unique_ptr<config::fight_audio_config>> mConfigs;
};

class EffectConfigData {
 public:
  int32_t effectId = 0;
  std::string effectName;  // the effect prefab's resource path
};

class EffectConfig : public BaseProtoData {
 public:
  const EffectConfigData* getEffect(int effectId);
  static EffectConfigData transitionClass(const config::effect_config& item);
  // The cache itself: what later getEffect calls add shows in it.
  const std::unordered_map<int32_t, EffectConfigData>& getConfigDic() const { return mConfigs; }

 private:
  std::unordered_map<int32_t, EffectConfigData> mConfigs;
};

class EffectFixConfig : public BaseProtoData {
 public:
  // The scale and offset correction of an effect, or null; a missing row is remembered.
  const config::effect_fix_config* getEffectFixConfig(int index);

 private:
  std::unordered_map<int32_t, std::unique_ptr<config::effect_fix_config>> mConfigs;
};

class UIEffectConfig : public BaseProtoData {
 public:
  // The row, or null; a missing row is remembered.
  const config::ui_effect_config* getEffect(int effectId);
  // The row's effect path, or ""; a missing row is not remembered here.
  std::string GetEffecetUrl(int effectId);

 private:
  std::unordered_map<int32_t, std::unique_ptr<config::ui_effect_config>> mConfigs;
};

class ActionConfig : public BaseProtoData {
 public:
  // The script text, or none; a missing id of 1 or more is logged.
  std::optional<std::string> getActionScript(int actionId);
  // The same text as held here (null when none); it stays valid while the table lives.
  const std::string* findActionScript(int actionId);

 private:
  std::unordered_map<int32_t, std::string> mConfigs;
};
