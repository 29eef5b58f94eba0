/*
 * Looks rows up by id on first need and holds them in each wrapper's map. Missing rows are treated
 * in two ways: lookups through ReadCached store nothing, so a miss searches the table again each
 * time, while those through ReadRemembered store a null and answer the next miss from the map.
 */
#include "config/tables/audio_effect.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(ActionConfig, 8);
REGISTER_CONFIG_WRAPPER(EffectConfig, 67);
REGISTER_CONFIG_WRAPPER(UIEffectConfig, 99);
REGISTER_CONFIG_WRAPPER(AudioConfig, 100);
REGISTER_CONFIG_WRAPPER(FightAudioConfig, 108);
REGISTER_CONFIG_WRAPPER(EffectFixConfig, 109);

// Since a miss is not stored, the warning is logged on every call, including those that come
// through GetAudioPath.
const config::DBAudio* AudioConfig::GetAudioData(int audioId) {
  const config::DBAudio* audio = wrapper_support::ReadCached<config::DBAudio>(
      mConfigs, ConfigFile::audio_config, audioId, &wrapper_support::MoveRow<config::DBAudio>);
  if (!audio) engine::Debug::LogWarning("Can not find the audio by id : " + std::to_string(audioId));
  return audio;
}

std::string AudioConfig::GetAudioPath(int audioId) {
  const config::DBAudio* row = GetAudioData(audioId);
  return row ? row->soundpath() : std::string();
}

const config::fight_audio_config* FightAudioConfig::getFightAudioConfig(int index) {
  return wrapper_support::ReadRemembered(mConfigs, ConfigFile::fight_audio_config, index);
}

const EffectConfigData* EffectConfig::getEffect(int effectId) {
  return wrapper_support::ReadCached<config::effect_config>(mConfigs, ConfigFile::effect_config, effectId,
                                                            &transitionClass);
}

EffectConfigData EffectConfig::transitionClass(const config::effect_config& item) {
  EffectConfigData data;
  data.effectId = item.effectid();
  data.effectName = item.effecturl();
  return data;
}

const config::effect_fix_config* EffectFixConfig::getEffectFixConfig(int index) {
  return wrapper_support::ReadRemembered(mConfigs, ConfigFile::effect_fix_config, index);
}

const config::ui_effect_config* UIEffectConfig::getEffect(int effectId) {
  return wrapper_support::ReadRemembered(mConfigs, ConfigFile::ui_effect_config, effectId);
}

// Shares its map with getEffect, so a row read by either serves both.
std::string UIEffectConfig::GetEffecetUrl(int effectId) {
  auto it = mConfigs.find(effectId);
  // A null entry is a miss that getEffect stored earlier; it gives "" without another lookup.
  if (it != mConfigs.end()) return it->second ? it->second->effecturl() : std::string();
  auto row = wrapper_support::ReadRow<config::ui_effect_config>(ConfigFile::ui_effect_config, effectId);
  if (!row) return {};
  // The id was just found absent, so emplace inserts, and the row behind the returned iterator is
  // not null.
  return mConfigs.emplace(effectId, std::move(row)).first->second->effecturl();
}

// Copies the text; findActionScript gives the held string without a copy.
std::optional<std::string> ActionConfig::getActionScript(int actionId) {
  const std::string* script = findActionScript(actionId);
  if (!script) return std::nullopt;
  return *script;
}

const std::string* ActionConfig::findActionScript(int actionId) {
  // Negative ids end here, before any lookup or log.
  if (actionId < 0) return nullptr;
  const std::string* script = wrapper_support::ReadCached<config::action_config>(
      mConfigs, ConfigFile::action_config, actionId, [](const config::action_config& row) { return row.actionscript(); });
  if (!script) {
    // A missing id 0 stays silent, while a missing id 12 is logged each time it is asked for.
    if (actionId >= 1) engine::Debug::LogError("Can not find the action config : " + std::to_string(actionId));
    return nullptr;
  }
  return script;
}
