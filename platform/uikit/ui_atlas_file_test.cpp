/*
 * Checks how sprites find their atlas and how atlases are read from a picture and a sprite list.
 * The fixture builds small atlases and sprites under a UI scene. The fallback tests swap the
 * source given to SetFallbackAtlas, which outlives a test, and follow what UsedAtlas, isValid and
 * DescribeUI then answer. The rest look names up after changes to a list, or write files to a
 * temporary folder and compare the loaded atlas and the logged errors with them.
 */
#include "uikit/ui_atlas_file.h"

#include <future>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/material.h"
#include "engine/shader.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "uikit/ui_describe.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class AtlasFileTest : public UIScene {
 protected:
  // The source is shared by the whole program and some tests give one that captures their locals
  // by reference, so it must be gone before the next test asks it.
  ~AtlasFileTest() override { SetFallbackAtlas(nullptr); }

  // Lays the sprites out as 8 by 8 cells in one row: three names get x 0, 8 and 16, and the 64
  // pixel picture has room for eight. Inside the tests this name hides uikit::MakeAtlas, which
  // therefore has to be called qualified.
  UIAtlas* MakeAtlas(const char* name, std::initializer_list<const char*> sprites) {
    auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
    mat->set_mainTexture(engine::Texture2D::Create(64, 64));
    auto* atlas = engine::GameObject::Create(name)->AddComponent<UIAtlas>();
    atlas->set_spriteMaterial(mat);
    int x = 0;
    for (const char* s : sprites) atlas->AddSprite(UISpriteData(s, x++ * 8, 0, 8, 8));
    return atlas;
  }
  UISprite* Make(const char* path, const char* sprite, UIAtlas* own = nullptr) {
    auto* s = Child(path)->AddComponent<UISprite>();
    // Without `own` the atlas stays unset, which is what sends UsedAtlas to the fallback.
    if (own) s->set_atlas(own);
    s->set_spriteName(sprite);
    s->SetDimensions(40, 20);
    return s;
  }
};

TEST_F(AtlasFileTest, ASpriteWithoutAnAtlasDrawsFromTheFallback) {
  UISprite* plain = Make("Plain", "btn_ok");
  // No source is set yet, so the name has nowhere to be found.
  EXPECT_FALSE(plain->isValid());
  UIAtlas* fallback = MakeAtlas("ui", {"btn_ok", "bar_hp"});
  int asked = 0;
  SetFallbackAtlas([&] {
    ++asked;
    return fallback;
  });
  EXPECT_EQ(UsedAtlas(*plain), fallback);
  EXPECT_EQ(plain->atlas(), nullptr);  // its own stays unset
  EXPECT_TRUE(plain->isValid());
  EXPECT_EQ(plain->material(), fallback->spriteMaterial());
  // Only that the source was asked matters here; the next test counts how often.
  EXPECT_GT(asked, 0);
  panel->Refresh();
  EXPECT_EQ(plain->geometry().quadCount(), 1);
  const std::string text = DescribeUI(root);
  EXPECT_NE(text.find("Plain UISprite"), std::string::npos) << text;
  EXPECT_NE(text.find("atlas=ui sprite=btn_ok"), std::string::npos) << text;
  EXPECT_EQ(text.find("(missing)"), std::string::npos) << text;
}

TEST_F(AtlasFileTest, TheFallbackIsAskedAgainOnlyWhenItsAtlasIsGoneOrANewSourceIsSet) {
  UISprite* plain = Make("Plain", "btn_ok");
  UIAtlas* first = MakeAtlas("ui", {"btn_ok"});
  UIAtlas* answer = first;
  int asked = 0;
  SetFallbackAtlas([&] {
    ++asked;
    return answer;
  });
  EXPECT_EQ(UsedAtlas(*plain), first);
  // A lookup, a material and a refresh all need the atlas, yet together they may ask the source
  // once.
  EXPECT_EQ(plain->material(), first->spriteMaterial());
  panel->Refresh();
  EXPECT_EQ(asked, 1) << "kept from the first answer";
  // Gone: the source is asked again, and its new atlas is drawn from.
  UIAtlas* second = MakeAtlas("ui2", {"btn_ok"});
  // The source reads `answer` by reference, so it would give the new atlas from here on, but it is
  // not asked while the first one lives. Destroying that one is what raises the count to 2.
  answer = second;
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(UsedAtlas(*plain), second);
  EXPECT_EQ(asked, 2);
  // A null answer is not kept: the art may come later.
  SetFallbackAtlas([&] {
    // The count goes on from 2: each of the two lookups below asks once and gets null, which makes
    // 4.
    ++asked;
    return static_cast<UIAtlas*>(nullptr);
  });
  EXPECT_EQ(UsedAtlas(*plain), nullptr) << "a new source is asked afresh";
  EXPECT_EQ(UsedAtlas(*plain), nullptr);
  EXPECT_EQ(asked, 4);
}

TEST_F(AtlasFileTest, AnAtlasOfItsOwnIsNeverReplacedByTheFallback) {
  UIAtlas* own = MakeAtlas("Own", {"digit"});
  // The fallback is built once, when the lambda is made, and holds the very name that the sprite's
  // own atlas lacks. A wrong turn to the fallback would therefore make the sprite valid.
  SetFallbackAtlas([fallback = MakeAtlas("ui", {"btn_ok"})] { return fallback; });
  UISprite* s = Make("Own", "btn_ok", own);
  EXPECT_EQ(UsedAtlas(*s), own);
  EXPECT_FALSE(s->isValid());
  EXPECT_NE(DescribeUI(root).find("atlas=Own sprite=btn_ok (missing)"), std::string::npos);
  // A name the fallback lacks, or no fallback at all, stays missing.
  UISprite* other = Make("Other", "nowhere");
  EXPECT_FALSE(other->isValid());
  SetFallbackAtlas([] { return static_cast<UIAtlas*>(nullptr); });
  UISprite* none = Make("None", "btn_ok");
  EXPECT_EQ(UsedAtlas(*none), nullptr);
  EXPECT_FALSE(none->isValid());
  EXPECT_NE(DescribeUI(root).find("atlas=none sprite=btn_ok (missing)"), std::string::npos);
}

// A lookup finds the first sprite of a name however the list was changed since the last one:
// added to, replaced whole, renamed in place, and in a copy of the atlas.
TEST_F(AtlasFileTest, SpritesAreFoundByNameAfterEveryKindOfChangeToTheList) {
  UIAtlas* atlas = MakeAtlas("Common", {"a", "b", "c"});
  // The place of the found entry in the atlas's own list, or -1 for none. Taking the pointer's
  // distance from that list's start also shows whether the entry belongs to the atlas that was
  // asked.
  auto at = [](const UIAtlas& in, const char* name) -> int {
    const UISpriteData* s = in.GetSprite(name);
    return s ? static_cast<int>(s - in.spriteList.data()) : -1;
  };
  // This lookup comes before any change, so whatever the atlas remembers from it is out of date
  // for the checks that follow.
  EXPECT_EQ(at(*atlas, "b"), 1);
  EXPECT_EQ(at(*atlas, ""), -1);
  atlas->AddSprite(UISpriteData("d", 0, 8, 8, 8));
  EXPECT_EQ(at(*atlas, "d"), 3) << "added";
  // The list is a public vector and is written to directly here, so the atlas gets no call that
  // could tell it of the new name.
  atlas->spriteList[0].name = "z";
  EXPECT_EQ(at(*atlas, "z"), 0) << "renamed in place";
  EXPECT_EQ(at(*atlas, "a"), -1) << "the old name is gone";
  // The list is now z, b, c, d, b: the name stands at 1 and at 4, and 1 must win.
  atlas->spriteList.push_back(UISpriteData("b", 0, 0, 1, 1));
  EXPECT_EQ(at(*atlas, "b"), 1) << "the first of two of a name";
  atlas->spriteList = {UISpriteData("x", 0, 0, 1, 1), UISpriteData("y", 0, 0, 1, 1)};
  EXPECT_EQ(at(*atlas, "y"), 1) << "replaced whole";
  EXPECT_EQ(at(*atlas, "c"), -1);
  // Copied after lookups in the original, so an entry found through anything still tied to the
  // original's list would not give place 0.
  const UIAtlas copy(*atlas);
  EXPECT_EQ(at(copy, "x"), 0) << "a copy finds its own entries";
}

TEST_F(AtlasFileTest, AReadListComesWithItsIndexAndTheAtlasStillFollowsChanges) {
  // Four lines give three names, because the second "a" takes over the place of the first: a at 0
  // with x 2, b at 1, c at 2.
  SpriteList list = ParseSpriteList("a 0 0 1 1\nb 1 0 1 1\na 2 0 1 1\nc 3 0 1 1\n");
  EXPECT_EQ(list.index.size(), 3u);
  auto* atlas = engine::GameObject::Create("read")->AddComponent<UIAtlas>();
  ReadSpriteList("a 0 0 1 1\nb 1 0 1 1\na 2 0 1 1\nc 3 0 1 1\n", *atlas, "read");
  auto at = [atlas](const char* name) -> int {
    const UISpriteData* s = atlas->GetSprite(name);
    return s ? static_cast<int>(s - atlas->spriteList.data()) : -1;
  };
  EXPECT_EQ(at("a"), 0);
  EXPECT_EQ(atlas->GetSprite("a")->x, 2) << "the later line in the earlier place";
  EXPECT_EQ(at("c"), 2);
  EXPECT_EQ(at("d"), -1);
  // The index that came with the list still says "b" for this entry, so a lookup has to notice the
  // rename.
  atlas->spriteList[1].name = "e";
  EXPECT_EQ(at("e"), 1) << "renamed in place";
  EXPECT_EQ(at("b"), -1);
  atlas->AddSprite(UISpriteData("f", 0, 8, 8, 8));
  EXPECT_EQ(at("f"), 3) << "added";
  // A second list into a filled atlas adds to it.
  ReadSpriteList("g 0 0 1 1\nc 5 0 1 1\n", *atlas, "read");
  // The atlas held a, e, c and f, so "g" goes to place 4, while "c" is replaced where it stands
  // and takes the new x of 5.
  EXPECT_EQ(at("g"), 4);
  EXPECT_EQ(atlas->GetSprite("c")->x, 5);
}

TEST_F(AtlasFileTest, TheFilesGiveThePictureAndTheSpritesAndBadLinesAreSkipped) {
  engine::TempFolder folder;
  const std::string picture = engine::Texture2D::Create(32, 16)->EncodeToPNG();
  ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / "a.png", picture));
  ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / "a.txt",
                                          "# name x y width height\nbtn_ok 0 0 16 8\nhalf 1 2\nbad -1 0 4 4\n"
                                          "flat 0 0 0 4\nextra 0 0 4 4 9\nbar_hp 16 8 16 8\nbtn_ok 2 2 8 4\n"));
  // Capturing starts after the files are written, so the count below holds only what the load
  // logs.
  engine::LogCapture log;
  UIAtlas* atlas = LoadAtlasFiles("ui", (folder.path() / "a.png").string(), (folder.path() / "a.txt").string());
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->name(), "ui");
  // "btn_ok" stays first although its last line comes after "bar_hp".
  EXPECT_EQ(atlas->GetListOfSprites(), (std::vector<std::string>{"btn_ok", "bar_hp"}));
  const UISpriteData* again = atlas->GetSprite("btn_ok");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->x, 2) << "a later line of a name replaces the earlier one in its place";
  EXPECT_EQ(again->width, 8);
  ASSERT_NE(atlas->texture(), nullptr);
  EXPECT_EQ(atlas->texture()->width(), 32);
  EXPECT_EQ(atlas->texture()->height(), 16);
  EXPECT_EQ(log.Count(engine::LogType::Error), 4);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "ui atlas: line 3 is not a sprite: half 1 2"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "ui atlas: line 6 is not a sprite: extra 0 0 4 4 9"));
}

TEST_F(AtlasFileTest, FilesReadOnAnotherThreadMakeTheSameAtlasAsAReadHere) {
  engine::TempFolder folder;
  auto* source = engine::Texture2D::Create(4, 2);
  // One coloured pixel in the corner farthest from the origin, so a flipped or shifted picture
  // would differ.
  source->SetPixel(3, 1, engine::Color(1, 0, 0, 1));
  ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / "a.png", source->EncodeToPNG()));
  ASSERT_TRUE(engine::WriteFileAtomically(folder.path() / "a.txt", "dot 3 0 1 1\n"));
  const std::string png = (folder.path() / "a.png").string(), list = (folder.path() / "a.txt").string();
  UIAtlas* here = LoadAtlasFiles("here", png, list);
  // Only the reading and parsing run on the other thread; get() waits for them, and the atlas is
  // then made on this one, as its objects need the main thread.
  UIAtlas* ahead = uikit::MakeAtlas("ahead", std::async(std::launch::async, ReadAtlasFiles, png, list).get());
  auto* made = dynamic_cast<engine::Texture2D*>(ahead->texture());
  auto* read = dynamic_cast<engine::Texture2D*>(here->texture());
  ASSERT_NE(made, nullptr);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ahead->GetListOfSprites(), here->GetListOfSprites());
  EXPECT_EQ(made->width(), 4);
  EXPECT_EQ(made->height(), 2);
  EXPECT_TRUE(made->GetPixels() == read->GetPixels());
  EXPECT_TRUE(made->GetPixel(3, 1) == engine::Color(1, 0, 0, 1));
  // A picture that is not there is logged as LoadAtlasFiles logs it.
  engine::LogCapture log;
  // The list file does exist, so only the picture is missing, and the message carries the name
  // given to MakeAtlas.
  uikit::MakeAtlas("gone", ReadAtlasFiles((folder.path() / "none.png").string(), list));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "gone atlas: cannot read the picture"));
}

TEST_F(AtlasFileTest, MissingFilesAreLoggedAndLeaveAnEmptyAtlas) {
  engine::TempFolder folder;
  engine::LogCapture log;
  UIAtlas* atlas =
      LoadAtlasFiles("ui", (folder.path() / "none.png").string(), (folder.path() / "none.txt").string());
  // Even with both files missing an atlas comes back, so callers get an object without sprites and
  // not null.
  ASSERT_NE(atlas, nullptr);
  EXPECT_TRUE(atlas->spriteList.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "ui atlas: cannot read the picture"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "ui atlas: cannot read the sprite list"));
}

}  // namespace
}  // namespace uikit
