#include "battle_view/fight.h"

#include <gtest/gtest.h>

#include "battle_view/battle_res_manager.h"
#include "battle_view/card_registry.h"
#include "battle_view/effects/image_effects.h"
#include "battle_view/f_control.h"
#include "battle_view/f_tween.h"
#include "battle_view/fight_data.h"
#include "battle_view/test_support/view_fixture.h"
#include "widgets/controls/time_scale_manager.h"
#include "engine/time.h"
#include "engine/debug.h"
#include "uikit/golden_test_support.h"
#include "uikit/ui_describe.h"
#include "guide/tutorial/guide_camera_3d_mask.h"

namespace {

using battle_view_test::BattleViewFixture;

class FightFlow : public BattleViewFixture {};

TEST_F(FightFlow, AnAutomaticCampaignFightPlaysToItsEndOnce) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  auto provider = SampleProvider(2, 3, 7);
  PlayFight(provider, true);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(fight->logOutCount(), 1);
  EXPECT_GE(provider->squares(), 2);
  EXPECT_GT(provider->steps(), 4);
  ASSERT_EQ(rec.Count("PassBattle"), 1);
  // The music of the fight, the screen switched to its fight layout, the cards of the wave came in.
  EXPECT_TRUE(rec.Has("music 101"));
  EXPECT_TRUE(rec.Has("loopLimit 30"));  // the sample fight's own round limit
  EXPECT_TRUE(rec.Has("switchUI 0"));
  EXPECT_GT(rec.Count("effect 1 "), 0);  // damage numbers
  EXPECT_TRUE(Battle3DRoot::Instance()->blurred);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(FControl::reportProvider, nullptr);
}

// Every wave asks for its plot.
class PlottedWaves : public battle_test::RecordingProvider {
 public:
  using RecordingProvider::RecordingProvider;
  Ret getSquare(std::shared_ptr<FSquare>& square) override {
    const Ret r = RecordingProvider::getSquare(square);
    if (r == Ret::Success && square) square->bPlot = true;
    return r;
  }
};

TEST_F(FightFlow, AWaveClosesTheBlendMaskBlocksSceneTapsUntilItsPlotAndPlaysThePlot) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  ASSERT_NE(StartScene(), nullptr);
  engine::Camera* camera = Battle3DRoot::Instance()->cameraBattle();
  ASSERT_NE(camera, nullptr);
  engine::Ref<GuideCamera3DMask> mask(GuideCamera3DMask::GetCamera3DMask(camera));
  engine::Ref<BlendColor> blend(EffectControler::CreateEffect<BlendColor>(camera));
  ASSERT_TRUE(mask && blend);
  blend->OpenMask(0.1f);
  auto provider = std::make_shared<PlottedWaves>(SampleProvider(2, 3, 7));
  engine::LogCapture log;
  PlayFight(provider, true);
  auto plots = [&log] {
    int n = 0;
    for (const engine::LogEntry& e : log.entries()) n += e.message == ">>>playPlot" ? 1 : 0;
    return n;
  };
  for (int i = 0; i < 30 * 60 && plots() == 0; ++i) Run(kFrame);
  ASSERT_EQ(plots(), 1);
  // The first wave has come in: the hole was placed (the mask built its blockers) and is open again.
  ASSERT_TRUE(mask);
  ASSERT_NE(mask->blocker(0), nullptr) << "scene taps were held off while the wave came in";
  for (int b = 0; b < 4; ++b) EXPECT_FALSE(mask->blocker(b)->enabled) << b;
  ASSERT_TRUE(blend);
  EXPECT_EQ(blend->_maskTween, BlendColor::MaskTween::CLOSE_MASK);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(plots(), provider->squares());
}

// Every wave has the enemy 103, whose story plays before its cards come in.
class StoriedWaves : public battle_test::RecordingProvider {
 public:
  using RecordingProvider::RecordingProvider;
  Ret getSquare(std::shared_ptr<FSquare>& square) override {
    const Ret r = RecordingProvider::getSquare(square);
    if (r == Ret::Success && square) square->decId = 103;
    return r;
  }
};

TEST_F(FightFlow, TheBattleMusicComesBackAfterTheStoryBeforeAWave) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  const long long story = 5LL * 100000000 + 103;
  rec.storiesThatStart.push_back(story);
  PlayFight(std::make_shared<StoriedWaves>(SampleProvider(1, 2, 7)), true);
  for (int i = 0; i < 30 * 20 && !rec.runningStories.count(story); ++i) Run(kFrame);
  ASSERT_TRUE(rec.runningStories.count(story)) << "the story before the enemy was asked for";
  EXPECT_EQ(rec.Count("music 101"), 1) << "the fight's music, then the story's";
  auto end = rec.runningStories[story];
  rec.runningStories.erase(story);
  rec.storiesThatStart.clear();
  end();
  EXPECT_EQ(rec.Count("music 101"), 2) << "the battle music restarts once the story is over";
  ASSERT_TRUE(RunToEnd());
}

TEST_F(FightFlow, CardsKeepTheirPlaceOnTheFieldWhenTheCameraMoves) {
  ASSERT_NE(StartScene(), nullptr);
  AddCard(1, 1, 0, 0);
  BuildCards();
  Run(kFrame);
  BattleCardBase* view = FCardRegistry::getModel(1);
  ASSERT_NE(view, nullptr);
  // Raised towards the camera by a script: at a depth the camera's place matters.
  view->transform()->set_localPosition(view->transform()->localPosition() + engine::Vector3{0, 0, -2});
  const engine::Vector3 standard = view->position();
  const engine::Vector3 local = view->transform()->localPosition();
  engine::Transform* camera = Battle3DRoot::Instance()->cameraBattle()->transform();
  camera->set_localPosition(camera->localPosition() + engine::Vector3{2, 1, 0});
  Run(kFrame);
  EXPECT_NE(view->transform()->localPosition(), local) << "the card followed the camera";
  const engine::Vector3 after = view->position();
  EXPECT_NEAR(after.x, standard.x, 0.01f);
  EXPECT_NEAR(after.y, standard.y, 0.01f);
}

// Three seconds into the sample fight: the field with its cards, their parts and the camera, as the text walk reads it.
TEST_F(FightFlow, AFightFrameReadsAsItsGolden) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  PlayFight(SampleProvider(2, 3, 7), true);
  Run(3);
  ASSERT_NE(Battle3DRoot::Instance(), nullptr);
  const std::string text = uikit::DescribeUI(Battle3DRoot::Instance()->gameObject());
  EXPECT_NE(text.find("card_merged"), std::string::npos) << "the cards' merged meshes are on the field";
  EXPECT_EQ(text, golden::Text("src/battle_view/testdata/fight_frame.txt", text));
}

TEST_F(FightFlow, TheSameFightTwiceGivesTheSameSections) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    if (run == 1) {
      TearDown();
      SetUp();
      fight = nullptr;
    }
    FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
    auto provider = SampleProvider(2, 3, 11);
    PlayFight(provider, true);
    ASSERT_TRUE(RunToEnd());
    if (run == 0)
      first = provider->sectionsDump();
    else
      EXPECT_EQ(provider->sectionsDump(), first);
  }
  EXPECT_FALSE(first.empty());
}

TEST_F(FightFlow, AnEndReportedAgainIsIgnored) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  auto provider = SampleProvider(1, 2, 3);
  PlayFight(provider, true);
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(fight->logOutCount(), 1);
  ASSERT_EQ(rec.Count("PassBattle"), 1);
  // A late second end (the other way, even) neither ends the fight again nor reports it.
  fight->logOut(false);
  fight->logOut(true);
  Run(2.0f);
  EXPECT_EQ(fight->logOutCount(), 1);
  EXPECT_EQ(rec.Count("PassBattle"), 1);
}

TEST_F(FightFlow, ManualFightsPauseBeforeStepsAndEnemiesStillRelease) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  auto provider = SampleProvider(1, 3, 5);
  PlayFight(provider, false);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(fight->logOutCount(), 1);
  // No touch was made: every super skill pushed came from the enemy side, automatically.
  // (source heroes are numbered from 1, enemy heroes from 20)
  for (const auto& [step, heroes] : provider->pushes().all())
    for (int hero : heroes) EXPECT_GE(hero, 20) << "step " << step;
}

TEST_F(FightFlow, ASkipMidFightEndsItOnceAndTheOldDriverStaysQuiet) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  auto provider = SampleProvider(2, 3, 9);
  PlayFight(provider, true);
  Run(3.0f);
  ASSERT_FALSE(fight->IsQuitFight);
  int stepsBefore = provider->steps();
  fight->setSkipFight(true);
  EXPECT_TRUE(fight->SkipFight());
  EXPECT_TRUE(fight->IsQuitFight);
  EXPECT_EQ(fight->logOutCount(), 1);
  int stepsAfterSkip = provider->steps();
  EXPECT_GT(stepsAfterSkip, stepsBefore);
  Run(30.0f);
  EXPECT_EQ(fight->logOutCount(), 1);
  EXPECT_EQ(provider->steps(), stepsAfterSkip);
  EXPECT_EQ(rec.Count("PassBattle"), 1);
  // The loop reported after a skip is the rules' count, not a stale screen value.
  EXPECT_GT(FightData::Instance().loop, 0);
}

TEST_F(FightFlow, APauseAfterAWaveFollowsTheFightSpeedAndSurvivesAFrozenScale) {
  auto driver = FAnimation::Create(nullptr);
  for (float speed : {1.0f, 2.0f, 4.0f}) {
    TimeScaleManager::ChangeFightSpeed(speed);
    EXPECT_FLOAT_EQ(driver->waveEndPause(), 2.0f / speed) << speed;
  }
  TimeScaleManager::ChangeFightSpeed(2.0f);
  TimeScaleManager::ChangeTimeScale(0);
  EXPECT_FLOAT_EQ(driver->waveEndPause(), 1.0f);
}

TEST_F(FightFlow, ASkillWithoutAnyScriptStillEndsItsSection) {
  rec.actions.clear();  // no attacker, bullet or hit script, not even the reserved ones
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  auto provider = SampleProvider(1, 2, 3);
  PlayFight(provider, true);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(fight->logOutCount(), 1);
}

// Every wave given without a walk before it (a fight of one wave, a replay's). Whether the skills'
// scripts the wave asked ahead were ready is read as its first card is made (it asks for its drops).
class UnwalkedWaves : public battle_test::RecordingProvider {
 public:
  using RecordingProvider::RecordingProvider;
  Ret getSquare(std::shared_ptr<FSquare>& square) override {
    const Ret r = RecordingProvider::getSquare(square);
    if (r == Ret::Success && square) square->bWalk = false;
    return r;
  }
  const module_drop::PBDropList* getHeroDrop(int index) const override {
    if (!cardMade) {
      cardMade = true;
      scriptsReady = FTween::ScriptsReady();
    }
    return RecordingProvider::getHeroDrop(index);
  }
  mutable bool cardMade = false, scriptsReady = false;
};

// A wave with no walk before it comes in after its opening screen, and not before its skills'
// scripts asked ahead are ready: in a loaded phone's long frames they take longer than the screen's
// opening, and a wave made before them has the rest made in the frames of its play.
TEST_F(FightFlow, AWaveWithoutAWalkWaitsAfterItsOpeningScreenForWhatWasAskedAhead) {
  constexpr float kLoadedFrame = 0.25f;
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  StartScene();
  fight->setAuto(true);
  int opened = 0;
  auto provider = std::make_shared<UnwalkedWaves>(SampleProvider(1, 3, 7));
  fight->InitFightData(provider, [&opened] { ++opened; });
  for (float t = 0; t < 5 && !provider->cardMade; t += kLoadedFrame) Step(kLoadedFrame);
  EXPECT_GT(opened, 0);
  ASSERT_TRUE(provider->cardMade) << "the wave never came in";
  EXPECT_TRUE(provider->scriptsReady);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(fight->logOutCount(), 1);
}

TEST_F(FightFlow, StartingTwiceWhilePlayingOnlyOpensTheScreen) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  auto provider = SampleProvider(1, 2, 3);
  PlayFight(provider, true);
  int opened = 0;
  fight->InitFightData(provider, [&opened] { ++opened; });
  EXPECT_EQ(opened, 1);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(fight->logOutCount(), 1);
}

TEST_F(FightFlow, TheFirstBattleShowsItsWordsAndEndsWithTheHeroChoice) {
  FightData::Instance().SetFightData(nullptr, 9999, FightData::BattleType::FirstBattle, false);
  auto provider = SampleProvider(1, 2, 3);
  PlayFight(provider, true);
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(rec.Has("word FirstEnter_"));
  // The start leaves the screen transparent; the wave's show-in raises it before the first blow.
  auto at = [this](const std::string& prefix) {
    for (size_t i = 0; i < rec.log.size(); ++i)
      if (rec.log[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
    return -1L;
  };
  const long words = at("word FirstEnter_"), raised = at("alpha 10"), blow = at("effect ");
  ASSERT_GE(raised, 0) << "the first battle's screen was never shown";
  EXPECT_GT(raised, words);
  ASSERT_GE(blow, 0);
  EXPECT_LT(raised, blow);
  Run(0.2f);
  ASSERT_EQ(fightEnds, 1);
  ASSERT_NE(lastFightEnd, nullptr);
  EXPECT_EQ(lastFightEnd->getValue<int>("jump"), 7);
  EXPECT_FALSE(lastFightEnd->getValue<bool>("win"));
}

TEST_F(FightFlow, TheFirstBattlesFirstWaveIsBuiltWhileItsWordsShowAndPlaysAsBefore) {
  FightData::Instance().SetFightData(nullptr, 9999, FightData::BattleType::FirstBattle, false);
  rec.holdWords = true;
  const int before = BattleResManager::Instance().builtCount();
  PlayFight(SampleProvider(1, 2, 3), true);
  Run(2.0f);
  ASSERT_TRUE(rec.heldWords) << "the words never showed";
  const int built = BattleResManager::Instance().builtCount();
  EXPECT_GT(built, before) << "no view was built while the words showed";
  EXPECT_EQ(rec.Count("CreatePet"), 0) << "the wave came in before its words ended";
  auto wordsEnd = std::move(rec.heldWords);
  rec.holdWords = false;
  wordsEnd();
  EXPECT_EQ(BattleResManager::Instance().builtCount(), built) << "the wave's frame built views";
  ASSERT_TRUE(RunToEnd());
  Run(0.2f);
  ASSERT_EQ(fightEnds, 1);
  ASSERT_NE(lastFightEnd, nullptr);
  EXPECT_EQ(lastFightEnd->getValue<int>("jump"), 7);
  EXPECT_FALSE(lastFightEnd->getValue<bool>("win"));
}

}  // namespace

namespace {

// A provider of one wave whose enemy side is empty; the first step ends the fight.
class OneSidedProvider : public battle_test::RecordingProvider {
 public:
  OneSidedProvider() : battle_test::RecordingProvider(nullptr) {}
  Ret getSection(std::optional<FSectionList>&) override { return Ret::WinEnd; }
  Ret getSquare(std::shared_ptr<FSquare>& square) override {
    if (given) return Ret::Error;
    given = true;
    square = std::make_shared<FSquare>();
    auto own = std::make_shared<FCard>();
    own->hero_index = 1;
    own->hero_id = 5;
    own->hero_square = 1;
    square->cards.push_back(own);
    return Ret::Success;
  }
  int RequestFightReport(module_fight::PBFightEndReportList&, int& s, int& d) override {
    s = d = 0;
    return 0;
  }
  bool pushHeroForSkill(int, int, bool) override { return false; }
  void disableHeroSkill() override {}
  void setAutoFight(bool) override {}
  void resetData() override {}
  const std::vector<int>& heroIds() const override { return ids; }
  int mapId() const override { return 0; }
  bool given = false;
  std::vector<int> ids;
};

// A provider that has no wave to give at all.
class NoWaveProvider : public OneSidedProvider {
 public:
  Ret getSquare(std::shared_ptr<FSquare>&) override { return Ret::Error; }
};

TEST_F(FightFlow, AFightWithoutAFirstWaveIsLostNotWon) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  PlayFight(std::make_shared<NoWaveProvider>(), true);
  ASSERT_TRUE(RunToEnd(10));
  EXPECT_FALSE(rec.Has("PassBattle 0 3"));
  for (const std::string& line : rec.log) EXPECT_NE(line.rfind("PassBattle 0 ", 0), 0u) << line;
}

TEST_F(FightFlow, AWaveWithAnEmptySideStillComesIn) {
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  PlayFight(std::make_shared<OneSidedProvider>(), true);
  ASSERT_TRUE(RunToEnd(10));
  EXPECT_TRUE(rec.Has("PassBattle 0 3"));
}

}  // namespace
