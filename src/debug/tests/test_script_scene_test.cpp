// The skill-script test scene and its player: slot positions, the edited
// tables, clicks and the replay of a skill's scripts with test numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle_view/battle3d_root.h"
#include "battle_view/test_support/view_fixture.h"
#include "debug/tests/test_fight_ui_popup.h"
#include "debug/tests/test_ftween.h"
#include "debug/tests/test_script_editor.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/text_asset.h"
#include "engine/time.h"
#include "widgets/controls/time_scale_manager.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"

namespace {

// The rows cover each branch of the height rule: 768x1024 is wider than 2:3 and still uses 960,
// 640x1136 uses its own height, and 640x1200 is narrower than 9:16 and stops at 1137.78. Slots 0,
// 1, 2 and 4 cover the three columns and the second row.
TEST(TestScriptEditorTest, SlotsFollowTheScreensShape) {
  const struct {
    int w, h;
    bool team2;
    int slot;
    float x, y;
  } rows[] = {
      {640, 960, false, 0, 120, 480 - 960.0f / 7},
      {640, 960, true, 4, 320, 480 + 960.0f / 7 + 200},
      {768, 1024, false, 1, 320, 480 - 960.0f / 7},
      {640, 1136, false, 0, 120, 480 - 1136.0f / 7},
      {640, 1200, true, 2, 520, 480 + 1137.7778f / 7},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
    engine::Screen::SetResolution(row.w, row.h);
    const engine::Vector3 p = TestScriptEditor::getHeroPosition(row.team2, row.slot);
    EXPECT_NEAR(p.x, row.x, 1e-3);
    EXPECT_NEAR(p.y, row.y, 1e-2);
    EXPECT_EQ(p.z, 0);
  }
  // The resolution is static state and would carry over into later tests.
  engine::Screen::Reset();
}

// The first record is broken over two lines and has a tab before its end mark's '<' only after the
// blanks are gone; both records must still come out as one line each, the last with its line feed.
TEST(TestScriptEditorTest, TheActionTextLosesItsBlanksAndEndsRecordsAtTheMarks) {
  EXPECT_EQ(TestScriptEditor::replace("1;any name;\n  Delay( 1 )\t;<\r\n2;b;X;<"), "1;anyname;Delay(1)\n2;b;X\n");
}

// A scene with a battle root, the pop-up layer and three edited tables.
class TestScriptScene : public battle_view_test::BattleViewFixture {
 public:
  void SetUp() override {
    BattleViewFixture::SetUp();
    // Set before any card is created, since the slot positions are computed from the screen size.
    engine::Screen::SetResolution(640, 960);
    StartScene();
    GameObject* prefab = GameObject::Create("StatusEffect");
    GameObject* offset = GameObject::Create("Offset", prefab->transform());
    GameObject::Create("NumEffect", offset->transform())->AddComponent<UISprites>();
    GameObject::Create("StatusEffect", offset->transform())->AddComponent<UISprites>();
    prefab->SetActive(false);
    popupPrefab = prefab;
    layerGo = GameObject::Create("Layer");
    layer = layerGo->AddComponent<TestFightUIPopup>();
    layer->StatusEffect = prefab;
    bannerPrefab = GameObject::Create("SkillEffect");
    GameObject::Create("SkillNameTex", bannerPrefab->transform())->AddComponent<uikit::UISprite>();
    bannerPrefab->SetActive(false);
    layer->SkillEffect = bannerPrefab;
    layer->Parent = layerGo->transform();
    // CreateCard loads the card by its prefab path and throws if there is none, so registration
    // has to precede it.
    TestCard::RegisterPrefab();
    sceneGo = GameObject::Create("Editor");
    editor = sceneGo->AddComponent<TestScriptEditor>();
    editor->_parent = Battle3DRoot::Instance()->canvas1();
    // The last three columns are ids into the action table: skill 5 uses scripts 1, 2 and 3, while
    // skill 6 uses 4 and 3 with -1 for no bullet.
    editor->_skill = engine::TextAsset::Create("skill", "SkillId;Name;Sprite;Card;Bullet;Hit\nint;string;string;int;int;int\n"
                                                        "5;Petals;petals;1;2;3\n6;Fan;fan;4;-1;3\n");
    editor->_effect = engine::TextAsset::Create("effect", "Id;Url\nint;string\n7;effects/petal\n");
    // Both header rows end in ";<" because the line feeds are stripped before the rows are split.
    // Script 3 is shared by both skills, and its 50 is what halves the time scale.
    editor->_action = engine::TextAsset::Create(
        "action", "Id;Name;Script;<\nint;string;string;<\n1;card;Sequence(Delay(0.2), CallFunc(playSkillMovie));<\n"
                  "2;bullet;Sequence(Delay(0.1),CallFunc(attack));<\n3;hit;Sequence(CallFunc(playDamage),"
                  "CallFunc(timeScaleTo,50));<\n4;card;Sequence(CallFunc(attack),Delay(0.1));<\n");
    // Gives the editor's Update time to read the tables, which the replay needs once a card is
    // clicked.
    Run(0.05f);
    editor->CreateCard();
  }
  // SkillId and the time scale outlive the scene's objects, and the hit script changes the latter,
  // so both are put back for the next test.
  void TearDown() override {
    TestScriptEditor::SkillId = 0;
    TimeScaleManager::ChangeTimeScale(1.0f);
    engine::Object::DestroyImmediate(sceneGo);
    engine::Object::DestroyImmediate(layerGo);
    engine::Object::DestroyImmediate(popupPrefab);
    engine::Object::DestroyImmediate(bannerPrefab);
    engine::Screen::Reset();
    BattleViewFixture::TearDown();
  }
  // Counts direct children of the canvas by name; each comparison adds 0 or 1.
  int Bullets() const {
    int n = 0;
    engine::Transform* canvas = Battle3DRoot::Instance()->canvas1();
    for (int i = 0; i < canvas->childCount(); ++i) n += canvas->GetChild(i)->gameObject()->name() == "bullet";
    return n;
  }
  using GameObject = engine::GameObject;
  GameObject* popupPrefab = nullptr;
  GameObject* bannerPrefab = nullptr;
  GameObject* layerGo = nullptr;
  GameObject* sceneGo = nullptr;
  TestFightUIPopup* layer = nullptr;
  TestScriptEditor* editor = nullptr;
};

TEST_F(TestScriptScene, TwelveCardsStandInTheirSlotsAndReadTheirPositionOnce) {
  ASSERT_EQ(editor->team1().size(), 6u);
  ASSERT_EQ(editor->team2().size(), 6u);
  TestCard* card = editor->team2()[4];
  // Team two takes indices 6 to 11, so its slot 4 is card 10, in the middle column of the second
  // row.
  EXPECT_EQ(card->index, 10);
  EXPECT_EQ(card->hero_square, -1);
  const engine::Vector3 p = card->position();
  EXPECT_NEAR(p.x, 320, 0.5);
  EXPECT_NEAR(p.y, 480 + 960.0f / 7 + 200, 0.5);
  card->position();
  // Zero when the value cached by the placement is still good, one if the first read had to
  // convert; the second read must not add another.
  EXPECT_LE(card->derivations(), 1);
}

TEST_F(TestScriptScene, AClickReplaysTheSkillWithABulletPerTarget) {
  TestScriptEditor::SkillId = 5;
  editor->Friend = false;
  // The caster is in team two and Friend is off, so these switches select slots 0 to 2 of team
  // one.
  editor->position = {true, true, true, false, false, false};
  // Opened before the click so that messages logged while the replay starts are captured as well.
  engine::LogCapture log;
  editor->team2()[1]->OnClick();
  EXPECT_TRUE(editor->running());
  // Checked before any time has run: the bullets are created within the click itself.
  EXPECT_EQ(Bullets(), 3);
  // The hits halve the time scale, so the card's 0.2 s wait takes longer.
  Run(0.6f);
  // The banner shows the scene's skill.
  engine::Transform* banner = layerGo->transform()->Find("SkillEffect(Clone)/SkillNameTex");
  // Collected only to show the layer's children if the banner is not found.
  std::string names;
  for (int i = 0; i < layerGo->transform()->childCount(); ++i) names += layerGo->transform()->GetChild(i)->gameObject()->name() + " ";
  ASSERT_TRUE(banner) << names;
  EXPECT_EQ(banner->gameObject()->GetComponent<uikit::UISprite>()->spriteName(), "petals");
  // A second click while the replay runs changes nothing.
  editor->team2()[0]->OnClick();
  EXPECT_EQ(Bullets(), 3);
  // Long enough for the scripts to finish even at the halved time scale; after that the busy flag
  // must be down and the bullets gone.
  Run(2.0f);
  for (const auto& e : log.entries())
    if (e.type != engine::LogType::Log) ADD_FAILURE() << e.message;
  EXPECT_FALSE(editor->running());
  EXPECT_EQ(Bullets(), 0);
  // Each of the three targets showed a number; the hit scripts halved the time scale.
  EXPECT_NEAR(engine::Time::timeScale(), TimeScaleManager::fightSpeed() * 0.5f, 1e-4);
}


// The choice is random, so the test counts the team-one cards that received target data instead of
// naming a slot.
TEST_F(TestScriptScene, WithoutSwitchesOneRandomCardOfTheOtherTeamIsHit) {
  TestScriptEditor::SkillId = 6;  // no bullet: the card's "attack" plays the hit on its target
  editor->team2()[1]->OnClick();
  int targeted = 0;
  for (TestCard* card : editor->team1()) targeted += card->targetData != nullptr;
  EXPECT_EQ(targeted, 1);
  EXPECT_EQ(Bullets(), 0);
  Run(2.0f);
  EXPECT_FALSE(editor->running());
}

TEST_F(TestScriptScene, ACardThatIsItsOwnTargetPlaysNoHitOnItself) {
  TestScriptEditor::SkillId = 6;
  editor->Friend = true;
  // With Friend on, a team-one click targets team one, and switch 2 selects the clicked card
  // itself as the sole target.
  editor->position = {false, false, true, false, false, false};
  TestCard* card = editor->team1()[2];
  card->OnClick();
  ASSERT_TRUE(card->targetData);
  EXPECT_EQ(card->targetData->target, nullptr);  // no other target: an empty one
  Run(2.0f);
  EXPECT_FALSE(editor->running());
  // The hit script would call playDamage, so an empty pop-up queue shows that no hit ran.
  EXPECT_TRUE(layer->queued().empty());
}

TEST_F(TestScriptScene, AnUnknownSkillFallsBackAndAFailedClickKeepsTheSceneBusy) {
  TestScriptEditor::SkillId = 999;
  engine::LogCapture log;
  editor->team1()[0]->OnClick();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "@VeZaz----SkillId999(999) can not find, please check skillConfig!!!"));
  // Skill 49 is in neither table: the click fails and the scene stays busy.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no skill 49 to fall back on"));
  EXPECT_TRUE(editor->running());
  // A second click that got past the busy check would look up skill 999 again and log more errors;
  // an unchanged count shows it returned at once.
  const size_t before = log.entries().size();
  editor->team1()[1]->OnClick();
  EXPECT_EQ(log.entries().size(), before);
}

}  // namespace
