/*
 * Checks the rich label's layout, emoticon overlay, caret queries and font handling against
 * numbers worked out by hand from fixed glyph sizes. The fixture supplies one font and one face
 * atlas, and its helpers build a label with both and run the panel until label and overlay are
 * filled. Tests that read layout results without drawing ask for the processed text first, because
 * the plain getters return whatever the last wrap left.
 */
#include "widgets/richtext/ui_rich_label.h"

#include <gtest/gtest.h>

#include "engine/material.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_root.h"
#include "uikit/uikit_test_support.h"
#include "utf16/utf16.h"

namespace {

using engine::Color;
using engine::Vector3;

// Glyphs of the stand-in font at 24 are 12 wide (Latin) and 24 (CJK); the
// face atlas holds a 40 x 40 "smile".
class RichLabelTest : public uikit::UIScene {
 protected:
  RichLabelTest() {
    font = engine::Font::Create("chat", 24);
    auto* atlasObject = engine::GameObject::Create("Faces");
    faces = atlasObject->AddComponent<uikit::UIAtlas>();
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
    mat->set_mainTexture(engine::Texture2D::Create(256, 256));
    faces->set_spriteMaterial(mat);
    faces->AddSprite(uikit::UISpriteData("smile", 0, 0, 40, 40));
  }
  // These settings belong to RichText itself and not to a label, so a change would otherwise carry
  // over into the next test.
  ~RichLabelTest() override { RichText::ResetSettings(); }
  UIRichLabel* Label(int width = 300, int height = 100) {
    auto* l = Child("label")->AddComponent<UIRichLabel>();
    l->set_trueTypeFont(font);
    l->richLableAssist()->set_atlas(faces);
    // With the pivot at the top left, local x starts at 0 and y runs negative downwards; the
    // expected coordinates below count on it.
    l->set_rawPivot(uikit::Pivot::TopLeft);
    l->SetDimensions(width, height);
    return l;
  }
  const uikit::UIGeometry& Fill(UIRichLabel* l) {
    panel->Refresh();
    panel->Refresh();  // the overlay takes its placements from the label's fill
    return l->geometry();
  }
  engine::Font* font = nullptr;
  uikit::UIAtlas* faces = nullptr;
};

TEST_F(RichLabelTest, SettingTheSameTextChangesNothing) {
  UIRichLabel* l = Label();
  l->set_text("");
  // The fill clears the changed mark left by setting the label up, so the checks after it see just
  // the effect of set_text.
  Fill(l);
  EXPECT_FALSE(l->hasChanged());
  l->set_text("");
  EXPECT_FALSE(l->hasChanged()) << "an empty text on an empty label";
  l->set_text("hello");
  EXPECT_TRUE(l->hasChanged());
  Fill(l);
  l->set_text("hello");
  EXPECT_FALSE(l->hasChanged());
  l->set_fontSize(200);
  EXPECT_EQ(l->fontSize(), 144);
}

TEST_F(RichLabelTest, AChatBubbleGrowsInHeightOnly) {
  UIRichLabel* l = Label(300, 10);
  l->set_overflowMethod(UIRichLabel::Overflow::ResizeHeight);
  l->set_spacingY(1);
  // The 60 letters split 25, 25 and 10, and each line takes 24 plus the spacing of 1.
  l->set_text(std::string(60, 'a'));  // 25 letters a line: three lines of 25
  EXPECT_EQ(l->width(), 300);
  EXPECT_EQ(l->height(), 76) << "75 raised to even";
  EXPECT_EQ(l->printedSize().y, 75);
  l->set_text("a");
  // One line of 25, again raised to even.
  EXPECT_EQ(l->height(), 26);
  l->set_overflowMethod(UIRichLabel::Overflow::ResizeFreely);
  EXPECT_EQ(l->processedText(), "a");
  EXPECT_EQ(l->width(), 12);
}

TEST_F(RichLabelTest, ShrinkingStepsTheSizeDownByTwo) {
  struct Row {
    int fontSize;
    bool crisp;
    int width;
    const char* text;
    int printedSize;
    float scale;
  };
  // Without crisp text the wrap stays at the full size and the shrink goes into the scale; with it
  // the printed size itself drops and the scale stays 1.
  const Row rows[] = {
      {24, false, 110, "aaaaaaaaaa", 24, 22 / 24.0f},  // 10 letters: 120 at 24, 110 at 22
      {24, true, 110, "aaaaaaaaaa", 22, 1},
      {23, true, 100, "aaaaaaaaaa", 19, 1},            // 23, 21, 19: 10 x 10 = 100
      {24, true, 10, "aaaaaaaaaa", 2, 1},              // never fits: the smallest try is 2
      {23, true, 1, "aaaaaaaaaa", 1, 1},               // from an odd start: 1
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fontSize);
    UIRichLabel* l = Label(row.width, 24);
    l->keepCrispWhenShrunk = row.crisp ? UIRichLabel::Crispness::Always : UIRichLabel::Crispness::Never;
    l->set_fontSize(row.fontSize);
    // A single line cannot wrap its way into the box, so the width alone forces the smaller size.
    l->set_multiLine(false);
    l->set_text(row.text);
    // Called for its side effect: it runs the pending wrap that the two getters below report on.
    l->processedText();
    EXPECT_EQ(l->printedFontSize(), row.printedSize);
    EXPECT_FLOAT_EQ(l->shrinkScale(), row.scale);
    engine::Object::DestroyImmediate(l->gameObject());
  }
}

TEST_F(RichLabelTest, EmoticonsGoToTheOverlayOnce) {
  UIRichLabel* l = Label();
  l->set_effectStyle(UIRichLabel::Effect::Outline);
  l->set_text("a#smile#");
  const uikit::UIGeometry& g = Fill(l);
  ASSERT_EQ(g.quadCount(), 2 * 5) << "glyph and placeholder, four outline copies and the text";
  for (size_t i = 0; i < g.cols.size(); ++i) {
    // Four colours make a quad and the quads alternate glyph, placeholder: index 13 is in quad 3,
    // the placeholder of the second copy. A visible one would put a solid patch behind the
    // emoticon.
    const bool placeholder = (i / 4) % 2 == 1;
    if (placeholder) {
      EXPECT_EQ(g.cols[i], Color(0, 0, 0, 0)) << i;
    }
  }
  UIRichLabelAssist* a = l->richLableAssist();
  // The outline repeats the text quads five times but must not repeat the emoticon.
  ASSERT_EQ(a->Faces().size(), 1u);
  ASSERT_EQ(a->geometry().quadCount(), 1);
  // The first corner is the bottom left one, and x is 12 because the letter before it is 12 wide.
  EXPECT_EQ(a->geometry().verts[0], Vector3(12, -31, 0));
  EXPECT_EQ(a->material(), faces->spriteMaterial());
  EXPECT_EQ(l->material(), font->material());
  EXPECT_NE(panel->FindDrawCall(l), panel->FindDrawCall(a)) << "text and emoticons: two draw calls";
}

TEST_F(RichLabelTest, ACentredPivotMovesTextAndEmoticonsAlike) {
  UIRichLabel* l = Label(301, 100);
  l->set_rawPivot(uikit::Pivot::Center);
  l->set_text("#smile#");
  const uikit::UIGeometry& g = Fill(l);
  ASSERT_EQ(g.quadCount(), 1);
  // Centred in 301 (free 261: both odd, no half unit more), then moved left by round(150.5): the even 150.
  const float x = 130.5f - 150;
  // That is -19.5. The glyph mesh and the placements are shifted by separate methods, so both are
  // checked; if they disagreed, the emoticon would leave its gap.
  EXPECT_FLOAT_EQ(g.verts[0].x, x);
  EXPECT_FLOAT_EQ(l->richLableAssist()->Faces()[0].poses[0].x, x);
  // The overlay has to follow the label's pivot and size, since the placements are in the label's
  // local coordinates.
  EXPECT_EQ(l->richLableAssist()->pivot(), uikit::Pivot::Center);
  EXPECT_EQ(l->richLableAssist()->width(), 301);
}

TEST_F(RichLabelTest, ShrunkTextKeepsEmoticonsAtAtlasSize) {
  UIRichLabel* l = Label(30, 24);
  l->keepCrispWhenShrunk = UIRichLabel::Crispness::Never;
  l->set_multiLine(false);
  // At full size this needs 2 x 12 + 40 = 64 in a box 30 wide, so the text has to shrink.
  l->set_text("aa#smile#");
  l->processedText();
  EXPECT_LT(l->shrinkScale(), 1);
  Fill(l);
  const FaceSyn& f = l->richLableAssist()->Faces().at(0);
  // Corners 0 and 2 are opposite, so their x difference is the emoticon's width, not reduced by
  // the shrink scale.
  EXPECT_FLOAT_EQ(f.poses[2].x - f.poses[0].x, 40);
}

TEST_F(RichLabelTest, APrefabsAssistIsReused) {
  auto* go = Child("prefab");
  auto* empty = Child("Assist", go);
  (void)empty;  // an "Assist" without the component does not count
  auto* l = go->AddComponent<UIRichLabel>();
  UIRichLabelAssist* made = l->richLableAssist();
  ASSERT_NE(made, nullptr);
  // The empty child stays and a second one is made beside it.
  EXPECT_EQ(go->transform()->childCount(), 2);

  auto* go2 = Child("prefab2");
  // The component must be on the child before the label looks for its overlay, as it would be in a
  // loaded prefab.
  auto* kept = Child("Assist", go2)->AddComponent<UIRichLabelAssist>();
  auto* l2 = go2->AddComponent<UIRichLabel>();
  EXPECT_EQ(l2->richLableAssist(), kept);
  EXPECT_EQ(go2->transform()->childCount(), 1);
  l2->set_RichLabelAssistDepth(7);
  // The depth set on the label is passed on to the overlay widget.
  EXPECT_EQ(kept->depth(), 7);
}

TEST_F(RichLabelTest, TheClosestCharacterBesideTheLastLine) {
  UIRichLabel* l = Label(300, 100);
  l->set_text("ab\ncd");
  // Indices count the line break: a 0, b 1, break 2, c 3, d 4, end 5. Lines are 24 high, so y -36
  // is the middle of the second one, and a point right of it gives the caret after d.
  EXPECT_EQ(l->GetCharacterIndex(engine::Vector2(200, -36)), 5);
  EXPECT_EQ(l->GetCharacterIndex(engine::Vector2(-10, -12)), 0);
  // Down keeps the x position: the caret before b, at 12, lands before d.
  EXPECT_EQ(l->GetCharacterIndex(1, engine::KeyCode::DownArrow), 4);
  EXPECT_EQ(l->GetCharacterIndex(4, engine::KeyCode::Home), 3);
  // On the first line there is nothing above, so the index stays.
  EXPECT_EQ(l->GetCharacterIndex(0, engine::KeyCode::UpArrow), 0);
}

TEST_F(RichLabelTest, AFontRebuildRedrawsTheLabel) {
  UIRichLabel* l = Label();
  l->set_text("abc");
  player.StepFrame(0.1f);
  Fill(l);
  EXPECT_FALSE(l->hasChanged());
  EXPECT_EQ(font->listenerCount(), 1);
  std::string many;
  // Four hundred different characters are meant to overfill the font texture. A rebuild moves the
  // glyphs, so the UVs already in the label's mesh no longer match and it must be filled again.
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) many += utf16::EncodeUtf8(c);
  font->RequestCharactersInTexture(many, 24);
  EXPECT_TRUE(l->hasChanged());
  l->gameObject()->SetActive(false);
  // A disabled label must stop listening, or the font would keep calling it.
  EXPECT_EQ(font->listenerCount(), 0);
}

TEST_F(RichLabelTest, NaturalSizeAndPixelPerfect) {
  // The box is far larger than the text, so nothing is clamped before the natural size is taken: 3
  // x 12 wide and 2 x 24 high.
  UIRichLabel* l = Label(1000, 1000);
  l->set_overflowMethod(UIRichLabel::Overflow::ClampContent);
  l->set_text("abc\nd");
  l->AssumeNaturalSize();  // the size of what the box printed
  EXPECT_EQ(l->width(), 36);
  EXPECT_EQ(l->height(), 48);
  l->SetDimensions(10, 10);
  l->transform()->set_localPosition({2.5f, -3.5f, 0.5f});
  // Unlike the call above, this must not depend on the current box: 10 x 10 could not hold the
  // text, yet the full size comes back.
  l->MakePixelPerfect();
  EXPECT_EQ(l->width(), 36);
  EXPECT_EQ(l->height(), 48);
  EXPECT_EQ(l->transform()->localPosition(), Vector3(2, -4, 0)) << "each half to the even neighbour";
  EXPECT_EQ(l->overflowMethod(), UIRichLabel::Overflow::ClampContent);
}

TEST_F(RichLabelTest, EitherKindOfFont) {
  auto* l = Child("any")->AddComponent<UIRichLabel>();
  auto* kit = Child("kit font")->AddComponent<uikit::UIFont>();
  kit->set_dynamicFont(font);
  kit->defaultSize = 30;
  l->set_ambigiousFont(kit);
  EXPECT_EQ(l->trueTypeFont(), font) << "a dynamic kit font hands over its engine font";
  // The kit font is not kept, so its default size of 30 plays no part and the getter returns the
  // engine font.
  EXPECT_EQ(l->ambigiousFont(), font);
  auto* bitmap = Child("bitmap")->AddComponent<uikit::UIFont>();
  l->set_ambigiousFont(bitmap);
  EXPECT_EQ(l->bitmapFont(), bitmap);
  // The label holds one kind of font at a time; setting the bitmap font drops the other.
  EXPECT_EQ(l->trueTypeFont(), nullptr);
  l->set_text("abc");
  // The label's own size is 24 by default, but a bitmap font's size takes precedence.
  EXPECT_EQ(l->fontSize(), 16) << "the kit font's size";
  EXPECT_EQ(Fill(l).quadCount(), 0) << "a bitmap font prints no glyphs";
}

TEST_F(RichLabelTest, WithoutAFontNothingIsDrawn) {
  auto* l = Child("bare")->AddComponent<UIRichLabel>();
  l->set_text("abc");
  EXPECT_FALSE(l->isValid());
  // The text is kept but nothing is laid out, and caret queries answer 0 instead of failing.
  EXPECT_EQ(l->processedText(), "");
  EXPECT_EQ(l->GetCharacterIndex(engine::Vector2(0, 0)), 0);
  EXPECT_EQ(Fill(l).quadCount(), 0);
}

}  // namespace
