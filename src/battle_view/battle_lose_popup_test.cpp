#include "battle_view/battle_lose_popup.h"

#include <gtest/gtest.h>

#include "battle_view/test_support/view_fixture.h"
#include "core/msg_id.h"
#include "battle_view/test_support/player_level.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_sprite.h"

namespace {

class LosePopup : public uitest::UIFramework {
 public:
  void SetUp() override {
    BattleLosePopup::RegisterPrefab();
    BattleServices::Set(static_cast<IBattleSound*>(&rec));
    BattleServices::Set(static_cast<IBattleGuide*>(&rec));
    ends = std::make_unique<FuncMsgHandler>([this](int, const BundlePtr& b) { endBundles.push_back(b); });
    MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, ends.get());
    FightData::ResetInstance();
  }
  void TearDown() override {
    BattleServices::Set(static_cast<IBattleSound*>(nullptr));
    BattleServices::Set(static_cast<IBattleGuide*>(nullptr));
    MsgManager::Instance().RemoveMsgHandler(ends.get());
    battle_view_test::ResetPlayer();
    FightData::ResetInstance();
  }
  BattleLosePopup* Open(int stars, BundlePtr bundle = nullptr) {
    FightData::Instance().Star = stars;
    pm().ShowPopup(BattleLosePopup::kPath, bundle);
    Frames(3);
    for (const auto& d : pm().panelDatas())
      if (auto* p = dynamic_cast<BattleLosePopup*>(d->panelBase())) return p;
    return nullptr;
  }
  std::string Title(BattleLosePopup* p) {
    return p->transform()->Find("Offset/TittleGo/Root/Title")->gameObject()->GetComponent<uikit::UISprite>()->spriteName();
  }
  battle_view_test::Recorder rec;
  std::unique_ptr<FuncMsgHandler> ends;
  std::vector<BundlePtr> endBundles;
};

TEST_F(LosePopup, TheTitleAndHintFollowTheStars) {
  const std::tuple<int, const char*, const char*> rows[] = {
      {3, "txt_wanbai", "BattleLoseStar3"}, {2, "txt_shibai", "BattleLoseStar2"}, {1, "txt_xibai", "BattleLoseStar1"},
      {0, "txt_shibai", ""},                {4, "txt_shibai", ""}};
  for (auto [stars, sprite, hint] : rows) {
    BattleLosePopup* p = Open(stars);
    ASSERT_NE(p, nullptr) << stars;
    EXPECT_EQ(Title(p), sprite) << stars;
    EXPECT_EQ(p->hintKey(), hint) << stars;
    pm().CloseAllPopups();
    Frames(3);
  }
  EXPECT_TRUE(rec.Has("sound audio/sound/zd_lose"));
}

TEST_F(LosePopup, AVoiceLineReplacesTheDefeatSound) {
  auto b = std::make_shared<Bundle>();
  b->setValue("AudioId", 812);
  ASSERT_NE(Open(2, b), nullptr);
  EXPECT_TRUE(rec.Has("talk 812"));
  EXPECT_FALSE(rec.Has("sound audio/sound/zd_lose"));
}

TEST_F(LosePopup, TheCardDrawAdviceWaitsForLevelFour) {
  BattleLosePopup* p = Open(2);
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->shownButtons().empty());
  EXPECT_FLOAT_EQ(p->shownButtons()[0]->transform()->localPosition().x,
                  p->shownButtons().size() == 1 ? 0.0f : -70.0f);
  battle_view_test::SetPlayerLevel(3);
  p->onChouKa(nullptr);
  Frames(2);
  EXPECT_TRUE(endBundles.empty());
  battle_view_test::SetPlayerLevel(12);
  p->onEquip(nullptr);
  Frames(2);
  EXPECT_TRUE(endBundles.empty());
  battle_view_test::SetPlayerLevel(13);
  p->onEquip(nullptr);
  p->onBack(nullptr);  // a second tap while it closes
  p->onChouKa(nullptr);
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  ASSERT_NE(endBundles[0], nullptr);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 3);
  EXPECT_FALSE(endBundles[0]->getValue<bool>("win"));
}

TEST_F(LosePopup, AMilitaryLossAlwaysReturnsToTheTrial) {
  FightData::Instance().fightType = FightData::BattleType::Military;
  BattleLosePopup* p = Open(1);
  ASSERT_NE(p, nullptr);
  p->onEnhance(nullptr);
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 6);
}

TEST_F(LosePopup, ClosedWithoutATapItStillEndsTheFightOnce) {
  ASSERT_NE(Open(2), nullptr);
  pm().CloseAllPopups();
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  EXPECT_EQ(endBundles[0], nullptr);
}

TEST_F(LosePopup, TheBackKeyEndsWithoutJump) {
  BattleLosePopup* p = Open(2);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->onBackKey());
  Frames(5);
  ASSERT_EQ(endBundles.size(), 1u);
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 0);
}

}  // namespace
