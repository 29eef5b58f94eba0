// The section effects that reach beyond the cards: death sounds, drops, voice
// lines, scene effects and trails.
#include "battle/report/fight_report_provider.h"
#include "battle_view/battle_view_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/f_control.h"
#include "battle_view/f_tween.h"
#include "drop/module_drop.pb.h"
#include "engine/debug.h"

namespace {

// Succeeds only when the whole text is a number: "12" gives 12, while "12a" stops after two
// characters and returns false with `out` already set to 12. Empty or out-of-range text makes
// std::stoi throw, which also ends as false, so use `out` only after true.
bool ParseId(const std::string& text, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void FTween::PlayDeathSound(int, BattleCardBase* model) {
  // Only the death that ends a side is heard.
  if (model == nullptr || !(FCardRegistry::IsEnemyAllDie() || FCardRegistry::IsSelfAllDie())) return;
  IBattleViewHost& host = BattleViewServices::host();
  // A hero without a death sound yields an empty optional and dies silently.
  if (std::optional<int> sound = host.DieSound(model->true_hero_id)) host.PlayAudio(*sound);
}

void FTween::playDeathDrop(const FCard& card) {
  // The list's own provider wins; the shared one in FControl serves only lists that were given
  // none.
  std::shared_ptr<IFightReportProvider> provider = reportProvider ? reportProvider : FControl::reportProvider;
  if (!provider) return;
  const module_drop::PBDropList* drops = provider->getHeroDrop(card.hero_index);
  if (drops == nullptr) return;
  BattleCardBase* model = FCardRegistry::getModel(card.hero_index);
  // A card without a model still drops its loot, at the default position.
  engine::Vector3 position = model ? model->transform()->localPosition() : engine::Vector3{};
  BattleViewServices::host().PlayDrop(position, *drops);
}

void FTween::HeroTalk(engine::GameObject* go) {
  BattleCardBase* model = getCardModelByGo(go);
  if (model == nullptr) return;
  IBattleViewHost& host = BattleViewServices::host();
  std::string talk = host.HeroTalk(model->true_hero_id);
  if (!talk.empty()) host.PlayTalkSound(talk);
}

void FTween::playEffectHere(engine::GameObject* go, const std::string& eid) {
  int id = 0;
  if (go == nullptr || !ParseId(eid, id)) {
    engine::Debug::LogError("playEffectHere: no object or not an effect id: " + eid);
    return;
  }
  // The local position is relative to the parent, so both must come from the same object for the
  // effect to land on it.
  EffectManager::GetOrCreate()->PlaySceneEffect(id, go->transform()->parent(), go->transform()->localPosition(), {});
}

void FTween::playTailEffect(engine::GameObject* go, const std::string& eid) {
  int id = 0;
  if (!ParseId(eid, id)) {
    engine::Debug::LogError("playTailEffect: not an effect id: " + eid);
    return;
  }
  // The timer outlives this call, so it holds a Ref and checks it on firing, as the object may be
  // gone by then. It captures no `this`, so it does not depend on the list still playing.
  engine::Ref<engine::GameObject> ref(go);
  FTimer::addTimer(0.5f, [ref, id] {
    engine::GameObject* target = ref.get();
    if (target == nullptr) return;
    // Searched when the timer fires, so an effect attached during the half second is found too.
    BaseEffect* effect = target->GetComponentInChildren<BaseEffect>(true);
    if (effect == nullptr) {
      engine::Debug::LogError("can not find BaseEffct!!!!");
      return;
    }
    BattleViewServices::host().AttachTailEffect(effect->gameObject(), id);
  });
}
