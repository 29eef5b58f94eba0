/*
 * Drives the lucky cat panel through server notifications and replies, then checks what it draws,
 * what it sends and how long it holds the role-number event. A test usually opens the panel with a
 * notification text, buys through a panel method, the cat's hand or a tapped button, feeds in a
 * reply, and runs frames to a chosen moment of the play. LuckyCatInfo and the message manager are
 * shared singletons, so a test that buys without feeding in a reply calls onLuckyFinish or sends a
 * server error to end the hold. Reading the sent frames also empties them, which is why some tests
 * read and discard them before the step they measure.
 */
#include "store/shop/lucky_cat.h"

#include <gtest/gtest.h>

#include "core/language_util.h"
#include "core/module_core.pb.h"
#include "core/time_util.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/transform.h"
#include "prefab_kit/layout_test_support.h"
#include "shop/module_shop.pb.h"
#include "store/store_test_support.h"
#include "uikit/ui_test_driver.h"
#include "widgets/render/ui_sprites.h"
#include "world/scene_manager.h"

namespace {

// Two of ten purchases are used, so 8 are left, and the multi-purchase price of 96 is 8 times the
// single price of 12. The bonus is running with 3 seconds to go, short enough for a test to run it
// out.
constexpr const char* kNotify =
    "consume { props_list { props_id: 3 props_num: 12 } } multi_consume { props_list { props_id: 3 props_num: 96 } } "
    "drop_list { props_list { props_type: 1 props_id: 2 props_num: 20000 } } buy_num: 2 buy_num_max: 10 "
    "next_vip_lvl: 5 next_vip_max_buy_num: 15 buy_money_add { status: 1 left_time: 3 add_per: 20 }";

// Fixture that supplies the label texts and the gold, and opens the panel the way the game does,
// by a notification.
class LuckyCatTest : public storetest::Scene {
 protected:
  LuckyCatTest() {
    // The expected label strings in the tests come from these templates: with 8 of 10 left, the
    // first one gives "Left 8/10".
    Texts("LuckyCat_NotifyLeftTimes=Left {0}/{1}\nLuckyCat_NotifyNoLeftTimes=None {0}/{1}\n"
          "LuckyCat_NotifyVip=VIP {0}: {1}\nLuckyCat_LeftTimes={0} at once\n");
    // Enough for the 96 gold of eight purchases at once, so both prices start out affordable.
    player().gold = 100;
  }
  // The panel opens from the notification only because ChangeCatPanel is set first, and opening
  // clears that flag, so each call sets it again. The frames let the scene change finish before
  // the screen is looked up. The result can be null, so callers assert on it before use.
  LuckyCatPanel* OpenCat(const std::string& notify = kNotify) {
    player().ChangeCatPanel = true;
    Receive<module_shop::PBMsgMoneyGoodsInfoNotify>(module_shop::ID_MONEY_GOODS_NOTIFY, notify);
    Frames(3);
    return Screen<LuckyCatPanel>();
  }
  // Role numbers as they stand after one purchase: 88 gold is the starting 100 less the price of
  // 12.
  void Roles() {
    Receive<module_core::PBMsgRoleNumericalValueNotify>(module_core::ID_PLAYER_NUMERICAL_NOTIFY,
                                                        "numerical { level: 30 gold: 88 silver: 5000 }");
  }
};

TEST_F(LuckyCatTest, TheNotificationFillsTheSharedStateAndOpensThePanelOnce) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  const LuckyCatInfo& info = LuckyCatInfo::Instance();
  EXPECT_TRUE(info.IsInit);
  EXPECT_EQ(info.leftLuckyTimes, 8);
  EXPECT_EQ(info.costGold10, 96);
  EXPECT_EQ(info.obtainMoney, 20000);
  EXPECT_EQ(cat->textNotify->text(), "Left 8/10");
  EXPECT_EQ(cat->textButtonLucky10->text(), "8 at once");
  EXPECT_EQ(cat->textCost10->color(), engine::Color::white());  // 96 of 100 gold: affordable
  // 50 and 40 make 90 together, which is short of 96 but covers 12, so only the multi-purchase
  // price turns red.
  player().gold = 50;
  player().goldVol = 40;
  // A null notification redraws from the figures already held in LuckyCatInfo, so the colours
  // follow the changed gold without new data from the server.
  cat->RefreshLuckCatInfo(nullptr);
  EXPECT_EQ(cat->textCost10->color(), engine::Color::red());
  EXPECT_EQ(cat->textCost1->color(), engine::Color::white());
  EXPECT_FALSE(player().ChangeCatPanel);
}

TEST_F(LuckyCatTest, TheBonusCountsDownByTheFixedStepAndAsksAgainAtZero) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  ASSERT_TRUE(cat->addPresent());
  // Each fixed step takes off its own length.
  const float start = cat->activeLeftTime();
  // The start value is read, not assumed to be 3, because opening the panel may already have used
  // some of it. It has to outlast the three steps below, which take 0.54 s together.
  ASSERT_GT(start, 2.0f);
  float taken = 0;
  for (float step : {0.02f, 0.02f, 0.5f}) {
    cat->StepBonus(step);
    taken += step;
    EXPECT_NEAR(cat->activeLeftTime(), start - taken, 1e-4f);
  }
  // With the 0.54 s already gone this makes 3.54 s, more than the bonus had. The time is left
  // below zero instead of being clamped, and the bonus is closed by the step after this one.
  cat->StepBonus(3.0f);
  EXPECT_LT(cat->activeLeftTime(), 0);
  // Discards what was sent so far, so that the next read holds only the request made by the
  // closing step.
  SentFrames();
  cat->StepBonus(0.02f);
  EXPECT_FALSE(cat->addPresent());
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_shop::ID_GET_MONEY_GOODS_CONSUME);
  // Once the bonus is closed a further step sends nothing, otherwise the panel would repeat its
  // request at every fixed step until the answer came.
  cat->StepBonus(0.02f);
  EXPECT_TRUE(SentFrames().empty());
}

TEST_F(LuckyCatTest, ThePlayRunsInRealFixedStepsNotFrameLengths) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  // 1.0 s of frames of 0.25 s: 50 fixed steps of 0.02 s.
  Frames(4, 0.25f);
  // 3 s less 1.0 s leaves 2.0 s, with room for two and a half fixed steps. Taking off the frame
  // length at each of the 50 steps would remove up to 12.5 s and run the bonus out.
  EXPECT_NEAR(cat->activeLeftTime(), 2.0f, 0.05f);
}

TEST_F(LuckyCatTest, ThePurchaseHoldsTheRoleNumbersUntilTheRewardHasShown) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  SentFrames();
  cat->onLucky1();
  ASSERT_EQ(SentFrames().size(), 1u);
  EXPECT_TRUE(cat->playing());
  // The hold begins with the request, before any reply, so role numbers that arrive early cannot
  // move the money bars ahead of the reward.
  EXPECT_TRUE(MsgManager::Instance().IsBlocked(MsgID::UPDATE_ROLE_BASE_INFO));
  Receive<module_shop::PBMsgBuyMoneyGoodsRes>(
      module_shop::ID_MONEY_GOODS_BUY_RES,
      "res_info { drop_list { props_list { props_type: 1 props_id: 2 props_num: 24000 } } } crit { crit_num: 2 }");
  // The new role numbers come in while the hold is on, and the event has to stay blocked until the
  // clips are over.
  Roles();
  ASSERT_EQ(cat->rises().size(), 1u);
  // A single drop rises when both clips have ended: 1.0 s for the draw plus 1.5 s for the reward.
  EXPECT_FLOAT_EQ(cat->rises()[0].at, 2.5f);
  EXPECT_EQ(cat->rises()[0].crit, 2);
  EXPECT_TRUE(MsgManager::Instance().IsBlocked(MsgID::UPDATE_ROLE_BASE_INFO));
  // Thirty frames of 0.1 s make 3.0 s, which is past the 2.5 s of the two clips.
  Frames(30);  // the cat's draw and reward clips
  EXPECT_FALSE(cat->playing());
  EXPECT_FALSE(MsgManager::Instance().IsBlocked(MsgID::UPDATE_ROLE_BASE_INFO));
}

TEST_F(LuckyCatTest, ARefusedPurchaseReleasesTheRoleNumbersAtOnce) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  cat->onLucky10();
  EXPECT_TRUE(MsgManager::Instance().IsBlocked(MsgID::UPDATE_ROLE_BASE_INFO));
  // No purchase reply follows an error, so the error itself must end the play and the hold.
  // Otherwise the role-number event would stay blocked after the failure.
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR);
  EXPECT_FALSE(cat->playing());
  EXPECT_FALSE(MsgManager::Instance().IsBlocked(MsgID::UPDATE_ROLE_BASE_INFO));
}

TEST_F(LuckyCatTest, WithNoExchangeLeftTheButtonsOfferMoreThroughVip) {
  // Ten of ten are used, which leaves 0, and without a buy_money_add block there is no bonus
  // either.
  LuckyCatPanel* cat = OpenCat(
      "consume { props_list { props_id: 3 props_num: 12 } } buy_num: 10 buy_num_max: 10 next_vip_lvl: 5 "
      "next_vip_max_buy_num: 15");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->textNotify->text(), "None 0/10");
  EXPECT_EQ(cat->textNotifyVip->text(), "VIP 5: 15");
  EXPECT_FALSE(cat->addPresent());
  SentFrames();
  // With nothing left, the button asks for the VIP purchase information instead of buying.
  cat->onLucky1();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_core::ID_VIP_BUY_INFO_REQ);
  EXPECT_EQ(Body<module_core::PBMsgVipBuyInfoReq>(sent[0]).buy_type(), 4);
  // No purchase was sent, so no hold may begin: there would be no play to end it.
  EXPECT_FALSE(MsgManager::Instance().IsBlocked(MsgID::UPDATE_ROLE_BASE_INFO));
}

TEST_F(LuckyCatTest, TheCatWaitsForItsSceneAndRemembersNoOtherOne) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(SceneManager::currentScene(), LuckyCatPanel::kScene);
  EXPECT_FALSE(SceneManager::isChanging());
  // The notification was applied once the scene was in place.
  EXPECT_EQ(cat->textNotify->text(), "Left 8/10");
}

TEST_F(LuckyCatTest, ACritBannerShowsItsDigitsAfterItsNumber) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(cat->wndBaoJI, nullptr);
  EXPECT_FALSE(cat->wndBaoJI->activeSelf());
  // The tens sprite shows only for crits of two digits: 12 gives "bao_1" and "bao_2", while 3
  // hides the tens and gives "bao_3". A crit of 1 is an ordinary purchase and gets no banner.
  const struct {
    int crit;
    bool banner;
    bool tens;
    const char* ones;
  } cases[] = {{12, true, true, "bao_2"}, {3, true, false, "bao_3"}, {1, false, false, ""}};
  // All cases share one panel, so each must run enough frames for its play and its banner to end
  // before the next one buys.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crit);
    cat->onLucky1();
    Receive<module_shop::PBMsgBuyMoneyGoodsRes>(
        module_shop::ID_MONEY_GOODS_BUY_RES,
        "res_info { drop_list { props_list { props_type: 1 props_id: 2 props_num: 20000 } } } crit { crit_num: " +
            std::to_string(c.crit) + " }");
    ASSERT_EQ(cat->rises().size(), 1u);
    ASSERT_EQ(cat->banners().size(), c.banner ? 1u : 0u);
    if (!c.banner) {
      // 4.0 s runs well past the 2.6 s at which a banner would show, so a banner planned by
      // mistake would have had its chance to appear, and the play is over as well.
      Frames(40);
      EXPECT_FALSE(cat->wndBaoJI->activeSelf());
      continue;
    }
    // The number rises at 2.5 s and its banner follows 0.1 s later.
    EXPECT_FLOAT_EQ(cat->banners()[0].at, 2.6f);
    Frames(25);  // 2.5 s: the number rises, the banner not yet
    EXPECT_FALSE(cat->wndBaoJI->activeSelf());
    // Now at 2.7 s, just after the banner is due.
    Frames(2);
    EXPECT_TRUE(cat->wndBaoJI->activeSelf());
    EXPECT_EQ(cat->iconNumber1->gameObject()->activeSelf(), c.tens);
    if (c.tens) {
      EXPECT_EQ(cat->iconNumber1->spriteName(), "bao_1");
    }
    EXPECT_EQ(cat->iconNumber2->spriteName(), c.ones);
    Frames(12);  // the banner's bounce ends and hides it
    EXPECT_FALSE(cat->wndBaoJI->activeSelf());
  }
}

TEST_F(LuckyCatTest, TenDropsRiseFourTenthsApartWithTheirBannersATenthLater) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  // The notification leaves only 8 purchases, yet the reply below carries ten drops: the rises are
  // planned from the drops in the reply, not from the number asked for.
  cat->onLucky10();
  std::string drops;
  for (int i = 0; i < 10; ++i) drops += "props_list { props_type: 1 props_id: 2 props_num: 20000 } ";
  Receive<module_shop::PBMsgBuyMoneyGoodsRes>(
      module_shop::ID_MONEY_GOODS_BUY_RES,
      "res_info { drop_list { " + drops + "} } crit { crit_num: [2, 2, 2, 2, 2, 2, 2, 2, 2, 2] }");
  ASSERT_EQ(cat->rises().size(), 10u);
  ASSERT_EQ(cat->banners().size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    // The times run from 0.4 s to 4.0 s, so with ten drops the last numbers rise after the 2.5 s
    // of the two clips.
    EXPECT_NEAR(cat->rises()[i].at, 0.4f * static_cast<float>(i + 1), 1e-4f);
    EXPECT_NEAR(cat->banners()[i].at, cat->rises()[i].at + 0.1f, 1e-4f);
  }
}

// A reply whose crit list is shorter than its drop list must still show every drop. The drops
// without a crit count as crit 1 and so get no banner.
TEST_F(LuckyCatTest, FewerCritsThanDropsAreLoggedAndPlayedAsCritOne) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  cat->onLucky10();
  // The capture has to exist before the reply arrives, because the mismatch is logged while the
  // reply is handled.
  engine::LogCapture log;
  Receive<module_shop::PBMsgBuyMoneyGoodsRes>(
      module_shop::ID_MONEY_GOODS_BUY_RES,
      "res_info { drop_list { props_list { props_type: 1 props_num: 20000 } props_list { props_type: 1 props_num: "
      "20000 } props_list { props_type: 1 props_num: 20000 } } } crit { crit_num: 3 }");
  // The number at the end is how many crits came, one for three drops, not the value of the crit.
  // The two spaces are part of the matched text.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "crit_num <  props_list.Count!! crit num:1"));
  ASSERT_EQ(cat->rises().size(), 3u);
  EXPECT_EQ(cat->rises()[1].crit, 1);
  EXPECT_EQ(cat->rises()[2].crit, 1);
  ASSERT_EQ(cat->banners().size(), 1u);
  EXPECT_EQ(cat->banners()[0].crit, 3);
  Frames(30);
  EXPECT_TRUE(log.Contains("luckycat crit:3"));
}

// Follows the model through a whole purchase: draw clip, reward clip with its effect, then back to
// the standing clip. The panel's play and its hold end with the reward clip, while the effect
// lives on.
TEST_F(LuckyCatTest, TheCatStandsInItsSceneAndPlaysItsClipsForAPurchase) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  LuckyCatController* model = cat->cat();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->transform()->parent(), nullptr);
  EXPECT_EQ(model->transform()->parent()->gameObject()->name(), LuckyCatPanel::kStand);
  ASSERT_NE(model->catAnimation, nullptr);
  // The hand a player pulls is drawn: a paw model moves with it.
  ASSERT_NE(model->catHand, nullptr);
  engine::Transform* paw = model->catHand->transform()->Find("Paw");
  ASSERT_NE(paw, nullptr);
  EXPECT_NE(paw->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_NE(engine::DrawnMesh(*paw->gameObject()), nullptr);
  cat->onLucky10();
  Receive<module_shop::PBMsgBuyMoneyGoodsRes>(
      module_shop::ID_MONEY_GOODS_BUY_RES,
      "res_info { drop_list { props_list { props_type: 1 props_num: 20000 } props_list { props_type: 1 props_num: "
      "20000 } } } crit { crit_num: [1, 1] }");
  EXPECT_TRUE(model->catAnimation->IsPlaying(model->animChoujiang));
  EXPECT_FALSE(model->isOneTimes());
  // 1.1 s, just past the 1.0 s draw clip.
  Frames(11);  // the draw clip ends: the reward clip and its effect
  EXPECT_TRUE(model->catAnimation->IsPlaying(model->animJiangli));
  ASSERT_NE(model->particle(), nullptr);
  EXPECT_TRUE(cat->playing());
  EXPECT_TRUE(MsgManager::Instance().IsBlocked(MsgID::UPDATE_ROLE_BASE_INFO));
  // 2.7 s in all, past the 2.5 s at which the reward clip ends.
  Frames(16);  // the reward clip ends the play
  EXPECT_TRUE(model->catAnimation->IsPlaying(model->animStand));
  EXPECT_FALSE(cat->playing());
  EXPECT_FALSE(MsgManager::Instance().IsBlocked(MsgID::UPDATE_ROLE_BASE_INFO));
  // 4.7 s in all. The effect began with the reward clip at about 1.0 s, so its 3 s are over by
  // now.
  Frames(20);  // the effect lives 3 s
  EXPECT_EQ(model->particle(), nullptr);
}

TEST_F(LuckyCatTest, OnlyADownwardPullBuysAndOncePerPress) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(cat->cat(), nullptr);
  UIGesture* hand = cat->cat()->gesture();
  ASSERT_NE(hand, nullptr);
  // The hand moves down with a negative y. The sideways cases carry a small vertical part, so a
  // slight slip downwards, as in "right", must not count as a pull.
  const struct {
    const char* name;
    engine::Vector2 step;
    size_t bought;
  } cases[] = {{"up", {0, 20}, 0}, {"left", {-20, 2}, 0}, {"right", {20, -2}, 0}, {"down", {1, -20}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SentFrames();
    // The second press must buy again although the first purchase has not been finished, so the
    // limit of one purchase belongs to the press and not to the play.
    for (int press = 0; press < 2; ++press) {
      hand->OnPress(true);
      // Five drags in the same direction within one press must still send a single request.
      for (int i = 0; i < 5; ++i) hand->OnDrag(c.step);
      hand->OnPress(false);
      const auto sent = SentFrames();
      ASSERT_EQ(sent.size(), c.bought);
      if (c.bought) {
        EXPECT_EQ(sent[0].id, module_shop::ID_MONEY_GOODS_BUY);
        EXPECT_EQ(Body<module_shop::PBMsgBuyMoneyGoodsReq>(sent[0]).buy_num(), 1);
      }
    }
    // No reply is fed in here, so the play and its hold are ended by hand before the next case.
    cat->onLuckyFinish();
  }
}

// The copies of the rising-number template standing beside it.
std::vector<engine::GameObject*> RisingCopies(const LuckyCatPanel& cat) {
  // Finds the copies by the template's name with "(Clone)" added, among the children of the same
  // parent. The list is empty when the panel has no template.
  std::vector<engine::GameObject*> out;
  if (!cat.wndMoney) return out;
  engine::Transform* parent = cat.wndMoney->transform()->parent();
  for (int i = 0; parent && i < parent->childCount(); ++i) {
    engine::GameObject* go = parent->GetChild(i)->gameObject();
    if (go != cat.wndMoney.get() && go->name() == cat.wndMoney->name() + "(Clone)") out.push_back(go);
  }
  return out;
}

TEST_F(LuckyCatTest, EachExchangesSilverRisesInACopyOfTheTemplateThatGoesAfterwards) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(cat->wndMoney, nullptr);
  EXPECT_FALSE(cat->wndMoney->activeSelf());
  // Taken before the purchase, as the place where the copies must end and the template must stay.
  const engine::Vector3 rest = cat->wndMoney->transform()->localPosition();
  cat->onLucky10();
  // Two drops: the first rises at 2.1 s, the second at 2.5 s, each for 0.8 s.
  Receive<module_shop::PBMsgBuyMoneyGoodsRes>(
      module_shop::ID_MONEY_GOODS_BUY_RES,
      "res_info { drop_list { props_list { props_type: 1 props_num: 24000 } props_list { props_type: 1 props_num: 305 "
      "} } } crit { crit_num: [1, 2] }");
  // Both copies are made as soon as the reply is handled, and they wait hidden at the template's
  // place until their time comes.
  std::vector<engine::GameObject*> copies = RisingCopies(*cat);
  ASSERT_EQ(copies.size(), 2u);
  for (engine::GameObject* copy : copies) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->localPosition(), rest);
  }
  // The copies are destroyed during the test. A Ref tests false after that, whereas the plain
  // pointers in the list would dangle.
  const engine::Ref<engine::GameObject> first(copies[0]), second(copies[1]);
  // The argument true includes inactive children in the search, and an object without the sprites
  // gives an empty list.
  auto digits = [](engine::GameObject* go) {
    auto* sprites = go->GetComponentInChildren<UISprites>(true);
    return sprites ? sprites->spriteNames() : std::vector<std::string>{};
  };
  Frames(20);  // 2.0 s
  EXPECT_FALSE(first->activeSelf());
  Frames(2);  // 2.2 s: the first is on its way up from 150 below its place
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(digits(first.get()), (std::vector<std::string>{"bao_2", "bao_4", "bao_0", "bao_0", "bao_0"}));
  // Only 0.1 s of the 0.8 s rise has passed, so the copy must still be in the lower half of its
  // 150 units.
  const float low = first->transform()->localPosition().y;
  EXPECT_GE(low, rest.y - 150.0f);
  EXPECT_LT(low, rest.y - 75.0f);
  EXPECT_FALSE(second->activeSelf());
  Frames(4);  // 2.6 s
  ASSERT_TRUE(first);
  EXPECT_GT(first->transform()->localPosition().y, low);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(digits(second.get()), (std::vector<std::string>{"bao_3", "bao_0", "bao_5"}));
  // The first was due to end at 2.9 s, and the second is 0.6 s into its 0.8 s.
  Frames(5);  // 3.1 s: the first has gone, the second has nearly arrived
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_NEAR(second->transform()->localPosition().y, rest.y, 40.0f);
  // Past 3.3 s, when the second one ends.
  Frames(3);  // 3.4 s
  EXPECT_FALSE(second);
  EXPECT_TRUE(RisingCopies(*cat).empty());
  // The template itself never moved or showed.
  EXPECT_FALSE(cat->wndMoney->activeSelf());
  EXPECT_EQ(cat->wndMoney->transform()->localPosition(), rest);
}

TEST_F(LuckyCatTest, TheMoveUpStartsFarBelowAndEndsWhereTheObjectStood) {
  engine::GameObject* go = engine::GameObject::Create("Rising");
  go->transform()->set_localPosition({10, 20, 0});
  // The object is dropped to its starting point within the call itself: 20 less 150 gives -130
  // before any frame runs.
  LuckyCatPanel::playMoveUpAinm(go, 0.8f);
  EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{10, -130, 0}));
  // 0.4 s, halfway through the 0.8 s, so the object must be strictly between its two ends.
  Frames(4);
  const float mid = go->transform()->localPosition().y;
  EXPECT_GT(mid, -130.0f);
  EXPECT_LT(mid, 20.0f);
  // 1.0 s in all. The object has to land exactly on its old place, with no remainder left by the
  // animation.
  Frames(6);
  EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{10, 20, 0}));
  engine::Object::Destroy(go);
}

// The purchase limit decides which buttons show: a limit of 1 leaves the lone button, a limit of
// 10 the usual pair. The single price is written to the lone button's label in both cases.
TEST_F(LuckyCatTest, ALevelOfOneExchangeShowsTheLoneButtonThatBuysOne) {
  const struct {
    const char* notify;
    bool lowVip;
  } cases[] = {
      {"consume { props_list { props_id: 3 props_num: 12 } } buy_num: 0 buy_num_max: 1", true},
      {"consume { props_list { props_id: 3 props_num: 12 } } buy_num: 0 buy_num_max: 10", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notify);
    LuckyCatPanel* cat = OpenCat(c.notify);
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(cat->buttonLowVipLucky1, nullptr);
    EXPECT_EQ(cat->lowVip(), c.lowVip);
    EXPECT_EQ(cat->buttonLowVipLucky1->activeSelf(), c.lowVip);
    EXPECT_EQ(cat->buttonLucky1->activeSelf(), !c.lowVip);
    EXPECT_EQ(cat->buttonLucky10->activeSelf(), !c.lowVip);
    EXPECT_EQ(cat->textLowCost1->text(), "12");
    if (!c.lowVip) continue;
    SentFrames();
    // A tap on the button, not a direct call, so the wiring from the button to the purchase is
    // covered too.
    EXPECT_TRUE(uikit::UITestDriver::Tap(cat->buttonLowVipLucky1.get()));
    const auto sent = SentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, module_shop::ID_MONEY_GOODS_BUY);
    EXPECT_EQ(Body<module_shop::PBMsgBuyMoneyGoodsReq>(sent[0]).buy_num(), 1);
    cat->onLuckyFinish();
  }
}

TEST_F(LuckyCatTest, TheBonusBlockShowsTheCountdownOrWhenTheNextBonusStarts) {
  // Adds the text for the next bonus time, which the fixture's own texts do not have.
  Texts("LuckyCat_NotifyLeftTimes=Left {0}/{1}\nLuckyCat_NextTime=Next at {0}\n");
  const std::string base =
      "consume { props_list { props_id: 3 props_num: 12 } } drop_list { props_list { props_type: 1 props_num: 20000 } } "
      "buy_num: 2 buy_num_max: 10 ";
  const int32_t next = 1798790400;
  // The notification gives seconds and getDateTime takes milliseconds. The cast comes before the
  // multiplication because the product does not fit in 32 bits.
  const std::string nextAt =
      "Next at " + LanguageUtil::FormatTime(TimeUtil::getDateTime(static_cast<int64_t>(next) * 1000), "{hh}:{mm}");
  // The countdown needs status 1 and time left. Status 1 with no time left shows the next start
  // instead, and status 0 hides both even with 50 s given. The silver amount moves 65 units to the
  // left whenever a percentage stands beside it.
  const struct {
    const char* name;
    std::string bonus;
    bool countdown, nextBlock;
    const char* percent;
    float silverX;
  } cases[] = {
      {"running", "buy_money_add { status: 1 left_time: 3725 next_time: 1798790400 add_per: 20 }", true, false, "X20%",
       -65},
      {"waiting", "buy_money_add { status: 1 left_time: 0 next_time: 1798790400 add_per: 30 }", false, true, "X30%", -65},
      {"none", "buy_money_add { status: 0 left_time: 50 add_per: 30 }", false, false, "", 0},
      {"missing", "", false, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LuckyCatPanel* cat = OpenCat(base + c.bonus);
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(cat->wndActiveNext, nullptr);
    EXPECT_EQ(cat->wndActiveLeftTime->activeSelf(), c.countdown);
    EXPECT_EQ(cat->wndActiveNext->activeSelf(), c.nextBlock);
    EXPECT_EQ(cat->addPresent(), c.countdown);
    EXPECT_EQ(cat->textAddPresent->text(), c.percent);
    EXPECT_FALSE(cat->textAddPresent2->gameObject()->activeSelf());
    EXPECT_EQ(cat->wndGetMonery->transform()->localPosition(), (engine::Vector3{c.silverX, 0, 0}));
    if (c.countdown) {
      // An hour, two minutes and five seconds, counting down since.
      EXPECT_GT(cat->activeLeftTime(), 3720.0f);
      // Compared with the panel's current time, cut to whole seconds, since the countdown has been
      // running. The bound of 3720 s above is 01:02:00, so the hour and minute cannot have changed
      // yet.
      EXPECT_EQ(cat->textActiveLeftTime->text(),
                LanguageUtil::FormatTime(static_cast<int>(cat->activeLeftTime()), "{hh}:{mm}:{ss}"));
      EXPECT_EQ(cat->textActiveLeftTime->text().substr(0, 6), "01:02:");
    }
    if (c.nextBlock) {
      EXPECT_EQ(cat->textActiveNext->text(), nextAt);
      EXPECT_EQ(cat->textAddPresent2->text(), c.percent);
    }
  }
}

TEST_F(LuckyCatTest, APurchaseTakenOffLocallyRedrawsTheCountsWithoutTheBonus) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  ASSERT_TRUE(cat->addPresent());
  cat->onLucky10();  // eight at once
  // Takes the eight requested purchases off the shared count without a server reply: 8 less 8
  // leaves 0, and the labels are redrawn at once.
  cat->onLuckySuccess();
  EXPECT_EQ(LuckyCatInfo::Instance().leftLuckyTimes, 0);
  EXPECT_EQ(cat->textNotify->text(), "None 0/10");
  // The redraw has no drop list to take a silver amount from, so that block is hidden.
  EXPECT_FALSE(cat->wndGetMonery->activeSelf());
  // A redraw without a notification leaves the bonus to the next one.
  EXPECT_FALSE(cat->addPresent());
  cat->onLuckyFinish();
}

// Zeros inside a number keep their sprite and a minus sign is dropped. Zero itself gives an empty
// list, not a single "bao_0". The function is static, so no scene or panel is needed.
TEST(LuckyCatDigitsTest, TheRisingNumberIsOneSpritePerDigit) {
  EXPECT_EQ(LuckyCatPanel::getSpritesNamebyPower(305), (std::vector<std::string>{"bao_3", "bao_0", "bao_5"}));
  EXPECT_EQ(LuckyCatPanel::getSpritesNamebyPower(-42), (std::vector<std::string>{"bao_4", "bao_2"}));
  EXPECT_TRUE(LuckyCatPanel::getSpritesNamebyPower(0).empty());
}

}  // namespace

namespace {

// The money rows of the top bar lie on the screen, and what an exchange gained is printed
// above the cat, not across it.
TEST_F(LuckyCatTest, TheTopBarLiesOnTheScreenAndTheGainAboveTheCat) {
  LuckyCatPanel* cat = OpenCat();
  ASSERT_NE(cat, nullptr);
  using prefab_kit::layout::Area;
  const engine::Transform* screen = cat->transform()->Find("Background");
  ASSERT_NE(screen, nullptr);
  // Each part of the bar must lie within the screen's background and within the bar's own
  // background. An empty overhang text means that nothing sticks out.
  for (const char* part : {"BaseTopPopup/Tili", "BaseTopPopup/Silver", "BaseTopPopup/Gold", "BaseTopPopup/BackButton",
                           "BaseTopPopup/CatButton", "BaseTopPopup/ChargeButton"}) {
    const engine::Transform* t = cat->transform()->Find(part);
    ASSERT_NE(t, nullptr) << part;
    EXPECT_EQ(prefab_kit::layout::Overhang(Area(screen), Area(t)), "") << part;
    EXPECT_EQ(prefab_kit::layout::Overhang(Area(cat->transform()->Find("BaseTopPopup/Background")), Area(t)), "") << part;
  }
  // The gain is set by hand, so the label has something to measure without playing a purchase. One
  // frame is run before its printed area is taken.
  cat->textGained->set_text("+20000 silver");
  Frames(1);
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(cat->transform()->Find("Cat")),
                                           prefab_kit::layout::PrintedArea(cat->textGained.get())));
  EXPECT_FALSE(prefab_kit::layout::Overlap(Area(cat->transform()->Find("BaseTopPopup")),
                                           prefab_kit::layout::PrintedArea(cat->textGained.get())));
}

}  // namespace
