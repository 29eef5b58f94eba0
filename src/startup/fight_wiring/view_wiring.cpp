/*
 * Plugs adapters into the slots through which the battle view reaches other subsystems: a result
 * host, a script effect manager, two walk callbacks and an atlas lookup. `InstallViewServices`
 * fills the slots and `ResetViewServices` empties them; between the two, calls arrive through the
 * slots. The adapters hold no state and look up their manager on each call, so a manager that was
 * cleared and made again is picked up.
 */
#include "startup/fight_wiring/view_wiring.h"

#include <stdexcept>
#include <string>

#include "battle_view/battle_result_host.h"
#include "battle_view/battle_view_services.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/image_effects.h"
#include "battle_view/f_scene_effects.h"
#include "battle_view/f_walk.h"
#include "campaign/choose_battle_info.h"
#include "tween/audio/audio_manager.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/texture.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/palace/where_go_info.h"
#include "tween/action/action_player.h"
#include "inventory/level_up_result_popup.h"
#include "uikit/ui_label.h"
#include "uikit/ui_widget.h"
#include "widgets/render/render_texture_atlas.h"
#include "world/shading/merge_mesh_manager.h"

namespace fight_wiring {
namespace {

class ResultHost final : public IBattleResultHost {
 public:
  bool CheckLevelUp(float delay1, float delay2) override { return LevelUpResultPopup::CheckLevelUp(delay1, delay2); }
  engine::GameObject* ShowSceneEffect(int effectId, engine::Transform* parent) override {
    return EffectManager::GetOrCreate()->ShowSceneEffect(effectId, parent);
  }
  void EnterActiveBattle(int battleId) override { NetManager::Instance().GameRequest().ActiveEnterBattle(battleId); }
  bool WhereGoFinished() override {
    const WhereGoInfo& trip = WhereGoInfo::Instance();
    // Nine pieces with `IsBoss` set still give false, so the boss fight is not taken for a
    // finished trip.
    return trip.IsFinished() && !trip.IsBoss;
  }
  bool FillItemBubble(engine::GameObject* bubble, int itemId, bool isFrag) override {
    // The qualified name is needed: a plain `FillItemBubble` would find this method first and call
    // itself without end.
    return fight_wiring::FillItemBubble(bubble, itemId, isFrag);
  }
};

// The action scripts' scene effects; the manager is made on the first one.
class ScriptEffects final : public IEffectManager {
 public:
  void ShowSceneEffect(int effectId, engine::Transform* parent, engine::Vector3 basePos,
                       engine::Vector3 baseRot) override {
    EffectManager::GetOrCreate()->PlaySceneEffect(effectId, parent, basePos, baseRot);
  }
};

ResultHost& Results() {
  static ResultHost host;
  return host;
}
// One object for the whole run: its address is how `ResetViewServices` recognises its own manager.
ScriptEffects& Effects() {
  static ScriptEffects effects;
  return effects;
}

// The bubble's layout: the card on the left, the name and the description beside it.
ChooseBattleItemInfo* BubbleInfo(engine::GameObject* bubble) {
  // A bubble filled before keeps its panel, so a second fill adds no second card or labels.
  if (ChooseBattleItemInfo* info = bubble->GetComponent<ChooseBattleItemInfo>()) return info;
  auto* info = bubble->AddComponent<ChooseBattleItemInfo>();
  info->_background = bubble->GetComponent<uikit::UIWidget>();
  engine::GameObject* card = engine::GameObject::Create("Card", bubble->transform());
  card->transform()->set_localPosition({-70, 0, 0});
  info->_cardRoot = card->transform();
  auto label = [bubble](const char* name, engine::Vector3 pos, int fontSize) {
    auto* l = engine::GameObject::Create(name, bubble->transform())->AddComponent<uikit::UILabel>();
    l->transform()->set_localPosition(pos);
    l->set_overflowMethod(uikit::UILabel::Overflow::ResizeHeight);
    l->set_width(120);
    l->set_fontSize(fontSize);
    l->set_depth(32);
    return l;
  };
  info->_textName = label("Name", {30, 36, 0}, 18);
  info->_textDesc = label("Desc", {30, 6, 0}, 14);
  return info;
}

}  // namespace

bool FillItemBubble(engine::GameObject* bubble, int itemId, bool isFrag) {
  if (bubble == nullptr) return false;
  // The panel is built before the item is looked up, so an unknown id returns false but leaves the
  // panel on the bubble.
  return BubbleInfo(bubble)->setItem(itemId, isFrag);
}

// The two effects overlap: the blur runs 0.5 s, while the mask waits 0.15 s and opens over 0.3 s,
// done at 0.45 s. Each is checked by itself, so one that can't be made doesn't stop the other.
void PlayWalkArrival(engine::Camera* camera) {
  if (auto* blur = EffectControler::CreateEffect<RadiationBlur>(camera)) blur->Play(0.5f);
  if (auto* blend = EffectControler::CreateEffect<BlendColor>(camera)) {
    blend->Dely(0.15f);
    blend->OpenMask(0.3f);
  }
}

void PlayWalkLeave(engine::Camera* camera) {
  if (auto* blend = EffectControler::CreateEffect<BlendColor>(camera)) blend->Play(1.5f);
}

engine::Rect AtlasPlaceOf(engine::Texture* texture) {
  const engine::Rect whole(0, 0, 1, 1);
  if (texture == nullptr) return whole;
  engine::Rect place;
  try {
    place = RenderTextureAtlas::Instance()->addTexture(texture);
  } catch (const std::length_error&) {
    // Gives a thrown refusal the same form as an empty answer, so one check below handles both.
    // Other exceptions pass through.
    place = engine::Rect(0, 0, 0, 0);
  }
  // A refused texture would squeeze every UV into one point: keep the part's own.
  if (place.width <= 0 || place.height <= 0) {
    engine::Debug::LogWarning("card part texture " + texture->name() + " has no place in the atlas; its UVs stay");
    return whole;
  }
  return place;
}

void InstallViewServices() {
  BattleResultHost::Set(&Results());
  // Filled only when empty, so a manager set earlier by another owner stays.
  if (ActionPlayer::effect_manager == nullptr) ActionPlayer::effect_manager = &Effects();
  FWalk::effects.arrive = PlayWalkArrival;
  FWalk::effects.leave = PlayWalkLeave;
  MergeMeshManager::SetTextureAtlas(AtlasPlaceOf);
}

void ResetViewServices() {
  BattleResultHost::Set(nullptr);
  // Cleared only if it is still our own object, the counterpart of the check at install.
  if (ActionPlayer::effect_manager == &Effects()) ActionPlayer::effect_manager = nullptr;
  FWalk::effects = {};
  MergeMeshManager::SetTextureAtlas(nullptr);
}

}  // namespace fight_wiring
