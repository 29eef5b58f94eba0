#include "art_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "uikit/fixture_screen_for_tests.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/uikit_test_fixture.h"
#include "widgets/render/ui_sprites.h"

namespace client {
namespace {

class MissingSpritesTest : public uikit::UIScene {
 protected:
  ~MissingSpritesTest() override { uikit::SetFallbackAtlas(nullptr); }
};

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
  uikit::SetFallbackAtlas([atlas] { return atlas; });

  std::map<std::string, std::string> missing{{"btn_lost", "an earlier screen"}};
  NoteMissingSprites("panels/Now", {root}, missing);
  const std::map<std::string, std::string> expected{{"btn_lost", "an earlier screen"},
                                                    {"(none in Common)", "panels/Now"},
                                                    {"digit_lost", "panels/Now"},
                                                    {"sign_lost", "panels/Now"}};
  EXPECT_EQ(missing, expected);
}

}  // namespace
}  // namespace client
