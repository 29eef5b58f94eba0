/*
 * Drives the settings popup through its own widgets and checks what reaches the preference store,
 * the audio manager, the server and the platform edition. The fixture swaps in a fake edition and
 * keeps a handle on it, so tests can change its answers before they open the popup. Stored values
 * also have to be written before opening, because the popup reads them when it starts. The last
 * test measures the layout with the shipped texts in both kinds of edition.
 */
#include "inventory/player_setting_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "config/config_test_support.h"
#include "core/language_util.h"
#include "tween/audio/audio_manager.h"
#include "core/module_core.pb.h"
#include "engine/player_prefs.h"
#include "inventory/inventory_test_support.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_test_driver.h"
#include "widgets/controls/frame_tpl.h"

namespace {

// Answers the edition questions from two plain flags and notes each action as a short word. The
// defaults describe an edition with a user centre and no regional buttons.
class FakeEdition final : public PlayerEdition {
 public:
  bool isTaiwanSpecial() override { return taiwan; }
  bool hasUserCenter() override { return userCenter; }
  void enterGuanWang() override { calls.push_back("site"); }
  void enterFBUrl() override { calls.push_back("fans"); }
  void onBindAccount() override { calls.push_back("bind"); }
  void enterUserCenter() override { calls.push_back("center"); }
  bool taiwan = false;
  bool userCenter = true;
  std::vector<std::string> calls;
};

class SettingTest : public invtest::Scene {
 protected:
  SettingTest() {
    OpenTables();
    // The fixture and the services share this one object, so flags changed later through the
    // fixture's pointer are seen by the popup.
    edition = std::make_shared<FakeEdition>();
    InventoryServices::SetEdition(edition);
    // The audio manager is a single instance that can outlive a test, so it is created just when
    // none exists yet.
    if (!AudioManager::Instance()) AudioManager::Init(engine::Vector3{0, 0, 0});
  }
  PlayerSettingPopup* OpenSettings() {
    pm().ShowPopup(PlayerSettingPopup::kPath, nullptr);
    Frames(2);
    return Open<PlayerSettingPopup>(PlayerSettingPopup::kPath);
  }
  // Reads the picture the player sees rather than the switch's value, so a test can tell whether
  // the two agree. It expects the Switcher child and its sprite to exist.
  static std::string Knob(UISwitcher* s) {
    return s->transform()->Find("Switcher")->gameObject()->GetComponent<uikit::UISprite>()->spriteName();
  }
  // Goes through the click message, so the switch turns itself over and runs its handler. Setting
  // the value directly would not stand for a player's tap.
  static void Flip(UISwitcher* s) { s->gameObject()->SendMessage("OnClick"); }
  std::shared_ptr<FakeEdition> edition;
};

TEST_F(SettingTest, OpeningShowsTheDefaultsAndStoresNothing) {
  PlayerSettingPopup* p = OpenSettings();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->mMusicSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(p->mSoundSlider->value(), 1.0f);
  struct Row {
    UISwitcher* s;
    bool on;
  };
  // The expected values are those of an empty store: a missing key does not always mean off.
  const Row rows[] = {{p->IsPlayMusic.get(), true},         {p->IsShowVIP.get(), false},
                      {p->IsShowEffect.get(), true},        {p->IsShowGM.get(), true},
                      {p->IsShowChatWindow.get(), true},    {p->IsOpenRefresh22Push.get(), true},
                      {p->IsOpenServerPush.get(), false},   {p->IsOpenLunchPush.get(), false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.s->gameObject()->name());
    EXPECT_EQ(r.s->value(), r.on);
    EXPECT_EQ(Knob(r.s), r.on ? "button_qiehuankai" : "button_qiehuan");
  }
  // Showing a default must not write it. If a key appeared here, opening the popup would have
  // turned a default into a choice of the player.
  for (const char* key : {"MusicVolumn", "SoundEffectVolumn", "IsPlaysound", "GMNum", "IsOpenLunchPush"})
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
  EXPECT_TRUE(calls.calls.empty());
}

TEST_F(SettingTest, StoredValuesAreShown) {
  engine::PlayerPrefs::SetFloat("MusicVolumn", 0.25f);
  // The GM setting is a number: 1 shows as off and 2 as on.
  engine::PlayerPrefs::SetInt("GMNum", 1);
  engine::PlayerPrefs::SetInt("IsOpenLunchPush", 1);
  engine::PlayerPrefs::SetInt("IsShowChatWindow", 3);  // only 1 reads as on
  // Sets the VIP flag directly, in place of the server's answer that normally changes it.
  SwitchMnager::Instance().setSwichData(SwitchType::IsShowVIP, true);
  PlayerSettingPopup* p = OpenSettings();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->mMusicSlider->value(), 0.25f);
  EXPECT_FALSE(p->IsShowGM->value());
  EXPECT_TRUE(p->IsOpenLunchPush->value());
  EXPECT_FALSE(p->IsShowChatWindow->value());
  EXPECT_TRUE(p->IsShowVIP->value());
}

TEST_F(SettingTest, SwitchesStoreAndApplyTheirEffects) {
  PlayerSettingPopup* p = OpenSettings();
  ASSERT_NE(p, nullptr);
  // The switch starts on, which is 2, so one flip stores 1 and passes 1 on as the new maximum.
  Flip(p->IsShowGM.get());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GMNum", 0), 1);
  EXPECT_EQ(Knob(p->IsShowGM.get()), "button_qiehuan");
  Flip(p->IsShowChatWindow.get());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsShowChatWindow", -1), 0);
  // Two flips bring the switch from on through off and back to on, yet just one Notify.Refresh is
  // expected in the list below.
  Flip(p->IsOpenRefresh22Push.get());
  Flip(p->IsOpenRefresh22Push.get());
  Flip(p->IsOpenLunchPush.get());  // on: stored, nothing planned
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsOpenLunchPush", -1), 1);
  // This switch starts off, so the two flips go on and then off again. They too must leave a
  // single entry, Notify.Palace.
  Flip(p->IsOpenServerPush.get());
  Flip(p->IsOpenServerPush.get());
  // Compares the complete list, so an extra call or a changed order fails as well. Turning on the
  // lunch switch adds nothing to it.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"Gm.MaxCount:1", "ChatMini.Show:0", "Notify.Refresh", "Notify.Palace"}));
  Flip(p->IsShowGM.get());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GMNum", 0), 2);
  EXPECT_EQ(calls.calls.back(), "Gm.MaxCount:2");
}

TEST_F(SettingTest, VolumesFollowTheSoundSwitch) {
  PlayerSettingPopup* p = OpenSettings();
  ASSERT_NE(p, nullptr);
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  p->mMusicSlider->set_value(0.5f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicVolumn", 0), 0.5f);
  EXPECT_FLOAT_EQ(audio->MusicVolumn(), 0.5f);
  // One switch silences both channels. The stored volumes are kept apart from the audible ones,
  // which is what allows them to come back later.
  Flip(p->IsPlayMusic.get());
  EXPECT_FLOAT_EQ(audio->MusicVolumn(), 0.0f);
  EXPECT_FLOAT_EQ(audio->SoundVolumn(), 0.0f);
  // Sound off: the volume is stored, the audio stays silent.
  p->mSoundSlider->set_value(0.3f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundEffectVolumn", 0), 0.3f);
  EXPECT_FLOAT_EQ(audio->SoundVolumn(), 0.0f);
  // Turning sound on again applies the stored values: 0.5 for music from before the silence and
  // 0.3 for effects, set during it.
  Flip(p->IsPlayMusic.get());
  EXPECT_FLOAT_EQ(audio->MusicVolumn(), 0.5f);
  EXPECT_FLOAT_EQ(audio->SoundVolumn(), 0.3f);
}

TEST_F(SettingTest, DraggingAVolumeWritesTheStoreAtMostOnceASecondAndOnRelease) {
  PlayerSettingPopup* p = OpenSettings();
  ASSERT_NE(p, nullptr);
  engine::GameObject* bar = p->mMusicSlider->gameObject();
  // Starts 100 units left of the bar's centre, which leaves room for the whole drag to the right.
  const engine::Vector2 start = uikit::UITestDriver::ScreenPointOf(bar) - engine::Vector2{100, 0};
  uikit::UITestDriver::PressAt(start);
  uikit::UITestDriver::MoveTo(start + engine::Vector2{50, 0});  // past the drag threshold
  Frame();
  // 2 s of dragging, a frame each 0.1 s, each moving the value.
  std::vector<bool> saved;
  for (int i = 1; i <= 20; ++i) {
    const float before = p->mMusicSlider->value();
    // The offset from the start runs from 58 in the first step to 50 + 8 * 20 = 210 in the last,
    // so it ends 110 units right of the centre.
    uikit::UITestDriver::MoveTo(start + engine::Vector2{50.0f + 8.0f * static_cast<float>(i), 0});
    Frame();
    // The value has to change in each frame. Otherwise a frame without unsaved changes could mean
    // that nothing was new, not that the store was written.
    ASSERT_NE(p->mMusicSlider->value(), before) << i;
    // True means the store holds no unsaved change after this frame, so the change just made was
    // written during it.
    saved.push_back(!engine::PlayerPrefs::HasUnsavedChanges());
  }
  // The first five frames cover half a second, too early for a periodic write.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(saved[static_cast<size_t>(i)]) << "frame " << i + 1 << " wrote the store";
  const auto writes = std::count(saved.begin(), saved.end(), true);
  // At one write a second, two seconds of dragging allow one or two writes. None would mean that a
  // long drag is kept in memory until release.
  EXPECT_GE(writes, 1);
  EXPECT_LE(writes, 2);
  // Letting go writes the last value.
  uikit::UITestDriver::Release();
  Frame();
  EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicVolumn", 0), p->mMusicSlider->value());
}

TEST_F(SettingTest, TheVipSwitchOnlyAsksTheServer) {
  PlayerSettingPopup* p = OpenSettings();
  ASSERT_NE(p, nullptr);
  // Drops the ids sent so far, so that the request found below belongs to the flip.
  SentIds();
  Flip(p->IsShowVIP.get());
  const std::vector<uint16_t> sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), module_core::ID_C2S_PLAYER_SETTINGS_REQ), sent.end());
  // No answer arrives in this test, so the stored flag must still be off although the switch was
  // turned.
  EXPECT_FALSE(SwitchMnager::Instance().IsShowVIP());
}

TEST_F(SettingTest, EditionButtons) {
  struct Row {
    bool taiwan, userCenter, twShown, othersShown;
  };
  // The first row has both flags set and shows that the regional edition takes precedence. The
  // last has neither, and both regions stay hidden.
  for (const Row r : {Row{true, true, true, false}, Row{false, true, false, true}, Row{false, false, false, false}}) {
    SCOPED_TRACE(std::to_string(r.taiwan) + std::to_string(r.userCenter));
    // The popup asks the edition when it starts, so the flags are set before opening, and the
    // popup is closed at the end of the round so that the next one starts again.
    edition->taiwan = r.taiwan;
    edition->userCenter = r.userCenter;
    edition->calls.clear();
    PlayerSettingPopup* p = OpenSettings();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_RegionTw->activeSelf(), r.twShown);
    EXPECT_EQ(p->m_RegionOthers->activeSelf(), r.othersShown);
    if (r.twShown) {
      for (auto* b : {p->m_ButtonOfficialWebsite.get(), p->m_ButtonFansGroup.get(), p->m_ButtonBindAccount.get()})
        b->SendMessage("OnClick");
      EXPECT_EQ(edition->calls, (std::vector<std::string>{"site", "fans", "bind"}));
    }
    if (r.othersShown) {
      p->m_btnUserCenter->SendMessage("OnClick");
      EXPECT_EQ(edition->calls, std::vector<std::string>{"center"});
    }
    pm().ClosePopup(PlayerSettingPopup::kPath);
    Frames(5);
  }
}

// Calls the handlers directly, since their buttons are hidden in the fake's default edition. Each
// must log its own message once and leave the edition untouched.
TEST_F(SettingTest, RegionalHandlersOutsideTheEditionOnlyLog) {
  PlayerSettingPopup* p = OpenSettings();
  ASSERT_NE(p, nullptr);
  p->OnClickOfficialWebsite(nullptr);
  p->OnClickFansGroup(nullptr);
  p->OnClickBindAccount(nullptr);
  EXPECT_TRUE(edition->calls.empty());
  EXPECT_EQ(errorsLogged("Only region TaiWan can call : OnClickOfficialWebsite."), 1);
  EXPECT_EQ(errorsLogged("Only region TaiWan can call : OnClickFansGroup."), 1);
  EXPECT_EQ(errorsLogged("Only region TaiWan can call : OnClickBindAccount."), 1);
}

TEST_F(SettingTest, TheFrameCloses) {
  PlayerSettingPopup* p = OpenSettings();
  ASSERT_NE(p, nullptr);
  // The frame is not a field of the popup; Start builds it under Center, so it is searched for
  // among the children.
  auto* frame = p->GetComponentInChildren<RectFrame>();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->m_btnClose);
  frame->m_btnClose->SendMessage("OnClick");
  Frames(5);
  EXPECT_FALSE(IsOpen(PlayerSettingPopup::kPath));
}

// Each switch and slider names what it sets, in the shipped texts, and every row of the popup
// (the edition's buttons too) lies on the frame's ground, clear of its title bar.
TEST_F(SettingTest, EachSettingSaysWhatItSetsOnTheFramesGround) {
  ShippedTexts();
  const struct {
    const char* row;
    const char* key;
  } rows[] = {{"MusicSlider", "Setting_Music"},         {"SoundSlider", "Setting_SoundEffect"},
              {"IsPlayMusic", "Setting_PlaySound"},     {"IsShowVIP", "Setting_ShowVIP"},
              {"IsShowEffect", "Setting_ShowEffect"},   {"IsShowGM", "Setting_ShowGM"},
              {"IsShowChatWindow", "Setting_ChatWindow"}, {"IsOpenRefresh22Push", "Setting_Refresh22Push"},
              {"IsOpenServerPush", "Setting_PalacePush"}, {"IsOpenLunchPush", "Setting_LunchPush"}};
  // Both editions are measured because they show different buttons below the same ten rows.
  for (const bool taiwan : {false, true}) {
    SCOPED_TRACE(taiwan ? "the regional edition" : "the user centre's edition");
    edition->taiwan = taiwan;
    PlayerSettingPopup* p = OpenSettings();
    ASSERT_NE(p, nullptr);
    engine::Transform* body = p->transform()->Find("Center/Body");
    auto* frame = p->GetComponentInChildren<RectFrame>();
    ASSERT_TRUE(body && frame && frame->_backGroundSpt && frame->m_textTitle);
    std::vector<std::string> captions;
    for (const auto& r : rows) {
      engine::Transform* name = body->Find(std::string(r.row) + "/Name");
      ASSERT_NE(name, nullptr) << r.row;
      auto* label = name->gameObject()->GetComponent<uikit::UILabel>();
      ASSERT_NE(label, nullptr) << r.row;
      EXPECT_EQ(label->text(), LanguageUtil::Get(r.key)) << r.row;
      // A text equal to its key means that the lookup found no entry, which the comparison above
      // would not notice because both sides would be the key.
      EXPECT_NE(label->text(), r.key) << r.row << ": no text for its key";
      captions.push_back(label->text());
    }
    // Sorting puts equal captions next to each other, so one pass over neighbours finds a
    // duplicate.
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(std::adjacent_find(captions.begin(), captions.end()), captions.end()) << "two rows say the same";
    const std::vector<uikit::UIElement> records = uikit::CollectUI(p->gameObject(), uikit::TapTests::Skip);
    // Gives an empty rectangle for an object that was not collected. The two size checks below
    // catch that before the bounds are compared with it.
    auto box = [&records](const engine::GameObject* go) {
      for (const uikit::UIElement& e : records)
        if (e.object == go) return e.screenRect;
      return engine::Rect{};
    };
    const engine::Rect ground = box(frame->_backGroundSpt->gameObject());
    // The title's own label is smaller than its bar, so the first child of the label's parent is
    // measured instead.
    const engine::Rect title = box(frame->m_textTitle->transform()->parent()->GetChild(0)->gameObject());
    ASSERT_GT(ground.width * ground.height, 0);
    ASSERT_GT(title.width * title.height, 0);
    int rowsSeen = 0;
    for (const uikit::UIElement& e : records) {
      // Hidden elements, such as the buttons of the other edition, and anything outside the body
      // do not count.
      if (!e.drawn || !e.object->transform()->IsChildOf(body)) continue;
      ++rowsSeen;
      // A label's box can be larger than its words, so the printed size around the box's centre is
      // used. A box centred at x 300 with 80 units of printed text is taken as 260 to 340, however
      // wide the box is.
      const engine::Rect r = e.isLabel ? engine::Rect{e.screenRect.center().x - e.printedSize.x / 2,
                                                      e.screenRect.center().y - e.printedSize.y / 2, e.printedSize.x,
                                                      e.printedSize.y}
                                       : e.screenRect;
      EXPECT_TRUE(r.xMin() >= ground.xMin() && r.xMax() <= ground.xMax() && r.yMin() >= ground.yMin() &&
                  r.yMax() <= ground.yMax())
          << e.path << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height << " off the ground "
          << ground.x << "," << ground.y << " " << ground.width << "x" << ground.height;
      EXPECT_FALSE(r.Overlaps(title)) << e.path << " under the title bar";
    }
    // Ten rows with three drawn parts give at least 30. Without this count the loop could pass by
    // having measured nothing.
    EXPECT_GE(rowsSeen, 3 * static_cast<int>(std::size(rows))) << "each row: its caption, its ground and its knob";
    pm().ClosePopup(PlayerSettingPopup::kPath);
    Frames(5);
  }
}

}  // namespace
