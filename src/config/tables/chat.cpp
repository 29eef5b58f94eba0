/*
 * Gives chat code its emoticons, links, broadcast texts, share targets and scrolling comments from
 * five tables. Emoticons and comments are read whole when their wrapper is built, links and
 * broadcasts row by row on demand, and share rows on the first request. Callers mostly receive
 * pointers into the wrapper's own storage, so these must not outlive the wrapper.
 */
#include "config/tables/chat.h"

#include "config/config_log.h"
#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"

REGISTER_CONFIG_WRAPPER_APART(BarrageConfig, 19);
REGISTER_CONFIG_WRAPPER_APART(ChatFaceConfig, 32);
REGISTER_CONFIG_WRAPPER(BroadcastConfig, 45);
REGISTER_CONFIG_WRAPPER(HyperLinkConfig, 102);
REGISTER_CONFIG_WRAPPER(ShareConfig, 114);

ChatFaceConfigData ChatFaceConfig::transitionClass(const config::chat_face_config& row) {
  // The values are matched to the fields by position, and three of them are strings, so a changed
  // order in ChatFaceConfigData would still compile but mix up the texts.
  return {row.faceitemid(), row.faceprefabname(), row.faceitemdesc(), row.lockdesc()};
}

ChatFaceConfig::ChatFaceConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::chat_face_config>(ConfigFile::chat_face_config);
  if (!rows) return;
  for (const auto& row : *rows) mConfigs.emplace(row.faceitemid(), transitionClass(row));
}

const config::hyperlink_config* HyperLinkConfig::GetLinkItem(int linkId) {
  return wrapper_support::ReadCached<config::hyperlink_config>(
      mConfigs, ConfigFile::hyperlink_config, linkId, &wrapper_support::MoveRow<config::hyperlink_config>,
      [](const config::hyperlink_config& r) { return r.linkid(); });
}

const std::string* BroadcastConfig::getBroadcastContent(int bid) {
  const Text* text = wrapper_support::ReadCached<config::broadcast_config>(
      mConfigs, ConfigFile::broadcast_config, bid, [](const auto& row) { return Text{row.id(), row.content()}; },
      [](const auto& row) { return row.id(); });
  // Pointing at the stored text keeps a broadcast with empty content apart from a missing one,
  // which is null.
  return text ? &text->content : nullptr;
}

const std::vector<config::share_config>* ShareConfig::getAllShareConfig() {
  // A failed read leaves the optional unset, so the next call tries again. A table read
  // successfully with no rows sets it and is not read again.
  if (!mConfigs) mConfigs = wrapper_support::TryReadWholeTable<config::share_config>(ConfigFile::share_config);
  return mConfigs ? &*mConfigs : nullptr;
}

BarrageConfigData BarrageConfig::transitionClass(const config::barrage_config& row) {
  BarrageConfigData data;
  data.BarrageId = row.barrageid();
  data.BarrageType = row.barragetype();
  data.BarrageFontSize = row.barragefontsize();
  data.BarrageContent = row.barragecontent();
  data.BarrageDuration = row.barrageduration();
  // Channels are scaled from 0-255 to 0-1, so 128 becomes about 0.502. Numbers after the third are
  // ignored and alpha is always 1.
  if (row.barragecolor_size() >= 3) {
    const float scale = 1.0f / 255.0f;
    data.BarrageColor = {static_cast<float>(row.barragecolor(0)) * scale, static_cast<float>(row.barragecolor(1)) * scale,
                         static_cast<float>(row.barragecolor(2)) * scale, 1.0f};
  } else {
    // The field's default is white, so only the warning is needed here.
    config_log::Warning("barrage_config " + std::to_string(row.barrageid()) + ": BarrageColor has " +
                        std::to_string(row.barragecolor_size()) + " of its 3 numbers, shown white");
  }
  return data;
}

BarrageConfig::BarrageConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::barrage_config>(ConfigFile::barrage_config);
  if (!rows) return;
  for (const auto& row : *rows) mConfigs.emplace(row.barrageid(), transitionClass(row));
}

const BarrageConfigData* BarrageConfig::getBarrageConfigDataById(int id) {
  // The table was read whole, so the reader normally has nothing left.
  return wrapper_support::ReadCached<config::barrage_config>(
      mConfigs, ConfigFile::barrage_config, id, &transitionClass,
      [](const config::barrage_config& row) { return row.barrageid(); });
}

std::vector<const BarrageConfigData*> BarrageConfig::getBarrageConfigDataByType(int type) const {
  return wrapper_support::Select(mConfigs, [type](const BarrageConfigData& d) { return d.BarrageType == type; });
}
