#include "screen_snapshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness_look.h"
#include "thread_counts.h"
#include "battle_view/battle3d_root.h"
#include "core/alert_data.h"
#include "core/media/texture_loader.h"
#include "core/media/timed_download.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "device/native_views.h"
#include "device/system_alerts.h"
#include "engine/scoped_prefabs_test_support.h"
#include "engine/atomic_file.h"
#include "engine/texture.h"
#include "platform_sdk/usercenter/forum_page.h"
#include "platform_sdk/usercenter/uc_kit.h"
#include "tween/action/action_player.h"
#include "engine/test_support.h"
#include "ui/ui_test_support.h"
#include "uikit/tweens.h"

namespace client {
namespace {

class ScreenSnapshotsTest : public uitest::UIFramework {
 protected:
  // The screens it registers go with it.
  engine::ScopedPrefabs prefabs_;
  // The harness's fight clock is the process's: each test starts with none running, whatever
  // fight an earlier test of the program ended in.
  ScreenSnapshotsTest() { WatchFightsForSnapshots(); }
  // Nor does a fight it started run on in the tests after it.
  ~ScreenSnapshotsTest() override { StopWatchingFights(); }
  std::vector<std::string> Pictures() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path() / "shots"))
      if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The one picture taken of a phone page put on the key window's root.
  bool PictureOf(const std::shared_ptr<device::View>& page, engine::Texture2D* picture) {
    device::KeyWindow::Shared().rootViewController()->view()->AddSubview(page);
    if (!StartScreenSnapshots(folder_.path() / "shots")) return false;
    Frames(2);
    const std::vector<std::string> pictures = Pictures();
    if (pictures.size() != 1) return false;
    const std::optional<std::string> png = engine::ReadWholeFile(folder_.path() / "shots" / pictures[0]);
    return png && picture->LoadImage(*png);
  }
  // The home screen shown, with a body of its own objects in it.
  engine::GameObject* HomeBody() {
    uitest::RegisterPanel("panels/Home");
    pm().ChangePanel("panels/Home", nullptr);
    Frames(3);
    engine::GameObject* top = pm().curScene();
    return top ? engine::GameObject::Create("Body", top->transform()) : nullptr;
  }
  engine::TempFolder folder_;
};

TEST_F(ScreenSnapshotsTest, OnePicturePerScreenAndPopupTheFrameworkShows) {
  EXPECT_EQ(CurrentScreenName(), "");
  uitest::RegisterPanel("panels/Login");
  uitest::RegisterPanel("panels/Notice");
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  pm().ChangePanel("panels/Login", nullptr);
  Frames(3);
  EXPECT_EQ(CurrentScreenName(), "RecordingPanel");
  pm().ShowPopup("panels/Notice", nullptr);
  Frames(2);
  EXPECT_EQ(CurrentScreenName(), "RecordingPanel+RecordingPanel");
  pm().ClosePopup("panels/Notice");
  Frames(2);
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"000001-RecordingPanel.png", "000004-RecordingPanel+RecordingPanel.png",
                                                 "000006-RecordingPanel.png"}));
}

// A picture is the harness's work, as a look is: a phone takes none. Its time and its allocations
// are told with the looks', out of the frame's.
TEST_F(ScreenSnapshotsTest, ThePicturesAreTheHarnesssWork) {
  uitest::RegisterPanel("panels/Login");
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  HarnessLook::Take();
  HarnessLook::TakeAllocations();
  pm().ChangePanel("panels/Login", nullptr);
  Frames(3);
  ASSERT_EQ(Pictures().size(), 1u);
  EXPECT_GT(HarnessLook::Take(), 0.0);
  // Under the thread sanitizer the program counts no allocations.
  if (AllocationsCounted()) {
    EXPECT_GT(HarnessLook::TakeAllocations(), 0);
  }
}

// A popup that shrinks or fades away still covers the screen below it: the
// picture is taken again once it is gone.
TEST_F(ScreenSnapshotsTest, APopupOnItsWayOutIsPicturedAgainOnceGone) {
  uitest::RegisterPanel("panels/Login");
  pm().ChangePanel("panels/Login", nullptr);
  Frames(3);
  for (eExitType exit : {eExitType::ScaleOut, eExitType::FadeOut, eExitType::ToBottom}) {
    SCOPED_TRACE(static_cast<int>(exit));
    const std::string path = "panels/Notice" + std::to_string(static_cast<int>(exit));
    uitest::RegisterPanel(path, {.exit = exit});
    pm().ShowPopup(path, nullptr);
    for (int i = 0; i < 200 && !ScreenTransition().empty(); ++i) Frame();
    ASSERT_EQ(SnapshotScreenName(), "RecordingPanel+RecordingPanel");
    pm().ClosePopup(path);
    EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-closing");
    int frames = 0;
    for (; frames < 200 && ScreenTransition() == "closing"; ++frames) Frame();
    EXPECT_GT(frames, 1) << "the exit takes its time";
    EXPECT_EQ(SnapshotScreenName(), "RecordingPanel");
    EXPECT_EQ(pm().leavingPopups(), 0u);
  }
}

TEST_F(ScreenSnapshotsTest, ARoadsMarkTakesAPictureOfTheSameScreenAgain) {
  uitest::RegisterPanel("panels/Login");
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  pm().ChangePanel("panels/Login", nullptr);
  Frames(3);
  MarkSnapshot("page-2");
  Frames(2);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+page-2");
  MarkSnapshot("");
  Frames(1);
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"000001-RecordingPanel.png", "000004-RecordingPanel+page-2.png",
                                                 "000006-RecordingPanel.png"}));
}

// The pictures' names without their frame numbers, in frame order.
std::vector<std::string> Screens(const std::vector<std::string>& pictures) {
  std::vector<std::string> names;
  for (const std::string& p : pictures) names.push_back(p.substr(p.find('-') + 1, p.size() - p.find('-') - 5));
  return names;
}

// What a screen plays in once holds it back while it plays: the tween enabled, on an
// object that shows. Each change below leaves the screen's objects and components as they
// were, and the answer follows it at once.
TEST_F(ScreenSnapshotsTest, WhatPlaysInOnceHoldsTheScreenBackWhileItPlaysOnAnObjectThatShows) {
  engine::GameObject* body = HomeBody();
  ASSERT_NE(body, nullptr);
  engine::GameObject* part = engine::GameObject::Create("Part", body->transform());
  uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(part, 0.3f, 1);
  fade->from = 0;  // a fade in
  Frames(6);
  ASSERT_EQ(SnapshotScreenName(), "RecordingPanel") << "played to its end";
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* name;
  };
  for (const Step& step : {Step{"played again", [&] { fade->set_enabled(true); }, "RecordingPanel-arriving"},
                           Step{"what holds it hidden", [&] { body->SetActive(false); }, "RecordingPanel"},
                           Step{"shown again", [&] { body->SetActive(true); }, "RecordingPanel-arriving"},
                           Step{"made a loop", [&] { fade->style = uikit::UITweener::Style::Loop; }, "RecordingPanel"},
                           Step{"once again", [&] { fade->style = uikit::UITweener::Style::Once; }, "RecordingPanel-arriving"},
                           Step{"stopped", [&] { fade->set_enabled(false); }, "RecordingPanel"}}) {
    step.change();
    EXPECT_EQ(SnapshotScreenName(), step.name) << step.what;
  }
}

// What comes under the top screen, or leaves it, with a tween that runs once tells at the
// next ask, no frame between: a tween put on a new part, a part carried in from elsewhere
// with its own, carried out again, put back and destroyed.
TEST_F(ScreenSnapshotsTest, WhatComesUnderTheScreenWithATweenThatRunsOnceTellsAtOnce) {
  engine::GameObject* body = HomeBody();
  ASSERT_NE(body, nullptr);
  engine::GameObject* part = engine::GameObject::Create("Part", body->transform());
  engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
  engine::GameObject* mark = engine::GameObject::Create("Mark", elsewhere->transform());
  uikit::TweenScale::Begin(mark, 0.5f, {1.2f, 1.2f, 1});
  ASSERT_EQ(SnapshotScreenName(), "RecordingPanel");
  uikit::TweenAlpha* fade = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* name;
  };
  for (const Step& step : {Step{"a fade on a new part", [&] {
                                  fade = uikit::TweenAlpha::Begin(part, 0.3f, 1);
                                  fade->from = 0;
                                },
                                "RecordingPanel-arriving"},
                           Step{"its fade destroyed", [&] { engine::Object::DestroyImmediate(fade); }, "RecordingPanel"},
                           Step{"a mark carried in", [&] { mark->transform()->SetParent(body->transform()); },
                                "RecordingPanel-arriving"},
                           Step{"carried out again", [&] { mark->transform()->SetParent(elsewhere->transform()); },
                                "RecordingPanel"},
                           Step{"put back", [&] { mark->transform()->SetParent(part->transform()); },
                                "RecordingPanel-arriving"},
                           Step{"destroyed", [&] { engine::Object::DestroyImmediate(mark); }, "RecordingPanel"}}) {
    step.change();
    EXPECT_EQ(SnapshotScreenName(), step.name) << step.what;
  }
  engine::Object::DestroyImmediate(elsewhere);
}

// A screen is settled once its content has come: the pictures it asked for, and what it
// plays in once (a body fading in); what loops plays all along and holds nothing back.
TEST_F(ScreenSnapshotsTest, AScreenSettlesOnceItsPicturesAndWhatItPlaysInHaveCome) {
  uitest::RegisterPanel("panels/Home");
  pm().ChangePanel("panels/Home", nullptr);
  Frames(3);
  ASSERT_EQ(SnapshotScreenName(), "RecordingPanel");
  engine::GameObject* top = pm().curScene();
  ASSERT_NE(top, nullptr);
  engine::GameObject* body = engine::GameObject::Create("Body", top->transform());
  uikit::TweenScale::Begin(body, 0.5f, {1.05f, 1.05f, 1})->style = uikit::UITweener::Style::PingPong;
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel") << "a loop holds nothing back";
  uikit::TweenAlpha::Begin(body, 0.3f, 1)->from = 0;
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-arriving");
  Frames(6);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel");

  // A script's tweens: once through, they arrive; a script that repeats is a loop.
  struct Script {
    const char* text;
    const char* name;
  };
  for (const Script& row : {Script{"Sequence(Delay(0.3),ScaleTo(0.9,0.9,0.9,0.1))", "RecordingPanel-arriving"},
                            Script{"Repeat(10000,Sequence(Delay(0.3),ScaleTo(0.9,0.9,0.9,0.1)))", "RecordingPanel"}}) {
    SCOPED_TRACE(row.text);
    engine::GameObject* star = engine::GameObject::Create("Star", top->transform());
    ActionPlayer::Get(star)->playAction(row.text, nullptr);
    EXPECT_EQ(SnapshotScreenName(), row.name);
    Frames(2, 0.25f);
    EXPECT_EQ(SnapshotScreenName(), row.name) << "from its delay on to its scale";
    engine::Object::DestroyImmediate(star);
  }

  TextureLoader::LoadQueue<int>("textures/none.png", [](engine::Texture2D*, int) {}, 0);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-loading");
  for (int i = 0; i < 20 && TextureLoader::pendingCount() > 0; ++i) Frame();
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel");

  // The texts it asked for likewise; what the game fetches without a limit holds nothing back.
  const std::string none = "file://" + (folder_.path() / "none.txt").string();
  auto games = TimedDownload::Get(none, 0);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel");
  auto text = TimedDownload::Get(none, 0, TimedDownload::Waited::ByScreen);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-loading");
  for (int i = 0; i < 20 && !text->ended(); ++i) Frame();
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel");
}

TEST_F(ScreenSnapshotsTest, AScreenOnItsWayInIsPicturedAgainOnceSettled) {
  uitest::RegisterPanel("panels/Login");
  uitest::RegisterPanel("panels/Home");
  uitest::RegisterPanel("panels/Notice");
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  pm().ChangePanel("panels/Login", nullptr);
  EXPECT_EQ(ScreenTransition(), "opening") << "not started yet";
  Frames(3);
  EXPECT_EQ(ScreenTransition(), "");
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel");

  // Both screens have the same name: only the change itself tells them apart.
  pm().ChangePanel("panels/Home", nullptr);
  EXPECT_EQ(ScreenTransition(), "changing");
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-changing");
  bool sawMaskUp = false;
  for (int i = 0; i < 100 && !ScreenTransition().empty(); ++i) {
    sawMaskUp = sawMaskUp || (masks->widgetColor && masks->widgetColor->gameObject()->activeInHierarchy());
    Frame();
  }
  EXPECT_TRUE(sawMaskUp);
  ASSERT_EQ(ScreenTransition(), "");
  EXPECT_FALSE(masks->widgetColor->gameObject()->activeInHierarchy()) << "settled means the mask is down";
  EXPECT_EQ(pm().GetCurrentScenePath(), "panels/Home");
  Frame();

  pm().ShowPopup("panels/Notice", nullptr);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+RecordingPanel-opening");
  Frames(2);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+RecordingPanel");

  const std::vector<std::string> pictures = Pictures();
  EXPECT_EQ(Screens(pictures), (std::vector<std::string>{"RecordingPanel", "RecordingPanel-changing", "RecordingPanel",
                                                        "RecordingPanel+RecordingPanel"}));
  // The settled picture shows the new screen, the one taken on the way in the old one.
  ASSERT_EQ(pictures.size(), 4u);
  auto described = [&](const std::string& png) {
    std::ifstream in(folder_.path() / "shots" / (png.substr(0, png.size() - 4) + ".txt"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_NE(described(pictures[1]).find("Login(Clone)"), std::string::npos);
  EXPECT_NE(described(pictures[2]).find("Home(Clone)"), std::string::npos);
  EXPECT_EQ(described(pictures[2]).find("Login(Clone)"), std::string::npos);
}

// The game's alert names the picture while it is up: pictured as it fades in, again
// once settled (what the road's checks judge), and once it has faded away.
TEST_F(ScreenSnapshotsTest, TheGamesAlertIsPicturedOnItsWayInAndOnceSettled) {
  uitest::RegisterPanel("panels/Login");
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  pm().ChangePanel("panels/Login", nullptr);
  Frames(3);
  pm().ShowAlert(std::make_shared<AlertData>("Guild", "Found the guild Jade for 1000 gold?", true));
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+AlertCommon-opening") << "not started yet";
  Frame();
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+AlertCommon-arriving") << "fading in";
  int frames = 0;
  for (; frames < 100 && !ScreenTransition().empty(); ++frames) Frame();
  EXPECT_GT(frames, 1) << "the fade takes its time";
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+AlertCommon");
  Frame();
  pm().CloseAlert(nullptr);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-closing");
  for (int i = 0; i < 100 && !ScreenTransition().empty(); ++i) Frame();
  Frame();
  EXPECT_EQ(Screens(Pictures()),
            (std::vector<std::string>{"RecordingPanel", "RecordingPanel+AlertCommon-arriving", "RecordingPanel+AlertCommon",
                                      "RecordingPanel-closing", "RecordingPanel"}));
}

// From the fight's start to its end a picture every half second of fight
// time, on the frame clock the test drives; none before or after.
TEST_F(ScreenSnapshotsTest, AFightIsPicturedEveryHalfSecondOfItsTime) {
  uitest::RegisterPanel("panels/Login");
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  pm().ChangePanel("panels/Login", nullptr);
  Frames(3);
  EXPECT_EQ(FightTimeMark(), "");
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+fight-0.0s");
  // 0.25 s frames: a new step every second frame.
  Frames(6, 0.25f);
  EXPECT_EQ(FightTimeMark(), "fight-1.5s");
  Frames(1, 0.1f);
  EXPECT_EQ(FightTimeMark(), "fight-1.5s") << "1.6 s is still in the step of 1.5";
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END);
  EXPECT_EQ(FightTimeMark(), "");
  Frames(4, 0.25f);
  EXPECT_EQ(Screens(Pictures()),
            (std::vector<std::string>{"RecordingPanel", "RecordingPanel+fight-0.0s", "RecordingPanel+fight-0.5s",
                                      "RecordingPanel+fight-1.0s", "RecordingPanel+fight-1.5s", "RecordingPanel"}));
}

// The result screens after the last section keep the time the fight ended at.
TEST_F(ScreenSnapshotsTest, TheFightClockStopsWithItsLastSection) {
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  Frames(1);
  auto* go = engine::GameObject::Create("Battle3DRoot");
  Battle3DRoot* root = go->AddComponent<Battle3DRoot>();
  ASSERT_EQ(Battle3DRoot::Instance(), root);
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  Frames(4, 0.25f);
  EXPECT_EQ(FightTimeMark(), "fight-1.0s");
  root->IsQuitFight = true;
  EXPECT_EQ(FightTimeMark(), "fight-1.0s");
  Frames(8, 0.25f);
  EXPECT_EQ(FightTimeMark(), "fight-1.0s") << "the win popup is named after the fight's end";
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END);
  EXPECT_EQ(FightTimeMark(), "");
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  root->IsQuitFight = false;
  Frames(2, 0.25f);
  EXPECT_EQ(FightTimeMark(), "fight-0.5s") << "the next fight runs its own clock";
  engine::Object::DestroyImmediate(go);
}

// A running fight's screen plays all along and is pictured by its clock; once its last
// section is over, the result popup it opens plays in as any other screen: what it
// unrolls or fades in then holds its settled picture back.
TEST_F(ScreenSnapshotsTest, AFightsResultPlaysInOnceItsLastSectionIsOver) {
  WatchFightsForSnapshots();
  uitest::RegisterPanel("panels/Home");
  pm().ChangePanel("panels/Home", nullptr);
  Frames(3);
  auto* go = engine::GameObject::Create("Battle3DRoot");
  Battle3DRoot* root = go->AddComponent<Battle3DRoot>();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  engine::GameObject* body = engine::GameObject::Create("Body", pm().curScene()->transform());
  uikit::TweenAlpha::Begin(body, 0.5f, 1)->from = 0;
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+fight-0.0s") << "the fight's own screen goes by its clock";
  root->IsQuitFight = true;
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-arriving+fight-0.0s");
  Frames(4, 0.25f);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+fight-0.0s") << "settled once the fade has played";
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END);
  engine::Object::DestroyImmediate(go);
}

// A fight started while the last fight's scene is still leaving runs its own
// clock: the leaving scene's quit is not its end; its own scene's quit is.
TEST_F(ScreenSnapshotsTest, AFightStartedDuringTheLastOnesExitRunsItsOwnClock) {
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  Frames(1);
  auto* old = engine::GameObject::Create("Battle3DRoot");
  Battle3DRoot* leaving = old->AddComponent<Battle3DRoot>();
  leaving->IsQuitFight = true;
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  Frames(4, 0.25f);
  EXPECT_EQ(FightTimeMark(), "fight-1.0s") << "the leaving scene's quit does not stop this fight's clock";
  engine::Object::DestroyImmediate(old);
  auto* go = engine::GameObject::Create("Battle3DRoot");
  Battle3DRoot* root = go->AddComponent<Battle3DRoot>();
  ASSERT_EQ(Battle3DRoot::Instance(), root);
  Frames(2, 0.25f);
  EXPECT_EQ(FightTimeMark(), "fight-1.5s");
  root->IsQuitFight = true;
  Frames(4, 0.25f);
  EXPECT_EQ(FightTimeMark(), "fight-1.5s") << "its own scene's quit stops it";
  engine::Object::DestroyImmediate(go);
}

TEST_F(ScreenSnapshotsTest, AFolderThatCannotBeMadeIsReported) {
  engine::QuietLog quiet;
  std::ofstream(folder_.path() / "file") << "x";
  EXPECT_FALSE(StartScreenSnapshots(folder_.path() / "file" / "shots"));
}

// A system alert the player must answer is in the picture: the screen dimmed
// under a light box with the title, the message and the buttons.
TEST_F(ScreenSnapshotsTest, ASystemAlertIsPicturedOverTheScreen) {
  device::KeyWindow::Shared().SetScreen(320, 480);
  device::SystemAlerts::Reset();
  uitest::RegisterPanel("panels/Login");
  ASSERT_TRUE(StartScreenSnapshots(folder_.path() / "shots"));
  pm().ChangePanel("panels/Login", nullptr);
  Frames(3);
  // Answered in the frame it shows, as a road answers it: pictured first all the same.
  device::SystemAlerts::Show({"资源更新", "发现新的资源版本，是否下载？\n约 1.2K", {"取消", "确定"}, nullptr});
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel+alert");
  SnapshotNow();
  EXPECT_TRUE(device::SystemAlerts::Tap("确定"));
  Frames(2);
  const std::vector<std::string> pictures = Pictures();
  ASSERT_EQ(Screens(pictures), (std::vector<std::string>{"RecordingPanel", "RecordingPanel+alert", "RecordingPanel"}));
  const std::filesystem::path shot = folder_.path() / "shots" / pictures[1];
  const std::optional<std::string> text = engine::ReadWholeFile(std::filesystem::path(shot).replace_extension(".txt"));
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("system alert: 资源更新 | 发现新的资源版本，是否下载？\n约 1.2K | [取消] [确定]"), std::string::npos) << *text;
  const std::optional<std::string> png = engine::ReadWholeFile(shot);
  ASSERT_TRUE(png);
  engine::Texture2D picture(2, 2);
  ASSERT_TRUE(picture.LoadImage(*png));
  // Inside the alert's box, left of its text, it is light; the corner is dimmed.
  const engine::Color middle = picture.GetPixel(60, picture.height() / 2);
  const engine::Color corner = picture.GetPixel(2, 2);
  EXPECT_GT(middle.r, 0.8f);
  EXPECT_LT(corner.r, middle.r - 0.3f);
  device::SystemAlerts::Reset();
  device::KeyWindow::Shared().Reset();
}

// A phone label of many lines wraps its text into rows on its height, as the
// phone draws it; drawn on one line it would show only its middle.
TEST_F(ScreenSnapshotsTest, ALabelOfManyLinesIsPicturedInRows) {
  device::KeyWindow::Shared().SetScreen(320, 480);
  device::KeyWindow::Shared().Reset();
  auto page = std::make_shared<platform_sdk::FilledView>(device::NativeRect{0, 0, 320, 480}, platform_sdk::RGBA{1, 1, 1, 1}, "Page");
  auto text = std::make_shared<device::Label>(device::NativeRect{0, 0, 200, 100},
                                              "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
  text->lines = 0;
  text->color = "dark";
  page->AddSubview(text);
  engine::Texture2D picture(2, 2);
  ASSERT_TRUE(PictureOf(page, &picture));
  // Three rows of 48 pixels centred on the label's 200: ink in the first (28 to 76 from the top) and the last (124 to 172).
  auto inked = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 400; ++x)
        if (picture.GetPixel(x, picture.height() - 1 - y).r < 0.4f) return true;
    return false;
  };
  EXPECT_TRUE(inked(28, 76));
  EXPECT_TRUE(inked(124, 172));
  EXPECT_FALSE(inked(176, 300)) << "nothing below the rows";
  device::KeyWindow::Shared().Reset();
}

// A one-line phone label that shrinks its text to fit (the SDK's alert
// titles) is drawn smaller when too long, not cut at its edge.
TEST_F(ScreenSnapshotsTest, ALabelThatShrinksToFitIsPicturedWhole) {
  device::KeyWindow::Shared().SetScreen(320, 480);
  device::KeyWindow::Shared().Reset();
  auto page = std::make_shared<platform_sdk::FilledView>(device::NativeRect{0, 0, 320, 480}, platform_sdk::RGBA{1, 1, 1, 1}, "Page");
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += "国";
  auto title = std::make_shared<device::Label>(device::NativeRect{40, 100, 240, 26.4f}, thirty);
  title->color = "dark";
  title->shrinksToFit = true;
  page->AddSubview(title);
  engine::Texture2D picture(2, 2);
  ASSERT_TRUE(PictureOf(page, &picture));
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int y = 190; y < 270; ++y)
    for (int x = 0; x < 640; ++x)
      if (picture.GetPixel(x, picture.height() - 1 - y).r < 0.4f) {
        if (top < 0) top = y;
        bottom = y;
        if (left < 0 || x < left) left = x;
        right = std::max(right, x);
      }
  ASSERT_GE(top, 0) << "ink drawn";
  // Thirty characters in the 480 pixels: about 16 pixels a character, where the label's own size would be 28.
  EXPECT_LT(bottom - top, 21);
  EXPECT_GE(left, 80);
  EXPECT_LE(right, 560);
  EXPECT_GT(right - left, 400) << "the whole line, from end to end";
  device::KeyWindow::Shared().Reset();
}

// The forum's tap cover lies over its page to take taps: it is clear, so the
// page under it shows in the picture.
TEST_F(ScreenSnapshotsTest, TheForumsTapCoverLeavesItsPageInSight) {
  device::KeyWindow::Shared().SetScreen(320, 480);
  device::KeyWindow::Shared().Reset();
  auto page = std::make_shared<platform_sdk::FilledView>(device::NativeRect{0, 0, 320, 480}, platform_sdk::RGBA{1, 1, 1, 1}, "Page");
  auto text = std::make_shared<device::Label>(device::NativeRect{0, 200, 320, 40}, "论坛论坛论坛");
  text->color = "dark";
  page->AddSubview(text);
  page->AddSubview(std::make_shared<platform_sdk::QMTapCover>(device::NativeRect{0, 0, 320, 480}));
  engine::Texture2D picture(2, 2);
  ASSERT_TRUE(PictureOf(page, &picture));
  float darkest = 1;
  for (int y = 400; y < 480; ++y)
    for (int x = 0; x < 640; ++x) darkest = std::min(darkest, picture.GetPixel(x, picture.height() - 1 - y).r);
  EXPECT_LT(darkest, 0.3f) << "the text under the cover is drawn";
  device::KeyWindow::Shared().Reset();
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// The tweens that play are told again whenever one is switched on or off, or its object comes
// live or goes: the name holds "arriving" the very frame a kept tween plays again, and loses it
// the frame it stops.
TEST_F(ScreenSnapshotsTest, ATweenSwitchedOnOrOffIsSeenAtOnce) {
  engine::GameObject* body = HomeBody();
  ASSERT_NE(body, nullptr);
  engine::GameObject* part = engine::GameObject::Create("Part", body->transform());
  uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(part, 0.3f, 1);
  fade->from = 0;
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-arriving");
  Frames(6);
  ASSERT_FALSE(fade->enabled());
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel") << "played to its end";
  const struct {
    const char* what;
    std::function<void()> change;
    const char* name;
  } steps[] = {
      {"played again", [&] { fade->ResetToBeginning(); fade->PlayForward(); }, "RecordingPanel-arriving"},
      {"switched off", [&] { fade->set_enabled(false); }, "RecordingPanel"},
      {"switched on", [&] { fade->set_enabled(true); }, "RecordingPanel-arriving"},
      {"its object hidden", [&] { part->SetActive(false); }, "RecordingPanel"},
      {"its object shown", [&] { part->SetActive(true); }, "RecordingPanel-arriving"},
      {"what holds it hidden", [&] { body->SetActive(false); }, "RecordingPanel"},
      {"what holds it shown", [&] { body->SetActive(true); }, "RecordingPanel-arriving"},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(SnapshotScreenName(), step.name) << step.what;
  }
}

// A tween holds nothing back where what it plays shows nowhere (a page the hall scales flat
// to show another) or where its run changes nothing: a button's spring back restarted from
// its own end towards the size it holds plays so for ever.
TEST_F(ScreenSnapshotsTest, ATweenOnAFlatPageOrOneThatChangesNothingHoldsNothingBack) {
  engine::GameObject* body = HomeBody();
  ASSERT_NE(body, nullptr);
  engine::GameObject* page = engine::GameObject::Create("Page", body->transform());
  engine::GameObject* button = engine::GameObject::Create("Button", page->transform());
  // Pressed out and back, the spring back started again at each of its ends.
  uikit::TweenScale* press = uikit::TweenScale::Begin(button, 0.168f, {1.1f, 1.1f, 1});
  uikit::EventDelegate::Add(press->onFinished, [button] {
    uikit::TweenScale::Begin(button, 0.168f, {1, 1, 1})->onFinished.clear();
  });
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-arriving") << "pressed out";
  Frames(10);
  ASSERT_TRUE(press->enabled()) << "the spring back plays again and again";
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel") << "a run from where it ends";
  // A page shown in its place: the page flat, its own tweens hold nothing back.
  uikit::TweenAlpha::Begin(button, 5, 0.5f);
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-arriving") << "a fade on the page shown";
  page->transform()->set_localScale({0, 1, 1});
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel") << "the page flat";
  // What grows from nothing on its own arrives.
  page->transform()->set_localScale({1, 1, 1});
  engine::Object::DestroyImmediate(button->GetComponent<uikit::TweenAlpha>());
  Frames(1);
  page->transform()->set_localScale({0, 0, 1});
  uikit::TweenScale::Begin(page, 0.3f, {1, 1, 1});
  EXPECT_EQ(SnapshotScreenName(), "RecordingPanel-arriving") << "a page growing from nothing";
}

}  // namespace
}  // namespace client
