#include "label_room.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/texture.h"
#include "prefab_kit/prefab_kit.h"
#include "atlas_test_support.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_progress_bar.h"
#include "uikit/ui_scroll_view.h"
#include "uikit/ui_texture.h"

namespace client {
namespace {

constexpr const char* kLong = "A caption far too long for the button it sits on";

// A popup whose content each case builds under its root.
struct RoomCase {
  const char* name;
  std::function<void(engine::GameObject* root)> build;
  std::vector<std::string> found;  // "label past room", "label across picture", "label on label", by names
};

// A ground of w x h at `depth` (a picture: what it shows does not matter here).
engine::GameObject* Ground(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  uikit::UITexture* ground = prefab_kit::Texture(name, parent, pos, w, h, depth);
  ground->set_mainTexture(engine::Texture2D::Create(4, 4));
  return ground->gameObject();
}

// A label whose box follows its text.
uikit::UILabel* Free(const char* name, engine::GameObject* parent, engine::Vector3 pos, const char* text, int depth = 6) {
  return prefab_kit::Label(name, parent, pos, {.fontSize = 20, .depth = depth, .overflow = prefab_kit::Overflow::ResizeFreely},
                           text);
}

// A child panel clipping a square of `size` round its middle, a scroll view's when `scrolls`.
engine::GameObject* Clip(engine::GameObject* parent, int size, bool scrolls) {
  engine::GameObject* go = prefab_kit::Child(scrolls ? "Scroll" : "Window", parent);
  auto* panel = go->AddComponent<uikit::UIPanel>();
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, static_cast<float>(size), static_cast<float>(size)});
  if (scrolls) go->AddComponent<uikit::UIScrollView>();
  return go;
}

// An atlas of one white sprite, "white".
uikit::UIAtlas* Atlas() {
  engine::Texture2D* picture = nullptr;
  uikit::UIAtlas* atlas = test::AtlasOf("RoomAtlas", 4, 4, std::vector<engine::Color32>(16, engine::Color32(255, 255, 255, 255)), picture);
  atlas->AddSprite(uikit::UISpriteData("white", 0, 0, 4, 4));
  return atlas;
}

std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

class LabelRoomTest : public uitest::UIFramework, public ::testing::WithParamInterface<RoomCase> {
 protected:
  ~LabelRoomTest() override { engine::Resources::UnregisterPrefab("panels/RoomTest"); }
};

TEST_P(LabelRoomTest, ALabelPrintedPastItsRoomIsFound) {
  const RoomCase& c = GetParam();
  std::function<void(engine::GameObject*)> build = c.build;
  engine::Resources::RegisterPrefab("panels/RoomTest", [build] {
    auto* root = engine::GameObject::Create("RoomTest");
    root->AddComponent<uitest::RecordingPanel>();
    build(root);
    return root;
  });
  pm().ShowPopup("panels/RoomTest", nullptr);
  Frames(3);
  engine::Transform* popup = uiRoot->transform()->Find("PopupCanvas/RoomTest(Clone)");
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> found;
  for (const LabelOutOfRoom& l : LabelsOutOfRoom(uikit::CollectUI(popup->gameObject(), uikit::TapTests::Skip))) {
    const bool own = l.room == "its box" || l.room == "its clip";
    const char* how = l.how == LabelOutOfRoom::Past ? " past " : l.how == LabelOutOfRoom::Across ? " across " : " on ";
    found.push_back(Name(l.label) + how + (own ? l.room : Name(l.room)));
  }
  EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelRoomTest,
    ::testing::Values(
        RoomCase{"a_caption_within_its_button",
                 [](engine::GameObject* root) {
                   Free("Caption", Ground("Button", root, {}, 200, 60, 2), {}, "Claim");
                 },
                 {}},
        RoomCase{"a_caption_running_off_its_button",
                 [](engine::GameObject* root) { Free("Caption", Ground("Button", root, {}, 200, 60, 2), {}, kLong); },
                 {"Caption past Button"}},
        // Wrapped in its box, as wide as its cell, it grows taller than the cell.
        RoomCase{"a_wrapped_text_growing_past_its_cell",
                 [](engine::GameObject* root) {
                   engine::GameObject* cell = Ground("Cell", root, {}, 300, 30, 2);
                   uikit::UILabel* text = prefab_kit::Label(
                       "Name", cell, {}, {.width = 280, .height = 30, .fontSize = 20, .overflow = prefab_kit::Overflow::ResizeHeight},
                       "A name");
                   text->set_alignment(uikit::UILabel::Alignment::Left);
                   text->set_text(kLong);
                 },
                 {"Name past Cell"}},
        // The smallest ground that holds the label is the one it lies on.
        RoomCase{"the_nearest_ground_of_two",
                 [](engine::GameObject* root) {
                   engine::GameObject* frame = Ground("Frame", root, {}, 600, 600, 1);
                   Ground("Bg", frame, {}, 200, 60, 2);
                   Free("Caption", frame, {}, kLong, 3);
                 },
                 {"Caption past Bg"}},
        // Not its ground, but a picture over the middle of its text.
        RoomCase{"a_sibling_ground_drawn_over_it_is_not_its_ground",
                 [](engine::GameObject* root) {
                   engine::GameObject* item = prefab_kit::Child("Item", root);
                   Ground("Bg", item, {}, 200, 60, 8);
                   Free("Caption", item, {}, kLong, 3);
                 },
                 {"Caption across Bg"}},
        // A mark under the text's middle, far smaller than its box, is not what it lies on: it
        // is a neighbour under a character or two of it.
        RoomCase{"a_small_mark_under_its_middle",
                 [](engine::GameObject* root) {
                   engine::GameObject* item = prefab_kit::Child("Item", root);
                   Ground("Star", item, {}, 16, 16, 2);
                   Free("Caption", item, {}, "Claim", 3);
                 },
                 {"Caption across Star"}},
        // A row's badge set over the time beside it, whichever draws first.
        RoomCase{"a_badge_over_the_time_beside_it",
                 [](engine::GameObject* root) {
                   engine::GameObject* row = Ground("Row", root, {}, 400, 60, 2);
                   Free("Time", row, {100, 0, 0}, "2 hours ago");
                   Ground("Badge", row, {60, 0, 0}, 40, 30, 8);
                 },
                 {"Time across Badge"}},
        RoomCase{"a_badge_beside_the_time",
                 [](engine::GameObject* root) {
                   engine::GameObject* row = Ground("Row", root, {}, 400, 60, 2);
                   Free("Time", row, {100, 0, 0}, "2 hours ago");
                   Ground("Badge", row, {20, 0, 0}, 40, 30, 8);
                 },
                 {}},
        // A card's count set on its corner, half off the card, marks that card.
        RoomCase{"a_count_on_its_cards_corner",
                 [](engine::GameObject* root) {
                   engine::GameObject* cell = prefab_kit::Child("Cell", root);
                   engine::GameObject* card = prefab_kit::Child("Card", cell);
                   Ground("Bg", card, {}, 90, 90, 2);
                   Free("Count", cell, {40, -40, 0}, "x12", 4);
                 },
                 {}},
        // The same, the count in a holder of its own.
        RoomCase{"a_count_in_its_holder_on_its_icons_corner",
                 [](engine::GameObject* root) {
                   engine::GameObject* square = prefab_kit::Child("Square", root);
                   Ground("Icon", square, {}, 60, 60, 2);
                   Free("Text", prefab_kit::Child("Num", square, {26, -22, 0}), {}, "x3", 4);
                 },
                 {}},
        // A neighbour's card under the end of a long name is not the card the name marks.
        RoomCase{"a_name_running_onto_the_next_card",
                 [](engine::GameObject* root) {
                   engine::GameObject* cell = prefab_kit::Child("Cell", root);
                   engine::GameObject* next = prefab_kit::Child("Next", root, {110, -40, 0});
                   Free("Name", cell, {0, -60, 0}, "Experience scroll", 4);
                   Ground("NextCard", prefab_kit::Child("Card", next), {}, 90, 90, 2);
                 },
                 {"Name across NextCard"}},
        // An icon whose corner brushes the text's by a pixel or two is beside it.
        RoomCase{"an_icon_brushing_its_corner",
                 [](engine::GameObject* root) {
                   engine::GameObject* row = Ground("Row", root, {}, 400, 60, 2);
                   Free("Count", row, {0, 0, 0}, "x12");
                   Ground("Icon", row, {-34, 20, 0}, 40, 40, 3);
                 },
                 {}},
        // A line set across the frame's foot, not on the frame: half of it on the frame, half below.
        RoomCase{"a_line_across_the_frames_edge",
                 [](engine::GameObject* root) {
                   Ground("Frame", root, {}, 400, 200, 1);
                   Free("Talent", root, {0, -100, 0}, "Talent: gains a second strike");
                 },
                 {"Talent across Frame"}},
        // A list's blocks laid over one another: the next block's band holds the line before
        // it whole, yet is not what the line was set on.
        RoomCase{"a_line_wholly_on_the_next_blocks_band_in_a_list",
                 [](engine::GameObject* root) {
                   Ground("Frame", root, {}, 500, 600, 1);
                   engine::GameObject* content = prefab_kit::Child("Content", Clip(root, 500, true));
                   Free("Text", prefab_kit::Child("Talent", content, {0, 40, 0}), {}, "Talent: gains a strike");
                   Ground("Band", prefab_kit::Child("Joins", content, {0, -40, 0}), {}, 480, 200, 3);
                 },
                 {"Text across Band"}},
        // A row of a list whose name, in a holder of its own, lies on the row's ground.
        RoomCase{"a_name_on_its_rows_ground_in_a_list",
                 [](engine::GameObject* root) {
                   engine::GameObject* list = Clip(root, 500, true);
                   engine::GameObject* row = prefab_kit::Child("Row1", list, {0, 40, 0});
                   prefab_kit::Child("Row2", list, {0, -80, 0});
                   Ground("Background", row, {}, 480, 100, 2);
                   Free("Name", prefab_kit::Child("Gift", prefab_kit::Child("Icons", row)), {}, "Jade token");
                 },
                 {}},
        // The same blocks out of a list: a line set on a picture's block lies on it.
        RoomCase{"a_line_wholly_on_a_pictures_block",
                 [](engine::GameObject* root) {
                   Ground("Frame", root, {}, 500, 600, 1);
                   Free("Text", prefab_kit::Child("Talent", root, {0, 40, 0}), {}, "Talent: gains a strike");
                   Ground("Band", prefab_kit::Child("Joins", root, {0, -40, 0}), {}, 480, 200, 3);
                 },
                 {}},
        // A title's plate laid over the frame's edge holds the title: the edge under it is hidden.
        RoomCase{"a_title_on_its_plate_over_the_frames_edge",
                 [](engine::GameObject* root) {
                   Ground("Frame", root, {}, 400, 200, 1);
                   engine::GameObject* bar = prefab_kit::Child("TitleBar", root, {0, 100, 0});
                   Ground("Plate", bar, {}, 240, 50, 2);
                   Free("Title", bar, {}, "Team", 3);
                 },
                 {}},
        // A bar's figure lies on its fill as far as it has come.
        RoomCase{"a_figure_on_a_bars_fill",
                 [](engine::GameObject* root) {
                   engine::GameObject* track = Ground("Track", root, {}, 300, 30, 2);
                   uikit::UISprite* fill = prefab_kit::Sprite("Fill", root, {-75, 0, 0}, 150, 30, "white", 3);
                   fill->set_atlas(Atlas());
                   fill->set_type(uikit::UISprite::Type::Filled);
                   Free("Figure", track, {}, "512 / 1000", 4);
                 },
                 {}},
        // A progress bar's figure on the fill it shows its value by.
        RoomCase{"a_figure_on_a_progress_bars_fill",
                 [](engine::GameObject* root) {
                   engine::GameObject* bar = Ground("ExpBar", root, {}, 300, 30, 2);
                   uikit::UITexture* fill = prefab_kit::Texture("Fill", bar, {-75, 0, 0}, 150, 30, 3);
                   fill->set_mainTexture(engine::Texture2D::Create(4, 4));
                   bar->AddComponent<uikit::UIProgressBar>()->foregroundWidget = fill;
                   Free("Exp", bar, {}, "512 / 1000", 4);
                 },
                 {}},
        // A title and a hint set on one spot; two lines one under the other are apart.
        RoomCase{"two_texts_on_one_spot",
                 [](engine::GameObject* root) {
                   Free("Title", root, {}, "Defeat");
                   Free("Hint", root, {0, 4, 0}, "Make your heroes stronger");
                 },
                 {"Hint on Title"}},
        RoomCase{"two_lines_one_under_the_other",
                 [](engine::GameObject* root) {
                   Free("Title", root, {0, 20, 0}, "Defeat");
                   Free("Hint", root, {0, -20, 0}, "Make your heroes stronger");
                 },
                 {}},
        RoomCase{"a_text_too_big_for_its_box",
                 [](engine::GameObject* root) {
                   // (a character wider than the line still goes on it)
                   prefab_kit::Label("Count", root, {},
                                     {.width = 6, .height = 30, .fontSize = 24, .overflow = prefab_kit::Overflow::ClampContent},
                                     "W");
                 },
                 {"Count past its box"}},
        RoomCase{"a_text_cut_by_its_window",
                 [](engine::GameObject* root) { Free("Line", Clip(root, 100, false), {}, kLong); },
                 {"Line past its clip"}},
        RoomCase{"a_text_a_scroll_view_slides",
                 [](engine::GameObject* root) { Free("Line", Clip(root, 100, true), {}, kLong); },
                 {}},
        // A list longer than its window: what stands at the edge is on its way in.
        RoomCase{"a_text_at_the_edge_of_a_longer_list",
                 [](engine::GameObject* root) {
                   engine::GameObject* window = Clip(root, 100, false);
                   Free("Line", window, {}, kLong);
                   Free("Next", window, {0, -300, 0}, "Out of sight");
                 },
                 {}},
        // A caption set in a box taller than its icon, at the icon's foot, crossing its edge.
        RoomCase{"a_caption_whose_box_runs_off_the_icon",
                 [](engine::GameObject* root) {
                   prefab_kit::Label("Caption", Ground("Icon", root, {}, 90, 90, 2), {0, -40, 0}, prefab_kit::OneLine(90, 6, 18),
                                     "Gift");
                 },
                 {}},
        // Its middle on the ground's very edge: set half off it, whatever it prints.
        RoomCase{"a_text_set_on_the_edge_of_a_ring",
                 [](engine::GameObject* root) { Free("Count", Ground("Ring", root, {}, 76, 76, 2), {0, -38, 0}, kLong); },
                 {}},
        RoomCase{"a_text_wholly_outside_its_window",
                 [](engine::GameObject* root) { Free("Line", Clip(root, 100, false), {0, 400, 0}, "Gone"); },
                 {}}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace client
