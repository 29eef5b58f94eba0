#pragma once
// The fixture of the presentation's tests: an engine player stepped at a fixed
// frame, the rules' fixture for fights, recording stand-ins for the battle
// screen, sounds, stories, tutorial and the requests and screens of a fight's
// end, and a table of skills and scripts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/recording_provider.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_services.h"
#include "battle_view/fight.h"
#include "core/msg_manager.h"
#include "engine/player.h"
#include "engine/test_support.h"

namespace battle_view_test {

class Recorder : public IBattleHud, public IBattleSound, public IFightEndActions, public IBattleStory,
                 public IBattleGuide, public IBattleScripts {
 public:
  std::vector<std::string> log;
  std::map<int, BattleSkillRow> skills;
  std::map<int, std::string> actions;
  bool guiding = false;
  int offerGuideFor = 0;  // hero index the super-skill tutorial step is offered for, 0 for none
  // Story trigger (type * 100000000 + value) that starts a story; its end is run by the test.
  std::map<long long, std::function<void()>> runningStories;
  std::vector<long long> storiesThatStart;

  bool Has(const std::string& entry) const;
  int Count(const std::string& prefix) const;

  void switchUI(int t) override { log.push_back("switchUI " + std::to_string(t)); }
  void CreatePet(const std::vector<int>& h) override { log.push_back("CreatePet " + std::to_string(h.size())); }
  void updateLoopData(int) override {}
  void SetLoopLimit(int limit) override { log.push_back("loopLimit " + std::to_string(limit)); }
  // The floating numbers and buff words with where they were asked for, in standard positions.
  struct Floating {
    int type = 0;
    int value = 0;
    float x = 0, y = 0;
  };
  std::vector<Floating> floats;
  std::vector<Floating> buffWords;  // type unused, value the buff id
  void PlayFightUIEffect(float x, float y, int type, int value) override {
    log.push_back("effect " + std::to_string(type) + " " + std::to_string(value));
    floats.push_back({type, value, x, y});
  }
  void PlayFightUIEffectList(float x, float y, int type, const std::vector<int>& values) override {
    for (int v : values) PlayFightUIEffect(x, y, type, v);
  }
  void PlayBuffEffects(float x, float y, const std::vector<int>& buffIds) override {
    for (int id : buffIds) {
      log.push_back("buff word " + std::to_string(id));
      buffWords.push_back({0, id, x, y});
    }
  }
  void AddAwards(int items, int silvers) override {
    log.push_back("awards " + std::to_string(items) + " " + std::to_string(silvers));
  }
  void PlaySkillAnim(int skillId, int, const std::string&) override { log.push_back("skillAnim " + std::to_string(skillId)); }
  void SetAlpha(float a) override { log.push_back("alpha " + std::to_string(static_cast<int>(a * 10))); }
  // With holdWords the words' end waits in heldWords for the test to run it.
  bool holdWords = false;
  std::function<void()> heldWords;
  void ShowWordEffect(const std::string& key, int, int, std::function<void()> done) override {
    log.push_back("word " + key);
    if (holdWords)
      heldWords = std::move(done);
    else if (done)
      done();
  }
  void PlayOneShot(const std::string& path) override { log.push_back("sound " + path); }
  void PlayMusic(int id) override { log.push_back("music " + std::to_string(id)); }
  void PlayTalk(int id) override { log.push_back("talk " + std::to_string(id)); }
  void StopMusic() override { log.push_back("music stop"); }
  void PassBattle(int ret, int star, bool) override {
    log.push_back("PassBattle " + std::to_string(ret) + " " + std::to_string(star));
  }
  void ActiveBattlePass(int battleId, int active, BundlePtr extra) override;
  void MilitaryFightEnd(bool isWin, const module_fight::PBFightEndReportList&) override {
    log.push_back(std::string("Military ") + (isWin ? "win" : "lose"));
  }
  void WhereGoFightEnd(int battleId, bool isWin) override {
    log.push_back("WhereGo " + std::to_string(battleId) + (isWin ? " win" : " lose"));
  }
  void PalaceFightEnd(const BundlePtr&, bool) override { log.push_back("Palace"); }
  void OpenPanel(const std::string& path, BundlePtr bundle, float delay) override;
  void DisableCamera() override { log.push_back("DisableCamera"); }
  bool TryToTrigger(int type, int value, std::function<void()> done) override;
  bool IsGuiding() override { return guiding; }
  bool OfferMoralReleaseGuide(int heroIndex) override { return offerGuideFor == heroIndex; }
  int acceptScriptedGuide = 0;  // the scripted guide id that starts, 0 for none
  bool StartScriptedGuide(int guideId, engine::Vector3) override {
    log.push_back("scripted guide " + std::to_string(guideId));
    return guideId == acceptScriptedGuide;
  }
  std::optional<BattleSkillRow> getSkill(int skillId) override;
  const std::string* getActionScript(int actionId) override;
  std::string getEffectPath(int effectId) override { return "effect/" + std::to_string(effectId); }
};

class BattleViewFixture : public battle_test::BattleFixture {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;
  void SetUp() override;
  void TearDown() override;
  // Frames of kFrame until `seconds` of real time passed.
  void Run(float seconds);
  // One frame of `dt` seconds.
  void Step(float dt);
  // Frames until `flag` is set, at most `limit` seconds.
  void RunUntil(const bool& flag, float limit = 2.0f);
  // Frames until the fight flow ended or `limit` seconds passed; true when it ended.
  bool RunToEnd(float limit = 900);
  // The battle scene with its fight flow, and a recorded provider of a sample fight.
  Fight* StartScene();
  std::shared_ptr<battle_test::RecordingProvider> SampleProvider(int waves, int heroes, int diceSeed);
  // Plays the provider's fight through the presentation from the start.
  void PlayFight(std::shared_ptr<IFightReportProvider> provider, bool autoFight);

  engine::QuietLog quiet;
  engine::TempFolder folders;
  // A card record of the registry, and the views of every record.
  std::shared_ptr<FCard> AddCard(int index, int side, int point, int morale, int type = 1);
  void BuildCards();

  std::unique_ptr<engine::Player> player;
  Recorder rec;
  // Held by reference: a fight that ends may destroy its scene before the run looks again.
  engine::Ref<Fight> fight;
  int fightEnds = 0;
  BundlePtr lastFightEnd;
  std::unique_ptr<FuncMsgHandler> endHandler;
};

}  // namespace battle_view_test
