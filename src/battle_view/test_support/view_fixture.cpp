/*
 * Drives the battle presentation without a real screen: SetUp resets the shared singletons,
 * registers one Recorder behind six service interfaces and listens for the fight's end. A test
 * then starts a scene or builds cards and steps frames, each advancing the engine player first and
 * the message manager second. The recorder logs calls as text and answers from tables the test may
 * change. TearDown unhooks everything, since the services and the message manager hold plain
 * pointers into the fixture.
 */
#include "battle_view/test_support/view_fixture.h"

#include <algorithm>

#include "battle/test_support/sample_fight.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_control.h"
#include "battle_view/f_tween.h"
#include "battle_view/fight_data.h"
#include "widgets/controls/time_scale_manager.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/time.h"
#include "tween/tweener/f_timer.h"

namespace battle_view_test {

bool Recorder::Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

int Recorder::Count(const std::string& prefix) const {
  // rfind from position 0 matches only at the start, so this is a prefix test: "story 1" also
  // counts "story 12".
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

void Recorder::ActiveBattlePass(int battleId, int active, BundlePtr extra) {
  std::string data;
  if (extra && extra->contains("data")) {
    // The number is read as int64_t for active 32 and as int for the others. Battle 5, active 32
    // and data 9 log "ActiveBattlePass 5 32 data 9"; without a data key the entry ends after 32.
    data = " data " + (active == 32 ? std::to_string(extra->getValue<int64_t>("data")) : std::to_string(extra->getValue<int>("data")));
  }
  log.push_back("ActiveBattlePass " + std::to_string(battleId) + " " + std::to_string(active) + data);
}

void Recorder::OpenPanel(const std::string& path, BundlePtr bundle, float delay) {
  // A negative delay logs "now"; others are logged in whole tenths of a second, so 0.5 gives
  // "queued 5" and 0 gives "queued 0".
  std::string when = delay < 0 ? "now" : "queued " + std::to_string(static_cast<int>(delay * 10));
  log.push_back("open " + path + " " + when + (bundle ? " bundle" : ""));
}

bool Recorder::TryToTrigger(int type, int value, std::function<void()> done) {
  // Type 3 with value 101 gives 300000101. The product needs the wide type: from type 22 on it no
  // longer fits a 32-bit int. The log entry below holds the type alone.
  long long key = static_cast<long long>(type) * 100000000LL + value;
  log.push_back("story " + std::to_string(type));
  if (std::find(storiesThatStart.begin(), storiesThatStart.end(), key) != storiesThatStart.end()) {
    runningStories[key] = std::move(done);
    return true;
  }
  if (done) done();
  return false;
}

std::optional<BattleSkillRow> Recorder::getSkill(int skillId) {
  auto it = skills.find(skillId);
  if (it != skills.end()) return it->second;
  // The copy gets the asked id while its actions stay those of row 0. The default skill is left
  // out of this fallback and is found only if a test adds its own row.
  auto any = skills.find(0);  // row 0: the row every skill of the sample fight uses
  if (any != skills.end() && skillId != FTween::kDefaultSkill) {
    BattleSkillRow row = any->second;
    row.skillId = skillId;
    return row;
  }
  return std::nullopt;
}

const std::string* Recorder::getActionScript(int actionId) {
  auto it = actions.find(actionId);
  if (it == actions.end()) return nullptr;
  // Points into the map, so it stays valid until that entry is erased; adding other actions
  // doesn't move it.
  return &it->second;
}

void BattleViewFixture::SetUp() {
  battle_test::BattleFixture::SetUp();
  // The player's folders are the test's own: pictures a test ships go there, not into the working folder.
  engine::PlayerSettings settings;
  settings.data_path = (folders.path() / "data").string();
  settings.documents_path = (folders.path() / "documents").string();
  settings.cache_path = (folders.path() / "cache").string();
  player = std::make_unique<engine::Player>(settings);
  // Clearing the manager drops its handlers, so this must come before the FIGHT_END handler is
  // added below.
  MsgManager::clearInstance();
  FightData::ResetInstance();
  FControl::ResetStatics();
  FBattleControl::Reset();
  FTween::autoFight = false;
  TimeScaleManager::ChangeFightSpeed(1.0f);
  // The recorder implements all six interfaces; the cast picks the one being registered.
  BattleServices::Set(static_cast<IBattleHud*>(&rec));
  BattleServices::Set(static_cast<IBattleSound*>(&rec));
  BattleServices::Set(static_cast<IFightEndActions*>(&rec));
  BattleServices::Set(static_cast<IBattleStory*>(&rec));
  BattleServices::Set(static_cast<IBattleGuide*>(&rec));
  BattleServices::Set(static_cast<IBattleScripts*>(&rec));
  // A skill: the attacker steps in and back while a bullet flies to each target; the hit shows the damage.
  rec.skills[0] = BattleSkillRow{0, "sample", 1, 2, 3};
  // Row 0 names these scripts by id: 1 for the card, taking 0.5 s in all, 2 for the bullet, which
  // calls attack after 0.15 s, and 3 for the struck card.
  rec.actions[1] = "Sequence(Delay(0.2),Delay(0.3))";
  rec.actions[2] = "Sequence(Delay(0.15),CallFunc(attack))";
  rec.actions[3] = "Sequence(CallFunc(playDamage),Delay(0.2))";
  endHandler = std::make_unique<FuncMsgHandler>([this](int, const BundlePtr& b) {
    ++fightEnds;
    lastFightEnd = b;
  });
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, endHandler.get());
}

void BattleViewFixture::TearDown() {
  // Cards and battle resources are released while the engine player still exists.
  FCardRegistry::Clear();
  BattleResManager::Instance().DestroyAll();
  FControl::ResetStatics();
  FBattleControl::Reset();
  BattleServices::Set(static_cast<IBattleHud*>(nullptr));
  BattleServices::Set(static_cast<IBattleSound*>(nullptr));
  BattleServices::Set(static_cast<IFightEndActions*>(nullptr));
  BattleServices::Set(static_cast<IBattleStory*>(nullptr));
  BattleServices::Set(static_cast<IBattleGuide*>(nullptr));
  BattleServices::Set(static_cast<IBattleScripts*>(nullptr));
  player.reset();
  MsgManager::clearInstance();
  // The manager was given a raw pointer to this handler, so the handler goes only after the
  // manager is cleared.
  endHandler.reset();
  FightData::ResetInstance();
  engine::Time::setTimeScale(1);
  battle_test::BattleFixture::TearDown();
}

void BattleViewFixture::Run(float seconds) {
  // Adding a half rounds to the nearest frame: 0.1 s gives 3 frames even if the division lands
  // just under 3. Less than half a frame steps nothing.
  int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) Step(kFrame);
}

void BattleViewFixture::Step(float dt) {
  player->StepFrame(dt);
  MsgManager::Instance().Update(engine::Time::deltaTime());
}

bool BattleViewFixture::RunToEnd(float limit) {
  int frames = static_cast<int>(limit / kFrame);
  // Taken before the loop, to tell a scene destroyed by its fight's end from one that was never
  // started; the latter runs to the limit and returns false.
  const bool watching = static_cast<bool>(fight);
  for (int i = 0; i < frames; ++i) {
    // Ended: its flow says so, or its scene is already gone with it.
    if ((fight && fight->IsQuitFight) || (watching && !fight)) {
      // Three more frames, so that work following the end can still run before the test checks it.
      Run(0.1f);
      return true;
    }
    player->StepFrame(kFrame);
    MsgManager::Instance().Update(engine::Time::deltaTime());
  }
  return fight && fight->IsQuitFight;
}

std::shared_ptr<FCard> BattleViewFixture::AddCard(int index, int side, int point, int morale, int type) {
  auto c = std::make_shared<FCard>();
  c->hero_index = index;
  c->hero_id = 100 + index;
  c->hero_square = side;
  c->square_point = point;
  c->square_hero_type = type;
  c->set_morale(morale);
  FCardRegistry::addCardHero(c);
  return c;
}

// The flag is a reference, read again after each single frame, because a callback sets it during a
// frame. If it is already set, no frame runs.
void BattleViewFixture::RunUntil(const bool& flag, float limit) {
  // The cards' pictures come through the atlas a few frames later.
  for (float t = 0; !flag && t < limit; t += kFrame) Run(kFrame);
}

void BattleViewFixture::BuildCards() {
  bool done = false;
  FCardRegistry::CreateCard([&done] { done = true; });
  RunUntil(done);
  // A failed ASSERT_TRUE leaves only this function; the calling test goes on.
  ASSERT_TRUE(done);
  // As the show-ins leave them: the views are made inactive.
  FCardRegistry::ShowSelf(true);
  FCardRegistry::ShowEnemy(true);
}

Fight* BattleViewFixture::StartScene() {
  Battle3DRoot* root = Battle3DRoot::Create();
  fight = root->gameObject()->GetComponent<Fight>();
  return fight;
}

std::shared_ptr<battle_test::RecordingProvider> BattleViewFixture::SampleProvider(int waves, int heroes, int diceSeed) {
  LoadTemplates(battle_test::SampleTemplates());
  battle_test::SampleFightOptions options;
  options.waves = waves;
  options.heroesPerSide = heroes;
  // Templates and dice are in place before SampleFight is called, as the report is computed with
  // them.
  manager().SetDice(std::make_shared<battle_test::ScriptedDice>(std::vector<int>{}, diceSeed));
  auto live = std::make_shared<FightReportProvider>(battle_test::SampleFight(options), std::nullopt);
  return std::make_shared<battle_test::RecordingProvider>(live);
}

void BattleViewFixture::PlayFight(std::shared_ptr<IFightReportProvider> provider, bool autoFight) {
  // A scene the test already started is reused; one destroyed since reads as null and is replaced.
  if (!fight) StartScene();
  fight->setAuto(autoFight);
  fight->InitFightData(std::move(provider), nullptr);
}

}  // namespace battle_view_test
