/*
 * Answers the battle view's questions about heroes, modules and effects from the config tables and
 * the player, and passes toasts and drops on to the UI. BattleViewServices::host() hands out the
 * registered host or one shared fallback of the base class, so a host that overrides only some
 * methods keeps these lookups for the rest. DieSound and HeroTalk both start from ArtOf, which
 * finds the hero's row. A lookup that finds no table or row ends in an empty string or an empty
 * optional.
 */
#include "battle_view/battle_view_services.h"

#include "battle_view/card_drop_item.h"
#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/hero.h"
#include "config/tables/module_unlock.h"
#include "config/tables/npc.h"
#include "engine/debug.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/overlay/toasts.h"

namespace {

// The hero row's resource id and voice, else the NPC hero row's (read where the rows keep them:
// a death asks for them, in a fight's frame).
struct HeroArt {
  int resId = 0;
  const std::string* talk = nullptr;
};

// The NPC table is asked only when the hero table has no row for the id. A null talk, not a zero
// resId, marks a hero found in neither; callers test it before they use the rest.
HeroArt ArtOf(int trueHeroId) {
  if (auto* heroes = ProtoManager::Instance().getProto<HeroConfig>())
    if (const HeroConfigData* row = heroes->getHeroConfigData(trueHeroId)) return {row->resId, &row->heroTalk};
  if (auto* npcs = ProtoManager::Instance().getProto<NPCHeroConfig>())
    if (const NPCHeroConfigData* row = npcs->getNPCHeroConfigData(trueHeroId)) return {row->resId, &row->heroTalk()};
  return {};
}

}  // namespace

std::string IBattleViewHost::UIEffectUrl(int effectId) {
  auto* table = ProtoManager::Instance().getProto<UIEffectConfig>();
  return table ? table->GetEffecetUrl(effectId) : std::string();
}

std::optional<int> IBattleViewHost::OpenLevel(std::string_view key) {
  auto* table = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  if (table == nullptr) return std::nullopt;
  int level = table->GetModuleUnlock(key)->openlevel();
  // The table answers a key without a row with its closed level.
  if (level >= ModuleUnlockConfig::kFallbackOpenLevel) return std::nullopt;
  return level;
}

int IBattleViewHost::RoleLevel() { return PlayerData::Instance().level; }

std::optional<int> IBattleViewHost::DieSound(int trueHeroId) {
  const HeroArt art = ArtOf(trueHeroId);
  if (art.talk == nullptr) return std::nullopt;
  auto* res = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* row = res ? res->getHeroResConfigData(art.resId) : nullptr;
  // A negative DieSound means none is set, while 0 still goes out as an audio id.
  if (row == nullptr || row->DieSound < 0) return std::nullopt;
  return row->DieSound;
}

std::string IBattleViewHost::HeroTalk(int trueHeroId) {
  const HeroArt art = ArtOf(trueHeroId);
  return art.talk ? *art.talk : std::string();
}

void IBattleViewHost::PlayAudio(int audioId) { engine::Debug::Log("battle audio " + std::to_string(audioId)); }
void IBattleViewHost::PlayTalkSound(const std::string& name) { engine::Debug::Log("battle talk " + name); }
void IBattleViewHost::ShowShortToast(const std::string& text) {
  ToastText(text);
}
void IBattleViewHost::PlayDrop(engine::Vector3 position, const module_drop::PBDropList& drops) {
  CardDropItem::PlayDrop(position, drops);
}
void IBattleViewHost::AttachTailEffect(engine::GameObject*, int effectId) {
  engine::Debug::Log("battle trail " + std::to_string(effectId) + " drawn by no one");
}

// The registered host is not owned here: it has to stay alive until Set replaces it or clears it
// with null.
IBattleViewHost& BattleViewServices::host() {
  static IBattleViewHost fallback;
  return host_ ? *host_ : fallback;
}
