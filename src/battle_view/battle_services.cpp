/*
 * Gives a running fight something to call for each subsystem it depends on, whether or not one has
 * registered. The accessors at the end pass the registered pointer and a fallback type to Or,
 * which picks between them on each call. The silent and logging fallbacks keep no state, and those
 * that take a completion callback run it before returning. The script fallback looks rows up in
 * the config tables each time it is asked.
 */
#include "battle_view/battle_services.h"

#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/skill.h"
#include "engine/debug.h"

namespace {

class NoStory : public IBattleStory {
 public:
  // The callback runs inside this call, before false is returned, so a caller must have its own
  // state ready beforehand.
  bool TryToTrigger(int, int, std::function<void()> done) override {
    if (done) done();
    return false;
  }
};

class NoGuide : public IBattleGuide {
 public:
  bool IsGuiding() override { return false; }
  bool OfferMoralReleaseGuide(int) override { return false; }
};

class NoHud : public IBattleHud {
 public:
  void switchUI(int) override {}
  void CreatePet(const std::vector<int>&) override {}
  void updateLoopData(int) override {}
  void SetLoopLimit(int) override {}
  void PlayFightUIEffect(float, float, int, int) override {}
  void PlaySkillAnim(int, int, const std::string&) override {}
  void SetAlpha(float) override {}
  // Nothing is shown that could be closed later, so the callback runs here; a flow waiting on it
  // would otherwise stop.
  void ShowWordEffect(const std::string&, int, int, std::function<void()> done) override {
    if (done) done();
  }
};

class NoSound : public IBattleSound {
 public:
  void PlayOneShot(const std::string&) override {}
  void PlayMusic(int) override {}
  void PlayTalk(int) override {}
  void StopMusic() override {}
};

// Nothing registered yet: the end of a fight is logged so it is not lost silently.
class LoggedEnd : public IFightEndActions {
 public:
  void PassBattle(int ret, int star, bool) override {
    engine::Debug::LogWarning("fight end: no request sender for PassBattle " + std::to_string(ret) + " " +
                              std::to_string(star));
  }
  void ActiveBattlePass(int battleId, int, BundlePtr) override {
    engine::Debug::LogWarning("fight end: no request sender for ActiveBattlePass " + std::to_string(battleId));
  }
  void MilitaryFightEnd(bool, const module_fight::PBFightEndReportList&) override {
    engine::Debug::LogWarning("fight end: no request sender for the kungfu trial");
  }
  void WhereGoFightEnd(int, bool) override { engine::Debug::LogWarning("fight end: no request sender for WhereGo"); }
  void PalaceFightEnd(const BundlePtr&, bool) override {
    engine::Debug::LogWarning("fight end: no palace manager");
  }
  void OpenPanel(const std::string& path, BundlePtr, float) override {
    engine::Debug::LogWarning("fight end: no panel manager for " + path);
  }
  void DisableCamera() override {}
};

// One fallback exists per pair of types, built on first use and kept until exit. The pointer is
// tested on each call, so a new registration takes effect at the next call, while a reference
// taken earlier still names the old object.
template <class I, class D>
I& Or(I* set) {
  static D fallback;
  return set ? *set : fallback;
}

}  // namespace

// A missing table and a missing row both give nullopt. The fields are copied, so the result does
// not depend on the table's row afterwards.
std::optional<BattleSkillRow> ConfigBattleScripts::getSkill(int skillId) {
  auto* table = ProtoManager::Instance().getProto<SkillConfig>();
  const SkillConfigData* row = table ? table->getSkill(skillId) : nullptr;
  if (row == nullptr) return std::nullopt;
  return BattleSkillRow{row->skillId, row->skillName, row->cardActionId, row->bulletActionId, row->attackedActionId};
}

// Null stands for a missing table as well as for an id without a script, so test it before use.
const std::string* ConfigBattleScripts::getActionScript(int actionId) {
  auto* table = ProtoManager::Instance().getProto<ActionConfig>();
  return table ? table->findActionScript(actionId) : nullptr;
}

// An empty path means that the table or the row is missing.
std::string ConfigBattleScripts::getEffectPath(int effectId) {
  auto* table = ProtoManager::Instance().getProto<EffectConfig>();
  const EffectConfigData* row = table ? table->getEffect(effectId) : nullptr;
  return row ? row->effectName : std::string();
}

// Registered objects are held by raw pointer and not owned: a subsystem must register null before
// its object dies.
IBattleStory& BattleServices::story() { return Or<IBattleStory, NoStory>(story_); }
IBattleGuide& BattleServices::guide() { return Or<IBattleGuide, NoGuide>(guide_); }
IBattleHud& BattleServices::hud() { return Or<IBattleHud, NoHud>(hud_); }
IBattleSound& BattleServices::sound() { return Or<IBattleSound, NoSound>(sound_); }
IFightEndActions& BattleServices::endActions() { return Or<IFightEndActions, LoggedEnd>(end_); }
IBattleScripts& BattleServices::scripts() { return Or<IBattleScripts, ConfigBattleScripts>(scripts_); }
