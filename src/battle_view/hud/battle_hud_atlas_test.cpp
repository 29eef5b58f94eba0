/*
 * Tests how the HUD's atlas is built from a picture and a text list of sprites, and how it is
 * handed to the sprites under a root. One test feeds list lines straight to the reader, two load
 * whole atlases, from the shipped files and from paths where nothing exists, and the last dresses
 * a small tree of objects. Log captures are opened before the code under test runs, so the error
 * counts belong to it.
 */
#include "battle_view/hud/battle_hud_atlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_view/fight_ui_popup.h"
#include "engine/debug.h"
#include "engine/graphics.h"
#include "engine/test_support.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"

namespace {

const std::string kShipped = std::string(BATTLE_VIEW_DATA_DIR) + "/../Raw/";

class HudAtlas : public uitest::UIFramework {
 protected:
  uikit::UIAtlas* Shipped() {
    return battle_hud::LoadAtlas(kShipped + battle_hud::kPicture, kShipped + battle_hud::kSpriteList);
  }
};

TEST_F(HudAtlas, TheSpriteListKeepsItsSpritesAndSkipsWhatIsNotOne) {
  struct Row {
    const char* line;
    bool kept;
  };
  // A kept line is a name and exactly four whole numbers, with no negative position and no zero
  // width; the name may hold punctuation, as bao_- does.
  const Row rows[] = {{"red_0 0 0 28 36", true},       {"# a comment 1 2 3 4", false}, {"", false},
                      {"short 1 2 3", false},          {"wide 1 2 3 4 5", false},      {"neg -1 0 4 4", false},
                      {"empty 0 0 0 12", false},       {"word 10 20 x 4", false},      {"bao_- 400 60 22 45", true}};
  engine::QuietLog quiet;
  for (const Row& r : rows) {
    // Capture and atlas are made anew for each row, so a count of 1 comes from that row alone.
    engine::LogCapture log;
    auto* atlas = engine::GameObject::Create("a")->AddComponent<uikit::UIAtlas>();
    battle_hud::ReadSpriteList(r.line, *atlas);
    EXPECT_EQ(atlas->spriteList.size(), r.kept ? 1u : 0u) << r.line;
    // Blank lines and # comments are dropped silently, while a malformed line costs one error:
    // "short 1 2 3" expects 1, "" expects 0.
    const bool skipped = !r.kept && r.line[0] != '\0' && r.line[0] != '#';
    EXPECT_EQ(log.Count(engine::LogType::Error), skipped ? 1 : 0) << r.line;
  }
  auto* atlas = engine::GameObject::Create("b")->AddComponent<uikit::UIAtlas>();
  // The bad line in the middle must not end the reading: the lines on both sides of it give the
  // two sprites.
  battle_hud::ReadSpriteList("bao_- 400 60 22 45\nbad\nplus 1 2 3 4", *atlas);
  ASSERT_EQ(atlas->spriteList.size(), 2u);
  const uikit::UISpriteData* s = atlas->GetSprite("bao_-");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->x, 400);
  EXPECT_EQ(s->y, 60);
  EXPECT_EQ(s->width, 22);
  EXPECT_EQ(s->height, 45);
}

// Every name the floating numbers, the HUD, its settings and the win screen ask for is cut from a picture
// with pixels.
TEST_F(HudAtlas, TheShippedAtlasHoldsEveryNameTheFightAsksFor) {
  engine::LogCapture log;
  uikit::UIAtlas* atlas = Shipped();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  ASSERT_NE(atlas->texture(), nullptr);
  // The check above proves only that a texture object exists; this one asks for pixels too.
  EXPECT_TRUE(engine::Graphics::ShowsPixels(atlas->texture()));
  std::vector<std::string> names = {"+", "-", "_", "bao_-", "shanbi", "baoji", "gedang", "buqu", "jianren", "fanji",
                                    "lianji", "stun_hit", "burn_hit", "burn_smoke", "hud_top_bar", "hud_round_bg",
                                    "hud_item_box", "btn_auto_on", "btn_auto_off", "btn_names", "btn_skip",
                                    "btn_pause", "mask_black", "title_glow", "icon_star", "txt_shengli",
                                    "txt_xiansheng", "txt_wansheng", "bar_exp_bg", "bar_exp", "slot_bg",
                                    "slot_empty", "slot_add", "slot_lock", "tag_levelup", "btn_ok", "btn_again",
                                    "btn_arrow_left", "btn_arrow_right", "popup_bg", "btn_close", "btn_continue",
                                    "btn_quit", "switch_bg", "slider_bg", "pet_bar_di", "pet_bar_on",
                                    "pet_bar_off", "pet_side", "pet_flash", "pet_ready"};
  // The pet icon's frames, asleep and awake, by the prefixes its animation switches between.
  for (const char* prefix : {"sleep_", "active_"}) names.push_back(std::string(prefix) + "0");
  // 1234567890 contains all ten digits and still fits a 32-bit int, so one call per prefix covers
  // every digit.
  for (const char* prefix : {"red_", "green_", "bao_"})
    for (const std::string& d : FightUIPopup::getHp(prefix, 1234567890)) names.push_back(d);
  for (const std::string& n : names) {
    const uikit::UISpriteData* s = atlas->GetSprite(n);
    // ASSERT rather than EXPECT, since s is dereferenced below; the first missing name therefore
    // ends the test.
    ASSERT_NE(s, nullptr) << n;
    // A sprite may touch the picture's border but not pass it: x 400 with width 22 needs a texture
    // at least 422 wide.
    EXPECT_LE(s->x + s->width, atlas->texture()->width()) << n;
    EXPECT_LE(s->y + s->height, atlas->texture()->height()) << n;
  }
}

TEST_F(HudAtlas, MissingFilesAreLoggedAndLeaveAnAtlasWithoutSprites) {
  engine::TempFolder nowhere;
  engine::QuietLog quiet;
  engine::LogCapture log;
  uikit::UIAtlas* atlas =
      battle_hud::LoadAtlas((nowhere.path() / "none.png").string(), (nowhere.path() / "none.txt").string());
  // Even with both files absent the caller gets an atlas object, so failure shows in the log and
  // the empty list, not as null.
  ASSERT_NE(atlas, nullptr);
  EXPECT_TRUE(atlas->spriteList.empty());
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  EXPECT_FALSE(engine::Graphics::ShowsPixels(atlas->texture()));
}

TEST_F(HudAtlas, DressingGivesTheAtlasOnlyToSpritesWithoutOneThatItHolds) {
  uikit::UIAtlas* atlas = Shipped();
  auto* other = engine::GameObject::Create("other")->AddComponent<uikit::UIAtlas>();
  engine::GameObject* root = engine::GameObject::Create("root");
  // Makes a sprite under root that has a name but no atlas yet, the state in which Dress may fill
  // one in.
  auto add = [&](const char* name, const char* sprite) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    auto* s = go->AddComponent<uikit::UISprite>();
    s->set_spriteName(sprite);
    return s;
  };
  uikit::UISprite* held = add("held", "btn_ok");
  uikit::UISprite* unknown = add("unknown", "no_such_sprite");
  uikit::UISprite* own = add("own", "btn_ok");
  // The shipped atlas holds this name too, so only the atlas already set can keep Dress from
  // replacing it.
  own->set_atlas(other);
  uikit::UISprite* hidden = add("hidden", "icon_star");
  // Switched off before dressing, to check that inactive objects are reached as well.
  hidden->gameObject()->SetActive(false);
  engine::GameObject* rowObject = engine::GameObject::Create("row");
  rowObject->transform()->SetParent(root->transform(), false);
  // Unlike the sprites above, this component is given no sprite name, yet it must receive the
  // atlas.
  auto* row = rowObject->AddComponent<UISprites>();

  battle_hud::Dress(root, atlas);
  EXPECT_EQ(held->atlas(), atlas);
  EXPECT_EQ(unknown->atlas(), nullptr);
  EXPECT_EQ(own->atlas(), other);
  EXPECT_EQ(hidden->atlas(), atlas);
  EXPECT_EQ(row->atlas(), atlas);
  // A null root or a null atlas must be tolerated; no expectation follows, so surviving the calls
  // is the check.
  battle_hud::Dress(nullptr, atlas);
  battle_hud::Dress(root, nullptr);
}

}  // namespace
