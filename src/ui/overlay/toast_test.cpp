/*
 * Checks the stacking, timing and removal of toasts and popups by stepping frames and reading
 * positions, texts and counts from the live manager. Most tests go through the panel manager's
 * ShowToast or a popup made from its prefab, while the sound test builds a bare toast under its
 * own small fixture. Where an object is expected to vanish, the test holds an engine::Ref, which
 * reads as null after destruction, in place of a raw pointer.
 */
#include "ui/overlay/toast.h"

#include <gtest/gtest.h>

#include "config/config_test_support.h"
#include "config/tables/audio_effect.h"
#include "tween/audio/audio_manager.h"
#include "engine/audio_source.h"
#include "engine/instantiate.h"
#include "ui/overlay/attr_change.h"
#include "ui/ui_test_support.h"

namespace {

class ToastTest : public uitest::UIFramework {
 protected:
  // Newest first, like the manager's own list, but without entries whose object is destroyed;
  // index 0 is therefore the toast shown last.
  std::vector<ToastTemplate*> Alive() {
    std::vector<ToastTemplate*> out;
    for (const auto& r : ToastManager::Instance().toasts())
      if (r) out.push_back(r.get());
    return out;
  }
  AttrChangeCommon* Attr(int delta, float stay) {
    auto* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kAttrChangeCommon));
    auto* c = go->GetComponent<AttrChangeCommon>();
    // The data goes in before the popup is shown, because showing it stacks the older ones by its
    // height.
    c->InitData(AttrData(delta, stay));
    ToastManager::Instance().ShowAttrChange(c);
    return c;
  }
};

TEST_F(ToastTest, AFourthToastDestroysTheOldestAndTheOthersStackByHeight) {
  pm().ShowToast(ToastData::ToastLong("first"));
  // Taken while "first" is still alone in the list, so the test can later see that this very
  // object was destroyed.
  engine::Ref<engine::GameObject> first(ToastManager::Instance().toasts()[0]->gameObject());
  pm().ShowToast(ToastData::ToastLong("second line that wraps over the width of the toast label here"));
  pm().ShowToast(ToastData::ToastLong("third"));
  pm().ShowToast(ToastData::ToastLong("newest"));
  // Gives the position tweens of 0.2 s time to finish; before that the older toasts are still on
  // their way up.
  Frames(4);
  EXPECT_FALSE(first);
  auto toasts = Alive();
  ASSERT_EQ(toasts.size(), 3u);
  EXPECT_EQ(toasts[0]->textContent()->text(), "newest");
  EXPECT_EQ(toasts[0]->transform()->localPosition().y, 0);
  // The gap between toasts is 0 by default, so each one sits exactly on the summed heights of
  // those below it.
  EXPECT_FLOAT_EQ(toasts[1]->transform()->localPosition().y, toasts[0]->getHeight());
  EXPECT_FLOAT_EQ(toasts[2]->transform()->localPosition().y, toasts[0]->getHeight() + toasts[1]->getHeight());
  EXPECT_GT(toasts[2]->getHeight(), toasts[1]->getHeight()) << "the wrapped text is taller";
  EXPECT_FLOAT_EQ(toasts[0]->getHeight(), 20 + static_cast<float>(toasts[0]->textContent()->height()));
}

TEST_F(ToastTest, AToastIsLaidOutAboveTheAlertLayer) {
  pm().ShowToast(ToastData::ToastShort("x"));
  ToastTemplate* t = Alive()[0];
  EXPECT_EQ(t->GetComponent<uikit::UIPanel>()->depth(), PanelManager::toast_depth);
  EXPECT_EQ(t->transform()->parent(), config->alertCanvas.get());
  engine::Transform* offset = t->transform()->Find("offset");
  // The content is raised by half the toast's height, so stacking can treat the toast's origin as
  // its lower edge.
  EXPECT_FLOAT_EQ(offset->localPosition().y, t->getHeight() / 2);
  EXPECT_EQ(offset->Find("Background0")->gameObject()->GetComponent<uikit::UIWidget>()->height(),
            static_cast<int>(t->getHeight()));
}

// The toast is shown last and lies on top, yet it must not enter the back key's list: the key
// press has to reach the popup, whose counter goes to 1.
TEST_F(ToastTest, AFloatingToastLeavesTheBackKeyToThePopupBelow) {
  uitest::RegisterPanel("panels/A");
  pm().ShowPopup("panels/A", nullptr);
  Frame();
  pm().ShowToast(ToastData::ToastLong("x"));
  Frame();
  ToastTemplate* t = Alive()[0];
  EXPECT_FALSE(BackKeyManager::Instance().Contains(t));
  EXPECT_TRUE(BackKeyManager::Instance().onBackKey());
  EXPECT_EQ(Popup(1)->backKeys, 1);
}

// The three phases follow one another: 0.2 s of fade-in, 1.0 s of stay, 0.5 s of fade-out. The
// stay is not shortened by the fade-in, since the countdown begins in that fade's finish callback.
TEST_F(ToastTest, TimelineFadeInStayFadeOutThenGone) {
  pm().ShowToast(std::make_shared<ToastData>("x", 1.0f));
  engine::Ref<ToastTemplate> t(Alive()[0]);
  Frame();
  EXPECT_FALSE(t->counting()) << "the stay starts only once fully visible";
  Frames(2);  // the fade-in (0.2 s) is over
  EXPECT_TRUE(t->counting());
  Frames(9);  // the stay
  ASSERT_TRUE(t);
  Frames(7);  // fading out over 0.5 s
  EXPECT_FALSE(t);
  EXPECT_EQ(ToastManager::Instance().toastCount(), 0);
}

TEST_F(ToastTest, AZeroStayFadesOutRightAfterTheFadeIn) {
  pm().ShowToast(std::make_shared<ToastData>("x", 0.0f));
  engine::Ref<ToastTemplate> t(Alive()[0]);
  Frames(3);
  // The stay is already over here, but the object has to last through the fade-out before it is
  // destroyed.
  ASSERT_TRUE(t);
  Frames(7);
  EXPECT_FALSE(t);
}

TEST_F(ToastTest, PowerPopupsAndToastsStackApart) {
  pm().ShowToast(ToastData::ToastLong("x"));
  AttrChangeCommon* a = Attr(50, 5.0f);
  Frames(3);
  EXPECT_EQ(a->transform()->localPosition().y, -120);
  AttrChangeCommon* b = Attr(10, 5.0f);
  Frames(3);
  EXPECT_EQ(b->transform()->localPosition().y, -120);
  // The older popup moves up from the start position by the new one's height of 80 and the gap of
  // 200, ending at 160. The toast stays at 0 because each kind has its own list.
  EXPECT_FLOAT_EQ(a->transform()->localPosition().y, -120 + 80 + 200);
  EXPECT_EQ(Alive()[0]->transform()->localPosition().y, 0);
  EXPECT_EQ(ToastManager::Instance().attrCount(), 2);
  EXPECT_EQ(ToastManager::Instance().toastCount(), 1);
}

TEST_F(ToastTest, ARiseRollsUpFromZero) {
  AttrChangeCommon* a = Attr(50, 1.2f);
  EXPECT_TRUE(a->mGoAddPart->activeSelf());
  EXPECT_FALSE(a->mGoDesPart->activeSelf());
  EXPECT_EQ(a->mLabelAdd->text(), "+0");
  Frame();
  EXPECT_EQ(a->mLabelAdd->text(), "+0") << "still fading in";
  // changeTime() is below zero until the roll begins. The limit of five frames keeps the test from
  // hanging if it never does.
  int frames = 0;
  while (a->changeTime() < 0 && frames++ < 5) Frame();
  EXPECT_NEAR(a->changeTime(), 0.6f, 1e-5) << "the roll takes half the stay";
  EXPECT_EQ(a->mLabelAdd->text(), "+0");
  Frame();
  EXPECT_EQ(a->mLabelAdd->text(), "+25");
  Frames(6);
  EXPECT_EQ(a->mLabelAdd->text(), "+50");
}

TEST_F(ToastTest, AFallShowsTheNumberAtOnceAndZeroShowsNothing) {
  AttrChangeCommon* fall = Attr(-35, 0.8f);
  EXPECT_TRUE(fall->mGoDesPart->activeSelf());
  EXPECT_FALSE(fall->mGoAddPart->activeSelf());
  EXPECT_EQ(fall->mLabelDes->text(), "-35");
  // Held by Ref, since this popup is expected to be destroyed within the test. It asks for a stay
  // of 2 s, but a change of 0 overrides that, so ten frames are enough to see it go.
  engine::Ref<AttrChangeCommon> zero(Attr(0, 2.0f));
  EXPECT_FALSE(zero->mGoDesPart->activeSelf());
  EXPECT_FALSE(zero->mGoAddPart->activeSelf());
  Frames(3);
  Frames(7);
  EXPECT_FALSE(zero) << "a stay of 0 ends right after the fade-in";
}

TEST_F(ToastTest, ABondPopupWithEmptyTextKeepsThePrefabText) {
  auto* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kJoinAndResonateCommon));
  auto* j = go->GetComponent<JoinAndResonateCommon>();
  // An empty string leaves the label as the prefab has it; the second InitData() shows that a
  // later text still replaces it.
  j->InitData(JoinAndResonateData("", 2.4f));
  EXPECT_EQ(j->mLabelContent->text(), "Bond active");
  j->InitData(JoinAndResonateData("Sisters united", 2.4f));
  EXPECT_EQ(j->mLabelContent->text(), "Sisters united");
  ToastManager::Instance().ShowJoinAndResonate(j);
  // The start position is set at once by the manager, so no frame is needed before reading it.
  EXPECT_EQ(j->transform()->localPosition().y, -300);
  EXPECT_EQ(ToastManager::Instance().joinCount(), 1);
}

}  // namespace

namespace {

class ToastResetTest : public uitest::UIFramework {};

TEST_F(ToastResetTest, AResetManagerIsNotCalledBackByItsOldToasts) {
  pm().ShowToast(std::make_shared<ToastData>("x", 0.0f));
  // The toast object survives the reset with its fade-in still running and callbacks that refer to
  // the old manager. The frames after this carry it past the point where its stay of 0 ends.
  ToastManager::Reset();
  Frames(12);  // the toast's stay ends and its fade would call the old manager
  EXPECT_EQ(ToastManager::Instance().toastCount(), 0);
}

}  // namespace

namespace {

// The audio table is read from a small pack, so the toast's sound id resolves.
class ToastSoundTest : public ::testing::Test {
 protected:
  ~ToastSoundTest() override {
    engine::AudioSource::ClearPointPlays();
    BackKeyManager::clearInstance();
  }
  // Members are built in this order and destroyed in reverse, so the folders are set up last and
  // taken down first.
  engine::Player player;
  ConfigTestFolders folders;  // after the player, which points the folders elsewhere
};

TEST_F(ToastSoundTest, AToastPlaysItsSoundWhenItStarts) {
  config_pack::PackBuilder pack;
  std::string error;
  ASSERT_TRUE(config_pack::AddTableSource(
      pack, ConfigFile::audio_config, R"(row { AudioKey: 8088 AudioType: 3 SoundPath: "audio/sound/toast_pop" })",
      &error))
      << error;
  folders.WritePack(pack);
  ConfigTestFolders::ReadAllSteps({WRAPPER_ENTRY(AudioConfig)});
  ASSERT_TRUE(MainState::g_isProtoInited);
  // The clip is 4410 samples at 44100 per second, or 0.1 s of mono sound. Its path matches
  // SoundPath in the row above, which is how id 8088 leads to this asset.
  engine::Resources::RegisterAsset("audio/sound/toast_pop",
                                   [] { return std::make_unique<engine::AudioClip>("toast_pop", 4410, 1, 44100); });
  engine::AudioSource::ClearPointPlays();
  AudioManager::Init({0, 0, 0});
  // InitData() is not called, as the sound depends on Start() alone. Start() does not run when the
  // component is added but in the next frame, so nothing has played before the step.
  engine::GameObject::Create("toast")->AddComponent<ToastTemplate>();
  EXPECT_TRUE(engine::AudioSource::pointPlays().empty());
  player.StepFrame(0.1f);
  ASSERT_EQ(engine::AudioSource::pointPlays().size(), 1u);
  EXPECT_EQ(engine::AudioSource::pointPlays()[0].clipName, "toast_pop");
  EXPECT_EQ(AudioManager::Instance()->CurrentAudioId(), 8088);
}

}  // namespace
