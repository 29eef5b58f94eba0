#include "covered_widgets.h"
#include "harness_look.h"
#include "screen_snapshots.h"
#include "screen_walk.h"
#include "atlas_test_support.h"
#include "look_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/material.h"
#include "engine/opacity_file.h"
#include "engine/render_texture.h"
#include "engine/shader.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "prefab_kit/prefab_kit.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/ui_test_support.h"
#include "uikit/spring_position.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/tweens.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace client {
namespace {

// A popup whose ground (300 x 300) may lie over its text and icon.
struct CoverCase {
  const char* name;
  int groundDepth = 5;  // the text is at 2, the icon at 4
  float groundAlpha = 1;
  bool groundFilled = false;
  bool groundInAnotherPopup = false;
  int iconSize = 60;
  int iconY = 60;
  int textBoxWidth = 200;  // the text's box; its text is short and centred in it
  const char* groundPicture = "frame";  // "ring": clear but for its edge; "disc": an opaque disc filling its square
  bool groundFromFallback = false;  // the ground names no atlas: the shared stand-in atlas draws it
  // The ground is a texture showing a cell of a surface drawn at run time (as icons are packed):
  // "ring" (an edge round a clear middle) or "block" (opaque all over).
  const char* groundCell = nullptr;
  std::vector<std::string> covered{};  // "widget under ground", by their names
};

// An atlas over a picture of w x h, loaded from its file as the shipped atlases are.
using test::AtlasOf;

// "widget under ground", by their names.
std::vector<std::string> Named(const std::vector<CoveredWidget>& covered) {
  std::vector<std::string> found;
  auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  for (const CoveredWidget& w : covered) found.push_back(name(w.widget) + " under " + name(w.ground));
  return found;
}

// A note's "widget under ground" paths by their names.
std::string NamedPair(const std::string& pair) {
  const size_t under = pair.find(" under ");
  auto last = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  return last(pair.substr(0, under)) + " under " + last(pair.substr(under + 7));
}

class CoverFixture : public uitest::UIFramework {
 protected:
  CoverFixture() {
    // The picture: an opaque block at the left, a ring (an edge a pixel wide round a clear middle) at the right.
    std::vector<engine::Color32> pixels(16 * 8, engine::Color32(200, 150, 80, 255));
    for (int y = 1; y < 7; ++y)
      for (int x = 9; x < 15; ++x) pixels[static_cast<size_t>(y * 16 + x)].a = 0;
    atlas = AtlasOf("Atlas", 16, 8, pixels, picture);
    for (const char* name : {"frame", "icon"}) atlas->AddSprite(uikit::UISpriteData(name, 0, 0, 8, 8));
    atlas->AddSprite(uikit::UISpriteData("ring", 8, 0, 8, 8));
    // A disc's own atlas: opaque within the circle its square holds, clear in the corners.
    std::vector<engine::Color32> round(32 * 32, engine::Color32(90, 90, 200, 0));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if ((x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) <= 16 * 16) round[static_cast<size_t>(y * 32 + x)].a = 255;
    engine::Texture2D* disc = nullptr;
    discAtlas = AtlasOf("DiscAtlas", 32, 32, round, disc);
    discAtlas->AddSprite(uikit::UISpriteData("disc", 0, 0, 32, 32));
    // A drawn surface of two cells: at the left a ring (an edge of 2 round a clear middle), at the right a block.
    cells = engine::RenderTexture::Create(64, 32);
    cells->set_name("cells");
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x)
        if (x >= 32 || x < 2 || x >= 30 || y < 2 || y >= 30) cells->WriteSurfacePixel(x, y, engine::Color32(120, 80, 40, 255));
  }
  ~CoverFixture() override {
    engine::Resources::UnregisterPrefab("panels/CoverTest");
    engine::Resources::UnregisterPrefab("panels/CoverOther");
    if (usesFallback) uikit::SetFallbackAtlas(nullptr);
  }
  void Register(const char* path, const CoverCase& c, bool content, bool ground) {
    uikit::UIAtlas* a = atlas;
    uikit::UIAtlas* round = discAtlas;
    engine::RenderTexture* surface = cells;
    engine::Resources::RegisterPrefab(path, [=] {
      auto* root = engine::GameObject::Create(std::string(path).substr(7));
      root->AddComponent<uitest::RecordingPanel>();
      if (content) {
        prefab_kit::Label("Text", root, {0, 0, 0}, prefab_kit::OneLine(c.textBoxWidth, 2, 24), "Silver x3000");
        uikit::UISprite* icon = prefab_kit::Sprite("Icon", root, {0, static_cast<float>(c.iconY), 0}, c.iconSize, c.iconSize, "icon", 4);
        icon->set_atlas(a);
      }
      if (ground && c.groundCell) {
        uikit::UITexture* g = prefab_kit::Texture("Ground", root, {0, 0, 0}, 300, 300, c.groundDepth);
        g->set_mainTexture(surface);
        g->set_uvRect(std::string_view(c.groundCell) == "ring" ? engine::Rect{0, 0, 0.5f, 1} : engine::Rect{0.5f, 0, 0.5f, 1});
      } else if (ground) {
        uikit::UISprite* g = prefab_kit::Sprite("Ground", root, {0, 0, 0}, 300, 300, c.groundPicture, c.groundDepth);
        if (!c.groundFromFallback) g->set_atlas(std::string_view(c.groundPicture) == "disc" ? round : a);
        g->set_alpha(c.groundAlpha);
        if (c.groundFilled) g->set_type(uikit::UISprite::Type::Filled);
      }
      return root;
    });
  }
  std::vector<std::string> Found() { return Named(CoveredWidgets(uiRoot)); }
  // A popup whose text and icon lie under two opaque grounds, one drawn over the other, and
  // an icon far off to the side, come to rest.
  engine::Transform* ShowTwoGrounds() {
    uikit::UIAtlas* a = atlas;
    engine::Resources::RegisterPrefab("panels/CoverTest", [a] {
      auto* root = engine::GameObject::Create("CoverTest");
      root->AddComponent<uitest::RecordingPanel>();
      prefab_kit::Label("Text", root, {0, 0, 0}, prefab_kit::OneLine(200, 2, 24), "Silver x3000");
      prefab_kit::Sprite("Icon", root, {0, 60, 0}, 60, 60, "icon", 4)->set_atlas(a);
      prefab_kit::Sprite("Ground", root, {0, 0, 0}, 300, 300, "frame", 5)->set_atlas(a);
      prefab_kit::Sprite("Second", root, {0, 0, 0}, 300, 300, "frame", 6)->set_atlas(a);
      prefab_kit::Sprite("Far", root, {900, 0, 0}, 60, 60, "icon", 1)->set_atlas(a);
      return root;
    });
    pm().ShowPopup("panels/CoverTest", nullptr);
    Frames(3);
    return uiRoot->transform()->Find("PopupCanvas/CoverTest(Clone)");
  }
  // The popup with its text and icon under an opaque ground, come to rest.
  void ShowDrawnOver() {
    Register("panels/CoverTest", CoverCase{.name = "drawn_over"}, true, true);
    pm().ShowPopup("panels/CoverTest", nullptr);
    Frames(3);
  }
  uikit::UIAtlas* atlas = nullptr;
  uikit::UIAtlas* discAtlas = nullptr;
  engine::RenderTexture* cells = nullptr;
  engine::Texture2D* picture = nullptr;
  bool usesFallback = false;  // the test named the shared stand-in atlas
};

class CoveredWidgetsTest : public CoverFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoveredWidgetsTest, TextsAndIconsUnderAnOpaqueGroundOfTheirOwnPopup) {
  const CoverCase& c = GetParam();
  uikit::UIAtlas* a = atlas;
  if (c.groundFromFallback) {
    usesFallback = true;
    uikit::SetFallbackAtlas([a] { return a; });
  }
  Register("panels/CoverTest", c, true, !c.groundInAnotherPopup);
  pm().ShowPopup("panels/CoverTest", nullptr);
  if (c.groundInAnotherPopup) {
    Register("panels/CoverOther", c, false, true);
    pm().ShowPopup("panels/CoverOther", nullptr);
  }
  Frames(3);
  EXPECT_EQ(Found(), c.covered);
  // The look reads the atlas's opacity from its file and leaves the pixels unmade.
  EXPECT_TRUE(picture->decodePending());
}

// Two popups each with its text and icon under its own opaque ground: each one's contents are
// judged against its own grounds, the second popup's as the first's.
TEST_F(CoverFixture, EachOfTwoPopupsHidesItsOwnContentsUnderItsOwnGround) {
  Register("panels/CoverTest", CoverCase{.name = "first"}, true, true);
  Register("panels/CoverOther", CoverCase{.name = "second"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  pm().ShowPopup("panels/CoverOther", nullptr);
  Frames(3);
  const std::vector<CoveredWidget> found = CoveredWidgets(uiRoot);
  std::multiset<std::string> pairs;
  for (const CoveredWidget& w : found) pairs.insert(w.widget + " under " + w.ground);
  const std::string first = "UI Root(Clone)/PopupCanvas/CoverTest(Clone)/", second = "UI Root(Clone)/PopupCanvas/CoverOther(Clone)/";
  const std::multiset<std::string> expected = {first + "Text under " + first + "Ground", first + "Icon under " + first + "Ground",
                                               second + "Text under " + second + "Ground", second + "Icon under " + second + "Ground"};
  EXPECT_EQ(pairs, expected);
}

const std::vector<std::string> kOnlyTheIcon = {"Icon under Ground"};
const std::vector<std::string> kOnlyTheText = {"Text under Ground"};
const std::vector<std::string> kBoth = {"Text under Ground", "Icon under Ground"};

// A big atlas's opacity, kept for the look's later blocks, costs a few bytes a row: a disc
// of 512 pixels across still hides what lies under its opaque middle.
TEST_F(CoverFixture, ABigAtlassMaskIsKeptAsItsRuns) {
  constexpr int w = 1024, h = 512;
  std::vector<engine::Color32> pixels(static_cast<size_t>(w) * h, engine::Color32(90, 90, 200, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 512; ++x)
      if ((x - 255.5f) * (x - 255.5f) + (y - 255.5f) * (y - 255.5f) <= 256 * 256) pixels[static_cast<size_t>(y * w + x)].a = 255;
  engine::Texture2D* big = nullptr;
  discAtlas = test::AtlasOf("BigDiscAtlas", w, h, pixels, big);
  discAtlas->AddSprite(uikit::UISpriteData("disc", 0, 0, 512, 512));
  Register("panels/CoverTest", CoverCase{.name = "big", .groundPicture = "disc"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  const double kept = HarnessLook::kept();
  EXPECT_EQ(Found(), kBoth);
  // As bits the mask is 64 KB.
  EXPECT_GT(HarnessLook::kept(), kept);
  EXPECT_LT(HarnessLook::kept() - kept, 16.0 * 1024);
}

// A ground clear in parts is read where each content lies on it, look after look: an icon
// over a disc's opaque middle is hidden, one moved to its clear corner shows, and hides again
// back in the middle.
TEST_F(CoverFixture, AGroundClearInPartsIsReadWhereTheContentLiesNow) {
  Register("panels/CoverTest", CoverCase{.name = "disc", .groundPicture = "disc"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  engine::Transform* icon = uiRoot->transform()->Find("PopupCanvas/CoverTest(Clone)/Icon");
  ASSERT_NE(icon, nullptr);
  const struct {
    engine::Vector3 at;
    std::vector<std::string> covered;
  } rows[] = {{{0, 60, 0}, kBoth},
              // A block of the disc's picture of the middle one's size, another place.
              {{112.5f, -108.75f, 0}, kOnlyTheText},
              {{-118, 118, 0}, kOnlyTheText},
              {{0, 60, 0}, kBoth}};
  for (const auto& row : rows) {
    icon->set_localPosition(row.at);
    Frames(1);
    EXPECT_EQ(Found(), row.covered) << row.at.x << ", " << row.at.y;
  }
}

// A text under two opaque grounds is told under the first of them the walk meets, whichever
// of the two is drawn last.
TEST_F(CoverFixture, ATextUnderTwoGroundsIsToldUnderTheFirstTheWalkMeets) {
  for (const std::pair<int, int>& depths : {std::pair{5, 6}, std::pair{6, 5}}) {
    const int firstDepth = depths.first, secondDepth = depths.second;
    SCOPED_TRACE(firstDepth);
    uikit::UIAtlas* a = atlas;
    engine::Resources::RegisterPrefab("panels/CoverTest", [=] {
      auto* root = engine::GameObject::Create("CoverTest");
      root->AddComponent<uitest::RecordingPanel>();
      prefab_kit::Label("Text", root, {0, 0, 0}, prefab_kit::OneLine(200, 2, 24), "Silver x3000");
      prefab_kit::Sprite("First", root, {0, 0, 0}, 300, 300, "frame", firstDepth)->set_atlas(a);
      prefab_kit::Sprite("Second", root, {0, 0, 0}, 280, 280, "frame", secondDepth)->set_atlas(a);
      return root;
    });
    pm().ShowPopup("panels/CoverTest", nullptr);
    Frames(3);
    EXPECT_EQ(Found(), std::vector<std::string>{"Text under First"});
    pm().ClosePopup("panels/CoverTest");
    Frames(3);
    engine::Resources::UnregisterPrefab("panels/CoverTest");
  }
}

// What a tween that runs once moves is judged where its run started at the first look that
// sees the run, then left out on its way until it rests; the still rest of the screen, and
// what a looping tween keeps about its place, all along.
struct MotionCase {
  const char* name;
  const char* mover;  // under the popup; "" is the popup itself
  void (*move)(engine::GameObject* go);
  std::vector<std::string> coveredAtStart;
  std::vector<std::string> coveredWhileMoving;
  std::vector<std::string> coveredAtRest = kBoth;
  int framesBeforeFirstLook = 2;  // of a tenth of a second: a later first look meets the run on its way
};

class CoveredWhileMovingTest : public CoverFixture, public ::testing::WithParamInterface<MotionCase> {
 protected:
  std::vector<std::string> Seen(CoveredLook& look) {
    return Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip)));
  }
};

TEST_P(CoveredWhileMovingTest, WhatMovesIsJudgedWhereItStartedThenLeftOutUntilItRests) {
  const MotionCase& m = GetParam();
  Register("panels/CoverTest", CoverCase{.name = "drawn_over"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  engine::Transform* popup = uiRoot->transform()->Find("PopupCanvas/CoverTest(Clone)");
  ASSERT_NE(popup, nullptr);
  engine::Transform* mover = *m.mover ? popup->Find(m.mover) : popup;
  ASSERT_NE(mover, nullptr);
  CoveredLook look;
  m.move(mover->gameObject());
  Frames(m.framesBeforeFirstLook);
  EXPECT_EQ(Seen(look), m.coveredAtStart) << "the first look";
  Frames(1);
  EXPECT_EQ(Seen(look), m.coveredWhileMoving) << "a later look on the way";
  Frames(12);
  EXPECT_EQ(Seen(look), m.coveredAtRest) << "at rest";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredWhileMovingTest,
    ::testing::Values(
        MotionCase{"a_sliding_page", "",
                   [](engine::GameObject* go) { uikit::TweenPosition::Begin(go, 0.5f, {8, 0, 0}); }, kBoth, {}},
        MotionCase{"a_moving_ground", "Ground",
                   [](engine::GameObject* go) { uikit::TweenPosition::Begin(go, 0.5f, {8, 0, 0}); }, kBoth, {}},
        MotionCase{"a_text_sliding_in", "Text",
                   [](engine::GameObject* go) { TweenerPositionY::To(go, 0.5f, 8); }, kBoth, kOnlyTheIcon},
        MotionCase{"an_icon_growing", "Icon",
                   [](engine::GameObject* go) { uikit::TweenScale::Begin(go, 0.5f, {1.1f, 1.1f, 1}); }, kBoth,
                   kOnlyTheText},
        // Judged where it came from: the text slides in from the left, clear of the ground.
        MotionCase{"a_text_sliding_in_from_aside", "Text",
                   [](engine::GameObject* go) {
                     go->transform()->set_localPosition({-900, 0, 0});
                     TweenerPositionX::To(go, 0.5f, 0);
                   },
                   kOnlyTheIcon, kOnlyTheIcon},
        // A mark that shows as it comes, opaque, then floats up and fades away for good.
        MotionCase{"a_mark_floating_up_as_it_fades", "Ground",
                   [](engine::GameObject* go) {
                     TweenerPositionY::By(go, 1, 200);
                     uikit::TweenAlpha::Begin(go, 1, 0);
                   },
                   kBoth, {}, {}},
        // First met half-way through its fade: judged at the alpha its fade started from.
        MotionCase{"a_mark_first_seen_half_faded", "Ground",
                   [](engine::GameObject* go) {
                     TweenerPositionY::By(go, 1, 200);
                     uikit::TweenAlpha::Begin(go, 1, 0);
                   },
                   kBoth, {}, {}, 5},
        // Shown as it comes, at the alpha its fade starts from: a mark fading in covers nothing yet.
        MotionCase{"a_mark_floating_up_as_it_fades_in", "Ground",
                   [](engine::GameObject* go) {
                     go->GetComponent<uikit::UISprite>()->set_alpha(0);
                     TweenerPositionY::By(go, 0.5f, 200);
                     uikit::TweenAlpha::Begin(go, 0.5f, 1);
                   },
                   {}, {}, {}},
        // What loops stays about its place, where the player sees it all along.
        MotionCase{"a_ground_breathing", "Ground",
                   [](engine::GameObject* go) {
                     uikit::TweenScale::Begin(go, 0.5f, {1.03f, 1.03f, 1})->style = uikit::UITweener::Style::PingPong;
                   },
                   kBoth, kBoth},
        MotionCase{"a_page_bobbing", "",
                   [](engine::GameObject* go) { TweenerPositionY::To(go, 0.5f, 4)->loop = TweenerBase::LoopStyle::Loop; },
                   kBoth, kBoth}),
    [](const auto& info) { return std::string(info.param.name); });

// A popup that had settled playing something in once again (the marks an answer brings) is
// arriving once more: a look of what that run carries judges what it carries over the rest
// where the run starts, and leaves alone what it brings out from under a still ground (a
// fan's entries from under their button) and the still rest (judged when it settled).
struct ArrivingAgainCase {
  const char* name;
  const char* mover;
  void (*move)(engine::GameObject* go);
  std::vector<std::string> covered;
  const char* groundCell = nullptr;  // the ground a texture of a drawn cell (as CoverCase's)
};

class ArrivingAgainTest : public CoverFixture, public ::testing::WithParamInterface<ArrivingAgainCase> {};

TEST_P(ArrivingAgainTest, WhatARunCarriesOnASettledPopupIsJudgedWhereItStarts) {
  const ArrivingAgainCase& c = GetParam();
  Register("panels/CoverTest", CoverCase{.name = "drawn_over", .groundCell = c.groundCell}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  ASSERT_EQ(ScreenTransition(), "");
  const std::string settled = SnapshotScreenName();
  engine::Transform* mover = uiRoot->transform()->Find(std::string("PopupCanvas/CoverTest(Clone)/") + c.mover);
  ASSERT_NE(mover, nullptr);
  c.move(mover->gameObject());
  Frames(1);
  const std::string now = SnapshotScreenName();
  EXPECT_TRUE(ArrivingOn(now, settled)) << now << " after " << settled;
  ScreenWalk walk;
  CoveredLook look;
  walk.Take({uiRoot});
  std::map<std::string, std::string> covered;
  look.Note(now, walk, covered, true);
  std::vector<std::string> names;
  auto last = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  for (const auto& [pair, screen] : covered) {
    const size_t under = pair.find(" under ");
    names.push_back(last(pair.substr(0, under)) + " under " + last(pair.substr(under + 7)));
  }
  EXPECT_EQ(names, c.covered);
  Frames(1);
  walk.Take({uiRoot});
  covered.clear();
  look.Note(now, walk, covered, true);
  EXPECT_TRUE(covered.empty()) << "judged once, where the run started";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrivingAgainTest,
    ::testing::Values(
        ArrivingAgainCase{"a_mark_floating_up_as_it_fades", "Ground",
                          [](engine::GameObject* go) {
                            TweenerPositionY::By(go, 1, 200);
                            uikit::TweenAlpha::Begin(go, 1, 0);
                          },
                          {"Icon under Ground", "Text under Ground"}},
        ArrivingAgainCase{"an_icon_growing", "Icon",
                          [](engine::GameObject* go) { uikit::TweenScale::Begin(go, 0.5f, {1.1f, 1.1f, 1}); },
                          {}},
        ArrivingAgainCase{"a_ground_growing", "Ground",
                          [](engine::GameObject* go) { uikit::TweenScale::Begin(go, 0.5f, {1.1f, 1.1f, 1}); },
                          {"Icon under Ground", "Text under Ground"}},
        // A copy of the ground flying off from its place covers what the ground covers, not the ground.
        ArrivingAgainCase{"a_copy_flying_off",
                          "Ground",
                          [](engine::GameObject* go) {
                            // (under one of its own, as copies fly: no layer of the ground's box)
                            engine::GameObject* flying = engine::GameObject::Create("Flying", go->transform()->parent());
                            engine::GameObject* copy = engine::Instantiate(go, flying->transform());
                            copy->GetComponent<uikit::UIWidget>()->set_depth(9);
                            TweenerPositionY::By(copy, 1, 200);
                          },
                          {"Icon under Ground(Clone)", "Text under Ground(Clone)"},
                          "block"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the settled screen's own name with its arrival: a screen or popup coming in is another.
TEST(ArrivingOnTest, OnlyTheSettledScreensOwnNameArrivesAgain) {
  const struct {
    const char* screen;
    const char* settled;
    bool again;
  } rows[] = {{"Exam-arriving", "Exam", true},
              {"Exam-arriving+mark", "Exam+mark", true},
              {"Exam-loading", "Exam", false},
              {"Exam+Notice-arriving", "Exam", false},
              {"Exam-arriving+mark", "Exam", false},
              {"Exam", "Exam", false},
              {"Home-arriving", "Exam", false}};
  for (const auto& r : rows) EXPECT_EQ(ArrivingOn(r.screen, r.settled), r.again) << r.screen << " after " << r.settled;
}

// The looks read one walk of the screens, taken again only when something it holds changed:
// a look at a screen that did not change walks nothing, and a change to one widget is
// seen at the next look.
struct ChangeCase {
  const char* name;
  const char* widget;
  void (*change)(engine::GameObject* go);
  std::vector<std::string> covered;
};

class ScreenWalkTest : public CoverFixture, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  std::vector<std::string> Seen(CoveredLook& look, const ScreenWalk& walk) { return Named(look.Look(walk.Of(0))); }
};

TEST_P(ScreenWalkTest, WalksAgainOnlyWhenTheScreenChanged) {
  const ChangeCase& c = GetParam();
  Register("panels/CoverTest", CoverCase{.name = "drawn_over"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  const std::vector<engine::GameObject*> roots = {uiRoot};
  ScreenWalk walk;
  CoveredLook look;
  EXPECT_TRUE(walk.Take(roots));
  EXPECT_EQ(Seen(look, walk), kBoth);
  Frames(2);
  EXPECT_FALSE(walk.Take(roots)) << "nothing changed";
  EXPECT_EQ(walk.walks(), 1u);
  engine::Transform* widget = uiRoot->transform()->Find(std::string("PopupCanvas/CoverTest(Clone)/") + c.widget);
  ASSERT_NE(widget, nullptr);
  c.change(widget->gameObject());
  Frames(1);
  EXPECT_TRUE(walk.Take(roots)) << "the change is seen";
  EXPECT_EQ(Seen(look, walk), c.covered);
  Frames(1);
  EXPECT_FALSE(walk.Take(roots)) << "nothing changed since";
}

// A look keeps what it read of each object's components while the object's drawn mark stays:
// a spring that comes onto the text leaves it out on its way, and once it goes the text is
// judged again; the looks between, at a screen that did not change, find what they found.
TEST_F(CoverFixture, ALookReadsAnObjectsComponentsAgainOnceOneComesOrGoes) {
  ShowDrawnOver();
  const std::vector<engine::GameObject*> roots = {uiRoot};
  ScreenWalk walk;
  CoveredLook look;
  auto seen = [&] {
    Frames(1);
    walk.Take(roots);
    return Named(look.Look(walk.Of(0)));
  };
  EXPECT_EQ(seen(), kBoth);
  EXPECT_EQ(seen(), kBoth) << "nothing changed";
  engine::GameObject* text = uiRoot->transform()->Find("PopupCanvas/CoverTest(Clone)/Text")->gameObject();
  uikit::SpringPosition* spring = uikit::SpringPosition::Begin(text, {0, 400, 0}, 0.01f);
  EXPECT_EQ(seen(), kOnlyTheIcon) << "the text on its way";
  EXPECT_EQ(seen(), kOnlyTheIcon);
  engine::Object::DestroyImmediate(spring);
  EXPECT_EQ(seen(), kBoth) << "the spring gone";
}

// A look after one reads again only what changed or meets a change's place, before or after
// it: across a run of changes the kept note finds every pair that looks made afresh at each
// step find (a ground gone from over the icon leaves it to the next one over it).
TEST_F(CoverFixture, AKeptNoteFindsWhatFreshLooksFindAcrossChanges) {
  engine::Transform* popup = ShowTwoGrounds();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* ground = popup->Find("Ground")->gameObject();
  engine::GameObject* second = popup->Find("Second")->gameObject();
  engine::GameObject* far = popup->Find("Far")->gameObject();
  const test::LookSteps steps = {
      {"as it comes", [] {}},
      {"something far off moves", [=] { far->transform()->set_localPosition({950, 0, 0}); }},
      {"the first ground leaves", [=] { ground->transform()->set_localPosition({2000, 0, 0}); }},
      {"the second one goes see-through", [=] { second->GetComponent<uikit::UISprite>()->set_alpha(0.5f); }},
      {"the first one comes back over the text alone", [=] {
         ground->transform()->set_localPosition({0, -90, 0});
         ground->transform()->set_localScale({1, 0.3f, 1});
       }},
      {"the far one comes over the text", [=] {
         far->transform()->set_localPosition({0, 0, 0});
         far->transform()->set_localScale({5, 1, 1});
         far->GetComponent<uikit::UISprite>()->set_depth(8);
       }},
  };
  const std::set<std::string> fresh = test::KeptAgainstFresh<CoveredLook>(
      steps, [this] { Frames(1); }, uiRoot, [this](const ScreenWalk&) { return Named(CoveredWidgets(uiRoot)); },
      NamedPair);
  EXPECT_TRUE(fresh.count("Icon under Second")) << "the second ground found once the first left";
  EXPECT_TRUE(fresh.count("Text under Far"));
}

// A ground judged where its run started stands elsewhere at the next look: what it covered
// there is judged again against what else lies over it, though nothing changed near it.
TEST_F(CoverFixture, WhatAGroundOnItsWayCoveredIsJudgedAgainAtTheNextLook) {
  engine::Transform* popup = ShowTwoGrounds();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* ground = popup->Find("Ground")->gameObject();
  TweenerPositionY::By(ground, 1.0f, 30000);
  Frames(2);
  ScreenWalk walk;
  CoveredLook look;
  std::map<std::string, std::string> found;
  walk.Take({uiRoot});
  look.Note("first", walk, found);
  auto names = [&found] {
    std::set<std::string> out;
    for (const auto& [pair, screen] : found) out.insert(NamedPair(pair));
    return out;
  };
  EXPECT_EQ(names(), (std::set<std::string>{"Icon under Ground", "Text under Ground"})) << "judged where its run started";
  Frames(1);
  walk.Take({uiRoot});
  look.Note("next", walk, found);
  EXPECT_EQ(names(), (std::set<std::string>{"Icon under Ground", "Icon under Second", "Text under Ground",
                                            "Text under Second"}));
}

// What the walk's records hold on the heap is the looks' share of the memory, as it stands
// after each walk (not the sum of every walk), and given back when the walk goes.
TEST_F(CoverFixture, TheWalksRecordsCountAsTheLooksMemoryWhileTheyAreKept) {
  Register("panels/CoverTest", CoverCase{.name = "drawn_over"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  const std::vector<engine::GameObject*> roots = {uiRoot};
  const double before = HarnessLook::kept();
  {
    ScreenWalk walk;
    ASSERT_TRUE(walk.Take(roots));
    EXPECT_GE(walk.HeldBytes(), walk.records().size() * sizeof(uikit::UIElement));
    EXPECT_EQ(HarnessLook::kept() - before, static_cast<double>(walk.HeldBytes()));
    for (const char* text : {"A longer text than a string holds in itself, to move the heap", " "}) {
      uiRoot->transform()->Find("PopupCanvas/CoverTest(Clone)/Text")->GetComponent<uikit::UILabel>()->set_text(text);
      Frames(1);
      ASSERT_TRUE(walk.Take(roots));
      EXPECT_EQ(HarnessLook::kept() - before, static_cast<double>(walk.HeldBytes())) << text;
    }
  }
  EXPECT_EQ(HarnessLook::kept(), before);
}

// The atlas's opacity recorded beside its file gives the look what its picture gives; one
// of other bytes or a damaged one is logged once and the picture answers.
TEST_F(CoverFixture, AnAtlasOpacityRecordedBesideItsFileJudgesAsItsPicture) {
  Register("panels/CoverTest", CoverCase{.name = "drawn_over"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  engine::Transform* ground = uiRoot->transform()->Find("PopupCanvas/CoverTest(Clone)/Ground");
  ASSERT_NE(ground, nullptr);
  const std::string bytes = engine::Texture2D(*picture).EncodeToPNG();
  ASSERT_FALSE(bytes.empty());
  engine::Texture2D plain(0, 0);
  ASSERT_TRUE(plain.LoadImage(bytes));
  const std::string own = engine::WriteOpacityFile(plain.ReadAlphaMask(kSolidAlpha), kSolidAlpha, bytes);
  std::string flipped = own;
  flipped.back() ^= 0x01;
  // A record that would take the ring for opaque and the frame for clear, were it believed.
  engine::AlphaMask inverted(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      if (!plain.ReadAlphaMask(kSolidAlpha).Get(x, y)) inverted.Set(x, y);
  const std::string others = bytes + std::string(1, '\0');

  const struct {
    const char* name;
    std::optional<std::string> record;
    int logged;
  } rows[] = {
      {"no record", std::nullopt, 0},
      {"its record", own, 0},
      {"a record at another alpha", engine::WriteOpacityFile(inverted, kSolidAlpha - 1, bytes), 0},
      {"a record of other bytes", engine::WriteOpacityFile(inverted, kSolidAlpha, others), 1},
      {"a damaged record", flipped, 1},
      {"a cut record", own.substr(0, own.size() / 2), 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    engine::TempFolder folder;
    const std::filesystem::path path = folder.path() / "atlas.png";
    ASSERT_TRUE(engine::WriteFileAtomically(path, bytes));
    if (r.record) {
      ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / "atlas.png.opacity", *r.record));
    }
    // A new picture each row, as a screen loaded again makes: nothing the look kept answers for it.
    auto* fresh = engine::Texture2D::Create(2, 2);
    ASSERT_TRUE(fresh->LoadImage(engine::DecodeImageLater(bytes, path.string())));
    atlas->spriteMaterial()->set_mainTexture(fresh);
    engine::LogCapture log;
    engine::QuietLog quiet;
    for (const auto& [sprite, covered] : {std::pair{"frame", kBoth}, std::pair{"ring", std::vector<std::string>{}}}) {
      ground->GetComponent<uikit::UISprite>()->set_spriteName(sprite);
      Frames(1);
      EXPECT_EQ(Found(), covered) << sprite;
    }
    EXPECT_EQ(static_cast<int>(log.entries().size()), r.logged);
    EXPECT_TRUE(fresh->decodePending());
  }
}

// The staged atlases carry their opacity beside them, recorded at the look's alpha of the
// very bytes staged, and it is what their pictures give.
TEST(ShippedOpacityTest, TheStagedAtlasesRecordTheirPicturesOpacityAtTheLooksAlpha) {
  for (const char* name : {"Raw/textures/ui_atlas/ui.png", "Raw/textures/ui_effects/ui_effects.png"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(GAME_DATA_DIR) + "/" + name;
    const std::optional<std::string> bytes = engine::ReadWholeFile(path);
    const std::optional<std::string> record = engine::ReadWholeFile(path + ".opacity");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(record);
    engine::Texture2D plain(0, 0);
    ASSERT_TRUE(plain.LoadImage(*bytes));
    const engine::OpacityFile read = engine::ReadOpacityFile(*record, *bytes, kSolidAlpha, plain.width(), plain.height());
    ASSERT_EQ(read.read, engine::RecordRead::Read) << read.problem;
    const engine::AlphaMask decoded = plain.ReadAlphaMask(kSolidAlpha);
    size_t differing = 0;
    for (int y = 0; y < decoded.height(); ++y)
      for (int x = 0; x < decoded.width(); ++x) differing += read.value.Get(x, y) != decoded.Get(x, y);
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(decoded.Count(0, 0, decoded.width(), decoded.height()), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenWalkTest,
    ::testing::Values(
        ChangeCase{"a_sprite", "Ground",
                   [](engine::GameObject* go) { go->GetComponent<uikit::UISprite>()->set_spriteName("ring"); }, {}},
        ChangeCase{"hidden", "Ground", [](engine::GameObject* go) { go->SetActive(false); }, {}},
        ChangeCase{"a_text", "Text", [](engine::GameObject* go) { go->GetComponent<uikit::UILabel>()->set_text(" "); },
                   kOnlyTheIcon},
        ChangeCase{"moved_away", "Ground",
                   [](engine::GameObject* go) { go->transform()->set_localPosition({900, 0, 0}); }, {}},
        ChangeCase{"a_see_through_ground", "Ground",
                   [](engine::GameObject* go) { go->GetComponent<uikit::UISprite>()->set_alpha(0.5f); }, {}},
        ChangeCase{"an_icon_drawn_over_it", "Icon",
                   [](engine::GameObject* go) { go->GetComponent<uikit::UISprite>()->set_depth(9); }, kOnlyTheText}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredWidgetsTest,
    ::testing::Values(CoverCase{.name = "drawn_over", .covered = {"Text under Ground", "Icon under Ground"}},
                      CoverCase{.name = "drawn_under", .groundDepth = 1},
                      CoverCase{.name = "between", .groundDepth = 3, .covered = {"Text under Ground"}},
                      CoverCase{.name = "see_through", .groundAlpha = 0.6f},
                      CoverCase{.name = "filled", .groundFilled = true},
                      CoverCase{.name = "a_ring_round_them", .groundPicture = "ring"},
                      // A disc leaves its square's corners clear: what lies under its opaque pixels is hidden.
                      CoverCase{.name = "an_opaque_disc_over_them",
                                .groundPicture = "disc",
                                .covered = {"Text under Ground", "Icon under Ground"}},
                      // A cell of a drawn surface is read as it is drawn, not taken for opaque.
                      CoverCase{.name = "a_ring_drawn_at_run_time", .groundCell = "ring"},
                      CoverCase{.name = "a_block_drawn_at_run_time",
                                .groundCell = "block",
                                .covered = {"Text under Ground", "Icon under Ground"}},
                      CoverCase{.name = "a_ring_of_the_stand_in_atlas", .groundPicture = "ring", .groundFromFallback = true},
                      CoverCase{.name = "a_block_of_the_stand_in_atlas",
                                .groundFromFallback = true,
                                .covered = {"Text under Ground", "Icon under Ground"}},
                      CoverCase{.name = "another_popup", .groundInAnotherPopup = true},
                      // An atlas picture as big as what covers it is a ground under a ground: it hides nothing.
                      CoverCase{.name = "a_ground_under_a_ground", .iconSize = 280, .iconY = 0, .covered = {"Text under Icon"}},
                      // What the player reads is the printed text, whatever room its box leaves round it.
                      CoverCase{.name = "a_short_text_in_a_wide_box",
                                .textBoxWidth = 900,
                                .covered = {"Text under Ground", "Icon under Ground"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace client

namespace client {
namespace {

// A drawn surface whose writes wait until it is read (an atlas of icons only shown): the look
// reads the blocks it judges as they are drawn, and makes none of the surface's pixels.
TEST_F(CoverFixture, ALookReadsADrawnSurfacesBlocksWithoutMakingItsPixels) {
  cells = engine::RenderTexture::Create(64, 32);
  cells->set_name("drawn");
  const engine::Color32 brown(120, 80, 40, 255);
  cells->DeferWrite(
      [brown](engine::RenderTexture& t) {
        for (int y = 0; y < 32; ++y)
          for (int x = 32; x < 64; ++x) t.WriteSurfacePixel(x, y, brown);
      },
      0);
  Register("panels/CoverTest", CoverCase{.name = "unmade", .groundCell = "block"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  ASSERT_EQ(cells->deferredWrites(), 1u);
  CoveredLook look;
  const double kept = HarnessLook::kept();
  EXPECT_EQ(Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip))), kBoth);
  EXPECT_EQ(cells->deferredWrites(), 1u) << "the write still waits";
  EXPECT_EQ(cells->storedBytesNow(), 0u) << "the look made no pixel of the surface";
  EXPECT_EQ(HarnessLook::kept(), kept);
  // The game's own read then finds what was drawn.
  EXPECT_GT(cells->surfaceBytes(), 0u);
  EXPECT_EQ(engine::Color32::FromColor(cells->SurfacePixel(40, 10)), brown);
  EXPECT_EQ(Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip))), kBoth);
}


// What a look read of a drawn surface's block holds until something is drawn that reaches the
// block: an icon packed into another cell leaves it, one drawn over it is read again.
TEST_F(CoverFixture, ALookReadsADrawnSurfacesBlockAgainOnlyWhenAWriteReachesIt) {
  cells = engine::RenderTexture::Create(64, 32);
  cells->set_name("packed");
  const engine::Color32 brown(120, 80, 40, 255);
  int blockDraws = 0;
  // The right cell opaque, as an icon packed there; the writes wait until the surface is read.
  auto fill = [this, brown](int x0, int x1, bool ring, int* draws) {
    cells->DeferWrite(
        [=](engine::RenderTexture& t) {
          if (draws) ++*draws;
          for (int y = 0; y < 32; ++y)
            for (int x = x0; x < x1; ++x) {
              const bool edge = x < x0 + 2 || x >= x1 - 2 || y < 2 || y >= 30;
              t.WriteSurfacePixel(x, y, ring && !edge ? engine::Color32{} : brown);
            }
        },
        0, {x0, 0, x1, 32});
  };
  fill(32, 64, false, &blockDraws);
  Register("panels/CoverTest", CoverCase{.name = "packed", .groundCell = "block"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  CoveredLook look;
  EXPECT_EQ(Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip))), kBoth);
  const int read = blockDraws;
  EXPECT_GT(read, 0);
  // Another icon packed into the left cell: the right one's block is not drawn again.
  fill(0, 32, false, nullptr);
  EXPECT_EQ(Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip))), kBoth);
  EXPECT_EQ(blockDraws, read) << "the block's own write was not done again";
  // A ring drawn over the right cell: what lies in its clear middle shows.
  fill(32, 64, true, nullptr);
  EXPECT_EQ(Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip))), std::vector<std::string>{});
}

// A cell drawn by one waiting write is read once for all the blocks a look asks of it (the
// ground's, then those under each content on a ring), until a write that reaches it comes.
TEST_F(CoverFixture, ALookReadsACellDrawnAtOnceOnceForTheBlocksItAsksOfIt) {
  cells = engine::RenderTexture::Create(64, 32);
  cells->set_name("one write a cell");
  const engine::Color32 brown(120, 80, 40, 255);
  int ringDraws = 0;
  // The left cell: a ring (an edge of 2 round a clear middle), or opaque all over.
  auto fill = [this, brown](bool ring, int* draws) {
    cells->DeferWrite(
        [=](engine::RenderTexture& t) {
          if (draws) ++*draws;
          for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
              const bool edge = x < 2 || x >= 30 || y < 2 || y >= 30;
              t.WriteSurfacePixel(x, y, ring && !edge ? engine::Color32{} : brown);
            }
        },
        0, {0, 0, 32, 32});
  };
  fill(true, &ringDraws);
  Register("panels/CoverTest", CoverCase{.name = "one write a cell", .groundCell = "ring"}, true, true);
  pm().ShowPopup("panels/CoverTest", nullptr);
  Frames(3);
  CoveredLook look;
  EXPECT_EQ(Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip))), std::vector<std::string>{});
  EXPECT_EQ(ringDraws, 1) << "the cell's write was done once";
  EXPECT_EQ(Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip))), std::vector<std::string>{});
  EXPECT_EQ(ringDraws, 1);
  // An opaque icon drawn over the cell: what lay in the ring's middle is hidden now.
  fill(false, nullptr);
  EXPECT_EQ(Named(look.Look(uikit::CollectUI(uiRoot, uikit::TapTests::Skip))), kBoth);
}

}  // namespace
}  // namespace client
