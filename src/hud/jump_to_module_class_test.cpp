/*
 * Drives JumpToModuleClass against a test HUD scene and checks what each jump leaves behind: the
 * top popup, the current screen, the sent request ids, the toasts and the feature calls. The
 * fixture registers the panels the jumps may open, and a few keys are left without a panel to show
 * the missing case. Further tests follow bundles into the popups and cover the unlock-level alert,
 * its buttons and its layout. Sent ids are drained by reading them, so several tests read them
 * once just to start from an empty list.
 */
#include "hud/jump_to_module_class.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "hud/unlock_level_alert_popup.h"
#include "engine/resources.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

namespace {

// Shared scene for the tests, with helpers that look at the last entry of the panel list. The
// first entry is the current screen, so a popup is open only when the list holds more than one.
class JumpToTest : public hudtest::HudScene {
 protected:
  // PartnerPopup and DrawCardTenPanel are left out on purpose: the missing-screen test expects
  // their jumps to log an error.
  JumpToTest() {
    for (const char* path : {"panels/ChatPopup", "panels/MailPopup", "panels/PackPopup", "panels/HeroTeamPopup",
                             "panels/ActiveBattlePopup", "panels/PlayerInfoPopup", "panels/AwardPopup",
                             "panels/HeDengPanel", "panels/SmithyPanel", "panels/LuckyCatPanel"}) {
      uitest::RegisterPanel(path);
    }
  }
  // The path of the top popup, empty when none is open.
  std::string TopPopup() { return pm().panelDatas().size() > 1 ? pm().panelDatas().back()->path() : ""; }
  // Gives the bundle the top popup was initialized with, which lets a test compare its identity as
  // well as its values; null when no popup is found.
  BundlePtr TopBundle() {
    auto* p = Popup(pm().panelDatas().size() - 1);
    return p ? p->initializedBundle : nullptr;
  }
};

TEST_F(JumpToTest, EachKeyRunsItsAction) {
  // Starting on the smithy screen makes the MODULE_FIGHT row prove a real screen change to
  // HeDengPanel.
  pm().ChangePanel("panels/SmithyPanel", nullptr);
  Frame();
  // Drains whatever was sent while the starting screen opened, so the first row sees only its own
  // requests.
  SentIds();
  struct Row {
    const char* key;
    std::string popup;                  // the popup opened ("" for none)
    std::string scene;                  // the current screen after it
    std::vector<uint16_t> requests;     // the frames sent
    std::string toast;                  // the newest toast
    std::vector<std::string> features;  // the calls into later subsystems
  };
  // The order of the rows matters because the screen carries over from row to row. MODULE_FIGHT
  // moves to HeDengPanel, which the following rows expect until MODULE_MELT returns to
  // SmithyPanel. A new row must name the screen left by the rows before it.
  const std::vector<Row> rows = {
      {"MODULE_CHAT", "panels/ChatPopup", "panels/SmithyPanel", {}, "", {"HideTownMenu"}},
      {"MODULE_FIGHT", "", "panels/HeDengPanel", {}, "", {}},
      {"MODULE_MAIL", "panels/MailPopup", "panels/HeDengPanel", {}, "", {}},
      {"MODULE_MUSIC", "", "panels/HeDengPanel", {}, "Open Soon", {}},
      {"MODULE_GUILD", "", "panels/HeDengPanel", {}, "Guild opens later", {}},
      {"MODULE_RANK", "", "panels/HeDengPanel", {1281}, "", {}},
      {"MODULE_CHARGE", "", "panels/HeDengPanel", {12033}, "", {}},
      {"MODULE_NEWHANDGIFT", "", "panels/HeDengPanel", {}, "", {}},
      {"MODULE_NO_SUCH", "", "panels/HeDengPanel", {}, "", {}},
      {"", "", "panels/HeDengPanel", {}, "", {}},
      {"MODULE_BAG", "panels/PackPopup", "panels/HeDengPanel", {}, "", {}},
      {"MODULE_SHOP", "", "panels/HeDengPanel", {2561}, "", {}},
      {"MODULE_HOUGONG", "", "panels/HeDengPanel", {}, "", {"EnterPalace:0"}},
      {"MODULE_TASK", "", "panels/HeDengPanel", {}, "", {"ShowTaskPanel"}},
      {"MODULE_CAT", "", "panels/HeDengPanel", {2576}, "", {}},
      {"MODULE_VIP", "", "panels/HeDengPanel", {1048}, "", {}},
      {"MODULE_MELT", "", "panels/SmithyPanel", {}, "", {}},
      {"MODULE_PLUNDER", "", "panels/SmithyPanel", {11009}, "", {}},
      {"MODULE_ARENA", "", "panels/SmithyPanel", {10241}, "", {}},
      {"MODULE_KONGFU", "", "panels/SmithyPanel", {13393}, "", {}},
      {"MODULE_IMPERIALEXAMINATION", "", "panels/SmithyPanel", {}, "Not open yet", {}},
      {"MODULE_WHEREGO", "panels/ActiveBattlePopup", "panels/SmithyPanel", {}, "", {}},
  };
  for (const Row& row : rows) {
    // Popups pile up on the panel list, so those of the previous row are closed and given frames
    // to go; otherwise a row expecting no popup would find the old one.
    pm().CloseAllPopups();
    Frames(3);
    hudFeatures->calls.clear();
    // Toasts are counted as a difference, since those of earlier rows may still be included.
    const size_t toastsBefore = Toasts();
    JumpToModuleClass::JumpTo(row.key, nullptr);
    // Checked before any frame runs, as the toast is raised within the jump itself. A row with a
    // text expects exactly one more, a row without expects none.
    EXPECT_EQ(Toasts(), toastsBefore + (row.toast.empty() ? 0 : 1)) << row.key;
    // The newest toast is compared only when one is expected; otherwise it could be left over from
    // an earlier row.
    if (!row.toast.empty()) {
      EXPECT_EQ(LastToast(), row.toast) << row.key;
    }
    // Popups and screen changes need frames to finish, so the remaining checks wait.
    Frames(15);
    EXPECT_EQ(TopPopup(), row.popup) << row.key;
    EXPECT_EQ(pm().GetCurrentScenePath(), row.scene) << row.key;
    EXPECT_EQ(SentIds(), row.requests) << row.key;
    EXPECT_EQ(hudFeatures->calls, row.features) << row.key;
  }
}

// Follows the bundle through the hero-team jumps: created when none is given, reused and changed
// for the upgrade row, and replaced for the jewel and activity rows.
TEST_F(JumpToTest, BundlesOfTheHeroTeamRows) {
  JumpToModuleClass::JumpTo("MODULE_HEROTEAM", nullptr);
  Frame();
  ASSERT_EQ(TopPopup(), "panels/HeroTeamPopup");
  BundlePtr fresh = TopBundle();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->getValue<int>("teamPos"), 0);
  // teamPos is the only value, so the null case adds nothing else, not even a type.
  EXPECT_EQ(fresh->size(), 1u);

  auto given = std::make_shared<Bundle>();
  // A position other than 0 shows that the jump overwrites it, and the hero value shows that
  // unrelated entries survive.
  given->setValue("teamPos", 4);
  given->setValue("hero", 10001);
  JumpToModuleClass::JumpTo("MODULE_UPGRADE", given);
  Frame();
  BundlePtr upgrade = TopBundle();
  ASSERT_TRUE(upgrade);
  // Compares pointers, not contents: OrNew hands back the caller's bundle, so the jump writes into
  // that same object.
  EXPECT_EQ(upgrade.get(), given.get());
  EXPECT_EQ(upgrade->getValue<int>("teamPos"), 0);
  // 2 is the value of HeroTeamType::Equip; the jewel row below expects 3 for HeroTeamType::Jewel.
  EXPECT_EQ(upgrade->getValue<int>("type"), 2);
  EXPECT_EQ(upgrade->getValue<int>("hero"), 10001);

  // The jewel row builds its own bundle and leaves the given one alone.
  JumpToModuleClass::JumpTo("MODULE_JEWEL", given);
  Frame();
  BundlePtr jewel = TopBundle();
  ASSERT_TRUE(jewel);
  EXPECT_NE(jewel.get(), given.get());
  EXPECT_EQ(jewel->getValue<int>("type"), 3);
  EXPECT_EQ(jewel->getValue<int>("teampos"), 0);
  EXPECT_FALSE(jewel->contains("hero"));

  JumpToModuleClass::JumpTo("MODULE_NEIWUFU", given);
  Frame();
  ASSERT_TRUE(TopBundle());
  // The given bundle has no ActiveId, so the 3 can only come from the bundle built by the jump.
  EXPECT_EQ(TopBundle()->getValue<int>("ActiveId"), 3);
}

// Covers the jumps that must leave the screen as it is: the lucky-cat key on its own screen, and
// keys whose panels are not registered.
TEST_F(JumpToTest, LuckyCatOnItsOwnScreenAndMissingScreens) {
  pm().ChangePanel("panels/LuckyCatPanel", nullptr);
  Frames(3);
  // Clears requests from the screen change, so the empty list below speaks for the jump alone.
  SentIds();
  JumpToModuleClass::JumpTo("MODULE_CAT", nullptr);
  EXPECT_TRUE(SentIds().empty());

  // Screens of later subsystems are logged as missing; nothing else changes.
  JumpToModuleClass::JumpTo("MODULE_PARTNER", nullptr);
  JumpToModuleClass::JumpTo("MODULE_DRAWCARD", nullptr);
  Frames(3);
  // Exactly one error per jump: a failed open is neither silent nor repeated.
  EXPECT_EQ(errorsLogged("panels/partner/PartnerPopup is missing"), 1);
  EXPECT_EQ(errorsLogged("panels/DrawCardTenPanel is missing"), 1);
  EXPECT_EQ(pm().GetCurrentScenePath(), "panels/LuckyCatPanel");
  // One entry means only the screen is left, with no half-opened popup on the list.
  EXPECT_EQ(pm().panelDatas().size(), 1u);
}

// Opens the alert twice, once to leave through the task button and once through the back button.
TEST_F(JumpToTest, UnlockLevelAlertTellsTheLevelAndLeadsToTheTasks) {
  // {0} is filled with the level, so ShowPopup(15) must read "Opens at level 15".
  Texts("Unlock_Level=Opens at level {0}\n");
  HudPrefabs::Register();
  HudPrefabs::InstallHooks();
  uitest::RegisterPanel("panels/TaskPopup");
  UnlockLeveAlertPopup::ShowPopup(15);
  Frames(2);
  ASSERT_EQ(TopPopup(), UnlockLeveAlertPopup::kPath);
  auto* popup = pm().panelDatas().back()->gameObject()->GetComponent<UnlockLeveAlertPopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_content->text(), "Opens at level 15");
  // Calls the button's click handler directly, so this checks the wiring and not whether a tap
  // would hit the button.
  uikit::UIEventListener::Get(popup->_goTaskBtn.get())->onClick.get()(popup->_goTaskBtn.get());
  Frames(5);
  EXPECT_EQ(TopPopup(), "panels/TaskPopup");
  // Looks through the whole list, since an alert left under the task popup would not show in
  // TopPopup.
  for (const auto& d : pm().panelDatas()) EXPECT_NE(d->path(), UnlockLeveAlertPopup::kPath);

  // The second alert opens over the task popup, so going back must close the alert alone and
  // uncover that popup.
  UnlockLeveAlertPopup::ShowPopup(20);
  Frames(2);
  popup = pm().panelDatas().back()->gameObject()->GetComponent<UnlockLeveAlertPopup>();
  ASSERT_TRUE(popup);
  uikit::UIEventListener::Get(popup->_backBtn.get())->onClick.get()(popup->_backBtn.get());
  Frames(5);
  EXPECT_EQ(TopPopup(), "panels/TaskPopup");
}

// With the shipped illustration come in, the alert shows whole in its frame: the picture,
// the level's line and both buttons with their captions; a tap anywhere else on the screen
// is the alert's, not the map's under it.
TEST_F(JumpToTest, UnlockLevelAlertHoldsItsPictureAndCaptionedButtonsInItsFrameOverAMask) {
  ShippedTexts();
  HudPrefabs::Register();
  HudPrefabs::InstallHooks();
  const std::string picture = "Raw/textures/notice/unlock_level.png";
  // copy_file does not create folders, so the target's parent must exist first.
  std::filesystem::create_directories((folders.data() / picture).parent_path());
  std::filesystem::copy_file(ShippedConfigSources().parent_path() / picture, folders.data() / picture);
  UnlockLeveAlertPopup::ShowPopup(15);
  auto* popup = pm().panelDatas().back()->gameObject()->GetComponent<UnlockLeveAlertPopup>();
  ASSERT_TRUE(popup);
  // The texture arrives some frames after the popup opens. The loop stops as soon as it is there
  // and gives up after 30 frames, so a picture that fails to load ends in the assertion below and
  // not in a hang.
  for (int i = 0; i < 30 && popup->_tex->mainTexture() == nullptr; ++i) Frame();
  ASSERT_NE(popup->_tex->mainTexture(), nullptr) << "the shipped illustration never came";
  Frames(5);
  const engine::Transform* frame = popup->transform()->Find("Frame");
  ASSERT_NE(frame, nullptr);
  for (engine::GameObject* button : {popup->_backBtn.get(), popup->_goTaskBtn.get()}) {
    const auto* caption = button->GetComponentInChildren<uikit::UILabel>();
    ASSERT_NE(caption, nullptr) << button->name() << " has no caption";
    EXPECT_FALSE(caption->text().empty()) << button->name();
  }
  // An empty string from Overhang means the part lies within the frame; otherwise the text tells
  // what sticks out.
  for (const engine::Transform* part : {popup->_tex->transform(), popup->_content->transform(),
                                        popup->_backBtn->transform(), popup->_goTaskBtn->transform()})
    EXPECT_EQ(prefab_kit::layout::Overhang(frame, part), "") << part->name();
  EXPECT_FALSE(prefab_kit::layout::Overlap(popup->_tex->transform(), popup->_content->transform()));
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(popup->transform()), "");
}

}  // namespace

namespace {

// The trip is one page of the activity battle popup: its jump opens the popup, not the page alone.
TEST_F(JumpToTest, TheEmperorTripJumpOpensTheActivityBattlePopupThatHostsItsPage) {
  // The page is registered too, so a jump that opened it directly would succeed and be caught by
  // the path check.
  constexpr const char* kPage = "panels/activeBattle/ActiveWhereGoMap";
  uitest::RegisterPanel(kPage);
  JumpToModuleClass::JumpTo("MODULE_WHEREGO", nullptr);
  Frame();
  EXPECT_EQ(TopPopup(), "panels/ActiveBattlePopup");
  // Undoes the registration for later tests. The check above is an EXPECT, so this line runs even
  // when it fails.
  engine::Resources::UnregisterPrefab(kPage);
}

}  // namespace
