#include "frame_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/texture.h"
#include "prefab_kit/prefab_kit.h"
#include "atlas_test_support.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_texture.h"

namespace client {
namespace {

// A popup of a 400 x 300 frame (on a screen of 640 x 960) unless a case draws none, what each
// case builds under its root beside it.
struct PlaceCase {
  const char* name;
  std::function<void(engine::GameObject* root)> build;
  std::vector<std::string> found;  // Describe's lines, by names
  bool framed = true;               // the popup draws its frame
};

engine::GameObject* Picture(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  uikit::UITexture* t = prefab_kit::Texture(name, parent, pos, w, h, depth);
  t->set_mainTexture(engine::Texture2D::Create(4, 4));
  return t->gameObject();
}

// A button of a 140 x 50 plate, with a caption slot showing `caption` unless it has none.
engine::GameObject* Plated(const char* name, engine::GameObject* parent, engine::Vector3 pos, const char* caption) {
  engine::GameObject* b = prefab_kit::Tappable(Picture(name, parent, pos, 140, 50, 3), 140, 50);
  if (caption) prefab_kit::Label("Label", b, {}, prefab_kit::OneLine(120, 4), caption);
  return b;
}

// Describe's line with names in place of the paths.
std::string ByNames(const OutOfPlace& o) {
  auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  const std::string line = Describe(o);
  if (o.how == OutOfPlace::OutsideFrame) return name(o.widget) + " outside " + name(o.frame);
  if (o.how == OutOfPlace::AcrossFrame) return name(o.widget) + " across the edge of " + name(o.frame);
  return name(o.widget) + line.substr(o.widget.size());
}

class FrameRoomTest : public uitest::UIFramework, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  ~FrameRoomTest() override { engine::Resources::UnregisterPrefab("panels/PlaceTest"); }
};

TEST_P(FrameRoomTest, AWidgetOutOfItsPlaceIsFound) {
  const PlaceCase& c = GetParam();
  std::function<void(engine::GameObject*)> build = c.build;
  const bool framed = c.framed;
  engine::Resources::RegisterPrefab("panels/PlaceTest", [build, framed] {
    auto* root = engine::GameObject::Create("PlaceTest");
    root->AddComponent<uitest::RecordingPanel>();
    if (framed) Picture("Frame", root, {}, 400, 300, 1);
    build(root);
    return root;
  });
  pm().ShowPopup("panels/PlaceTest", nullptr);
  Frames(3);
  std::vector<std::string> found;
  const std::vector<uikit::UIElement> drawn = uikit::CollectUI(uiRoot, uikit::TapTests::Skip, uikit::Below::Drawn);
  for (const OutOfPlace& o : OutOfPlaceWidgets(drawn)) found.push_back(ByNames(o));
  // The tap areas as the look reads them: the records of every object with a collider.
  const std::vector<uikit::UIElement> colliders = uikit::CollectUI(uiRoot, uikit::TapTests::Skip, uikit::Below::Taps);
  for (const OutOfPlace& o : SmallTapAreas(drawn, colliders)) found.push_back(ByNames(o));
  EXPECT_EQ(found, c.found);
  // The look as the roads make it, from a screen walk and its tap areas, finds the same lines.
  std::map<std::string, std::string> plain, noted;
  for (const OutOfPlace& o : OutOfPlaceWidgets(drawn)) plain.try_emplace(Describe(o), "screen");
  for (const OutOfPlace& o : SmallTapAreas(drawn, colliders)) plain.try_emplace(Describe(o), "screen");
  const std::vector<engine::GameObject*> roots{uiRoot};
  ScreenWalk walk;
  walk.Take(roots);
  NoteOutOfPlace("screen", walk, roots, noted);
  EXPECT_EQ(noted, plain);
}

// Two popups open, the second's name the first's with more after it: each widget is judged
// against its own popup's frame, however alike the names of the popups.
class TwoPopupsTest : public uitest::UIFramework {
 protected:
  ~TwoPopupsTest() override {
    engine::Resources::UnregisterPrefab("panels/PlaceTop");
    engine::Resources::UnregisterPrefab("panels/PlaceLow");
  }
};

TEST_F(TwoPopupsTest, EachWidgetIsJudgedByItsOwnPopupsFrame) {
  // A frame at the top with a badge in it, then a frame big enough below that the top one, were
  // it of the same popup, would be too small a part of the frame to count.
  engine::Resources::RegisterPrefab("panels/PlaceTop", [] {
    auto* root = engine::GameObject::Create("Place");
    root->AddComponent<uitest::RecordingPanel>();
    Picture("Frame", root, {0, 300, 0}, 400, 160, 1);
    Picture("Badge", root, {0, 300, 0}, 40, 40, 2);
    return root;
  });
  engine::Resources::RegisterPrefab("panels/PlaceLow", [] {
    auto* root = engine::GameObject::Create("Place(Clone)Low");
    root->AddComponent<uitest::RecordingPanel>();
    Picture("Frame", root, {0, -200, 0}, 600, 560, 1);
    return root;
  });
  pm().ShowPopup("panels/PlaceTop", nullptr);
  pm().ShowPopup("panels/PlaceLow", nullptr);
  Frames(3);
  const std::vector<uikit::UIElement> drawn = uikit::CollectUI(uiRoot, uikit::TapTests::Skip, uikit::Below::Drawn);
  ASSERT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const uikit::UIElement& e) {
    return e.path.ends_with("/Place(Clone)Low(Clone)/Frame");
  }));
  std::vector<std::string> found;
  for (const OutOfPlace& o : OutOfPlaceWidgets(drawn)) found.push_back(Describe(o));
  EXPECT_EQ(found, std::vector<std::string>{});
}

// What the screens lay over their frames' edges on purpose is named by whole names on the path.
TEST(MeantAcrossFrameTest, NamesTheWidgetsBelowTheirHolderAndNothingBeside) {
  const struct {
    const char* path;
    bool meant;
  } rows[] = {
      {"UIRoot/PopupCanvas/HeroUpPopup(Clone)/Center/ScrollFrame(Clone)/top/roller", true},
      {"UIRoot/PopupCanvas/HeroUpPopup(Clone)/Center/ScrollFrame(Clone)/btn_close/icon", true},
      {"UIRoot/PopupCanvas/EquipsUpPopup(Clone)/Center/RectFrame(Clone)/btn_close", true},
      // the frame's own ground, a button named alike, a holder's name inside another name
      {"UIRoot/PopupCanvas/HeroUpPopup(Clone)/Center/ScrollFrame(Clone)/bg", false},
      {"UIRoot/PopupCanvas/HeroUpPopup(Clone)/Center/ScrollFrame(Clone)/btn_close_all", false},
      {"UIRoot/PopupCanvas/HeroUpPopup(Clone)/Center/MyScrollFrame(Clone)/top/roller", false},
      {"UIRoot/PopupCanvas/HeroUpPopup(Clone)/Center/Body/top", false},
  };
  for (const auto& r : rows) EXPECT_EQ(MeantAcross(r.path), r.meant) << r.path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRoomTest,
    ::testing::Values(
        PlaceCase{"a_card_within_its_frame", [](engine::GameObject* root) { Picture("Card", root, {0, 40, 0}, 90, 90, 2); }, {}},
        PlaceCase{"a_row_above_the_frame",
                  [](engine::GameObject* root) { Picture("Row", root, {0, 200, 0}, 360, 50, 2); },
                  {"Row outside Frame"}},
        // Set on the frame's corner, half over it: what no screen names as laid so on purpose.
        PlaceCase{"a_close_button_on_the_frames_corner",
                  [](engine::GameObject* root) { Picture("Close", root, {200, 150, 0}, 60, 60, 3); },
                  {"Close across the edge of Frame"}},
        // A button hanging across the frame's bottom edge, a row across its side.
        PlaceCase{"a_button_across_the_frames_bottom_edge",
                  [](engine::GameObject* root) { Plated("Take", root, {0, -150, 0}, "Take"); },
                  {"Take across the edge of Frame", "Label across the edge of Frame"}},
        PlaceCase{"a_row_across_the_frames_side",
                  [](engine::GameObject* root) { Picture("Row", root, {120, 0, 0}, 360, 50, 2); },
                  {"Row across the edge of Frame"}},
        // A wide row a few pixels past the frame's side is the art's laying, not over the edge.
        PlaceCase{"a_wide_row_a_few_pixels_past_the_frames_side",
                  [](engine::GameObject* root) { Picture("Row", root, {30, 0, 0}, 360, 50, 2); },
                  {}},
        // A text is judged by what it prints: a short word in a box wider than the frame is in it;
        // a long line printed past the frame's side is across it.
        PlaceCase{"a_short_text_in_a_box_wider_than_the_frame",
                  [](engine::GameObject* root) {
                    prefab_kit::Label("Name", root, {0, 60, 0}, {.width = 560, .height = 30, .fontSize = 20,
                                                                 .overflow = prefab_kit::Overflow::ClampContent},
                                      "Ada");
                  },
                  {}},
        PlaceCase{"a_text_printed_past_the_frames_side",
                  [](engine::GameObject* root) {
                    prefab_kit::Label("Line", root, {150, 60, 0}, {.width = 200, .height = 30, .fontSize = 20,
                                                                   .overflow = prefab_kit::Overflow::ResizeFreely},
                                      "a line of words that runs on");
                  },
                  {"Line across the edge of Frame"}},
        // What a scroll view slides passes its window's edge: its window cuts it.
        PlaceCase{"a_row_a_scroll_view_slides_across_the_edge",
                  [](engine::GameObject* root) {
                    engine::GameObject* list = prefab_kit::Child("List", root);
                    list->AddComponent<uikit::UIPanel>();
                    list->AddComponent<uikit::UIScrollView>();
                    Picture("Row", list, {0, -140, 0}, 340, 50, 2);
                  },
                  {}},
        // A card across the seam of a frame's two halves lies on the frame.
        PlaceCase{"a_card_across_the_seam_of_two_halves",
                  [](engine::GameObject* root) {
                    Picture("Detail", root, {0, -270, 0}, 400, 240, 1);
                    Picture("Card", root, {0, -150, 0}, 90, 90, 2);
                  },
                  {}},
        // A button made to carry a caption that shows none; one with its caption, one with an
        // icon in its place, one whose plate is its own picture.
        PlaceCase{"a_button_with_an_empty_caption",
                  [](engine::GameObject* root) { Plated("Back", root, {0, -80, 0}, ""); },
                  {"Back shows no caption"}},
        PlaceCase{"a_button_with_its_caption",
                  [](engine::GameObject* root) { Plated("Back", root, {0, -80, 0}, "Back"); },
                  {}},
        PlaceCase{"a_button_with_an_icon_for_its_caption",
                  [](engine::GameObject* root) {
                    Picture("Icon", Plated("Share", root, {0, -80, 0}, ""), {}, 40, 40, 5);
                  },
                  {}},
        // A text field shows its frame bare until something is typed.
        PlaceCase{"an_empty_text_field",
                  [](engine::GameObject* root) {
                    engine::GameObject* field = Plated("Name", root, {0, -80, 0}, "");
                    field->AddComponent<uikit::UIInput>()->label = field->transform()->Find("Label")->GetComponent<uikit::UILabel>();
                  },
                  {}},
        PlaceCase{"a_button_drawn_as_its_own_picture",
                  [](engine::GameObject* root) { Plated("Close", root, {100, 80, 0}, nullptr); },
                  {}},
        // A text is the frame's as a card is.
        PlaceCase{"a_count_below_the_frame",
                  [](engine::GameObject* root) {
                    prefab_kit::Label("Count", root, {0, -200, 0}, prefab_kit::OneLine(100, 4), "x12");
                  },
                  {"Count outside Frame"}},
        PlaceCase{"a_portrait_off_the_screens_left_edge",
                  [](engine::GameObject* root) { Picture("Portrait", root, {-300, 0, 0}, 120, 160, 2); },
                  {"Portrait off the screen"}},
        // A strip as wide as the screen spans it on purpose, a little past its sides.
        PlaceCase{"a_strip_as_wide_as_the_screen",
                  [](engine::GameObject* root) { Picture("Strip", root, {0, 0, 0}, 660, 80, 2); },
                  {}},
        // What a window hides is not seen outside the frame.
        PlaceCase{"a_row_its_list_hides",
                  [](engine::GameObject* root) {
                    engine::GameObject* list = prefab_kit::Child("List", root);
                    auto* panel = list->AddComponent<uikit::UIPanel>();
                    panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
                    panel->set_baseClipRegion({0, 0, 360, 260});
                    list->AddComponent<uikit::UIScrollView>();
                    Picture("Row", list, {0, 0, 0}, 340, 50, 2);
                    Picture("Later", list, {0, -400, 0}, 340, 50, 2);
                  },
                  {}},
        // A frame of two halves: the detail's half is the frame's as the list's is.
        PlaceCase{"a_frame_of_two_halves",
                  [](engine::GameObject* root) {
                    engine::GameObject* detail = Picture("Detail", root, {0, -280, 0}, 400, 240, 1);
                    Picture("Card", detail, {0, 0, 0}, 90, 90, 2);
                  },
                  {}},
        // A glow turning behind the title throws its light past the frame and the screen.
        PlaceCase{"a_glow_behind_the_title",
                  [](engine::GameObject* root) {
                    engine::Texture2D* picture = nullptr;
                    uikit::UIAtlas* atlas = test::AtlasOf("GlowAtlas", 4, 4, std::vector<engine::Color32>(16, engine::Color32(255, 255, 200, 255)), picture);
                    atlas->AddSprite(uikit::UISpriteData("effect_glow", 0, 0, 4, 4));
                    prefab_kit::Sprite("Glow", root, {0, 400, 0}, 440, 440, "effect_glow", 2)->set_atlas(atlas);
                  },
                  {}},
        // A bare tap area of a pixel a side; a button of its own size.
        // A popup that grounds the whole screen is a screen of its own: what it shows beside its
        // biggest panel is still on the screen.
        PlaceCase{"a_row_beside_the_panel_of_a_whole_screen_popup",
                  [](engine::GameObject* root) {
                    Picture("Ground", root, {}, 640, 960, 0);
                    Picture("Row", root, {0, 200, 0}, 360, 50, 2);
                  },
                  {}},
        // A mask that dims the screen under the frame leaves the frame judged.
        PlaceCase{"a_row_above_the_frame_on_a_mask",
                  [](engine::GameObject* root) {
                    prefab_kit::Tappable(Picture("Mask", root, {}, 640, 960, 0), 640, 960);
                    Picture("Row", root, {0, 200, 0}, 360, 50, 2);
                  },
                  {"Row outside Frame"}},
        // Buttons laid over a fight with no frame: the biggest picture a bar across the top.
        PlaceCase{"buttons_over_a_scene",
                  [](engine::GameObject* root) {
                    Picture("Bar", root, {0, 440, 0}, 600, 60, 1);
                    Picture("Auto", root, {260, -420, 0}, 80, 80, 2);
                  },
                  {},
                  false},
        PlaceCase{"a_bare_tap_area_of_a_pixel",
                  [](engine::GameObject* root) { prefab_kit::Tappable(prefab_kit::Child("Advice", root, {0, 0, 0}), 1, 1); },
                  {"Advice taps on 1x1"}},
        // A page put away by a scale of nothing takes no tap at all.
        PlaceCase{"a_tap_area_scaled_to_nothing",
                  [](engine::GameObject* root) {
                    engine::GameObject* page = prefab_kit::Child("Page", root, {0, 0, 0});
                    page->transform()->set_localScale(engine::Vector3::zero());
                    prefab_kit::Tappable(Picture("Button", page, {0, -100, 0}, 160, 56, 3), 160, 56);
                  },
                  {}},
        PlaceCase{"a_button_of_its_size",
                  [](engine::GameObject* root) {
                    prefab_kit::Tappable(Picture("Button", root, {0, -100, 0}, 160, 56, 3), 160, 56);
                  },
                  {}},
        // A thin strip a finger cannot find, with a picture drawn on it.
        PlaceCase{"a_drawn_tap_strip_of_a_few_pixels",
                  [](engine::GameObject* root) {
                    prefab_kit::Tappable(Picture("Slider", root, {0, -60, 0}, 200, 6, 3), 200, 6);
                  },
                  {"Slider taps on 200x6"}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace client
