#include "art_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "uikit/fixture_screen_test_support.h"
#include "engine/texture.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/ui_sprite_mirror.h"
#include "widgets/render/ui_sprites.h"

namespace client {
namespace {

class MissingSpritesTest : public uikit::UIScene {
 protected:
  ~MissingSpritesTest() override { uikit::SetFallbackAtlas(nullptr); }
};

// A mirrored sprite holds a part of its picture: the art list gives that part's size and
// says which part it is, so the art drawn for it is not the whole picture shown twice.
TEST_F(MissingSpritesTest, AMirroredSpriteIsListedAsThePartItHolds) {
  using Pos = UISpriteMirror::eSourcePosition;
  engine::Resources::RegisterPrefab("test/art_names_mirrors", [] {
    engine::GameObject* root = engine::GameObject::Create("Mirrors");
    auto* plain = engine::GameObject::Create("Plain", root->transform())->AddComponent<uikit::UISprite>();
    plain->set_spriteName("plate");
    plain->SetDimensions(100, 40);
    struct Row {
      const char* sprite;
      Pos pos;
      int w, h;
    };
    for (const Row& r : {Row{"plate_half", Pos::Left, 180, 70}, Row{"roll_top", Pos::Top, 40, 90},
                         Row{"corner", Pos::TopRight, 60, 60}, Row{"side", Pos::Right, 31, 20}}) {
      auto* m = engine::GameObject::Create(r.sprite, root->transform())->AddComponent<UISpriteMirror>();
      m->set_spriteName(r.sprite);
      m->set_SourcePosition(r.pos);
      m->SetDimensions(r.w, r.h);
    }
    return root;
  });
  const std::string listed = "\n" + ListArtNames();
  engine::Resources::UnregisterPrefab("test/art_names_mirrors");
  for (const char* line : {"plate 100 40 -", "plate_half 90 70 left-half", "roll_top 40 45 top-half",
                           "corner 30 30 top-half,right-half", "side 16 20 right-half",
                           // the alert's focused OK button, which its code names
                           "btn_focus_half 90 70 left-half",
                           // the gem row's button in its take-off state, under the row's caption
                           "button_lanse 140 56 text"})
    EXPECT_NE(listed.find("\n" + std::string(line) + "\n"), std::string::npos) << line << " in\n" << listed;
}

// The sprites a screen shows whose atlas lacks them, each with the first screen it was on.
TEST_F(MissingSpritesTest, EachLiveSpriteItsAtlasLacksIsNotedWithItsFirstScreen) {
  uikit::UIAtlas* atlas = uikit::fixture::MakeAtlas("Common");
  auto sprite = [&](const char* name, uikit::UIAtlas* in, const char* sprite) {
    return uikit::fixture::AddSprite(panelObject, name, in, sprite, {0, 0, 0}, 50, 50, uikit::Color::white(), 1, false);
  };
  sprite("Found", atlas, "btn_ok");
  sprite("Lost", atlas, "btn_lost");
  sprite("Blank", atlas, "");
  sprite("Loose", nullptr, "");  // no name and no atlas: no sprite at all
  sprite("Hidden", atlas, "hidden_lost")->gameObject()->SetActive(false);
  sprite("Going", atlas, "going_lost");
  engine::Object::Destroy(panelObject->transform()->Find("Going")->gameObject());
  auto* row = Child("Digits")->AddComponent<UISprites>();
  row->set_atlas(atlas);
  row->set_spriteNames({"row", "digit_lost", ""});
  // A row without an atlas of its own reads the fallback one.
  auto* loose = Child("Signs")->AddComponent<UISprites>();
  loose->set_spriteNames({"bg", "sign_lost"});
  // Mirrored sprites: from their own atlas, else the fallback one (an alert's buttons).
  auto mirror = [&](const char* name, uikit::UIAtlas* in, const char* sprite) {
    auto* m = Child(name)->AddComponent<UISpriteMirror>();
    m->set_atlas(in);
    m->set_spriteName(sprite);
    m->SetDimensions(180, 70);
  };
  mirror("MirrorFound", atlas, "btn_cancel");
  mirror("MirrorLost", atlas, "mirror_lost");
  mirror("MirrorFromFallback", nullptr, "shade");
  mirror("MirrorLostInFallback", nullptr, "half_lost");
  uikit::SetFallbackAtlas([atlas] { return atlas; });

  std::map<std::string, std::string> missing{{"btn_lost", "an earlier screen"}};
  NoteMissingSprites("panels/Now", {root}, missing);
  const std::map<std::string, std::string> expected{{"btn_lost", "an earlier screen"},
                                                    {"(none in Common)", "panels/Now"},
                                                    {"digit_lost", "panels/Now"},
                                                    {"half_lost", "panels/Now"},
                                                    {"mirror_lost", "panels/Now"},
                                                    {"sign_lost", "panels/Now"}};
  EXPECT_EQ(missing, expected);
}

// The look kept from look to look reads again only what changed: after each change it has
// found what the plain look finds, on the same screens.
TEST_F(MissingSpritesTest, TheKeptLookFindsWhatThePlainOneFindsAcrossChanges) {
  uikit::UIAtlas* atlas = uikit::fixture::MakeAtlas("Common");
  uikit::UIAtlas* other = uikit::fixture::MakeAtlas("Other");
  other->AddSprite(uikit::UISpriteData("only_other", 0, 0, 32, 32));
  uikit::UIAtlas* fallback = uikit::fixture::MakeAtlas("Fallback");
  fallback->AddSprite(uikit::UISpriteData("only_fallback", 0, 0, 32, 32));
  uikit::SetFallbackAtlas([fallback] { return fallback; });
  auto sprite = [&](engine::GameObject* parent, const char* name, uikit::UIAtlas* in, const char* sprite) {
    return uikit::fixture::AddSprite(parent, name, in, sprite, {0, 0, 0}, 50, 50, uikit::Color::white(), 1, false);
  };
  engine::GameObject* list = Child("List");
  uikit::UISprite* ok = sprite(list, "Ok", atlas, "btn_ok");
  engine::GameObject* hidden = Child("Hidden", list);
  hidden->SetActive(false);
  uikit::UISprite* deep = sprite(Child("Deep", hidden), "Icon", atlas, "bg");
  sprite(hidden, "HiddenLost", atlas, "hidden_lost");
  uikit::UISprite* borrowed = sprite(list, "Borrowed", other, "only_other");
  sprite(list, "Loose", nullptr, "only_fallback");
  auto* row = Child("Digits", list)->AddComponent<UISprites>();
  row->set_atlas(atlas);
  row->set_spriteNames({"row"});
  auto* mirror = Child("Mirror", list)->AddComponent<UISpriteMirror>();
  mirror->set_atlas(atlas);
  mirror->set_spriteName("shade");
  engine::GameObject* outside = engine::GameObject::Create("Outside");
  sprite(outside, "Far", atlas, "far_lost");
  engine::GameObject* second = engine::GameObject::Create("Second Root");
  sprite(second, "Corner", atlas, "corner_lost");
  std::vector<engine::GameObject*> roots{root};

  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"the first look", [] {}},
      {"a sprite given a name its atlas lacks", [&] { ok->set_spriteName("ok_lost"); }},
      {"a name set while hidden", [&] { deep->set_spriteName("deep_lost"); }},
      {"a hidden part come live", [&] { hidden->SetActive(true); }},
      {"a child made under a read one", [&] { sprite(Child("Fresh", list), "New", atlas, "fresh_lost"); }},
      {"a part moved in from outside the roots", [&] { outside->transform()->SetParent(list->transform()); }},
      {"a sprite come on an object read already", [&] {
         auto* s = list->transform()->Find("Fresh")->gameObject()->AddComponent<uikit::UISprite>();
         s->set_atlas(atlas);
         s->set_spriteName("added_lost");
       }},
      {"a row given more names", [&] { row->set_spriteNames({"row", "row_lost"}); }},
      {"a mirrored sprite renamed", [&] { mirror->set_spriteName("mirror_lost"); }},
      {"the atlas a sprite draws from gone (the fallback lacks its name)", [&] {
         // (gone at once, before a frame redraws what drew from it)
         engine::Object::DestroyImmediate(other->gameObject());
       }},
      {"another fallback atlas", [&] { uikit::SetFallbackAtlas([atlas] { return atlas; }); }},
      {"another root", [&] { roots.push_back(second); }},
      {"nothing changed", [] {}},
  };
  std::map<std::string, std::string> plain, kept;
  MissingSpritesWatch watch;
  int n = 0;
  for (const auto& step : steps) {
    step.change();
    const std::string screen = "panels/Step" + std::to_string(++n);
    NoteMissingSprites(screen, roots, plain);
    watch.Look(screen, roots, kept);
    EXPECT_EQ(kept, plain) << step.what;
  }
  ASSERT_TRUE(borrowed->atlas() == nullptr);
  for (const char* name : {"ok_lost", "deep_lost", "hidden_lost", "fresh_lost", "far_lost", "added_lost", "row_lost",
                           "mirror_lost", "only_other", "only_fallback", "corner_lost"})
    EXPECT_TRUE(plain.contains(name)) << name;
}

// A texture widget blank at two looks far enough apart counts; one whose picture came between them does not.
TEST_F(MissingSpritesTest, AWidgetCountsWithoutAPictureOnceItStaysBlankBetweenLooks) {
  auto texture = [&](const char* name) {
    auto* tex = Child(name)->AddComponent<uikit::UITexture>();
    tex->SetDimensions(100, 100);
    return tex;
  };
  texture("Blank");
  uikit::UITexture* arriving = texture("Arriving");
  PicturelessWatch watch(30);
  std::map<std::string, std::string> missing;
  watch.Look("panels/First", {root}, 100, missing);
  EXPECT_TRUE(missing.empty()) << "a picture may still be on its way";
  watch.Look("panels/Second", {root}, 110, missing);
  EXPECT_TRUE(missing.empty()) << "too soon for a loading picture to have come";
  arriving->set_mainTexture(engine::Texture2D::Create(4, 4));
  watch.Look("panels/Third", {root}, 130, missing);
  const std::map<std::string, std::string> expected{{"UI Root/Panel/Blank", "panels/First"}};
  EXPECT_EQ(missing, expected);
  // Blank again, it starts over.
  arriving->set_mainTexture(nullptr);
  watch.Look("panels/Fourth", {root}, 140, missing);
  EXPECT_EQ(missing, expected);
  watch.Look("panels/Fifth", {root}, 170, missing);
  EXPECT_EQ(missing.at("UI Root/Panel/Arriving"), "panels/Fourth");
}

// Once a screen's pictures have all come, what shows none is found at that look, however
// short the screen's stay; a sprite that names no picture shows none as a blank texture does.
TEST_F(MissingSpritesTest, OnASettledScreenWhatShowsNoPictureIsFoundAtOnce) {
  uikit::UIAtlas* atlas = uikit::fixture::MakeAtlas("Common");
  Child("Blank")->AddComponent<uikit::UITexture>()->SetDimensions(100, 100);
  auto sprite = [&](const char* name, uikit::UIAtlas* in, const char* sprite) {
    return uikit::fixture::AddSprite(panelObject, name, in, sprite, {0, 0, 0}, 50, 50, uikit::Color::white(), 1, false);
  };
  sprite("Named", atlas, "btn_ok");
  sprite("Unnamed", nullptr, "");
  sprite("UnnamedHidden", nullptr, "")->set_alpha(0);
  // A mirrored sprite likewise: one that names nothing draws nothing.
  for (const char* name : {"MirrorNamed", "MirrorUnnamed"}) {
    auto* m = Child(name)->AddComponent<UISpriteMirror>();
    m->SetDimensions(180, 70);
    if (name == std::string("MirrorNamed")) {
      m->set_atlas(atlas);
      m->set_spriteName("btn_ok");
    }
  }
  PicturelessWatch watch(30);
  std::map<std::string, std::string> missing;
  watch.Look("panels/Short", {root}, 100, missing, true);
  const std::map<std::string, std::string> expected{{"UI Root/Panel/Blank", "panels/Short"},
                                                    {"UI Root/Panel/MirrorUnnamed", "panels/Short"},
                                                    {"UI Root/Panel/Unnamed", "panels/Short"}};
  EXPECT_EQ(missing, expected);
}

}  // namespace
}  // namespace client
