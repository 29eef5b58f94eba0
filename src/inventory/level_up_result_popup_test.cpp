#include "inventory/level_up_result_popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "config_rows/levelup_module_unlock_config.pb.h"
#include "config/config_test_support.h"
#include "inventory/inventory_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/render/ui_sprites.h"

namespace {

class LevelUpTest : public invtest::Scene {
 protected:
  // Sets up unlock rows at levels 20 and 30 with frame colours 3 (blue) and 5 (orange). Their lock
  // and unlock texts all differ, so a test can tell which set was shown. The registered panels are
  // the one the jump is expected to open and the effect popup that the result asks for.
  LevelUpTest() {
    AddRows(ConfigFile::levelup_module_unlock_config,
            R"(row { Level: 20 SkipTo: "MODULE_BAG" IconColor: 3 IconRes: "textures/icons/module/bag.png"
                     UnlockModuleName: "Bag" UnlockDesc: "open" UnlockTip: "go" LockDesc: "later" LockTip: "Lv.20" }
               row { Level: 30 SkipTo: "MODULE_BAG" IconColor: 5 IconRes: "textures/icons/module/mail.png"
                     UnlockModuleName: "Mail" UnlockDesc: "read" UnlockTip: "go" LockDesc: "soon" LockTip: "Lv.30" })");
    OpenWith({"LevelUpUnlockConfig"});
    Texts("HeroEvoComplete_GoOn=Tap to go on\n");
    uitest::RegisterPanel("panels/PackPopup");
    uitest::RegisterPanel(LevelUpResultPopup::kEffectPath);
  }
  // Plants everything the popup reads: the old and new values for ResolveData, the flag for
  // CheckLevelUp and the role's level for the unlock row. Apart from the levels the numbers are
  // fixed, and old and new differ in each pair, so a mix-up shows.
  void Pending(int oldLevel, int newLevel) {
    module_core::PBMsgRoleLevelUpNotify n;
    auto* o = n.mutable_old_value();
    o->set_level(oldLevel);
    o->set_power(100);
    o->set_energy(40);
    o->set_energy_limit(60);
    o->set_square_num(3);
    auto* c = n.mutable_cur_value();
    c->set_level(newLevel);
    c->set_power(130);
    c->set_energy(50);
    c->set_energy_limit(70);
    c->set_square_num(4);
    player().levelUpData = n;
    player().isLevelUp = true;
    player().level = newLevel;
  }
  LevelUpResultPopup* Shown() { return Open<LevelUpResultPopup>(LevelUpResultPopup::kPath); }
  // A level-up from `from` to `to`, its popup opened at once.
  LevelUpResultPopup* OpenFor(int from, int to) {
    // Even with a delay of 0 the popup comes from a timer, hence the frames before it is looked
    // up.
    Pending(from, to);
    LevelUpResultPopup::CheckLevelUp(0, 0);
    Frames(2);
    return Shown();
  }
  // Returns an empty list when the child has no digit sprites, so a row drawn with a label fails
  // the comparison instead of crashing.
  std::vector<std::string> Sprites(LevelUpItem* row, const char* child) {
    auto* s = At(row, child)->GetComponent<UISprites>();
    return s ? s->spriteNames() : std::vector<std::string>{};
  }
  // Expects a label on the child; use Sprites for rows drawn with digits.
  std::string Text(LevelUpItem* row, const char* child) { return At(row, child)->GetComponent<uikit::UILabel>()->text(); }
};

TEST_F(LevelUpTest, NothingPendingOpensNothing) {
  EXPECT_FALSE(LevelUpResultPopup::CheckLevelUp(0, 0));
  Frames(3);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(LevelUpTest, APendingLevelUpOpensAfterTheDelayWithOldAndNewValues) {
  Pending(9, 10);
  EXPECT_TRUE(LevelUpResultPopup::CheckLevelUp(1.0f, 1.0f));
  // The first call has already consumed the flag, so this one returns false although no popup is
  // open yet.
  EXPECT_FALSE(LevelUpResultPopup::CheckLevelUp(1.0f, 1.0f));
  // Brackets the 1 s delay: still closed after 8 frames, open after 13.
  Frames(8);
  EXPECT_EQ(Shown(), nullptr);
  Frames(5);
  LevelUpResultPopup* popup = Shown();
  ASSERT_NE(popup, nullptr);
  // The effect popup was asked for with the popup's own delay of 0.
  EXPECT_TRUE(IsOpen(LevelUpResultPopup::kEffectPath));
  // The level, power, energy and square rows, in the order ResolveData fills them.
  ASSERT_EQ(popup->items().size(), 4u);
  // 10 becomes two digit sprites and 9 only one, which also shows that old and new are not
  // swapped.
  EXPECT_EQ(Sprites(popup->mLevelItem.get(), "NewValueLabel"), (std::vector<std::string>{"txt_1_gold", "txt_0_gold"}));
  EXPECT_EQ(Sprites(popup->mLevelItem.get(), "OldValueLabel"), std::vector<std::string>{"txt_9_gold"});
  EXPECT_EQ(Text(popup->mEnergy_limit.get(), "NewValueLabel"), "130");
  EXPECT_EQ(Text(popup->mEnergy_limit.get(), "OldValueLabel"), "100");
  // Value and limit share one text: 50 of 70 now, 40 of 60 before.
  EXPECT_EQ(Text(popup->mEndurance_limit.get(), "NewValueLabel"), "50/70");
  EXPECT_EQ(Text(popup->mEndurance_limit.get(), "OldValueLabel"), "40/60");
  EXPECT_EQ(Text(popup->mSquare_num.get(), "NewValueLabel"), "4");
  // The hint blinks.
  EXPECT_EQ(popup->closelabel->text(), "Tap to go on");
  auto* blink = popup->closelabel->gameObject()->GetComponent<uikit::TweenAlpha>();
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->style, uikit::UITweener::Style::PingPong);
  // It stands on the result's ground, under the unlock row, not below the ground's foot.
  const engine::Transform* ground = popup->transform()->Find("Center/Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(prefab_kit::layout::Overhang(ground, popup->closelabel->transform()), "");
  EXPECT_EQ(prefab_kit::layout::Overhang(ground, popup->levelUnlock->transform()), "");
}

TEST_F(LevelUpTest, TheBackgroundClosesOnlyAfterOneAndAHalfSeconds) {
  LevelUpResultPopup* popup = OpenFor(9, 10);
  ASSERT_NE(popup, nullptr);
  // Too early: the tap must neither close the popup nor post the message.
  popup->OnBack(nullptr);
  Frames(2);
  EXPECT_NE(Shown(), nullptr);
  EXPECT_EQ(BusSeen(MsgID::CLOSE_LEVEL_UP_PANEL), 0);
  Frames(14);
  ASSERT_TRUE(popup->isAnimationEnd());
  popup->OnBack(nullptr);
  // The second tap lands before the first close has run its course; the count of 1 below proves
  // that the message is posted once.
  popup->OnBack(nullptr);
  Frames(10);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(IsOpen(LevelUpResultPopup::kEffectPath));
  EXPECT_EQ(BusSeen(MsgID::CLOSE_LEVEL_UP_PANEL), 1);
}

TEST_F(LevelUpTest, ASecondLevelUpRefreshesTheOpenPopupAndRestartsTheWait) {
  Pending(9, 10);
  LevelUpResultPopup::CheckLevelUp(0, 0);
  // Long enough for the first wait to end, so that the later false can only come from the refill.
  Frames(16);
  LevelUpResultPopup* popup = Shown();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->isAnimationEnd());
  Pending(10, 11);
  // The 1 s delay plays no part while the popup is open: the next line reads the new digits
  // without a frame in between.
  EXPECT_TRUE(LevelUpResultPopup::CheckLevelUp(1.0f, 1.0f));
  EXPECT_EQ(Sprites(popup->mLevelItem.get(), "NewValueLabel"), (std::vector<std::string>{"txt_1_gold", "txt_1_gold"}));
  EXPECT_FALSE(popup->isAnimationEnd());
  Frames(16);
  EXPECT_TRUE(popup->isAnimationEnd());
}

// Walks the upward search over the rows at 20 and 30: level 24 finds 30 still locked, 30 finds it
// unlocked, 15 finds 20, and 31 lies past the last row, so the item is hidden.
TEST_F(LevelUpTest, TheUnlockRowShowsTheNextRowLockedOrUnlocked) {
  struct Row {
    int level;
    bool shown;
    std::string name, unlockText, gain;
    bool unlocked;
    std::string frame;
  };
  const Row rows[] = {
      {24, true, "Mail", "Lv.30", "soon", false, "textures/icons/item/frame/card_frame_orange_s.png"},
      {30, true, "Mail", "go", "read", true, "textures/icons/item/frame/card_frame_orange_s.png"},
      {15, true, "Bag", "Lv.20", "later", false, "textures/icons/item/frame/card_frame_blue_s.png"},
      {31, false, "", "", "", false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    LevelUpResultPopup* popup = OpenFor(r.level - 1, r.level);
    ASSERT_NE(popup, nullptr);
    LevelUpUnlockItem* unlock = popup->levelUnlock.get();
    EXPECT_EQ(unlock->gameObject()->activeSelf(), r.shown);
    // A hidden item was given no row, so its texts say nothing and are not compared.
    if (r.shown) {
      EXPECT_EQ(unlock->m_textName->text(), r.name);
      EXPECT_EQ(unlock->m_textUnlock->text(), r.unlockText);
      EXPECT_EQ(unlock->m_textGain->text(), r.gain);
      EXPECT_EQ(unlock->unlock, r.unlocked);
      EXPECT_EQ(unlock->framePath(), r.frame);
    }
    Frames(16);
    // Each round must close its popup and let it go; otherwise the next OpenFor would refill this
    // one instead of opening another.
    popup->onBackKey();
    Frames(10);
  }
}

TEST_F(LevelUpTest, AnUnlockedRowJumpsAndALockedOneCloses) {
  // Level 30 equals the row's level, so the row is unlocked and the tap jumps. The result popup
  // stays open behind the bag.
  LevelUpResultPopup* popup = OpenFor(29, 30);
  ASSERT_NE(popup, nullptr);
  popup->levelUnlock->gameObject()->SendMessage("OnClick");
  Frames(3);
  EXPECT_TRUE(IsOpen("panels/PackPopup"));
  EXPECT_NE(Shown(), nullptr);

  player().level = 24;
  // Changing the level alone is not enough: the unlock flag is worked out only when the row is
  // filled. At 24 the same row is locked again.
  popup->levelUnlock->SetData();
  ASSERT_FALSE(popup->levelUnlock->unlock);
  // The tap now goes through CloseUI, so this also checks that the popup really sits three parents
  // above the row.
  popup->levelUnlock->gameObject()->SendMessage("OnClick");
  Frames(10);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(BusSeen(MsgID::CLOSE_LEVEL_UP_PANEL), 1);
}

TEST_F(LevelUpTest, MissingDataIsLoggedAndThePopupStillCloses) {
  // Sets the flag by hand instead of calling Pending, so the popup opens with no old and new
  // values to read.
  player().isLevelUp = true;
  player().level = 24;
  LevelUpResultPopup::CheckLevelUp(0, 0);
  Frames(2);
  LevelUpResultPopup* popup = Shown();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(errorsLogged("LevelUpResultPopup.ResolveData"), 1);
  EXPECT_TRUE(popup->items().empty());
  // The unlock row needs only the player's level, so it is filled despite the failed values; 24
  // leads to the row at 30.
  EXPECT_TRUE(popup->levelUnlock->gameObject()->activeSelf());
  // The wait is started after the error as well, which is what lets the background tap close the
  // popup.
  Frames(16);
  popup->OnBack(nullptr);
  Frames(10);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(LevelUpTest, SameValuesHideARowOnlyWhenAsked) {
  LevelUpResultPopup* popup = OpenFor(9, 10);
  ASSERT_NE(popup, nullptr);
  LevelUpItem* row = popup->mSquare_num.get();
  // Equal values alone keep the row visible; the flag in the second call is what hides it.
  EXPECT_TRUE(row->SetData(5, 5, false));
  EXPECT_TRUE(row->gameObject()->activeSelf());
  EXPECT_FALSE(row->SetData(5, 5, true));
  EXPECT_FALSE(row->gameObject()->activeSelf());
}

// Each value row says what it counts, in the shipped texts, beside its old and new values.
TEST_F(LevelUpTest, EachValueRowSaysWhatItCounts) {
  ShippedTexts();
  LevelUpResultPopup* popup = OpenFor(5, 6);
  ASSERT_NE(popup, nullptr);
  for (LevelUpItem* row : {popup->mLevelItem.get(), popup->mEnergy_limit.get(), popup->mEndurance_limit.get(),
                           popup->mSquare_num.get()}) {
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->gameObject()->name());
    const std::string caption = Text(row, "Name");
    EXPECT_FALSE(caption.empty());
    // A caption that still contains this prefix is a text key shown in place of its text.
    EXPECT_EQ(caption.find("LevelUpResult_"), std::string::npos) << "read from the text table";
  }
}

// The shipped unlock rows name their icons by the paths of pictures that ship (the icon atlas
// takes a path as it stands: a bare name finds no file), and each frame colour's picture ships.
TEST(LevelUpShippedUnlockRows, NamePicturesThatShip) {
  // Read as plain text, not parsed. If the file cannot be opened the string is empty, no icon
  // matches, and the check on seen fails instead of the test passing with nothing looked at.
  std::ifstream file(ShippedConfigSources() / "levelup_module_unlock_config.txtpb");
  std::stringstream text;
  text << file.rdbuf();
  const std::string rows = text.str();
  const std::filesystem::path raw = ShippedConfigSources().parent_path() / "Raw";
  // Group 1 is the path between the quotes, which is then looked up below the Raw folder.
  const std::regex icon(R"re(IconRes:\s*"([^"]*)")re");
  int seen = 0;
  for (std::sregex_iterator it(rows.begin(), rows.end(), icon), end; it != end; ++it, ++seen)
    EXPECT_TRUE(std::filesystem::is_regular_file(raw / (*it)[1].str())) << "no picture for the icon " << (*it)[1];
  EXPECT_GT(seen, 0);
  // Five names cover the six valid colour numbers, since 5 and 6 share the orange frame.
  for (const char* frame : {"gray", "green", "blue", "purple", "orange"})
    EXPECT_TRUE(std::filesystem::is_regular_file(raw / LevelUpUnlockItem::kFramePath /
                                                 ("frame/card_frame_" + std::string(frame) + "_s.png")))
        << frame;
}

// The effect popup that the result queues has one home, the fight's effects, which registers it:
// the inventory's screens register only their own.
TEST(LevelUpEffectPopupHome, TheInventoryRegistersNoneOfItsOwn) {
  // Prefab registration is global and the fixture above registers this same path, so it is removed
  // first; what HasPrefab reports afterwards can then only come from Register.
  engine::Resources::UnregisterPrefab(LevelUpResultPopup::kEffectPath);
  InventoryPrefabs::Register();
  EXPECT_FALSE(engine::Resources::HasPrefab(LevelUpResultPopup::kEffectPath));
}

}  // namespace
