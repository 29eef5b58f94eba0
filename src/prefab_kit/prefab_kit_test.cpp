/*
 * Checks the kit's helpers against a live scene whose panel object serves as the parent. The main
 * test is a table: each row builds one object, Read copies back only the properties the row cares
 * about, and ExpectBuilt compares the copy with the wanted values field by field. The later tests
 * cover what a single object's fields cannot show: a root without a parent, named children, label
 * sizes, the ring round a label's text and the picture shared by the papers.
 */
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "uikit/uikit_test_support.h"

namespace {

using engine::GameObject;
using prefab_kit::Overflow;

// What a helper left on the object it made: -1 (or empty) where the row does
// not look.
struct Built {
  // The explicit empty defaults let a row name only the fields it sets with designated
  // initialisers.
  std::string name = {};
  engine::Vector3 pos = {};
  // Width is the switch for all three: a row that sets it has height and depth compared as well,
  // so it must give them too.
  int width = -1, height = -1, depth = -1;
  std::string sprite = {};
  int fontSize = -1;
  int overflow = -1;
  std::string text = {};
  // A negative x means the row does not look at the collider; a real one has a size of 0 or more.
  engine::Vector3 collider{-1, -1, -1};
};

struct Row {
  // Printed with a failed check, since the rows share the same lines of test code.
  const char* what;
  // Makes the object under the given parent and returns the object itself, so rows for widget
  // helpers finish with gameObject().
  std::function<GameObject*(GameObject* parent)> build;
  Built want;
};

// Fields the row leaves at their defaults stay at the same defaults here, so the plain comparison
// afterwards passes for them. Name and position are read for each row; a row that omits the
// position therefore expects the origin.
Built Read(GameObject* go, const Built& want) {
  Built got;
  got.name = go->name();
  got.pos = go->transform()->localPosition();
  // Asking for the base widget type finds a sprite, a texture or a label alike, so one branch
  // serves them. The plain child has no widget and keeps -1.
  if (auto* w = go->GetComponent<uikit::UIWidget>(); w && want.width >= 0) {
    got.width = w->width();
    got.height = w->height();
    got.depth = w->depth();
  }
  // Only a row that names a sprite has it read, so the button rows check it and the mask row does
  // not.
  if (auto* s = go->GetComponent<uikit::UISprite>(); s && !want.sprite.empty()) got.sprite = s->spriteName();
  // The font size switches on the overflow and the text as well. A label row without a text thus
  // expects an empty one, not an unchecked one.
  if (auto* l = go->GetComponent<uikit::UILabel>(); l && want.fontSize >= 0) {
    got.fontSize = l->fontSize();
    got.overflow = static_cast<int>(l->overflowMethod());
    got.text = l->text();
  }
  // The whole size is taken once x is wanted, so the flat z of 0 is checked along with width and
  // height.
  if (auto* box = go->GetComponent<engine::BoxCollider>(); box && want.collider.x >= 0) got.collider = box->size;
  return got;
}

// These are EXPECT checks, so one run reports each field that differs in a row instead of stopping
// at the first.
void ExpectBuilt(const Built& got, const Built& want, const char* what) {
  EXPECT_EQ(got.name, want.name) << what;
  // The vector is compared with its own == inside EXPECT_TRUE, so a failure shows the row's name
  // but not the two positions.
  EXPECT_TRUE(got.pos == want.pos) << what;
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_EQ(got.height, want.height) << what;
  EXPECT_EQ(got.depth, want.depth) << what;
  EXPECT_EQ(got.sprite, want.sprite) << what;
  EXPECT_EQ(got.fontSize, want.fontSize) << what;
  EXPECT_EQ(got.overflow, want.overflow) << what;
  EXPECT_EQ(got.text, want.text) << what;
  EXPECT_TRUE(got.collider == want.collider) << what;
}

// Built keeps the overflow as an int so that -1 can stand for a row that does not look; the enum
// values are cast to match.
constexpr int kShrink = static_cast<int>(Overflow::ShrinkContent);
constexpr int kResizeHeight = static_cast<int>(Overflow::ResizeHeight);

// The base fixture supplies panelObject, the parent used throughout these tests.
class PrefabKitTest : public uikit::UIScene {};

// The one-line rows trace OneLine's height: the default 24 points give 24 + 6 = 30, and 18 points
// give 18 + 6 = 24. Their width and depth pass through unchanged.
TEST_F(PrefabKitTest, EachHelperBuildsANamedChildWithItsWidget) {
  const std::vector<Row> rows = {
      {"child",
       [](GameObject* p) {
         return prefab_kit::Child("Node", p, {1, 2, 0});
       },
       {.name = "Node", .pos = {1, 2, 0}}},
      {"child at the origin", [](GameObject* p) { return prefab_kit::Child("Origin", p); }, {.name = "Origin"}},
      {"sprite",
       [](GameObject* p) {
         return prefab_kit::Sprite("Icon", p, {5, 0, 0}, 30, 20, "icon_gold", 4)->gameObject();
       },
       {.name = "Icon", .pos = {5, 0, 0}, .width = 30, .height = 20, .depth = 4, .sprite = "icon_gold"}},
      {"texture",
       [](GameObject* p) { return prefab_kit::Texture("Picture", p, {}, 128, 64, 2)->gameObject(); },
       {.name = "Picture", .width = 128, .height = 64, .depth = 2}},
      // The usual text: 20 points at depth 6, as tall as its one line.
      {"label with the defaults",
       [](GameObject* p) {
         // Only the width is given. The height of 20 comes from one line at the default font size;
         // the six extra points belong to OneLine alone.
         return prefab_kit::Label("Name", p, {0, -10, 0}, {.width = 120}, "Jade")->gameObject();
       },
       {.name = "Name",
        .pos = {0, -10, 0},
        .width = 120,
        .height = 20,
        .depth = 6,
        .fontSize = 20,
        .overflow = kResizeHeight,
        .text = "Jade"}},
      // Without text a resizing label keeps only the least height of a widget.
      {"label without text",
       [](GameObject* p) {
         // The width stays 80 because this overflow mode changes the height only.
         return prefab_kit::Label("Empty", p, {}, {.width = 80, .fontSize = 18, .depth = 8})->gameObject();
       },
       {.name = "Empty", .width = 80, .height = 2, .depth = 8, .fontSize = 18, .overflow = kResizeHeight}},
      // A fixed box keeps the height it is given.
      {"one-line box",
       [](GameObject* p) { return prefab_kit::Label("Line", p, {}, prefab_kit::OneLine(300, 3), "Hi")->gameObject(); },
       {.name = "Line", .width = 300, .height = 30, .depth = 3, .fontSize = 24, .overflow = kShrink, .text = "Hi"}},
      {"one-line box of 18 points",
       [](GameObject* p) { return prefab_kit::Label("Small", p, {}, prefab_kit::OneLine(220, 5, 18))->gameObject(); },
       {.name = "Small", .width = 220, .height = 24, .depth = 5, .fontSize = 18, .overflow = kShrink}},
      {"button",
       [](GameObject* p) {
         // The collider repeats the sprite's 90 x 90, so the area that takes taps matches the
         // picture.
         return prefab_kit::Button("btnGo", p, {0, 40, 0}, 90, 90, "btn_round", 10);
       },
       {.name = "btnGo",
        .pos = {0, 40, 0},
        .width = 90,
        .height = 90,
        .depth = 10,
        .sprite = "btn_round",
        .collider = {90, 90, 0}}},
      {"button with a caption",
       [](GameObject* p) {
         // The caption does not appear in the wanted values, because Read looks at the button's
         // own object and the label sits on a child.
         return prefab_kit::Button("btnOK", p, {}, 200, 64, "btn_common", 5, "OK", prefab_kit::OneLine(180, 6));
       },
       {.name = "btnOK", .width = 200, .height = 64, .depth = 5, .sprite = "btn_common", .collider = {200, 64, 0}}},
      {"tappable",
       [](GameObject* p) { return prefab_kit::Tappable(prefab_kit::Child("Area", p), 40, 30.5f); },
       {.name = "Area", .collider = {40, 30.5f, 0}}},
      {"input",
       [](GameObject* p) {
         // The height is never passed in: 56 is the kit's fixed input height, and it must reach
         // both the frame and the collider.
         return prefab_kit::Input("labName", p, {0, 40, 0}, 360, 4, {})->gameObject();
       },
       {.name = "labName",
        .pos = {0, 40, 0},
        .width = 360,
        .height = 56,
        .depth = 4,
        .sprite = "input_frame",
        .collider = {360, 56, 0}}},
      {"mask",
       [](GameObject* p) { return prefab_kit::Mask("Mask", p, 9); },
       {.name = "Mask", .width = 2000, .height = 2000, .depth = 9, .collider = {2000, 2000, 0}}},
  };
  for (const Row& row : rows) {
    GameObject* go = row.build(panelObject);
    // A null must end the test here, since the next lines dereference the object.
    ASSERT_NE(go, nullptr) << row.what;
    // The parent is checked apart from the table's values, as it is the same for each row.
    EXPECT_EQ(go->transform()->parent(), panelObject->transform()) << row.what;
    ExpectBuilt(Read(go, row.want), row.want, row.what);
  }
}

TEST_F(PrefabKitTest, ChildOfNothingIsARoot) {
  GameObject* go = prefab_kit::Child("Loose", nullptr, {3, 4, 0});
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform()->parent(), nullptr);
  EXPECT_TRUE(go->transform()->localPosition() == (engine::Vector3{3, 4, 0}));
  // With no parent to be destroyed along with, the loose object has to be removed by the test
  // itself.
  GameObject::Destroy(go);
}

// The caption and the typed text are children the screens look up by name.
TEST_F(PrefabKitTest, CaptionAndTypedTextAreNamedChildren) {
  GameObject* button =
      prefab_kit::Button("btnOK", panelObject, {}, 200, 64, "btn_common", 5, "Enter", prefab_kit::OneLine(180, 6));
  // The lookup goes by the child's name, so renaming "Label" in the kit breaks callers that search
  // for it.
  engine::Transform* caption = button->transform()->Find("Label");
  ASSERT_NE(caption, nullptr);
  auto* label = caption->gameObject()->GetComponent<uikit::UILabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Enter");
  // 180, 6 and 24 are the caption style's values, not the button's 200 and 5, which shows that the
  // style reaches the child.
  EXPECT_EQ(label->width(), 180);
  EXPECT_EQ(label->depth(), 6);
  EXPECT_EQ(label->fontSize(), 24);

  uikit::UIInput* input = prefab_kit::Input("labPwd", panelObject, {}, 300, 4, prefab_kit::OneLine(270, 5));
  ASSERT_NE(input, nullptr);
  // Checked before the label is used below: the input must hold a link to its text child, not
  // merely have one beneath it.
  ASSERT_NE(input->label.get(), nullptr);
  EXPECT_EQ(input->label->gameObject()->name(), "Text");
  // The text must hang directly under the object that carries the input.
  EXPECT_EQ(input->label->gameObject()->transform()->parent(), input->gameObject()->transform());
  EXPECT_EQ(input->label->width(), 270);
  EXPECT_EQ(input->label->depth(), 5);
}

// A zero width or height leaves the label's own; the text decides a resizing
// label's height whatever it was given.
TEST_F(PrefabKitTest, LabelSizesFollowTheStyle) {
  // The 100 x 100 row shows the size a new label starts with, kept because both numbers are 0.
  // With ShrinkContent 50 x 40 stays as given, while the default ResizeHeight replaces 40 by the
  // 20 of one line. At 30 points a line is 30 high, and an empty text falls to the least height of
  // 2.
  struct SizeRow {
    prefab_kit::LabelStyle style;
    const char* text;
    int width, height;
  } rows[] = {
      {{.width = 0, .fontSize = 16, .overflow = Overflow::ShrinkContent}, "", 100, 100},
      {{.width = 50, .height = 40, .overflow = Overflow::ShrinkContent}, "", 50, 40},
      {{.width = 50, .height = 40}, "one", 50, 20},
      {{.width = 200, .fontSize = 30}, "x", 200, 30},
      {{.width = 200, .fontSize = 30}, "", 200, 2},
  };
  for (const auto& r : rows) {
    auto* label = prefab_kit::Label("L", panelObject, {}, r.style, r.text);
    EXPECT_EQ(label->width(), r.width) << r.text << " " << r.style.width;
    EXPECT_EQ(label->height(), r.height) << r.text << " " << r.style.width;
  }
}

// A label is ringed as its style asks: dark by default, light for dark ink, or not at all.
TEST_F(PrefabKitTest, ALabelIsRingedAsItsStyleAsks) {
  using Effect = uikit::UILabel::Effect;
  const struct {
    prefab_kit::Ring ring;
    Effect effect;
    uikit::Color colour;
  } rows[] = {{prefab_kit::Ring::Dark, Effect::Outline, prefab_kit::kDarkRing},
              {prefab_kit::Ring::Light, Effect::Outline, prefab_kit::kLightRing},
              {prefab_kit::Ring::None, Effect::None, prefab_kit::kDarkRing}};
  // An empty style is tried by itself, so a change of the default ring is noticed here.
  EXPECT_EQ(prefab_kit::Label("Default", panelObject, {}, {})->effectStyle, Effect::Outline);
  for (const auto& r : rows) {
    const auto* label = prefab_kit::Label("L", panelObject, {}, {.ring = r.ring});
    const int ring = static_cast<int>(r.ring);
    EXPECT_EQ(label->effectStyle, r.effect) << ring;
    // Without an outline the stored colour is not drawn, so it is left uncompared.
    if (r.effect != Effect::None) {
      EXPECT_EQ(label->effectColor, r.colour) << ring;
    }
    // Ringed again afterwards, a label takes the new ring.
    auto* again = prefab_kit::Ringed(prefab_kit::Label("M", panelObject, {}, {}), r.ring);
    // The label starts with the default dark ring, so the None row also proves that an outline can
    // be taken off again.
    EXPECT_EQ(again->effectStyle, r.effect) << ring;
  }
}

// The dark ring turns light round a text the game colours dark at run time, where a dark ring
// sinks into the screens' dark grounds with it; the light ring stays light.
TEST_F(PrefabKitTest, TheDarkRingTurnsLightRoundADarkText) {
  // The colour in the last column is the one in use after the text has been coloured, which may
  // differ from the ring's stored effectColor.
  const struct {
    const char* name;
    prefab_kit::Ring ring;
    uikit::Color text, drawn;
  } rows[] = {
      {"a white figure", prefab_kit::Ring::Dark, uikit::Color::white(), prefab_kit::kDarkRing},
      {"a gold title", prefab_kit::Ring::Dark, uikit::Color(1, 0.85f, 0.3f, 1), prefab_kit::kDarkRing},
      {"a quality's green name", prefab_kit::Ring::Dark, uikit::Color(0, 128 / 255.0f, 15 / 255.0f, 1), prefab_kit::kLightRing},
      {"a quality's purple name", prefab_kit::Ring::Dark, uikit::Color(174 / 255.0f, 0, 206 / 255.0f, 1), prefab_kit::kLightRing},
      {"dark ink in its light ring", prefab_kit::Ring::Light, uikit::Color::black(), prefab_kit::kLightRing},
  };
  for (const auto& r : rows) {
    auto* label = prefab_kit::Label("L", panelObject, {}, {.ring = r.ring});
    // The text is coloured after the label was built and ringed, as happens at run time, so the
    // ring must follow the present colour rather than the one at creation.
    label->set_color(r.text);
    EXPECT_EQ(label->drawnEffectColor(), r.drawn) << r.name;
  }
  // A part the game colours dark with a code of its own takes the light ring too.
  auto* coded = prefab_kit::Label("Coded", panelObject, {}, {}, "[646464]Iron ore[-] x2");
  // The label's own colour is untouched here; the grey inside the brackets, 100 of 255 in each
  // channel, is enough to turn the ring. The gold code below is bright and leaves it dark.
  EXPECT_EQ(coded->drawnEffectColor(), prefab_kit::kLightRing);
  auto* plain = prefab_kit::Label("Plain", panelObject, {}, {}, "[ffd24c]Gold[-] x2");
  EXPECT_EQ(plain->drawnEffectColor(), prefab_kit::kDarkRing);
}

// The paper under a popup is drawn from a picture of its own (no art needed),
// opaque, behind the frame, in the size asked; every paper shares the one pixel.
TEST_F(PrefabKitTest, PaperIsAnOpaqueGroundBelowTheFrame) {
  // The depth is left out to check the default of 0; the second paper below passes 2.
  uikit::UITexture* paper = prefab_kit::Paper(panelObject, {0, 10, 0}, 600, 820);
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->gameObject()->name(), "Backdrop");
  EXPECT_EQ(paper->width(), 600);
  EXPECT_EQ(paper->height(), 820);
  EXPECT_EQ(paper->depth(), 0);
  EXPECT_EQ(paper->transform()->localPosition(), engine::Vector3(0, 10, 0));
  EXPECT_EQ(paper->color().a, 1.0f);
  // The cast is needed to reach GetPixel, and a null result would mean that the picture is not a
  // readable 2D texture.
  auto* picture = dynamic_cast<engine::Texture2D*>(paper->mainTexture());
  ASSERT_NE(picture, nullptr);
  // The pixel is white although the paper is dark: the tint lives in the widget's colour.
  EXPECT_EQ(picture->GetPixel(0, 0), engine::Color(1, 1, 1, 1));
  uikit::UITexture* other = prefab_kit::Paper(panelObject, {}, 100, 100, 2);
  // Pointers are compared, so an equal-looking copy of the picture would fail.
  EXPECT_EQ(other->mainTexture(), paper->mainTexture());
  EXPECT_EQ(other->depth(), 2);
}

}  // namespace
