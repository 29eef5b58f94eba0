#include "label_contrast.h"
#include "harness_look.h"
#include "screen_walk.h"
#include "atlas_test_support.h"
#include "look_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/material.h"
#include "engine/picture_thumb.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/ui_test_support.h"
#include "uikit/tweens.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace client {
namespace {

TEST(ContrastRatioTest, RunsFromOneForOneLuminanceToTwentyOneForBlackOnWhite) {
  const struct {
    const char* name;
    engine::Color a, b;
    double ratio;
  } rows[] = {
      {"black on white", engine::Color::black(), engine::Color::white(), 21.0},
      {"white on black, the same", engine::Color::white(), engine::Color::black(), 21.0},
      {"one colour", engine::Color(0.4f, 0.3f, 0.2f), engine::Color(0.4f, 0.3f, 0.2f), 1.0},
      // sRGB's grey 0x77 stands 4.48:1 off white (it is linearised, not read as 0.47).
      {"mid grey on white", engine::Color(0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f), engine::Color::white(), 4.48},
      // Green weighs most: pure green on black reads far stronger than pure blue.
      {"green on black", engine::Color::green(), engine::Color::black(), 15.3},
      {"blue on black", engine::Color::blue(), engine::Color::black(), 2.44},
  };
  for (const auto& r : rows) {
    EXPECT_NEAR(engine::ContrastRatio(r.a, r.b), r.ratio, 0.01) << r.name;
    // The look's kept channels read as the home's, the first time and when kept.
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(engine::ContrastOfLuminances(KeptLuminance(r.a), KeptLuminance(r.b)), engine::ContrastRatio(r.a, r.b))
          << r.name;
  }
}

// A popup with a text over grounds of an atlas: "brown", "paper" and "red" plain blocks, "ring" a
// brown edge round a clear middle, "plate" light in the middle with a dark border of 2.
struct ContrastCase {
  const char* name;
  const char* text = "Power 9800";
  const char* printed = "Power 9800";  // the text as reported, without its codes
  engine::Color textColour = engine::Color(0.42f, 0.26f, 0.15f);  // brown
  const char* ground = "brown";  // the sprite under it; "" none
  engine::Color groundTint = engine::Color::white();
  float groundAlpha = 1;
  bool groundOverText = false;  // the ground draws after the text
  bool paperUnder = false;      // a paper sheet under the ground
  float textAlpha = 1;
  bool lightOutline = false;
  bool darkOutline = false;
  std::optional<engine::Color> ring = std::nullopt;  // an outline of this colour
  bool greyGround = false;  // the ground greyed (its saturation 0)
  bool onDrawnCells = false;  // the ground a picture drawn at run time
  bool fadingIn = false;      // the text's popup fades in still
  bool found = true;
};

uikit::UIAtlas* MakeAtlas(engine::Texture2D*& picture) {
  constexpr int w = 40, h = 8;
  const engine::Color32 brown(110, 70, 40, 255), paper(240, 228, 200, 255), clear(0, 0, 0, 0), dark(30, 20, 10, 255);
  std::vector<engine::Color32> pixels(w * h, clear);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      engine::Color32& p = pixels[static_cast<size_t>(y * w + x)];
      if (x < 8) p = brown;
      else if (x < 16) p = paper;
      else if (x < 24) p = (x == 16 || x == 23 || y == 0 || y == 7) ? brown : clear;
      else if (x < 32) p = (x < 26 || x >= 30 || y < 2 || y >= 6) ? dark : paper;
      else p = engine::Color32(220, 0, 0, 255);
    }
  uikit::UIAtlas* atlas = test::AtlasOf("ContrastAtlas", w, h, pixels, picture);
  atlas->AddSprite(uikit::UISpriteData("brown", 0, 0, 8, 8));
  atlas->AddSprite(uikit::UISpriteData("paper", 8, 0, 8, 8));
  atlas->AddSprite(uikit::UISpriteData("ring", 16, 0, 8, 8));
  atlas->AddSprite(uikit::UISpriteData("plate", 24, 0, 8, 8)).SetBorder(2, 2, 2, 2);
  atlas->AddSprite(uikit::UISpriteData("red", 32, 0, 8, 8));
  return atlas;
}

class LabelContrastTest : public uitest::UIFramework, public ::testing::WithParamInterface<ContrastCase> {
 protected:
  LabelContrastTest() { atlas = MakeAtlas(picture); }
  ~LabelContrastTest() override { engine::Resources::UnregisterPrefab("panels/ContrastTest"); }
  // A popup with a brown text on a brown ground, of `alpha`; `fadeIn`: on its way to 1, for half a second.
  void ShowBrownOnBrown(float alpha = 1, bool fadeIn = false) {
    uikit::UIAtlas* a = atlas;
    engine::Resources::RegisterPrefab("panels/ContrastTest", [a, alpha, fadeIn] {
      auto* root = engine::GameObject::Create("ContrastTest");
      root->AddComponent<uitest::RecordingPanel>();
      prefab_kit::Sprite("Ground", root, {}, 300, 100, "brown", 3)->set_atlas(a);
      // (no ring, which would give the brown text a light one)
      uikit::UILabel* text = prefab_kit::Ringed(
          prefab_kit::Label("Text", root, {}, prefab_kit::OneLine(240, 5, 24), "Silver sword"), prefab_kit::Ring::None);
      text->set_color(engine::Color(0.42f, 0.26f, 0.15f, alpha));
      if (fadeIn) uikit::TweenAlpha::Begin(text->gameObject(), 0.5f, 1);
      return root;
    });
    pm().ShowPopup("panels/ContrastTest", nullptr);
  }
  uikit::UIAtlas* atlas = nullptr;
  engine::Texture2D* picture = nullptr;
};

TEST_P(LabelContrastTest, ATextTooCloseToItsGroundIsFoundAndNamed) {
  const ContrastCase c = GetParam();
  uikit::UIAtlas* a = atlas;
  engine::Resources::RegisterPrefab("panels/ContrastTest", [c, a] {
    auto* root = engine::GameObject::Create("ContrastTest");
    root->AddComponent<uitest::RecordingPanel>();
    if (c.paperUnder) prefab_kit::Sprite("Paper", root, {}, 400, 200, "paper", 1)->set_atlas(a);
    if (c.onDrawnCells) {
      auto* cells = engine::RenderTexture::Create(16, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) cells->WriteSurfacePixel(x, y, engine::Color32(110, 70, 40, 255));
      prefab_kit::Texture("Ground", root, {}, 300, 100, 3)->set_mainTexture(cells);
    } else if (*c.ground) {
      uikit::UISprite* g = prefab_kit::Sprite("Ground", root, {}, 300, 100, c.ground, c.groundOverText ? 9 : 3);
      g->set_atlas(a);
      if (std::string_view(c.ground) == "plate") g->set_type(uikit::UISprite::Type::Sliced);
      g->set_color(engine::Color(c.groundTint.r, c.groundTint.g, c.groundTint.b, c.groundAlpha));
      if (c.greyGround) g->saturation = 0;
    }
    uikit::UILabel* text = prefab_kit::Label("Text", root, {}, prefab_kit::OneLine(240, 5, 24), c.text);
    text->set_color(engine::Color(c.textColour.r, c.textColour.g, c.textColour.b, c.textAlpha));
    prefab_kit::Ringed(text, c.lightOutline  ? prefab_kit::Ring::Light
                             : c.darkOutline ? prefab_kit::Ring::Dark
                                             : prefab_kit::Ring::None);
    if (c.ring) {
      text->effectStyle = uikit::UILabel::Effect::Outline;
      text->effectColor = *c.ring;
      text->effectFollowsText = false;
    }
    if (c.fadingIn) uikit::TweenAlpha::Begin(text->gameObject(), 5, 1);
    return root;
  });
  pm().ShowPopup("panels/ContrastTest", nullptr);
  Frames(3);
  const std::vector<LowContrastLabel> found = LowContrastLabels(uiRoot);
  if (!c.found) {
    EXPECT_TRUE(found.empty()) << Describe(found.front());
    return;
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].label.ends_with("ContrastTest(Clone)/Text")) << found[0].label;
  EXPECT_LT(found[0].ratio, kLeastTextContrast);
  EXPECT_TRUE(found[0].ground.ends_with("/Ground") || found[0].ground.ends_with("/Paper")) << found[0].ground;
  EXPECT_EQ(found[0].text, c.printed);
  // The look reads the atlas's colours without making the texture's own pixels.
  EXPECT_TRUE(picture->decodePending());
}

constexpr engine::Color kCream(0.98f, 0.94f, 0.82f);
constexpr engine::Color kNavy(0.1f, 0.12f, 0.35f);
constexpr engine::Color kTan(0.8f, 0.5f, 0.2f);
constexpr engine::Color kGrey88(0x88 / 255.0f, 0x88 / 255.0f, 0x88 / 255.0f);
constexpr engine::Color kGrey70(0x70 / 255.0f, 0x70 / 255.0f, 0x70 / 255.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelContrastTest,
    ::testing::Values(
        ContrastCase{.name = "brown_on_brown"},
        ContrastCase{.name = "cream_on_brown", .textColour = kCream, .found = false},
        ContrastCase{.name = "brown_on_paper", .ground = "paper", .found = false},
        // The ground's tint is what shows: a paper sprite tinted navy is a navy ground.
        ContrastCase{.name = "navy_on_paper_tinted_navy", .textColour = kNavy, .ground = "paper", .groundTint = kNavy},
        // A see-through brown sheet over paper lets the light through; a thin one leaves the text readable.
        ContrastCase{.name = "brown_on_a_faint_sheet_over_paper", .groundAlpha = 0.15f, .paperUnder = true, .found = false},
        ContrastCase{.name = "brown_on_a_thick_sheet_over_paper", .groundAlpha = 0.9f, .paperUnder = true},
        // Only what draws before the text lies under it.
        ContrastCase{.name = "a_brown_sheet_drawn_over_it", .groundOverText = true, .paperUnder = true, .found = false},
        // The ring's clear middle shows the paper under it.
        ContrastCase{.name = "brown_in_a_ring_over_paper", .ground = "ring", .paperUnder = true, .found = false},
        // A sliced plate's dark border keeps its width: the text stands on its light middle.
        ContrastCase{.name = "brown_on_a_sliced_plate", .ground = "plate", .found = false},
        ContrastCase{.name = "a_faded_cream_text", .textColour = kCream, .textAlpha = 0.2f},
        // A ring in the text's own colour gives it no ground of its own.
        ContrastCase{.name = "a_ring_like_its_text", .textColour = kCream, .ground = "paper", .lightOutline = true},
        // A grey ring a shade darker than its grey text stands off the paper (3.9:1) where the
        // text does not (2.8:1); it draws no edge round the characters: the text is as hard to read.
        ContrastCase{.name = "a_ring_near_its_text_standing_off_the_ground", .textColour = kGrey88, .ground = "paper",
                     .ring = kGrey70},
        // Its ring fades with it.
        ContrastCase{.name = "a_faded_brown_text_in_its_ring", .textAlpha = 0.2f, .lightOutline = true},
        // Still on its way in: read once it rests.
        ContrastCase{.name = "a_brown_text_fading_in", .fadingIn = true, .found = false},
        ContrastCase{.name = "an_outline_of_its_own", .lightOutline = true, .found = false},
        // A black ring stands off the tan text but sinks into the brown plate as the text does
        // (2.6:1 each); on paper the same ring draws every character.
        ContrastCase{.name = "a_black_ring_lost_on_brown", .textColour = kTan, .darkOutline = true},
        ContrastCase{.name = "a_black_ring_on_paper", .textColour = kTan, .ground = "paper", .darkOutline = true,
                     .found = false},
        // The light ring stands off the brown figure, and the cream name reads on the brown plate by itself.
        ContrastCase{.name = "an_outline_round_one_colour_of_two", .text = "[faf0d2]Name[-] [6b4226]9800",
                     .textColour = engine::Color::white(), .lightOutline = true, .found = false},
        // Greyed, a red plate turns a dark grey, into which a black text sinks.
        ContrastCase{.name = "black_on_a_red_plate", .textColour = engine::Color::black(), .ground = "red", .found = false},
        ContrastCase{.name = "black_on_a_greyed_red_plate", .textColour = engine::Color::black(), .ground = "red", .greyGround = true},
        // Each colour the text prints in: the cream name reads, the brown figure after it does not.
        ContrastCase{.name = "a_brown_part_of_a_cream_text", .text = "[faf0d2]Name[-] [6b4226]9800", .printed = "Name 9800", .textColour = engine::Color::white()},
        ContrastCase{.name = "a_cream_code_in_a_brown_label", .text = "[faf0d2]Power 9800"},
        // Over nothing of the UI (a scene's picture) or a picture drawn at run time: not judged.
        ContrastCase{.name = "over_nothing_drawn", .textColour = engine::Color(0.1f, 0.1f, 0.1f), .ground = "", .found = false},
        ContrastCase{.name = "on_drawn_cells", .onDrawnCells = true, .found = false}),
    [](const auto& info) { return std::string(info.param.name); });

// The roads' note: each line once, with the first screen that showed it, and nothing read again
// while the walk is the one the last look read.
TEST_F(LabelContrastTest, ANoteKeepsTheFirstScreenThatShowedALabel) {
  ShowBrownOnBrown();
  Frames(3);
  ScreenWalk walk;
  ContrastLook look;
  std::map<std::string, std::string> found;
  walk.Take({uiRoot});
  look.Note("Bag", walk, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.begin()->second, "Bag");
  EXPECT_NE(found.begin()->first.find("/Text \"Silver sword\" on "), std::string::npos) << found.begin()->first;
  walk.Take({uiRoot});
  look.Note("Later", walk, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.begin()->second, "Bag");
}

// What one look knows of the tweens above a text is not what the next reads: a text still fading
// in at one note is read at the next, once it rests.
TEST_F(LabelContrastTest, ATextIsJudgedByWhetherItMovesAtEachNote) {
  ShowBrownOnBrown(0.5f, true);
  Frames(2);
  ScreenWalk walk;
  ContrastLook look;
  std::map<std::string, std::string> found;
  walk.Take({uiRoot});
  look.Note("Fading", walk, found);
  EXPECT_TRUE(found.empty()) << found.begin()->first;
  Frames(10);
  walk.Take({uiRoot});
  look.Note("At rest", walk, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.begin()->second, "At rest");
}

// A label is read again only where its record or what lies under it changed: across a run of
// changes, each to the label, to a ground under it or to its place among them, the kept note
// finds every line that looks made afresh at each step find.
TEST_F(LabelContrastTest, AKeptNoteFindsWhatFreshLooksFindAcrossChanges) {
  uikit::UIAtlas* a = atlas;
  engine::Texture2D* card = engine::Texture2D::Create(4, 4);
  ASSERT_TRUE(card->SetPixels32(std::vector<engine::Color32>(16, engine::Color32(240, 228, 200, 255))));
  card->Apply();
  const engine::Color brown(0.42f, 0.26f, 0.15f);
  engine::Resources::RegisterPrefab("panels/ContrastTest", [a, card, brown] {
    auto* root = engine::GameObject::Create("ContrastTest");
    root->AddComponent<uitest::RecordingPanel>();
    prefab_kit::Sprite("Paper", root, {}, 600, 300, "paper", 1)->set_atlas(a);
    auto* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetParent(root->transform(), false);
    prefab_kit::Sprite("Ground", holder, {}, 300, 100, "brown", 3)->set_atlas(a);
    prefab_kit::Sprite("Plate", root, {0, -100, 0}, 300, 60, "red", 2)->set_atlas(a);
    prefab_kit::Texture("Picture", root, {0, 110, 0}, 300, 60, 3)->set_mainTexture(card);
    auto label = [root](const char* name, engine::Vector3 at, const char* text, engine::Color colour) {
      prefab_kit::Ringed(prefab_kit::Label(name, root, at, prefab_kit::OneLine(240, 5, 24), text), prefab_kit::Ring::None)
          ->set_color(colour);
    };
    label("Text", {}, "Silver sword", kCream);
    label("Other", {0, -100, 0}, "Gold ring", engine::Color::black());
    label("OnPicture", {0, 110, 0}, "Bronze shield", brown);
    return root;
  });
  pm().ShowPopup("panels/ContrastTest", nullptr);
  Frames(3);
  engine::Transform* popup = uiRoot->transform()->Find("PopupCanvas/ContrastTest(Clone)");
  ASSERT_NE(popup, nullptr);
  auto* holder = popup->Find("Holder");
  auto* ground = holder->Find("Ground")->gameObject()->GetComponent<uikit::UISprite>();
  auto* plate = popup->Find("Plate")->gameObject()->GetComponent<uikit::UISprite>();
  auto* picture = popup->Find("Picture")->gameObject()->GetComponent<uikit::UITexture>();
  auto* text = popup->Find("Text")->gameObject()->GetComponent<uikit::UILabel>();
  ASSERT_TRUE(ground && plate && picture && text);
  engine::Texture2D* brownCard = engine::Texture2D::Create(4, 4);
  ASSERT_TRUE(brownCard->SetPixels32(std::vector<engine::Color32>(16, engine::Color32(110, 70, 40, 255))));
  brownCard->Apply();
  const test::LookSteps steps = {
      {"as it comes", [] {}},
      {"the ground under the cream text takes the paper sprite", [=] { ground->set_spriteName("paper"); }},
      {"the text turns brown", [=] { text->set_color(brown); }},
      {"the ground tinted navy", [=] { ground->set_color(kNavy); }},
      {"the ground's holder moves off the text", [=] { holder->set_localPosition({0, -240, 0}); }},
      {"back, brown and untinted", [=] {
         holder->set_localPosition({0, 0, 0});
         ground->set_spriteName("brown");
         ground->set_color(engine::Color::white());
       }},
      {"the plate under the other text greyed", [=] {
         plate->saturation = 0;
         plate->MarkAsChanged();
       }},
      {"the plate drawn over the other text", [=] { plate->set_depth(9); }},
      {"the plate under it again, in its own colours", [=] {
         plate->set_depth(2);
         plate->saturation = 1;
         plate->MarkAsChanged();
       }},
      {"the third text's picture written brown where it stands", [=] {
         ASSERT_TRUE(card->SetPixels32(std::vector<engine::Color32>(16, engine::Color32(110, 70, 40, 255))));
         card->Apply();
       }},
      {"and written light again", [=] {
         ASSERT_TRUE(card->SetPixels32(std::vector<engine::Color32>(16, engine::Color32(240, 228, 200, 255))));
         card->Apply();
       }},
      {"the third text's picture swapped for a brown one", [=] { picture->set_mainTexture(brownCard); }},
      {"the text says another thing", [=] { text->set_text("Iron helm"); }},
  };
  const std::set<std::string> fresh = test::KeptAgainstFresh<ContrastLook>(
      steps, [this] { Frames(1); }, uiRoot,
      [](const ScreenWalk& walk) {
        ContrastLook afresh;
        std::vector<std::span<const uikit::UIElement>> roots;
        for (size_t i = 0; i < walk.roots(); ++i) roots.push_back(walk.Of(i));
        std::vector<std::string> lines;
        for (const LowContrastLabel& l : afresh.Look(roots)) lines.push_back(Describe(l));
        return lines;
      },
      [](const std::string& line) { return line; });
  // The steps made texts hard to read and easy again: cream on paper, brown on navy, brown on
  // brown, black on the greyed plate, brown on the brown picture, the new text on brown.
  EXPECT_GE(fresh.size(), 6u);
}

// Pictures of kPictures texts on their own grounds (a popup each of them, and one later of one
// more), each picture kSide pixels a side of `colour(i, x, y)`.
class ThumbsTest : public LabelContrastTest {
 protected:
  static constexpr int kPictures = 24, kSide = 640;
  void MakePictures(const std::function<engine::Color32(int i, int x, int y)>& colour) {
    for (int i = 0; i < kPictures + 1; ++i) {
      std::vector<engine::Color32> pixels(static_cast<size_t>(kSide) * kSide);
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) pixels[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)] = colour(i, x, y);
      engine::Texture2D* t = engine::Texture2D::Create(kSide, kSide);
      ASSERT_TRUE(t->SetPixels32(std::move(pixels)));
      pictures.push_back(t);
    }
    onPictures("panels/ContrastTest", 0, kPictures);
    onPictures("panels/ContrastLater", kPictures, 1);
  }
  void onPictures(const char* path, int from, int count) {
    engine::Resources::RegisterPrefab(path, [this, path, from, count] {
      auto* root = engine::GameObject::Create(std::string(path).substr(std::string(path).rfind('/') + 1));
      root->AddComponent<uitest::RecordingPanel>();
      for (int i = 0; i < count; ++i) {
        const engine::Vector3 at(-460.0f + 40.0f * static_cast<float>(i), 0, 0);
        prefab_kit::Texture(("Ground" + std::to_string(i)).c_str(), root, at, 36, 36, 3)
            ->set_mainTexture(pictures[static_cast<size_t>(from + i)]);
        // No ring: a brown text alone on its brown ground, which each look must find.
        prefab_kit::LabelStyle style = prefab_kit::OneLine(30, 5, 16);
        style.ring = prefab_kit::Ring::None;
        prefab_kit::Label(("Text" + std::to_string(i)).c_str(), root, at, style, "Ab")
            ->set_color(engine::Color(0.42f, 0.26f, 0.15f));
      }
      return root;
    });
  }
  engine::GameObject* Later() {
    std::function<engine::GameObject*(engine::Transform*)> find = [&](engine::Transform* t) -> engine::GameObject* {
      if (t->gameObject()->name() == "ContrastLater(Clone)") return t->gameObject();
      for (int i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* g = find(t->GetChild(i))) return g;
      return nullptr;
    };
    return find(uiRoot->transform());
  }
  ~ThumbsTest() override { engine::Resources::UnregisterPrefab("panels/ContrastLater"); }
  std::vector<engine::Texture2D*> pictures;
};

// A picture of a few flat colours (as the screens' plates and pages are) is kept packed: a look
// over many big ones finds every text on them and keeps a few kilobytes, not their cells.
TEST_F(ThumbsTest, ThumbsOfFlatPicturesAreKeptPacked) {
  MakePictures([](int i, int x, int) { return x < 320 + i ? engine::Color32(110, 70, 40, 255) : engine::Color32(90, 60, 30, 255); });
  pm().ShowPopup("panels/ContrastTest", nullptr);
  Frames(3);
  const double before = HarnessLook::kept();
  EXPECT_EQ(LowContrastLabels(uiRoot).size(), static_cast<size_t>(kPictures));
  // Unpacked each would be 213 x 213 cells, 180 KB: all of them 4 MB. Kept: the packed bands and
  // the few last unpacked.
  EXPECT_LT(HarnessLook::kept() - before, 256.0 * 1024);
  pm().ShowPopup("panels/ContrastLater", nullptr);
  Frames(3);
  ASSERT_NE(Later(), nullptr);
  EXPECT_EQ(LowContrastLabels(Later()).size(), 1u);
}

// The thumbs of the pictures under texts are kept within a bound: one look keeps every thumb it
// reads however many (its grounds read them to the end), and a later one lets the oldest go.
// Pictures of noise pack to about their cells' size.
TEST_F(ThumbsTest, OneLookKeepsEveryPictureItReadsAndALaterOneLetsTheOldestGo) {
  MakePictures([](int i, int x, int y) {
    uint32_t h = static_cast<uint32_t>(i * 7919 + x * 104729 + y * 1299709);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // A brown of noise about the text's own brown.
    return engine::Color32(static_cast<uint8_t>(90 + (h & 31)), static_cast<uint8_t>(55 + ((h >> 5) & 31)),
                           static_cast<uint8_t>(25 + ((h >> 10) & 31)), 255);
  });
  pm().ShowPopup("panels/ContrastTest", nullptr);
  Frames(3);
  const double before = HarnessLook::kept();
  EXPECT_EQ(LowContrastLabels(uiRoot).size(), static_cast<size_t>(kPictures));
  // Each a thumb of about 213 x 213 cells, all kept while the look reads them (thumbs an
  // earlier test left are let go first, so the whole held is counted, not what it grew by).
  EXPECT_GT(HarnessLook::kept(), 2.0 * (1 << 20));
  pm().ShowPopup("panels/ContrastLater", nullptr);
  Frames(3);
  ASSERT_NE(Later(), nullptr);
  EXPECT_EQ(LowContrastLabels(Later()).size(), 1u);
  EXPECT_LE(HarnessLook::kept() - before, 256.0 * 1024);
}

// A thumb's cells are the plain means of the picture's pixels, however the picture is held and
// whatever its shape: each cell its pixels' colour weighed by their alpha, and their mean alpha.
TEST(ThumbCellsTest, EachCellIsTheMeanOfItsPixels) {
  auto noise = [](int x, int y, int salt) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ static_cast<uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
  };
  const struct {
    const char* name;
    int width, height;
    // The alpha at a pixel from its noise.
    std::function<uint8_t(uint32_t h)> alpha;
  } rows[] = {
      {"opaque", 700, 500, [](uint32_t) { return uint8_t{255}; }},
      {"clear", 640, 480, [](uint32_t) { return uint8_t{0}; }},
      {"half clear", 700, 500, [](uint32_t h) { return static_cast<uint8_t>((h >> 24) & 1 ? (h >> 16) & 255 : 0); }},
      {"faint", 530, 530, [](uint32_t h) { return static_cast<uint8_t>((h >> 20) & 3); }},
      {"odd sizes, ragged last cells", 1031, 263, [](uint32_t h) { return static_cast<uint8_t>(h >> 24); }},
      {"a pixel a cell, half clear", 200, 150, [](uint32_t h) { return static_cast<uint8_t>((h >> 24) & 1 ? 255 : h >> 25); }},
      {"one row", 3000, 1, [](uint32_t h) { return static_cast<uint8_t>(h >> 24); }},
      {"one column", 1, 3000, [](uint32_t h) { return static_cast<uint8_t>(h >> 24); }},
      {"a thin strip of big cells", 4000, 70, [](uint32_t h) { return static_cast<uint8_t>(h >> 24); }},
  };
  for (const auto& r : rows) {
    std::vector<engine::Color32> pixels(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        const uint32_t h = noise(x, y, r.width);
        pixels[static_cast<size_t>(y) * static_cast<size_t>(r.width) + static_cast<size_t>(x)] =
            engine::Color32(static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16), r.alpha(h));
      }
    // A picture made at run time holds its pixels; one loaded from its file waits.
    engine::Texture2D held(r.width, r.height);
    ASSERT_TRUE(held.SetPixels32(std::span<const engine::Color32>(pixels))) << r.name;
    engine::Texture2D waiting(2, 2);
    ASSERT_TRUE(waiting.LoadImage(engine::EncodePixelsToPNG(r.width, r.height, pixels))) << r.name;
    ASSERT_TRUE(waiting.decodePending()) << r.name;
    const ThumbCells fromHeld = ThumbCellsOf(held), fromFile = ThumbCellsOf(waiting);
    EXPECT_TRUE(waiting.decodePending()) << r.name << ": the thumb keeps the file waiting";
    const int cell = fromHeld.cell;
    const int cols = (r.width + cell - 1) / cell, rowsOfCells = (r.height + cell - 1) / cell;
    std::vector<engine::Color32> expected(static_cast<size_t>(cols) * static_cast<size_t>(rowsOfCells));
    bool shown = false;
    for (int cy = 0; cy < rowsOfCells; ++cy)
      for (int cx = 0; cx < cols; ++cx) {
        double red = 0, green = 0, blue = 0, alpha = 0, n = 0;
        for (int y = cy * cell; y < std::min(r.height, (cy + 1) * cell); ++y)
          for (int x = cx * cell; x < std::min(r.width, (cx + 1) * cell); ++x) {
            const engine::Color32 p = pixels[static_cast<size_t>(y) * static_cast<size_t>(r.width) + static_cast<size_t>(x)];
            red += p.r * static_cast<double>(p.a);
            green += p.g * static_cast<double>(p.a);
            blue += p.b * static_cast<double>(p.a);
            alpha += p.a;
            n += 1;
          }
        if (alpha == 0) continue;
        auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
        expected[static_cast<size_t>(cy) * static_cast<size_t>(cols) + static_cast<size_t>(cx)] =
            engine::Color32(byte(red / alpha), byte(green / alpha), byte(blue / alpha), byte(alpha / n));
        shown = true;
      }
    if (!shown) expected.clear();
    for (const ThumbCells* made : {&fromHeld, &fromFile}) {
      const char* how = made == &fromHeld ? "held" : "waiting";
      EXPECT_EQ(made->cell, cell) << r.name << ", " << how;
      EXPECT_EQ(made->cols, cols) << r.name << ", " << how;
      EXPECT_EQ(made->rows, rowsOfCells) << r.name << ", " << how;
      ASSERT_EQ(made->cells.size(), expected.size()) << r.name << ", " << how;
      size_t wrong = 0;
      for (size_t i = 0; i < expected.size(); ++i)
        if (!(made->cells[i] == expected[i])) ++wrong;
      EXPECT_EQ(wrong, 0u) << r.name << ", " << how;
    }
  }
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// Every staged picture carries its thumb beside it, recorded at the look's side of the very
// bytes staged, and it is what the picture gives: the look reads it instead of the picture.
TEST(ShippedThumbTest, EveryStagedPictureRecordsItsThumbAtTheLooksSide) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_DATA_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".png" && ext != ".jpg")) continue;
    SCOPED_TRACE(entry.path().string());
    const std::optional<std::string> bytes = engine::ReadWholeFile(entry.path());
    ASSERT_TRUE(bytes);
    engine::Texture2D plain(0, 0);
    if (!plain.LoadImage(*bytes)) continue;  // a placeholder keeps no file to read
    const std::optional<std::string> record = engine::ReadWholeFile(entry.path().string() + ".thumb");
    ASSERT_TRUE(record);
    const engine::ThumbFile read =
        engine::ReadThumbFile(*record, *bytes, kContrastThumbSide, plain.width(), plain.height());
    ASSERT_EQ(read.read, engine::RecordRead::Read) << read.problem;
    EXPECT_EQ(read.value.bands, engine::MakePictureThumb(plain, kContrastThumbSide).bands);
    ++pictures;
  }
  EXPECT_GT(pictures, 100);
}

}  // namespace
}  // namespace client
