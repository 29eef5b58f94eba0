/*
 * Drives the fight pop-up layer frame by frame and checks what it shows: the sprites of each kind
 * of effect, the timing of delayed and queued numbers, and which layer is shared. The fixture
 * builds a small prefab with the two sprite rows the layer fills, and the tests read those rows
 * back from its clones. StepFrame moves time on, so a delay below is a count of frames times their
 * step.
 */
#include "debug/tests/test_fight_ui_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "engine/player.h"
#include "widgets/render/ui_sprites.h"

namespace {

using engine::GameObject;
using Type = TestFightUIPopup::UIEffectType;
using Names = std::vector<std::string>;

class TestFightUIPopupTest : public ::testing::Test {
 protected:
  TestFightUIPopupTest() {
    prefab = GameObject::Create("StatusEffect");
    GameObject* offset = GameObject::Create("Offset", prefab->transform());
    GameObject::Create("NumEffect", offset->transform())->AddComponent<UISprites>();
    GameObject::Create("StatusEffect", offset->transform())->AddComponent<UISprites>();
    prefab->SetActive(false);
    layerGo = GameObject::Create("Layer");
    layer = layerGo->AddComponent<TestFightUIPopup>();
    layer->StatusEffect = prefab;
    player.StepFrame(0.01f);
  }
  ~TestFightUIPopupTest() override {
    // The layer goes first and takes the pop-ups, its children, along. The player is a member and
    // so is destroyed after this body.
    engine::Object::DestroyImmediate(layerGo);
    engine::Object::DestroyImmediate(prefab);
  }
  // Keeps the order of the children, which the block test relies on: index 1 is the pop-up made
  // later.
  std::vector<GameObject*> Popups() const {
    std::vector<GameObject*> out;
    engine::Transform* t = layerGo->transform();
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->activeSelf()) out.push_back(t->GetChild(i)->gameObject());
    return out;
  }
  static UISprites* Row(GameObject* go, const char* path) {
    return go->transform()->Find(path)->gameObject()->GetComponent<UISprites>();
  }

  engine::Player player;
  GameObject* prefab = nullptr;
  GameObject* layerGo = nullptr;
  TestFightUIPopup* layer = nullptr;
};

TEST_F(TestFightUIPopupTest, EachKindShowsItsSignDigitsAndWord) {
  // A row that stands alone stays at 0; with both present the number drops to -45 and the word
  // rises to 45. An amount of 0 gives no digits and no sign. -5 under AddHP is spelled character
  // by character, so its minus becomes green_- behind the plus.
  const struct {
    Type type;
    int hp;
    Names numbers;
    Names words;
    float numberY, wordY;
  } rows[] = {
      {Type::SubHP, 0, {}, {}, 0, 0},
      {Type::SubHP, 305, {"-", "red_3", "red_0", "red_5"}, {}, 0, 0},
      {Type::Dodge, 0, {}, {"shanbi"}, 0, 0},
      {Type::Dodge, 12, {"_", "red_1", "red_2"}, {"shanbi"}, -45, 45},
      {Type::Critical, 1234, {"bao_-", "bao_1", "bao_2", "bao_3", "bao_4"}, {"baoji"}, -45, 45},
      {Type::AddHP, -5, {"+", "green_-", "green_5"}, {}, 0, 0},
      {Type::BuQu, 0, {}, {"buqu"}, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.type)) + " " + std::to_string(row.hp));
    GameObject* go = engine::Instantiate(prefab);
    layer->SetStatusEffect({}, go, row.type, row.hp);
    EXPECT_EQ(Row(go, "Offset/NumEffect")->spriteNames(), row.numbers);
    EXPECT_EQ(Row(go, "Offset/StatusEffect")->spriteNames(), row.words);
    EXPECT_EQ(Row(go, "Offset/StatusEffect")->gameObject()->activeSelf(), !row.words.empty());
    EXPECT_EQ(Row(go, "Offset/NumEffect")->transform()->localPosition().y, row.numberY);
    EXPECT_EQ(Row(go, "Offset/StatusEffect")->transform()->localPosition().y, row.wordY);
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(TestFightUIPopupTest, ABlockShowsItsWordAndTheDamageAMomentLater) {
  layer->PlayFightUIEffect({10, 20, 0}, Type::Block, 80);
  ASSERT_EQ(Popups().size(), 1u);
  EXPECT_EQ(Row(Popups()[0], "Offset/StatusEffect")->spriteNames(), Names{"gedang"});
  // 16 frames of 0.02 make 0.32 s: the damage has come and the word is still up.
  for (int i = 0; i < 16; ++i) player.StepFrame(0.02f);
  ASSERT_EQ(Popups().size(), 2u);
  EXPECT_EQ(Row(Popups()[1], "Offset/NumEffect")->spriteNames(), (Names{"-", "red_8", "red_0"}));
  // Each lives a second.
  for (int i = 0; i < 60; ++i) player.StepFrame(0.02f);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(TestFightUIPopupTest, QueuedNumbersAppearATenthApartInThreeHeights) {
  layer->PlayFightUIEffect({0, 500, 0}, Type::SubHP, std::vector<int>{1, 2, 3, 4});
  ASSERT_EQ(layer->queued().size(), 4u);
  // Three depths in turn: from 500 come 450, 400 and 350, and the fourth number starts over at
  // 450.
  const float below[] = {50, 100, 150, 50};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(layer->queued()[i].position.y, 500 - below[i]) << i;
  // counts[i] is taken after (i + 1) * 0.05 s, so indexes 0, 2 and 8 stand for 0.05, 0.15 and 0.45
  // s. At 0.45 s all four are out and none has gone yet.
  std::vector<size_t> counts;
  for (int i = 0; i < 20; ++i) {
    player.StepFrame(0.05f);
    counts.push_back(Popups().size());
  }
  EXPECT_EQ(counts[0], 1u);
  EXPECT_EQ(counts[2], 2u);
  EXPECT_EQ(counts[8], 4u);
  EXPECT_TRUE(layer->queued().empty());
  EXPECT_FALSE(layer->releasing());
}

TEST_F(TestFightUIPopupTest, TheFirstLayerIsTheSharedOne) {
  EXPECT_EQ(TestFightUIPopup::Instance(), layer);
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<TestFightUIPopup>();
  EXPECT_EQ(TestFightUIPopup::Instance(), layer);
  engine::Object::DestroyImmediate(second);
}

}  // namespace
