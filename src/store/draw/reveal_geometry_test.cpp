// Where the reveals put their cards: the pixel scale before the scene camera,
// the point of the fly-in, the scene point under a UI slot, and the card's
// place at given times of a single and a ten-times reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "shop/module_shop.pb.h"
#include "store/draw/draw_card_result_panel.h"
#include "store/draw/reveal_anims.h"
#include "store/store_test_support.h"
#include "uikit/tweens.h"
#include "uikit/ui_camera.h"

namespace {

using engine::Vector3;

using storetest::ExpectNear;

TEST(RevealGeometryTest, APixelAtADepthIsTheViewsHeightThereOver960) {
  const struct {
    float depth, fov, pixel;
  } rows[] = {
      {4.0f, 40.0f, 2.0f * 4.0f * 0.36397f / 960.0f},
      {9.6f, 60.0f, 2.0f * 9.6f * 0.57735f / 960.0f},
      {0.0f, 40.0f, 0.0f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.depth);
    EXPECT_NEAR(reveal_geometry::PixelScale(r.depth, r.fov), r.pixel, 1e-6f);
  }
  // A card of a pixel's scale reaches its UI size this far away: 5.8 x 480 pixels over tan(fov / 2).
  EXPECT_NEAR(reveal_geometry::SlotDepth(0.001f, 40.0f), 0.001f * 5.8f * 480.0f / 0.36397f, 1e-4f);
  // The tangent of 45 degrees is 1, so the depth here is simply 0.002 * 5.8 * 480 = 5.568. A
  // doubled card scale doubles the distance.
  EXPECT_NEAR(reveal_geometry::SlotDepth(0.002f, 90.0f), 0.002f * 5.8f * 480.0f, 1e-4f);
}

// The target is the camera's position plus `reach` along its view, taken into the parent's space,
// where `height` then replaces the local y. The camera's own height therefore has no effect in
// these rows: a camera at 1.3 or at 2 gives 1.6 and 1.0, just as asked.
TEST(RevealGeometryTest, TheFlyInPointIsBeforeTheCameraAtTheGivenLocalHeight) {
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  // In the last row the world point is (0, 0, 1), which lies (0, -5, -1) from the parent. Undoing
  // the parent's quarter turn makes that (1, -5, 0), and the height of 1.35 takes the place of -5.
  const struct {
    const char* name;
    Vector3 camAt, camAngles, parentAt, parentAngles;
    float reach, height;
    Vector3 target;
  } rows[] = {
      {"level camera, parent at the origin", {0, 1.3f, -4}, {}, {}, {}, 1.6f, 1.6f, {0, 1.6f, -2.4f}},
      {"camera turned right", {1, 2, 3}, {0, 90, 0}, {}, {}, 1.4f, 1.0f, {2.4f, 1.0f, 3}},
      {"parent moved and turned", {0, 0, 0}, {}, {0, 5, 2}, {0, 90, 0}, 1.0f, 1.35f, {1, 1.35f, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The two objects serve all the rows, so each row writes all four poses, zeros included.
    // Otherwise a turn from the row before would leak into the next.
    cam->transform()->set_localPosition(r.camAt);
    cam->transform()->set_localEulerAngles(r.camAngles);
    parent->transform()->set_localPosition(r.parentAt);
    parent->transform()->set_localEulerAngles(r.parentAngles);
    ExpectNear(reveal_geometry::FlyTarget(*cam->transform(), parent->transform(), r.reach, r.height), r.target, 1e-4f);
  }
  engine::Object::Destroy(cam);
  engine::Object::Destroy(parent);
}

// Checks SlotTarget by the way back: its local result goes through the parent to the world and
// then through the scene camera, and must land on the screen point at which the UI camera sees the
// slot.
TEST(RevealGeometryTest, TheSlotPointIsSeenWhereTheUiSlotIsAtTheSlotDepth) {
  engine::GameObject* uiGo = engine::GameObject::Create("UiCamera");
  auto* ui = uiGo->AddComponent<engine::Camera>();
  ui->orthographic = true;
  ui->orthographicSize = 1;
  engine::GameObject* sceneGo = engine::GameObject::Create("SceneCamera");
  sceneGo->transform()->set_localPosition({0, 1.3f, -4});
  // The camera is pitched and turned and the card's parent stands off the origin, so a target left
  // in world space, or a depth measured along the world's z, would miss the slot.
  sceneGo->transform()->set_localEulerAngles({10, 20, 0});
  auto* scene = sceneGo->AddComponent<engine::Camera>();
  scene->fieldOfView = 40;
  engine::GameObject* parent = engine::GameObject::Create("CardParent");
  parent->transform()->set_localPosition({0.5f, 0, 1});
  for (const Vector3 slot : {Vector3{0, 0, 0}, Vector3{-0.5f, 0.7f, 0}, Vector3{0.3f, -0.9f, 0}}) {
    SCOPED_TRACE(slot.y);
    // With a view angle of 40 degrees this scale gives a slot depth of 0.0012 * 5.8 * 480 /
    // 0.36397, about 9.18 units.
    const float cardScale = 0.0012f;
    const Vector3 local = reveal_geometry::SlotTarget(*ui, *scene, parent->transform(), slot, cardScale);
    const Vector3 seen = scene->WorldToScreenPoint(parent->transform()->TransformPoint(local));
    const Vector3 want = ui->WorldToScreenPoint(slot);
    EXPECT_NEAR(seen.x, want.x, 0.01f);
    EXPECT_NEAR(seen.y, want.y, 0.01f);
    // The z of a screen point is its distance along the camera's view, which is what SlotDepth
    // speaks of; it is not the straight distance to the camera.
    EXPECT_NEAR(seen.z, reveal_geometry::SlotDepth(cardScale, 40), 1e-3f);
  }
  for (engine::GameObject* go : {uiGo, sceneGo, parent}) engine::Object::Destroy(go);
}

constexpr const char* kRevealShopReply =
    "tags_flag: 8 shop_card_info { diamond_free_time: 90 "
    "  diamond_one_consume { props_list { props_id: 3 props_num: 280 } } "
    "  diamond_ten_consume { props_list { props_id: 3 props_num: 2520 } } } "
    "show_hero_card { show_hero_common_card: [10001] show_hero_diamond_card: [10001] }";

// The fixture drives the real result screen by server replies: Draw delivers them, Until runs the
// reveal's clock to a chosen moment, and the tests then read poses and clips off the live objects.
class RevealPlacesTest : public storetest::Scene {
 protected:
  RevealPlacesTest() {
    AddRows(ConfigFile::hero_config, "row { HeroId: 10001 HeroName: \"Mei\" Color: 3 OrientationId: 1 ResId: 1 }\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 3001 ItemType: 2 ItemName: \"Scroll\" ItemColor: 2 ItemRes: \"scroll\" }\n");
    // The soul row names hero 10001 as its hero, which ties the stones of the soul test to the
    // hero row above. The ids in the replies further down must match these rows.
    AddRows(ConfigFile::soul_config, "row { soulId: 40001 heroId: 10001 tongQian: 1 combineCount: 50 }\n");
    OpenWith({"HeroResConfig"});
    player().heroPackageLimit = 50;
    player().gold = 900;
  }
  // The shop's own reply goes in first and gets four frames before the reply to the purchase.
  // Callers must check the result for null, and the kind of panel depends on the reply's
  // card_type.
  DrawCardResultPanel* Draw(const std::string& reply) {
    Receive<module_shop::PBMsgShopGoodsRes>(module_shop::ID_SHOP_GOODS_RES, kRevealShopReply);
    Frames(4);
    Receive<module_shop::PBMsgShopBuyCardRes>(module_shop::ID_CARD_SHOP_BUY_RES, reply);
    Frames(3);
    return Screen<DrawCardResultPanel>();
  }
  // Frames of 0.02 s until the reveal's clock has passed `t` (or the reveal is gone).
  void Until(const DrawCardResultPanel& screen, float t) {
    // The clock ends at `t` or up to a frame beyond it, so the tests choose times a little after
    // the step they look at. The 1000 frames, 20 s in all, keep a clock that stands still from
    // hanging the test.
    for (int i = 0; i < 1000 && screen.reveal() && screen.reveal()->passTime() < t; ++i) Frames(1, 0.02f);
  }
  // The screen of a draw and its reveal of the given kind (null when the reply shows none).
  template <class Reveal>
  Reveal* Revealing(const std::string& reply, DrawCardResultPanel*& screen) {
    // The panel goes out through `screen` even when no reveal of the asked kind is found, so a
    // test can hold on to it for Until and StopDrawAnim.
    screen = Draw(reply);
    return screen && screen->revealPrefab() ? screen->revealPrefab()->GetComponent<Reveal>() : nullptr;
  }
  // The names cross over here: a reply of SHOP_CARD_GOLD_ONE brings up DrawDiamondOneAnim, while
  // DrawGoldOneAnim belongs to SHOP_CARD_SILVER_ONE. Choose the reply by the reveal class wanted,
  // not by the matching word.
  static constexpr const char* kHeroDraw =
      "card_type: SHOP_CARD_GOLD_ONE drop_list { props_list { props_type: 4 props_info_id: 10001 props_num: 1 } } "
      "real_drop_list { props_list { props_type: 4 props_info_id: 10001 props_num: 1 } }";
  static engine::Camera* SceneCamera() {
    DrawCardScene* scene = DrawCardScene::Instance();
    return scene ? scene->_sceneCamera.get() : nullptr;
  }
  static engine::Camera* UiCamera() {
    uikit::UICamera* ui = uikit::UICamera::mainCamera();
    return ui ? ui->cachedCamera() : nullptr;
  }
};

// Follows one card through its timeline: hidden at 1.0 s, shown from about 3.5 s, flying for the
// 0.5 s of kFlight, and at rest before the camera by 4.1 s.
TEST_F(RevealPlacesTest, ThePremiumCardStartsSmallAndHiddenThenFliesToTheCameraTurningOnce) {
  DrawCardResultPanel* screen = nullptr;
  auto* reveal = Revealing<DrawDiamondOneAnim>(kHeroDraw, screen);
  ASSERT_NE(reveal, nullptr);
  ASSERT_NE(reveal->_cardNodeRoot, nullptr);
  engine::Camera* camera = SceneCamera();
  ASSERT_NE(camera, nullptr);
  engine::Transform* card = reveal->_cardNodeRoot->transform();
  Until(*screen, 1.0f);
  // A third of a pixel's size where the card stood, four units before the camera.
  EXPECT_FALSE(reveal->_cardNodeRoot->activeSelf());
  // Taken from the scene camera's own angle, so the test holds if that angle changes. At 40
  // degrees it would be 0.3 * 0.00303, about 0.00091.
  const float start = 0.3f * reveal_geometry::PixelScale(4.0f, camera->fieldOfView);
  ExpectNear(card->localScale(), {start, start, start}, 1e-6f);
  ExpectNear(card->localPosition(), {0, 1.0f, 0}, 1e-4f);
  Until(*screen, 3.5f);
  // A further frame keeps the check from hanging on whether the card's step ran in the very frame
  // that reached 3.5 s.
  Frames(1, 0.02f);
  EXPECT_TRUE(reveal->_cardNodeRoot->activeSelf());
  Until(*screen, 3.76f);
  // Half way in time the ease-in has covered less than half of the way up.
  const Vector3 mid = card->localPosition();
  // The way runs from (0, 1, 0) to (0, 1.6, -2.4), so its middle is y 1.3 and z -1.2. A linear
  // ease would be past both by now, while a circular ease-in at 52% of the time has covered only
  // about 15%.
  EXPECT_GT(mid.y, 1.0f);
  EXPECT_LT(mid.y, 1.3f);
  EXPECT_LT(mid.z, 0.0f);
  EXPECT_GT(mid.z, -1.2f);
  Until(*screen, 4.1f);
  // 1.6 before the camera at (0, 1.3, -4), raised to 1.6, turned all the way round.
  ExpectNear(card->localPosition(), {0, 1.6f, -2.4f}, 1e-3f);
  // After a full turn the two angles may read a whole 360 degrees apart, or just below it. The
  // remainder is taken both ways round, so 359.8 counts as 0.2 degrees off.
  const float turn = std::fmod(std::fabs(card->localEulerAngles().y - camera->transform()->localEulerAngles().y), 360.0f);
  EXPECT_LT(std::min(turn, 360.0f - turn), 0.5f);
  ExpectNear(card->localScale(), {start, start, start}, 1e-6f);
}

// Two cards are enough to cover both kinds: the item takes kItemFlight and hides on arrival, the
// hero takes kHeroFlight and waits. The panel makes one cell for each of the reply's entries, so
// there are two and not ten.
TEST_F(RevealPlacesTest, ATenDrawsCardEndsWhereItsCellIsSeen) {
  DrawCardResultPanel* screen = Draw(
      "card_type: SHOP_CARD_GOLD_TEN real_drop_list { "
      "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "props_list { props_type: 4 props_id: 10001 props_info_id: 10001 props_num: 1 } }");
  ASSERT_NE(screen, nullptr);
  auto* ten = dynamic_cast<DrawCardTenPanel*>(screen);
  ASSERT_NE(ten, nullptr);
  ASSERT_EQ(ten->items().size(), 2u);
  ASSERT_NE(screen->revealPrefab(), nullptr);
  auto* reveal = screen->revealPrefab()->GetComponent<DrawGoldTenAnim>();
  ASSERT_NE(reveal, nullptr);
  ASSERT_NE(reveal->_cardNodeRoot, nullptr);
  engine::Camera* camera = SceneCamera();
  engine::Camera* ui = UiCamera();
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(ui, nullptr);
  engine::Transform* card = reveal->_cardNodeRoot->transform();
  // The recorder has to listen before the first card reaches its cell. Its event count is used
  // below as the number of cards that have finished.
  net::BusRecorder slots{{MsgID::DRAW_CARD_SHOW_CARD_LIST_ITEM}};
  const float start = 0.3f * reveal_geometry::PixelScale(4.0f, camera->fieldOfView);
  // Each card, an item then a hero: before the camera at the end of its fly-in, then on its way to where its
  // cell is seen (the item's card hides the moment it arrives; the hero's waits there).
  const struct {
    // `flown` lies 0.05 s after the end of the card's flight (0.5 s for the item, 0.6 s for the
    // hero), `height` is that flight's height, and `moving` is a moment at which the tween to the
    // cell already exists.
    float flown, height, moving;
    bool waits;
  } cards[] = {{0.55f, 1.0f, 0.65f, false}, {0.65f, 1.35f, 1.05f, true}};
  auto onCell = [&](Vector3 world, size_t i) {
    ASSERT_TRUE(ten->items()[i]->itemCommonCtrl);
    // The UI and the scene are drawn by different cameras, so cell and card can be compared only
    // as screen points. A failed ASSERT in here leaves just the lambda, not the test.
    const Vector3 cell = ui->WorldToScreenPoint(ten->items()[i]->itemCommonCtrl->transform()->position());
    const Vector3 seen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(seen.x, cell.x, 0.5f);
    EXPECT_NEAR(seen.y, cell.y, 0.5f);
    EXPECT_NEAR(seen.z, reveal_geometry::SlotDepth(start, camera->fieldOfView), 1e-3f);
  };
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The card's own clock starts again with each card.
    for (int f = 0; f < 400 && !(reveal->_cardNodeRoot->activeSelf() && reveal->passTime() < 0.3f); ++f)
      Frames(1, 0.02f);
    // The wait above looks for a shown card with a young clock, which tells a new card from the
    // one before. It gives up after 400 frames, and this check then reports it.
    ASSERT_TRUE(reveal->_cardNodeRoot->activeSelf());
    Until(*screen, cards[i].flown);
    // The camera stands at z -4 and both flights have a reach of 1.4, hence -2.6.
    ExpectNear(card->localPosition(), {0, cards[i].height, -2.6f}, 1e-3f);
    ExpectNear(card->localScale(), {start, start, start}, 1e-6f);
    Until(*screen, cards[i].moving);
    // The goal is read from the tween because the item's card is hidden as soon as it arrives and
    // could not be measured at rest. `to` is local to the card's parent and needs TransformPoint
    // first.
    auto* move = card->gameObject()->GetComponent<uikit::TweenPosition>();
    ASSERT_NE(move, nullptr);
    onCell(card->parent()->TransformPoint(move->to), i);
    EXPECT_EQ(slots.events.size(), i);
    if (cards[i].waits) {
      // The move takes kSlotMoveTime, 0.3 s, so 0.35 s later the hero's card itself, and not only
      // its goal, must be over the cell.
      Until(*screen, cards[i].moving + 0.35f);
      EXPECT_TRUE(reveal->_cardNodeRoot->activeSelf());
      onCell(card->position(), i);
    }
    for (int f = 0; f < 100 && slots.events.size() == i; ++f) Frames(1, 0.02f);
    EXPECT_FALSE(reveal->_cardNodeRoot->activeSelf());
  }
}

// The reply brings ten stones and no hero, yet the reveal still flies a card. Instead of staying
// before the camera, the card must move on to where the panel shows _itemSoul.
TEST_F(RevealPlacesTest, StonesInPlaceOfAHeroTakeTheRevealedCardToTheStonesIcon) {
  DrawCardResultPanel* screen =
      Draw("card_type: SHOP_CARD_GOLD_ONE drop_list { props_list { props_type: 5 props_id: 40001 props_info_id: 40001 "
           "props_num: 10 } } real_drop_list { props_list { props_type: 5 props_id: 40001 props_info_id: 40001 "
           "props_num: 10 } }");
  auto* one = dynamic_cast<DrawCardOnePanel*>(screen);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(one->_itemSoul, nullptr);
  ASSERT_NE(screen->revealPrefab(), nullptr);
  auto* reveal = screen->revealPrefab()->GetComponent<DrawDiamondOneAnim>();
  ASSERT_NE(reveal, nullptr);
  engine::Camera* camera = SceneCamera();
  engine::Camera* ui = UiCamera();
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(ui, nullptr);
  const Vector3 slot = ui->WorldToScreenPoint(one->_itemSoul->transform()->position());
  Until(*screen, 4.2f);
  // Still before the camera when the move starts; over the icon 0.3 s later.
  ExpectNear(reveal->_cardNodeRoot->transform()->localPosition(), {0, 1.6f, -2.4f}, 1e-3f);
  // Well after the end of the 0.3 s move, but before the reveal lets go of its card, which the
  // next check makes sure of.
  Until(*screen, 4.6f);
  ASSERT_TRUE(reveal->_cardNodeRoot);
  const Vector3 seen = camera->WorldToScreenPoint(reveal->_cardNodeRoot->transform()->position());
  EXPECT_NEAR(seen.x, slot.x, 0.5f);
  EXPECT_NEAR(seen.y, slot.y, 0.5f);
}

}  // namespace

namespace {

TEST_F(RevealPlacesTest, TheCrystalAppearsShakesAndGoesWhileTheCameraPlaysItsMove) {
  DrawCardResultPanel* screen = nullptr;
  auto* reveal = Revealing<DrawDiamondOneAnim>(kHeroDraw, screen);
  ASSERT_NE(reveal, nullptr);
  ASSERT_NE(reveal->_animShuijing, nullptr);
  ASSERT_NE(reveal->_sjShowAnim, nullptr);
  ASSERT_NE(reveal->_cameraAnim, nullptr);
  engine::Camera* camera = SceneCamera();
  ASSERT_NE(camera, nullptr);
  auto* cameraClips = camera->GetComponent<engine::Animation>();
  ASSERT_NE(cameraClips, nullptr);
  Until(*screen, 0.1f);
  EXPECT_TRUE(cameraClips->IsPlaying(reveal->_cameraAnim->name()));
  EXPECT_TRUE(reveal->_animShuijing->IsPlaying(reveal->_sjShowAnim->name()));
  Until(*screen, 2.1f);
  EXPECT_TRUE(reveal->_animShuijing->IsPlaying(reveal->_sjShakeAnim->name()));
  EXPECT_FALSE(reveal->_animShuijing->IsPlaying(reveal->_sjShowAnim->name()));
  EXPECT_TRUE(reveal->_animShuijing->gameObject()->activeSelf());
  Until(*screen, 3.8f);
  EXPECT_FALSE(reveal->_animShuijing->gameObject()->activeSelf());
  // Leaving puts the camera back and takes its clips away.
  screen->StopDrawAnim();
  // The camera belongs to the scene and outlives the reveal, so the Animation component found
  // above must be gone from it. `cameraClips` must not be used from here on.
  EXPECT_EQ(camera->GetComponent<engine::Animation>(), nullptr);
}

TEST_F(RevealPlacesTest, TheChestDropsThenOpens) {
  DrawCardResultPanel* screen = nullptr;
  auto* reveal = Revealing<DrawGoldOneAnim>(
      "card_type: SHOP_CARD_SILVER_ONE drop_list { props_list { props_type: 2 props_info_id: 3001 props_num: 1 } } "
      "real_drop_list { props_list { props_type: 2 props_info_id: 3001 props_num: 1 } }",
      screen);
  ASSERT_NE(reveal, nullptr);
  ASSERT_NE(reveal->boxAnimation, nullptr);
  Until(*screen, 0.1f);
  EXPECT_TRUE(reveal->boxAnimation->IsPlaying(reveal->dropAnimName));
  EXPECT_FALSE(reveal->boxAnimation->IsPlaying(reveal->openAnimName));
  // By now the chest's second clip has taken over from the first. The clip names come from the
  // reveal's own fields, so a renamed clip needs no change here.
  Until(*screen, 0.8f);
  EXPECT_FALSE(reveal->boxAnimation->IsPlaying(reveal->dropAnimName));
  EXPECT_TRUE(reveal->boxAnimation->IsPlaying(reveal->openAnimName));
  // The item card comes out with its own sound.
  Until(*screen, 1.3f);
  // Asked first because back() on an empty vector is undefined.
  ASSERT_FALSE(reveal->sounds.empty());
  EXPECT_EQ(reveal->sounds.back(), "audio/sound/ck_putong2");
}

}  // namespace

namespace {

TEST_F(RevealPlacesTest, AGlowTurnsBehindTheNormalDrawsCardOnceEveryEightSeconds) {
  DrawCardResultPanel* screen = nullptr;
  auto* reveal = Revealing<DrawGoldOneAnim>(
      "card_type: SHOP_CARD_SILVER_ONE drop_list { props_list { props_type: 4 props_info_id: 10001 props_num: 1 } } "
      "real_drop_list { props_list { props_type: 4 props_info_id: 10001 props_num: 1 } }",
      screen);
  ASSERT_NE(reveal, nullptr);
  reveal->createGlow();
  reveal->createGlow();  // one glow, however often asked
  uikit::UITexture* glow = reveal->glow();
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(reveal->_sceneItem, nullptr);
  EXPECT_EQ(glow->transform()->parent(), reveal->_sceneItem->itemRoot());
  // This count is what proves that the second createGlow added nothing; the pointer alone would
  // not show a stray second glow.
  EXPECT_EQ(reveal->_sceneItem->itemRoot()->childCount(), 2);  // the item template and the glow
  EXPECT_EQ(glow->gameObject()->name(), "Glow");
  EXPECT_EQ(glow->width(), 400);
  EXPECT_EQ(glow->height(), 400);
  auto* turn = glow->GetComponent<uikit::TweenRotation>();
  ASSERT_NE(turn, nullptr);
  // A whole turn ends at the angle it began with, so the loop starts over without a visible jump.
  EXPECT_EQ(turn->to, (Vector3{0, 0, -360}));
  EXPECT_EQ(turn->style, uikit::UITweener::Style::Loop);
  EXPECT_FLOAT_EQ(turn->duration, 8.0f);
  // The reveal going takes its glow along.
  const engine::Ref<uikit::UITexture> held(glow);
  screen->StopDrawAnim();
  // `held` turns false once its object is destroyed, which a plain pointer could not tell. One
  // frame runs before the check.
  Frames(1);
  EXPECT_FALSE(held);
}

}  // namespace
