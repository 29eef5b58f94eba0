/*
 * Looks up audio, effect and action rows by id and keeps what it finds, so a repeated request is
 * answered from memory. The classes differ in how they treat an id without a row: those using
 * ReadRemembered store a null and do not read again, while the others store nothing and read on
 * every request. UIEffectConfig mixes both ways on one map.
 */
#include "config/wrappers/audio_effect_config.h"

#include "config/wrapper_registry.h"
#include "config/wrappers/wrapper_support.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(ActionConfig, 8);
REGISTER_CONFIG_WRAPPER(EffectConfig, 67);
REGISTER_CONFIG_WRAPPER(UIEffectConfig, 99);
REGISTER_CONFIG_WRAPPER(AudioConfig, 100);
REGISTER_CONFIG_WRAPPER(FightAudioConfig, 108);
REGISTER_CONFIG_WRAPPER(EffectFixConfig, 109);

const config::DBAudio* AudioConfig::GetAudioData(int audioId) {
  auto it = mConfigs.find(audioId);
  if (it != mConfigs.end()) return it->second.get();
  auto row = wrapper_support::ReadRow<config::DBAudio>(ConfigFile::audio_config, audioId);
  if (!row) {
    engine::Debug::LogWarning("Can not find the audio by id : " + std::to_string(audioId));
    return nullptr;
  }
  // The map takes ownership of the row, and the returned pointer borrows from it.
  return mConfigs.emplace(audioId, std::move(row)).first->second.get();
}

std::string AudioConfig::GetAudioPath(int audioId) {
  const config::DBAudio* row = GetAudioData(audioId);
  return row ? row->soundpath() : std::string();
}

const config::fight_audio_config* FightAudioConfig::getFightAudioConfig(int index) {
  return wrapper_support::ReadRemembered(mConfigs, ConfigFile::fight_audio_config, index);
}

const EffectConfigData* EffectConfig::getEffect(int effectId) {
  // Stored under the id asked for, even if the row's own effectid differs.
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

std::string UIEffectConfig::GetEffecetUrl(int effectId) {
  auto it = mConfigs.find(effectId);
  // getEffect may have stored a null in this same map for an id without a row, so a hit still has
  // to be checked.
  if (it != mConfigs.end()) return it->second ? it->second->effecturl() : std::string();
  auto row = wrapper_support::ReadRow<config::ui_effect_config>(ConfigFile::ui_effect_config, effectId);
  if (!row) return {};
  return mConfigs.emplace(effectId, std::move(row)).first->second->effecturl();
}

std::optional<std::string> ActionConfig::getActionScript(int actionId) {
  if (actionId < 0) return std::nullopt;
  auto it = mConfigs.find(actionId);
  if (it != mConfigs.end()) return it->second;
  auto row = wrapper_support::ReadRow<config::action_config>(ConfigFile::action_config, actionId);
  if (!row) {
    // Id 0 without a row gives no value silently; from 1 upwards the same miss is logged, and
    // negative ids have already returned before any read.
    if (actionId >= 1) engine::Debug::LogError("Can not find the action config : " + std::to_string(actionId));
    return std::nullopt;
  }
  return mConfigs.emplace(actionId, row->actionscript()).first->second;
}
