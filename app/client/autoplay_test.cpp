/*
 * Plays short written roads against a small screen built in code and checks how each ends: done,
 * or stopped at a given line with a reason that names what was missing. The fixture opens the
 * panels/Start screen and replaces the player's wall clock, and its Play helper parses a road,
 * creates the player and runs frames until the player's callback delivers a result. Tests steer a
 * road from outside through the onFrame hook, which runs before each frame, so a change made there
 * is visible to the player in that same frame. The log, the clock, the phone's window and its
 * alerts are shared by the whole process, so the tests reset what they use and destroy a player
 * before the next table row. The parser tests near the end need no screen and compare steps and
 * error texts directly.
 */
#include "autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/scoped_prefabs_test_support.h"
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "engine/input.h"
#include "engine/test_support.h"
#include "engine/transform.h"
#include "core/alert_data.h"
#include "device/accelerometer.h"
#include "device/main_queue.h"
#include "device/native_views.h"
#include "device/system_alerts.h"
#include "ui/overlay/toast_data.h"
#include "harness_look.h"
#include "screen_snapshots.h"
#include "ui/ui_test_support.h"
#include "engine/time.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_camera.h"
#include "uikit/fixture_screen_test_support.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_input.h"
#include "engine/texture.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

namespace client {
namespace {

// Climbs from the object to the root and puts each parent's name in front, so a button on the
// start screen comes out as a path from UIRoot down to Start/Go. Names alone are used, so siblings
// that share a name get the same path. A name with a space would split into two words in a road.
std::string PathOf(engine::GameObject* go) {
  std::string path;
  for (engine::Transform* t = go->transform(); t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}

// A start screen with a button that opens a notice, a button under a shade and
// a name input; the notice is a plain popup.
void RegisterFixtureScreens() {
  // The factory runs when the screen is opened, so a test's changes to one built screen do not
  // reach the next one. The child names used here are what the roads refer to as {Go}, {Hidden}
  // and so on.
  engine::Resources::RegisterPrefab("panels/Start", [] {
    auto* root = engine::GameObject::Create("Start");
    root->AddComponent<uitest::RecordingPanel>();
    uikit::UIAtlas* atlas = uikit::fixture::MakeAtlas("StartAtlas");
    // Go and Hidden are both 200 wide and sit at x -150 and 150, which leaves a gap of 100 between
    // them. The `wait left-of` rows depend on that gap, and the drag and tap tests on Go having a
    // collider.
    uikit::fixture::AddSprite(root, "Go", atlas, "btn_ok", {-150, -300, 0}, 200, 80, uikit::fixture::OkGreen(), 2, true);
    uikit::fixture::AddSprite(root, "Hidden", atlas, "btn_cancel", {150, -300, 0}, 200, 80,
                              uikit::fixture::CancelRed(), 2, true);
    // Placed on the same point as Hidden but larger (220 by 100 over 200 by 80) and at depth 5
    // against 2, so a touch anywhere on Hidden meets the shade first. It ends short of Go, which
    // stays free to tap.
    uikit::fixture::AddSprite(root, "Shade", atlas, "shade", {150, -300, 0}, 220, 100, uikit::Color(0, 0, 0, 0.5f), 5,
                              true);
    // Lies higher up than Go, yet their ranges in x overlap. The row about two overlapping widgets
    // relies on this: `wait left-of` compares the horizontal edges, and being apart in y does not
    // help.
    auto* name = uikit::fixture::AddSprite(root, "Name", atlas, "row", {0, 100, 0}, 300, 60,
                                           uikit::fixture::RowYellow(), 2, true);
    // The input component is what lets `type` and `submit` act on this widget. Go has none, so
    // typing into Go ends the road with "is not an input".
    name->gameObject()->AddComponent<uikit::UIInput>();
    // Folded away: there, but not shown.
    uikit::fixture::AddSprite(root, "Tucked", atlas, "row", {0, -100, 0}, 100, 40, uikit::fixture::RowYellow(), 2, false)
        ->gameObject()
        ->SetActive(false);
    // A portrait whose picture comes later (none until a test gives it one).
    engine::GameObject::Create("Picture", root->transform())->AddComponent<uikit::UITexture>()->SetDimensions(100, 100);
    auto* title = engine::GameObject::Create("Title", root->transform());
    auto* label = title->AddComponent<uikit::UILabel>();
    label->SetDimensions(300, 40);
    // The colour marks are part of the stored text. A road that waits for "Palace" matches a part
    // of this string, and when a wait runs out the error quotes the string with its marks, so a
    // change here must be carried into the expected errors.
    label->set_text("[ffcc00]宫廷[-] Palace");
    return root;
  });
  uitest::RegisterPanel("panels/Notice");
}

// One road and the way it must end. The error is looked for as a part of the real message, so an
// empty one matches whatever the message is and puts no demand on it. The line is 0 for a road
// that is done, as in AutoplayResult.
struct Row {
  const char* name;
  const char* road;
  bool done;
  const char* error;  // part of the reason when not done
  int line;           // the step it stopped at
};

class AutoPlayerTest : public uitest::UIFramework {
 protected:
  // The screens it registers go with it.
  engine::ScopedPrefabs prefabs_;
  // The clock is replaced before a player exists, so a step's start and its later checks are read
  // from the same clock.
  AutoPlayerTest() {
    // The wall's clock keeps up with the frames: a limit is the frames' time.
    AutoPlayer::SetWallClock([] {
      // Each reading is one hour after the one before, so from the second reading on a limit of a
      // few seconds has long passed on this clock and the frames alone decide. The value is static
      // and carries on from test to test, so it never runs backwards.
      static std::chrono::steady_clock::time_point now;
      return now += std::chrono::hours(1);
    });
    RegisterFixtureScreens();
    // Named as start-up names it: object paths are one word.
    uiRoot->set_name("UIRoot");
    pm().ChangePanel("panels/Start", nullptr);
    // The change of screen takes effect over frames, so the current scene is read after these have
    // run. Reading it at once could give no screen, or the one before.
    Frames(3);
    start = pm().curScene();
  }

  // The clock belongs to the AutoPlayer class and not to one player, so it would stay replaced for
  // tests of other fixtures. A null clock brings the steady clock back.
  ~AutoPlayerTest() override { AutoPlayer::SetWallClock(nullptr); }

  // Plays the road to its end, at most `frames` frames of 0.1 s.
  AutoplayResult Play(const std::string& text, int frames = 200) {
    // Parses the road, puts a player on a new object and runs frames until the player reports. A
    // road that does not parse fails the test through the EXPECT and the call goes on. The
    // player's object is left in place so a test can read it afterwards, and a test that plays
    // several roads in a table destroys it between rows.
    AutoplayRoad road;
    road.name = "fixture";
    std::string error;
    EXPECT_TRUE(ParseAutoplay(text, &road, &error)) << error;
    std::optional<AutoplayResult> result;
    player_ = engine::GameObject::Create("Autoplay")->AddComponent<AutoPlayer>(
        std::move(road), [&result](const AutoplayResult& r) { result = r; });
    // The loop stops on the frame that delivers a result, so nothing runs after the road's end.
    // The default of 200 frames of 0.1 s is 20 s of game time, twice the 10 s limit of a step that
    // names none, so such a step can time out before the frames run out.
    for (int i = 0; i < frames && !result; ++i) {
      // Runs after the player was created and before its first update, so a line logged at frame 0
      // is already heard by the player and an alert shown at frame 0 is met by its first step.
      if (onFrame) onFrame(i);
      Frame();
    }
    // A line of -1 cannot be confused with a real result, where 0 means done and steps are counted
    // from 1.
    if (!result) return {false, "the road did not end", -1};
    return *result;
  }
  // A child that does not exist, or a start screen that never came, gives a path such as
  // missing/Go. The road still parses and then fails on that path, which names the child, where
  // following a null transform would crash the test.
  std::string Path(const char* child) {
    engine::Transform* t = start ? start->transform()->Find(child) : nullptr;
    return t ? PathOf(t->gameObject()) : std::string("missing/") + child;
  }
  // Turns {Go} into the full path of that child as it is now. A child has to be in this list to be
  // usable in a road: an unlisted key stays in the text as it stands. Each key is searched again
  // from the beginning until none is left, so a road may use it several times.
  std::string Substitute(std::string road) {
    for (const char* child : {"Go", "Hidden", "Name", "Picture", "Title", "Tucked"}) {
      const std::string key = std::string("{") + child + "}";
      for (size_t at; (at = road.find(key)) != std::string::npos;) road.replace(at, key.size(), Path(child));
    }
    return road;
  }
  // A phone view of that name, shown in the key window.
  template <class V>
  static std::shared_ptr<V> Shown(std::shared_ptr<V> view, const char* name) {
    // The name is what a road writes after "native:". The window is shared by the process, so
    // tests that use this reset it before they begin and after they end, or a view of an earlier
    // test could be found under the same name.
    view->name = name;
    device::KeyWindow::Shared().rootViewController()->view()->AddSubview(view);
    return view;
  }
  void OpenNoticeOnGo() {
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
    // without the handler and its count of clicks then shows it.
    ASSERT_NE(start, nullptr);
    engine::Transform* go = start->transform()->Find("Go");
    ASSERT_NE(go, nullptr);
    // The handler is assigned and not added, so calling this once for each row of a table keeps a
    // single handler, and one tap still counts as one click and opens the notice once.
    uikit::UIEventListener::Get(go->gameObject())->onClick = [this](engine::GameObject*) {
      ++clicks;
      pm().ShowPopup("panels/Notice", nullptr);
    };
  }

  engine::QuietLog quiet_;
  engine::LogCapture log_;
  // Found once in the constructor. It can be null when the screen did not open, which is why the
  // helpers and several tests check it first.
  engine::GameObject* start = nullptr;
  // The player of the latest Play. A test that destroys it must play another road before it reads
  // this again.
  AutoPlayer* player_ = nullptr;
  // Stays set from one Play to the next until a test clears it, so a test whose later roads must
  // run undisturbed sets it to nullptr in between.
  std::function<void(int)> onFrame;
  int clicks = 0;
};

TEST_F(AutoPlayerTest, RoadsEndAtTheirLastStepOrSayWhyNot) {
  const Row rows[] = {
      {"a tap opens the popup the road waits for", "wait screen panels/Start within 1\ntap {Go}\nwait popup panels/Notice within 2\n",
       true, "", 0},
      {"a screen that never comes times out", "wait screen panels/Elsewhere within 1\n", false,
       "wait screen panels/Elsewhere: the screen is panels/Start within 1 s", 1},
      {"a widget that is not there", "# nothing\ntap UIRoot/Nowhere/Button within 0.5\n", false,
       "tap UIRoot/Nowhere/Button: no widget UIRoot/Nowhere/Button on screen within 0.5 s", 2},
      {"a covered widget is not tapped through its cover", "tap {Hidden} within 0.5\n", false, "is covered by Shade", 1},
      {"a popup that is not opened", "wait popup panels/Notice within 0.5\n", false,
       "wait popup panels/Notice: no popup is open within 0.5 s", 1},
      {"a popup that is not open is closed", "wait closed panels/Notice within 0.5\n", true, "", 0},
      {"a popup that stays open", "tap {Go}\nwait popup panels/Notice\nwait closed panels/Notice within 0.5\n", false,
       "wait closed panels/Notice: panels/Notice is still open within 0.5 s", 3},
      {"a log line that is never written", "wait 0.2\nexpect log the gates open within 0.3\n", false,
       "expect log the gates open: not logged within 0.3 s", 2},
      {"typing into something that is no input", "type {Go} hello\n", false, "is not an input", 1},
      {"a label that shows its text", "wait text {Title} Palace within 1\n", true, "", 0},
      {"a label that never shows the text", "wait text {Title} Garden within 0.5\n", false,
       "shows \"[ffcc00]宫廷[-] Palace\" within 0.5 s", 1},
      {"waiting for the text of something that is no label", "wait text {Go} within 0.5\n", false,
       "is not a label", 1},
      {"an object that is shown", "wait object {Title} within 1\n", true, "", 0},
      {"an object that never shows", "wait object UIRoot/Nowhere within 0.5\n", false,
       "wait object UIRoot/Nowhere: no object UIRoot/Nowhere is shown within 0.5 s", 1},
      {"an object that is there but not shown", "wait hidden {Tucked} within 1\n", true, "", 0},
      {"an object that stays shown", "wait hidden {Title} within 0.5\n", false, "Title is still shown within 0.5 s", 1},
      {"a hidden object that is nowhere at all", "wait hidden UIRoot/Nowhere within 0.5\n", false,
       "wait hidden UIRoot/Nowhere: there is no object UIRoot/Nowhere at all within 0.5 s", 1},
      {"a widget that ends left of another's start", "wait left-of {Go} {Hidden} within 1\n", true, "", 0},
      {"a widget that reaches past another's left edge", "wait left-of {Hidden} {Go} within 0.5\n", false,
       "past the left edge of", 1},
      {"two widgets that overlap", "wait left-of {Go} {Name} within 0.5\n", false, "past the left edge of", 1},
      {"a widget beside one that is not shown", "wait left-of {Go} {Tucked} within 0.5\n", false,
       "Tucked on screen within 0.5 s", 1},
      {"beside something that is no widget", "wait left-of {Go} UIRoot within 0.5\n", false, "UIRoot is not a widget", 1},
      // An `open` of what is no popup ends the road at its limit instead of waiting on.
      {"opening a path where nothing is registered", "open panels/Nowhere within 0.5\nwait 0.2\n", false,
       "open panels/Nowhere: no prefab is registered at panels/Nowhere within 0.5 s", 1},
      {"opening a prefab with no panel", "open parts/Plate within 0.5\nwait 0.2\n", false,
       "open parts/Plate: parts/Plate is no popup (its prefab has no panel) within 0.5 s", 1},
      {"opening a popup, then closing every popup", "open panels/Notice within 1\nclose all within 1\nwait closed panels/Notice within 0.1\n",
       true, "", 0},
      // A page is changed to in place of the screen: over it as a popup it is nothing a player sees.
      {"opening a page", "open panels/VieRolePanel within 0.5\nwait 0.2\n", false,
       "open panels/VieRolePanel: panels/VieRolePanel is a page, no popup", 1},
  };
  // A part another screen builds in: a prefab with no panel.
  engine::Resources::RegisterPrefab("parts/Plate", [] { return engine::GameObject::Create("Plate"); });
  // A page of the game, as a panel of its own.
  ASSERT_NE(std::ranges::find(ScenePages(), "panels/VieRolePanel"), ScenePages().end());
  // The panel must exist for the row to mean anything: with a panel registered at that path, the
  // refusal can only come from the path being one of ScenePages, and not from a missing prefab.
  // When the path is registered already, that registration is used and left alone.
  const bool ownPage = !engine::Resources::HasPrefab("panels/VieRolePanel");
  if (ownPage) uitest::RegisterPanel("panels/VieRolePanel");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Set up anew for each row, since the handler sits on the start screen's button and a row may
    // have used it.
    OpenNoticeOnGo();
    const AutoplayResult result = Play(Substitute(row.road));
    EXPECT_EQ(result.done, row.done) << result.error;
    EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
    EXPECT_EQ(result.line, row.line);
    // A popup left open by one row, such as the one that "stays open", would be found by the next
    // row's waits. The player is destroyed too, followed by a frame, so that two players do not
    // watch the same screen.
    pm().CloseAllPopups();
    Frames(2);
    engine::Object::Destroy(player_->gameObject());
    Frame();
  }
  // Two roads tap Go: the one that opens the popup and the one whose popup stays open. A higher
  // count would mean that the tap on the covered button, or typing into Go, had reached it.
  EXPECT_EQ(clicks, 2);
  // Takes away only what this test registered itself.
  if (ownPage) engine::Resources::UnregisterPrefab("panels/VieRolePanel");
}

// The phone's system alerts (the update flow's questions): answered by their
// button's text; one that no step expects ends the road.
// Siblings that share a name (a list's copies of one line) are picked by their place among
// the siblings of that name: "[N]" from the first, "[-N]" from the last, shown or not; a step
// without it takes the first on which the rest of the path exists.
TEST_F(AutoPlayerTest, AStepPicksOneOfTheSiblingsThatShareItsName) {
  ASSERT_NE(start, nullptr);
  engine::GameObject* lines = engine::GameObject::Create("Lines", start->transform());
  const char* texts[] = {"oldest", "middle", "newest", "folded"};
  // The lines stand at x -200, -70, 60 and 190, and each text is 100 wide, so neighbours are 30
  // apart. Line[0] therefore ends left of Line[-2], which is the third line at 60, while Line[2]
  // does not end left of Line[1].
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* line = engine::GameObject::Create("Line", lines->transform());
    line->transform()->set_localPosition({-200 + 130.0f * static_cast<float>(i), 300, 0});
    auto* label = engine::GameObject::Create("Text", line->transform())->AddComponent<uikit::UILabel>();
    label->SetDimensions(100, 30);
    label->set_text(texts[i]);
    // The last line is switched off but keeps its place in the count. That is why [-1] is this one
    // and [-2] is "newest"; if hidden siblings were passed over, [-2] would give "middle".
    if (i == 3) line->SetActive(false);
  }
  Frames(2);
  const std::string at = PathOf(lines);
  // An index that fits no sibling, 4 or -5 among four lines, finds nothing and does not fall back
  // to the first or the nearest line. The same goes for an index that is no number: [x] gives no
  // object at all.
  const Row rows[] = {
      {"without an index, the first", "wait text {L}/Line/Text oldest within 1\n", true, "", 0},
      {"the first by its index", "wait text {L}/Line[0]/Text oldest within 1\n", true, "", 0},
      {"the second", "wait text {L}/Line[1]/Text middle within 1\n", true, "", 0},
      {"the second from the last", "wait text {L}/Line[-2]/Text newest within 1\n", true, "", 0},
      {"the last, though hidden", "wait hidden {L}/Line[-1] within 1\n", true, "", 0},
      {"a hidden one is not shown", "wait object {L}/Line[3]/Text within 0.3\n", false, "is shown within 0.3 s", 1},
      {"past the last", "wait text {L}/Line[4]/Text within 0.3\n", false, "no label {L}/Line[4]/Text on screen", 1},
      {"before the first", "wait hidden {L}/Line[-5] within 0.3\n", false, "there is no object {L}/Line[-5] at all", 1},
      {"not a number", "wait hidden {L}/Line[x] within 0.3\n", false, "there is no object {L}/Line[x] at all", 1},
      {"two picked ones side by side", "wait left-of {L}/Line[0]/Text {L}/Line[-2]/Text within 1\n", true, "", 0},
      {"the later one is not left of the earlier",
       "wait left-of {L}/Line[2]/Text {L}/Line[1]/Text within 0.3\n", false, "past the left edge of {L}/Line[1]/Text", 1},
  };
  // Puts the real path in place of {L}. It is used on the expected error as well as on the road,
  // because the player's message repeats the path as the step gave it.
  auto fill = [&at](std::string text) {
    for (size_t p; (p = text.find("{L}")) != std::string::npos;) text.replace(p, 3, at);
    return text;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const AutoplayResult result = Play(fill(row.road));
    EXPECT_EQ(result.done, row.done) << result.error;
    EXPECT_NE(result.error.find(fill(row.error)), std::string::npos) << result.error;
    EXPECT_EQ(result.line, row.line);
    engine::Object::Destroy(player_->gameObject());
    Frame();
  }
}

// Frames may run faster than the wall's clock (a test's clock): a wait for
// what comes from outside (a reply, a download) lasts its limit in both.
TEST_F(AutoPlayerTest, ALimitRunsOutOnlyOnceTheWallsClockHasPassedItToo) {
  // This clock moves only when the test moves it, in place of the fixture's clock that jumps an
  // hour at each reading.
  std::chrono::steady_clock::time_point wall{};
  AutoPlayer::SetWallClock([&wall] { return wall; });
  // Fifty frames are 5 s of game time, five times the limit, yet the wall's clock has not moved,
  // so the step must still be waiting when the frames are used up.
  EXPECT_EQ(Play("wait screen panels/Elsewhere within 1\n", 50).error, "the road did not end");
  onFrame = [&wall](int frame) {
    // At frame 30 the game's time is about 3 s, past the limit of 1 s already. The jump of 2 s
    // puts the wall's clock past it too, and only then may the step time out.
    if (frame == 30) wall += std::chrono::seconds(2);
  };
  const AutoplayResult late = Play("wait screen panels/Elsewhere within 1\n", 50);
  EXPECT_FALSE(late.done);
  EXPECT_NE(late.error.find("within 1 s"), std::string::npos) << late.error;
  // A pause is the frames' time alone.
  onFrame = nullptr;
  // The wall's clock stands still again here, so this road would never end if `wait S` looked at
  // it. Ten frames are enough for the pause.
  EXPECT_TRUE(Play("wait 1\n", 50).done);
}

// A system alert is either answered by the step that names its button or ends the road. In the
// last row the awaited screen is already there, but the road still stops at its first step, so the
// alert is looked at before the step gets its turn.
TEST_F(AutoPlayerTest, SystemAlertsAreAnsweredByTheirButtons) {
  struct AlertRow {
    const char* name;
    const char* road;
    bool done;
    const char* error;
    // Holds the indexes handed to the alert's callback. "Yes" is the second of the two buttons, so
    // answering gives one entry of 1, and a road that stops must leave this empty.
    std::vector<int> taps;  // the buttons the alert got
  } rows[] = {
      {"answered", "alert Yes within 2\nwait 0.2\n", true, "", {1}},
      {"no such button", "alert Later within 0.5\n", false, "alert Later: the alert \"Update\" has no button Later", {}},
      {"not expected", "wait screen panels/Start\ntap {Go} within 1\n", false,
       "an alert came up while waiting for wait screen panels/Start: Update A new version", {}},
  };
  for (const AlertRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows that fail leave their alert unanswered, and it would still be up when the next row
    // shows its own.
    device::SystemAlerts::Reset();
    std::vector<int> taps;
    device::SystemAlerts::Show({"Update", "A new version", {"No", "Yes"}, [&taps](int i) { taps.push_back(i); }});
    const AutoplayResult result = Play(Substitute(row.road));
    EXPECT_EQ(result.done, row.done) << result.error;
    EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
    EXPECT_EQ(taps, row.taps);
    engine::Object::Destroy(player_->gameObject());
    Frame();
  }
  device::SystemAlerts::Reset();
  AutoplayRoad road;
  std::string error;
  // A missing button text is found when the road is read, so such a road never starts to play.
  EXPECT_FALSE(ParseAutoplay("alert\n", &road, &error));
  EXPECT_EQ(error, "line 1: \"alert\" takes a button's text");
}

// A road that plays on a fresh phone and on one that kept its state: the
// first way whose cue happens is played, the others are skipped.
TEST_F(AutoPlayerTest, AnEitherBlockPlaysTheWayWhoseCueComesFirst) {
  // Both ways end in a step that waits for a line of their own, and a step after the block shows
  // that the road goes on from either. A cue has a limit of 1 s; the log steps behind it have the
  // default 10 s, which leaves time for the lines written at frame 30.
  const std::string block = "either\n"
                            "tap {Go} within 1\n"
                            "wait popup panels/Notice within 2\n"
                            "expect log first way done\n"
                            "or\n"
                            "expect log already logged in within 1\n"
                            "expect log second way done\n"
                            "end\n"
                            "expect log after the block\n";
  // The two conditions are set apart: goShown decides whether the first way's tap can happen, and
  // the logged line whether the second way's cue can. With neither, the error must list each cue
  // in order with its own reason.
  struct WayRow {
    const char* name;
    bool goShown;        // the first way's cue can happen
    const char* logged;  // logged on the first frame, before the cues are tried
    bool done;
    const char* error;
    int clicks;
  } rows[] = {
      {"the first way", true, "first way done", true, "", 1},
      {"the second way", false, "already logged in", true, "", 0},
      // The cues are tried in order: the first way's tap wins though the second way's line is there too.
      {"both cues at once: the first in order", true, "already logged in", true, "", 1},
      {"neither", false, nullptr, false,
       "either: none of its ways came: tap {Go} (no widget {Go} on screen); expect log already logged in (not logged) "
       "within 1 s",
       0},
  };
  for (const WayRow& row : rows) {
    SCOPED_TRACE(row.name);
    clicks = 0;
    OpenNoticeOnGo();
    // Switching the button off makes the tap cue fail with "no widget", so the choice falls to the
    // second way.
    start->transform()->Find("Go")->gameObject()->SetActive(row.goShown);
    onFrame = [&row](int frame) {
      if (frame == 0 && row.logged) engine::Debug::Log(row.logged);
      // Frame 30 is 3 s in, well after the 1 s in which the cues are tried, so these lines cannot
      // help to choose a way. They are written in the order in which either way reads them, with
      // the line for the step after the block last, because a match uses up the lines before it.
      if (frame == 30) {
        engine::Debug::Log("first way done");
        engine::Debug::Log("second way done");
        engine::Debug::Log("after the block");
      }
    };
    const AutoplayResult result = Play(Substitute(block));
    EXPECT_EQ(result.done, row.done) << result.error;
    EXPECT_NE(result.error.find(Substitute(row.error)), std::string::npos) << result.error;
    // When no cue comes the road stops at the block's own line, 1, and not at the line of one of
    // the cues.
    EXPECT_EQ(result.line, row.done ? 0 : 1);
    EXPECT_EQ(clicks, row.clicks);
    if (row.done) {
      EXPECT_TRUE(log_.Contains(row.clicks ? "client: way 1: tap " : "client: way 2: expect log already logged in"));
      EXPECT_FALSE(log_.Contains(row.clicks ? "client: step 6: expect log second way done"
                                            : "client: step 3: wait popup panels/Notice"))
          << "the other way is skipped";
      // The words `either`, `or` and `end` are counted as steps too, which makes the step after
      // this block the ninth.
      EXPECT_TRUE(log_.Contains("client: step 9: expect log after the block"));
    }
    // The checks look through the whole captured log, so a line from this row would answer for the
    // next one if it were not cleared. The hook, the button, the popups and the player are put
    // back for the same reason.
    onFrame = nullptr;
    log_.Clear();
    start->transform()->Find("Go")->gameObject()->SetActive(true);
    pm().CloseAllPopups();
    Frames(2);
    engine::Object::Destroy(player_->gameObject());
    Frame();
  }
}

// A system alert is what one way waits for: it is no surprise to the block.
TEST_F(AutoPlayerTest, AnAlertThatAWayWaitsForEndsNoRoad) {
  device::SystemAlerts::Reset();
  std::vector<int> taps;
  // The alert is up from the start, while the first way waits for a popup that never opens. An
  // alert would end the road during a plain wait, but here one of the cues asks for it, so it has
  // to be left to that cue.
  device::SystemAlerts::Show({"Update", "A new version", {"No", "Yes"}, [&taps](int i) { taps.push_back(i); }});
  const AutoplayResult result =
      Play(Substitute("either\nwait popup panels/Notice within 1\nor\nalert Yes within 1\nend\nwait 0.2\n"));
  EXPECT_TRUE(result.done) << result.error;
  // Exactly one entry, the index of "Yes": the cue that chooses the way also presses the button,
  // and it does so once.
  EXPECT_EQ(taps, std::vector<int>{1});
  device::SystemAlerts::Reset();
}

TEST_F(AutoPlayerTest, AClosedPopupIsWaitedForUntilItCloses) {
  // Closes the popup from outside at frame 15, about 1.5 s in, while the third step waits with a
  // limit of 5 s.
  OpenNoticeOnGo();
  int closedAt = -1;
  onFrame = [&](int frame) {
    // Without an open popup there is nothing to close, and closedAt keeps its -1. The check after
    // the road then fails, so the test cannot pass on a popup that was never open.
    if (frame != 15 || !pm().curPopup()) return;
    pm().CloseAllPopups();
    closedAt = frame;
  };
  const AutoplayResult result = Play(Substitute("tap {Go}\nwait popup panels/Notice\nwait closed panels/Notice within 5\n"));
  EXPECT_TRUE(result.done) << result.error;
  EXPECT_EQ(closedAt, 15);
  EXPECT_TRUE(log_.Contains("client: step 3: wait closed panels/Notice"));
}

// The first step needs the title shown and the second needs it hidden, so the road can only pass
// when the second one really waits through the change at frame 12. If the title is not found,
// hiddenAt stays -1 and the test fails.
TEST_F(AutoPlayerTest, AShownObjectIsWaitedForUntilItHides) {
  int hiddenAt = -1;
  onFrame = [&](int frame) {
    if (frame != 12) return;
    if (engine::Transform* title = start ? start->transform()->Find("Title") : nullptr) {
      title->gameObject()->SetActive(false);
      hiddenAt = frame;
    }
  };
  const AutoplayResult result = Play(Substitute("wait object {Title}\nwait hidden {Title} within 5\n"));
  EXPECT_TRUE(result.done) << result.error;
  EXPECT_EQ(hiddenAt, 12);
}

// A wait reads what it waits for each frame: a change that moves nothing in the
// tree (a text, a collider switched on, an alpha) is seen in the frame it comes.
TEST_F(AutoPlayerTest, AWaitSeesAChangeThatLeavesTheTreeAsItWas) {
  // One change to a live screen and the road that has to notice it. The road starts before the
  // change and must still be waiting when it comes.
  struct Case {
    const char* name;
    const char* road;
    std::function<void()> change;  // made at frame 12
  };
  // Looks the child up at the moment of the call, since the changes run in the middle of a road
  // and not when the table is built.
  auto part = [this](const char* child) -> engine::GameObject* {
    engine::Transform* t = start ? start->transform()->Find(child) : nullptr;
    return t ? t->gameObject() : nullptr;
  };
  // Each case leaves the screen fit for the next: the last one takes the cover away.
  const Case cases[] = {
      {"a label's new text", "wait text {Title} Garden within 5\n",
       [&] { part("Title")->GetComponent<uikit::UILabel>()->set_text("Garden"); }},
      {"a button's collider switched on", "tap {Go} within 5\nwait popup panels/Notice within 2\n",
       [&] { part("Go")->GetComponent<engine::BoxCollider>()->enabled = true; }},
      {"a cover faded out and its collider off", "tap {Hidden} within 5\n",
       [&] {
         // Both are taken away, the picture and the collider, so the shade neither shows nor
         // catches the touch and Hidden below it can be tapped.
         part("Shade")->GetComponent<uikit::UIWidget>()->set_alpha(0);
         part("Shade")->GetComponent<engine::BoxCollider>()->enabled = false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNoticeOnGo();
    ASSERT_NE(part("Go"), nullptr);
    // Go takes no touch in any case until its own change switches the collider on, so the tap in
    // the second case cannot go through before frame 12.
    part("Go")->GetComponent<engine::BoxCollider>()->enabled = false;
    int changedAt = -1;
    onFrame = [&](int frame) {
      if (frame != 12) return;
      // The version is the same before and after the change. A player that kept its findings until
      // the tree's version moved would therefore miss the change and run into its limit.
      const uint64_t tree = engine::GameObject::hierarchyVersion();
      c.change();
      changedAt = frame;
      EXPECT_EQ(engine::GameObject::hierarchyVersion(), tree) << "the change leaves the tree as it was";
    };
    const AutoplayResult result = Play(Substitute(c.road));
    EXPECT_TRUE(result.done) << result.error;
    EXPECT_EQ(changedAt, 12);
    onFrame = nullptr;
    pm().CloseAllPopups();
    Frames(2);
    engine::Object::Destroy(player_->gameObject());
    Frame();
  }
  // Of the three roads, one taps Go: the first waits for a text and the last taps Hidden.
  EXPECT_EQ(clicks, 1);
}

// An object that takes no touch (its collider off) is not tapped, and a wait
// that runs out names what a touch at its point reaches, as for a covered one.
TEST_F(AutoPlayerTest, ATapOnAnObjectWhoseColliderIsOffWaitsAndSaysWhatLiesThere) {
  OpenNoticeOnGo();
  engine::Transform* go = start ? start->transform()->Find("Go") : nullptr;
  engine::Transform* hidden = start ? start->transform()->Find("Hidden") : nullptr;
  ASSERT_NE(go, nullptr);
  ASSERT_NE(hidden, nullptr);
  // With both colliders off, neither button can be what a touch reaches. For Go nothing else lies
  // at the point, while for Hidden the shade does, and the two errors have to differ accordingly.
  go->gameObject()->GetComponent<engine::BoxCollider>()->enabled = false;
  hidden->gameObject()->GetComponent<engine::BoxCollider>()->enabled = false;
  // The road in the `either` block gives no limits, so its cues are tried for the default 10 s.
  // That is 100 frames, within the 200 that Play allows.
  const Row rows[] = {
      {"nothing under it", "tap {Go} within 0.5\n", false, "tap UIRoot/", 1},
      {"a cover over it", "tap {Hidden} within 0.5\n", false, "Hidden is covered by Shade within 0.5 s", 1},
      {"in a way of an either block", "either\ntap {Go}\nor\nwait screen panels/Elsewhere\nend\n", false,
       "takes no touch", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const AutoplayResult result = Play(Substitute(row.road));
    EXPECT_EQ(result.done, row.done) << result.error;
    EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
    EXPECT_EQ(result.line, row.line);
    engine::Object::Destroy(player_->gameObject());
    Frame();
  }
  // The first row above checks only that the error names the tap. This one checks the reason
  // itself: with no cover to name, the message says that the object takes no touch.
  const AutoplayResult bare = Play(Substitute("tap {Go} within 0.5\n"));
  EXPECT_NE(bare.error.find("Go takes no touch within 0.5 s"), std::string::npos) << bare.error;
  EXPECT_EQ(clicks, 0);
}

// Looking for what covers a widget is not touching: the kit's hit state stays as the last touch left it.
TEST_F(AutoPlayerTest, WaitingForACoveredWidgetLeavesTheTouchStateAsItWas) {
  // Gives the kit's shared touch state known values before the road. The point 7, 8, 9 is a mark:
  // if the search for a cover wrote its own hit there, the mark would be gone.
  uikit::UICamera::current = nullptr;
  uikit::UICamera::currentCamera = nullptr;
  uikit::UICamera::lastHit = {};
  uikit::UICamera::lastWorldPosition = {7, 8, 9};
  const AutoplayResult result = Play(Substitute("tap {Hidden} within 0.5\n"));
  // The road has to fail as covered, for a tap that did go through would be a real touch and would
  // be right to change the state.
  EXPECT_FALSE(result.done);
  EXPECT_NE(result.error.find("is covered by Shade"), std::string::npos) << result.error;
  EXPECT_EQ(uikit::UICamera::current, nullptr);
  EXPECT_EQ(uikit::UICamera::currentCamera.get(), nullptr);
  EXPECT_EQ(uikit::UICamera::lastHit.collider.get(), nullptr);
  EXPECT_EQ(uikit::UICamera::lastWorldPosition, engine::Vector3(7, 8, 9));
}

// Follows one tap from the touch input to the button's handler and on to the popup. The click is
// counted by the button itself, so a player that opened the popup by another way would not pass.
TEST_F(AutoPlayerTest, TheTapGoesThroughTheTouchInputAndTheScreensReachedAreLogged) {
  OpenNoticeOnGo();
  const AutoplayResult result = Play(Substitute("tap {Go}\nwait popup panels/Notice\n"));
  EXPECT_TRUE(result.done) << result.error;
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(player_, nullptr);
  // The start screen is on the list although no step waited for it: the player notes the screens
  // it sees, in order, apart from what its steps ask for.
  EXPECT_EQ(player_->reached(), (std::vector<std::string>{"panels/Start", "panels/Notice"}));
  EXPECT_TRUE(log_.Contains("client: screen panels/Start"));
  EXPECT_TRUE(log_.Contains("client: popup panels/Notice"));
  EXPECT_TRUE(log_.Contains("client: road fixture done"));
}

// Checks how time is shared out: the player's search for the button counts as the harness's work,
// and the game's reply to the tap does not.
TEST_F(AutoPlayerTest, ATapsHandlingCountsAsTheGameAndTheSearchAsTheHarness) {
  ASSERT_NE(start, nullptr);
  engine::Transform* go = start->transform()->Find("Go");
  ASSERT_NE(go, nullptr);
  uikit::UIEventListener::Get(go->gameObject())->onClick = [this](engine::GameObject*) {
    ++clicks;
    // Spends 20 ms of this thread's processor time. A sleep would cost none and would prove
    // nothing, and on a busy machine wall time would also count other threads' work.
    const double until = ThreadCpuMs() + 20.0;
    while (ThreadCpuMs() < until) {
    }
  };
  // The result is dropped on purpose: this takes away what was added up before the road, so the
  // next call covers the road alone.
  HarnessLook::Take();
  const AutoplayResult result = Play(Substitute("tap {Go}\nwait 0.3\n"));
  EXPECT_TRUE(result.done) << result.error;
  EXPECT_EQ(clicks, 1);
  const double harness = HarnessLook::Take();
  // Above zero shows that the search was counted at all. Below 20 shows that the handler's 20 ms
  // were left out, as they alone would reach that bound.
  EXPECT_GT(harness, 0.0);
  EXPECT_LT(harness, 20.0) << "the click's 20 ms are the game's";
}

// Go has its handler here, so the count of clicks can tell an `open` by path from one that went
// through the button.
TEST_F(AutoPlayerTest, APopupCanBeOpenedByItsPath) {
  OpenNoticeOnGo();
  const AutoplayResult result = Play("open panels/Notice\nwait popup panels/Notice within 2\n");
  EXPECT_TRUE(result.done) << result.error;
  EXPECT_EQ(clicks, 0) << "no tap was needed";
  EXPECT_TRUE(log_.Contains("client: step 1: open panels/Notice"));
}

// A popup asked for while a screen change is on its way is held for the screen after it: the
// `open` ends only once it is open, and what follows finds it there.
TEST_F(AutoPlayerTest, AnOpenWaitsForAPopupHeldForTheNextScreen) {
  // No frame runs between this change and the road, so the change is still on its way when the
  // `open` asks for its popup.
  pm().ChangePanel("panels/Start", nullptr);
  const AutoplayResult result = Play("open panels/Notice within 2\n");
  EXPECT_TRUE(result.done) << result.error;
  bool open = false;
  // Read straight after the road ends, with no frame in between. A step that ended when it had
  // asked for the popup, and not when it was open, would be caught here.
  for (const auto& d : pm().panelDatas()) open = open || d->path() == "panels/Notice";
  EXPECT_TRUE(open) << "the road ended before its popup was open";
}

// The queue and the accelerometer are shared by the process, so both start from a reset.
TEST_F(AutoPlayerTest, AShakeJoltsThePhoneThenLetsItRest) {
  device::MainQueue::Reset();
  device::Accelerometer::Reset();
  const AutoplayResult result = Play("shake 1.8 0 -1\n");
  EXPECT_TRUE(result.done) << result.error;
  // The jolt still stands when the road ends, because the return to rest waits on the main queue,
  // which this test has not run yet.
  EXPECT_EQ(engine::Input::acceleration(), engine::Vector3(1.8f, 0, -1));
  EXPECT_TRUE(log_.Contains("client: step 1: shake 1.8 0 -1"));
  // Moving the queue's time on by 1 lets the waiting return to rest run. The reading is then 0, 0,
  // -1, the pull of gravity on a phone lying still.
  device::MainQueue::Run(device::MainQueue::now() + 1);
  EXPECT_EQ(engine::Input::acceleration(), engine::Vector3(0, 0, -1));
  device::MainQueue::Reset();
}

// Listens on the button to see the gesture as the game would get it: one press, several moves, one
// release.
TEST_F(AutoPlayerTest, ASwipePressesMovesAFrameAtATimeAndLetsGo) {
  ASSERT_NE(start, nullptr);
  engine::Transform* go = start->transform()->Find("Go");
  ASSERT_NE(go, nullptr);
  std::vector<int> dragFrames;
  float dx = 0, dy = 0;
  int presses = 0, releases = 0;
  auto* listener = uikit::UIEventListener::Get(go->gameObject());
  // The same callback reports both ends of a touch, so the flag decides which counter goes up. A
  // press without its release would leave the finger down for what follows.
  listener->onPress = [&](engine::GameObject*, bool pressed) { ++(pressed ? presses : releases); };
  listener->onDrag = [&](engine::GameObject*, engine::Vector2 delta) {
    dragFrames.push_back(engine::Time::frameCount());
    dx += delta.x;
    dy += delta.y;
  };
  const AutoplayResult result = Play(Substitute("swipe {Go} left within 2\nwait 0.1\n"));
  EXPECT_TRUE(result.done) << result.error;
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  // Four moves in four frames that follow each other. Moves packed into one frame would reach the
  // game as a single jump, so each number must be one more than the last.
  ASSERT_EQ(dragFrames.size(), 4u);
  for (size_t i = 1; i < dragFrames.size(); ++i) EXPECT_EQ(dragFrames[i], dragFrames[i - 1] + 1) << "one move a frame";
  // A swipe to the left moves along x alone: the sum in x is negative, and y must be exactly 0,
  // with no drift.
  EXPECT_LT(dx, 0);
  EXPECT_EQ(dy, 0);
  EXPECT_TRUE(log_.Contains("client: step 1: swipe " + Path("Go") + " left"));
}

TEST_F(AutoPlayerTest, ARoadCanEndAtAScreenThatIsNotBuiltYet) {
  onFrame = [&](int frame) {
    // Nothing is registered at this path, yet the player logs the change with a note that the
    // screen does not exist, and that line of its own may be read by `expect log`.
    if (frame == 1) pm().ChangePanel("panels/Later", nullptr);
  };
  const AutoplayResult result = Play("expect log client: screen panels/Later (no such screen here) within 3\n");
  EXPECT_TRUE(result.done) << result.error;
  // Its own step lines are not read back: the step does not match itself.
  const AutoplayResult never = Play("expect log client: step 1 within 0.5\n");
  // The step's own log line contains the words it looks for, so it would match itself at once if
  // the player read back all of its own lines. Only the lines about the screens reached are open
  // to a road.
  EXPECT_FALSE(never.done);
}

// The two lines are logged at frames 2 and 4, while the first step still waits. They must be kept
// for the steps that come later, which then find them without further waiting.
TEST_F(AutoPlayerTest, WaitsCountFrameTimeAndLogLinesMatchInOrder) {
  int doneFrame = -1;
  onFrame = [&](int frame) {
    if (frame == 2) engine::Debug::Log("first line");
    if (frame == 4) engine::Debug::Log("second line");
    doneFrame = frame;
  };
  // 0.1 s frames: the half-second wait is over in the sixth frame after it starts.
  AutoplayResult result = Play("wait 0.5\nexpect log first\nexpect log second within 1\n");
  EXPECT_TRUE(result.done) << result.error;
  // Half a second is five frames of 0.1 s, so the road cannot be over before index 5. The range up
  // to 6 leaves room for the sum of the five steps falling just short of 0.5.
  EXPECT_GE(doneFrame, 5);
  EXPECT_LE(doneFrame, 6);

  engine::Object::Destroy(player_->gameObject());
  Frame();
  onFrame = [&](int frame) {
    if (frame == 1) engine::Debug::Log("first line");
    if (frame == 2) engine::Debug::Log("second line");
  };
  // The same lines asked for in the other order. Matching "second" uses up that line and the one
  // before it, so "first" is gone and the road stops at its second step.
  result = Play("expect log second within 1\nexpect log first within 0.5\n");
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.line, 2);
}

TEST_F(AutoPlayerTest, TheLogKeptForExpectStepsIsBounded) {
  size_t keptBeforeTheMatch = 0;
  onFrame = [&](int frame) {
    if (frame == 1) {
      // With the line after the loop this makes 25,001 lines, of which 20,000 may stay. The oldest
      // go, so the line the road looks for, being the newest, is still there when the player
      // reads.
      for (size_t i = 0; i < AutoPlayer::kKeptLines + 5000; ++i) engine::Debug::Log("noise");
      engine::Debug::Log("the gates open");
      // Read before the frame runs, so the player has not yet searched the lines and this is the
      // count at its fullest.
      keptBeforeTheMatch = player_->keptLogLines();
    }
    if (frame == 3) engine::Debug::Log("the bells ring");
  };
  const AutoplayResult result = Play("expect log the gates open within 2\nexpect log the bells ring within 2\nwait 0.2\n");
  EXPECT_TRUE(result.done) << result.error;
  EXPECT_EQ(keptBeforeTheMatch, AutoPlayer::kKeptLines) << "the oldest unread lines go first";
  // The match was the last of about 20,000 kept lines, so dropping everything up to it leaves next
  // to nothing. A player that removed the matching line alone would still hold thousands.
  EXPECT_LT(player_->keptLogLines(), 10u) << "lines up to a match are dropped with it";
}

// The first word after `type` is the object and the rest of the line is the text, so the space
// inside the name has to survive.
TEST_F(AutoPlayerTest, TypedTextReachesTheInput) {
  const AutoplayResult result = Play(Substitute("type {Name} Lady Wen\n"));
  EXPECT_TRUE(result.done) << result.error;
  engine::Transform* name = start->transform()->Find("Name");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(name->gameObject()->GetComponent<uikit::UIInput>(), nullptr);
  EXPECT_EQ(name->gameObject()->GetComponent<uikit::UIInput>()->value(), "Lady Wen");
}

TEST_F(AutoPlayerTest, ASubmittedLineReplacesTheInputsTextAndPressesReturn) {
  engine::Transform* name = start->transform()->Find("Name");
  ASSERT_NE(name, nullptr);
  uikit::UIInput* input = name->gameObject()->GetComponent<uikit::UIInput>();
  ASSERT_NE(input, nullptr);
  std::vector<std::string> submitted;
  // Notes the input's value at the moment return is pressed, which shows that the text was
  // complete before the submit and not after it.
  uikit::EventDelegate::Add(input->onSubmit, [&] { submitted.push_back(input->value()); });
  const AutoplayResult result = Play(Substitute("type {Name} old\nsubmit {Name} log  1\nsubmit {Name} pack\n"));
  EXPECT_TRUE(result.done) << result.error;
  // The text typed first is absent, so `submit` clears the field and does not add to it; the
  // second line replaces the first in the same way. The two spaces in "log  1" show that the text
  // is passed on as written.
  EXPECT_EQ(submitted, (std::vector<std::string>{"log  1", "pack"}));
}

// The phone's own views (the SDK's) by "native:<name>": read, typed into, tapped.
TEST_F(AutoPlayerTest, NativeViewsAreReadTypedIntoAndTapped) {
  // Views left by another test would answer to the same names, so the shared window is emptied
  // first and again at the end.
  device::KeyWindow::Shared().Reset();
  Shown(std::make_shared<device::Label>(device::NativeRect{0, 0, 100, 20}, "欢迎回来"), "alertMessage");
  auto field = Shown(std::make_shared<device::TextField>(device::NativeRect{0, 30, 100, 20}), "account");
  auto ok = Shown(std::make_shared<device::Button>(device::NativeRect{0, 60, 100, 20}, "OK"), "ok");
  int taps = 0;
  ok->action = [&taps] { ++taps; };
  // The label shows a longer greeting than the road asks for: a part of the text is enough. The
  // four steps then use a label, a button and a text field, each found by the name Shown gave it.
  AutoplayResult result = Play(
      "wait text native:alertMessage 欢迎 within 1\nwait object native:ok within 1\n"
      "type native:account demo\ntap native:ok within 1\n");
  EXPECT_TRUE(result.done) << result.error;
  EXPECT_EQ(field->text, "demo");
  EXPECT_EQ(taps, 1);
  engine::Object::Destroy(player_->gameObject());
  Frame();
  // The button is still on screen but disabled, so the reason has to be that it takes no tap, and
  // not that it is missing.
  ok->enabled = false;
  result = Play("tap native:ok within 0.3\n");
  EXPECT_FALSE(result.done);
  EXPECT_NE(result.error.find("ok takes no tap"), std::string::npos) << result.error;
  engine::Object::Destroy(player_->gameObject());
  Frame();
  result = Play("wait text native:missing within 0.3\n");
  EXPECT_NE(result.error.find("no native label missing on screen"), std::string::npos) << result.error;
  engine::Object::Destroy(player_->gameObject());
  Frame();
  device::KeyWindow::Shared().Reset();
}

// A phone button's title is read as a label's text (a code's countdown shows there), and a
// phone view is hidden once it is no longer shown.
TEST_F(AutoPlayerTest, NativeButtonTitlesAreReadAndClosedViewsAreHidden) {
  // Starts from an empty window, since the views are looked up by name.
  device::KeyWindow::Shared().Reset();
  auto code = Shown(std::make_shared<device::Button>(device::NativeRect{0, 0, 100, 20}, "获取验证码"), "code");
  auto centre = Shown(std::make_shared<device::View>(device::NativeRect{0, 30, 100, 100}), "centre");
  onFrame = [&](int frame) {
    // The road waits for the words after the number, so whichever second of the countdown is
    // showing, the title matches.
    if (frame == 5) code->title = "299秒后重新获取";
    // Frame 8 comes after the title change at frame 5, so the second step is already waiting when
    // the view goes, and both fall within their limits of 1 s.
    if (frame == 8) centre->RemoveFromSuperview();
  };
  AutoplayResult result = Play("wait text native:code 秒后重新获取 within 1\nwait hidden native:centre within 1\n");
  EXPECT_TRUE(result.done) << result.error;
  onFrame = nullptr;
  engine::Object::Destroy(player_->gameObject());
  Frame();
  // The view kept its name when it was taken off the window, so adding it again is enough for the
  // road to find it. It now stays shown and the wait has to run out.
  device::KeyWindow::Shared().rootViewController()->view()->AddSubview(centre);
  result = Play("wait hidden native:centre within 0.3\n");
  EXPECT_FALSE(result.done);
  EXPECT_NE(result.error.find("centre is still shown"), std::string::npos) << result.error;
  engine::Object::Destroy(player_->gameObject());
  Frame();
  device::KeyWindow::Shared().Reset();
}

// Two-finger pinches and one-finger pans on a phone view, as its recognisers report them.
TEST_F(AutoPlayerTest, APinchAndAPanReachAPhoneViewsRecognisers) {
  // The view starts with a pinch handler and no pan handler, so one road shows both a gesture that
  // arrives and one that is refused.
  device::KeyWindow::Shared().Reset();
  auto picture = std::make_shared<device::View>(device::NativeRect{0, 0, 100, 100});
  picture->name = "picture";
  std::vector<std::string> gestures;
  picture->onPinch = [&gestures](float scale) { gestures.push_back("pinch " + std::to_string(scale)); };
  device::KeyWindow::Shared().rootViewController()->view()->AddSubview(picture);
  AutoplayResult result = Play("pinch native:picture 2.5 within 1\npan native:picture 40 -10 within 1\n");
  EXPECT_FALSE(result.done) << "a view without a pan recogniser takes no pan";
  EXPECT_NE(result.error.find("picture takes no pan"), std::string::npos) << result.error;
  // The pinch was delivered before the pan stopped the road, so it stays on the list.
  // std::to_string writes six decimals, which is where 2.500000 comes from.
  EXPECT_EQ(gestures, (std::vector<std::string>{"pinch 2.500000"}));
  engine::Object::Destroy(player_->gameObject());
  Frame();
  // With a handler in place the same pan now goes through, the negative distance included. The
  // list carries on from the first road, so the pan is its second entry.
  picture->onPan = [&gestures](float dx, float dy) {
    gestures.push_back("pan " + std::to_string(dx) + " " + std::to_string(dy));
  };
  result = Play("pan native:picture 40 -10 within 1\npinch native:gone 2 within 0.3\n");
  EXPECT_EQ(gestures, (std::vector<std::string>{"pinch 2.500000", "pan 40.000000 -10.000000"}));
  EXPECT_TRUE(log_.Contains("client: step 1: pan native:picture 40 -10"));
  EXPECT_NE(result.error.find("no native view gone on screen"), std::string::npos) << result.error;
  engine::Object::Destroy(player_->gameObject());
  Frame();
  device::KeyWindow::Shared().Reset();
}

TEST_F(AutoPlayerTest, AnAlertTheRoadDoesNotWaitForEndsIt) {
  onFrame = [&](int frame) {
    // Shown at frame 2, about 0.2 s into a pause of 5 s. Even a plain pause must not sleep through
    // an alert, so the road ends early and its error carries the alert's message.
    if (frame == 2) pm().ShowAlert(std::make_shared<AlertData>("Disconnected", "The server closed the line", false));
  };
  AutoplayResult result = Play("wait 5\n");
  EXPECT_FALSE(result.done);
  EXPECT_NE(result.error.find("an alert came up while waiting for wait 5"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("The server closed the line"), std::string::npos) << result.error;
}

// A road waits for the game's alert by a text of it until it has settled, and may then
// picture it and read it before it answers; an alert it did not wait for still ends it.
TEST_F(AutoPlayerTest, AnAlertWaitedForByItsTextSettlesBeforeItIsPictured) {
  // One road against the same alert. The settled flag is set for `wait alert`, which promises a
  // screen at rest; waiting for the popup by its path makes no such promise, so that row does not
  // check it.
  struct AlertRow {
    const char* name;
    std::string road;
    bool done;
    const char* error;  // part of the reason when not done
    bool settled;       // pictured once it had settled
  };
  // Tapping OK is the last step of the roads that answer. The alert has to be gone afterwards,
  // which is checked through curAlert.
  const std::string ok = "tap UIRoot/AlertCanvas/AlertCommon(Clone)/offset/ButtonOK within 5\n";
  const AlertRow rows[] = {
      {"waited for, pictured, read and answered",
       "wait alert 1000 gold within 5\nsnapshot found\nwait 0.5\nexpect log in alert within 5\n" + ok, true, "", true},
      {"waited for by the popup's path", "wait popup panels/AlertCommon within 5\nsnapshot found\n" + ok, true, "", false},
      {"not waited for", "snapshot found\n" + ok, false, "an alert came up while waiting for snapshot found", false},
      {"another text", "wait alert Leave the guild within 2\n", false,
       "wait alert Leave the guild: the alert shows \"Guild | Found the guild Jade for 1000 gold?", false},
  };
  for (const AlertRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows that fail leave the alert up. It is closed and ten frames pass, so that the next
    // row does not start with the old one on its way out.
    pm().CloseAlert(nullptr);
    Frames(10);
    // The mark is shared by the process. A mark left by the previous row would look as if this row
    // had already taken its picture.
    MarkSnapshot("");
    std::string transition = "not pictured";
    std::string name;
    onFrame = [&](int frame) {
      // Comes before the player's first look, so in the row that never waits for it the road stops
      // at its very first step.
      if (frame == 0) pm().ShowAlert(std::make_shared<AlertData>("Guild", "Found the guild Jade for 1000 gold?", true));
      // The frame after the mark: what the picture and the checks saw.
      if (name.empty() && SnapshotScreenName().find("+found") != std::string::npos) {
        transition = ScreenTransition();
        name = SnapshotScreenName();
      }
    };
    const AutoplayResult result = Play(row.road);
    EXPECT_EQ(result.done, row.done) << result.error;
    EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
    if (row.settled) {
      EXPECT_EQ(transition, "") << "pictured before it settled";
      // The name joins the screen, the alert on top of it and the mark from the road.
      EXPECT_EQ(name, "RecordingPanel+AlertCommon+found");
    }
    if (row.done) {
      EXPECT_EQ(pm().curAlert(), nullptr) << "answered";
    }
    engine::Object::Destroy(player_->gameObject());
    Frame();
  }
  onFrame = nullptr;
  MarkSnapshot("");
}

// `wait settled` ends once the screen has been at rest through a frame's end (the frame whose
// looks judged it so); when its limit runs out it names what still moves the screen.
TEST_F(AutoPlayerTest, AWaitForTheScreenToSettleEndsOnceAFrameHasEndedAtRest) {
  // The popup grows as it enters, so for some frames after it opens the screen is in motion and
  // there is something to wait for.
  uitest::RegisterPanel("panels/Grow", {.enter = eEnterType::ScaleIn});
  struct SettleRow {
    const char* name;
    const char* road;
    bool done;
    const char* error;  // part of the reason when not done
  };
  // The second limit is 0.1 s, a single frame, which the growing popup outlasts. Its expected
  // error stops after "the screen is" because what follows depends on what is moving.
  const SettleRow rows[] = {
      {"waited for", "open panels/Grow within 1\nwait settled within 5\n", true, ""},
      {"too short a limit", "open panels/Grow within 1\nwait settled within 0.1\n", false,
       "wait settled: the screen is "},
  };
  for (const SettleRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Takes away the popup of the row before and gives it 20 frames, or 2 s, so the screen is at
    // rest when the next road opens it again.
    pm().ClosePopup("panels/Grow");
    Frames(20);
    std::vector<std::string> transitions;  // as each frame before the next one left the screen
    onFrame = [&](int) { transitions.push_back(ScreenTransition()); };
    const AutoplayResult result = Play(row.road);
    EXPECT_EQ(result.done, row.done) << result.error;
    EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
    // Guards the test itself: if the popup opened without moving, the wait would end at once and
    // the row would pass without having tested anything.
    EXPECT_NE(std::find_if(transitions.begin(), transitions.end(), [](const std::string& t) { return !t.empty(); }),
              transitions.end())
        << "the popup never moved";
    if (row.done) {
      // The two frames before the road ended left the screen at rest.
      ASSERT_GE(transitions.size(), 2u);
      EXPECT_EQ(transitions[transitions.size() - 1], "");
      EXPECT_EQ(transitions[transitions.size() - 2], "");
    }
    onFrame = nullptr;
    engine::Object::Destroy(player_->gameObject());
    Frame();
  }
}

TEST_F(AutoPlayerTest, ToastsAreLoggedAndTheLastOneIsNamedWhenAStepTimesOut) {
  onFrame = [&](int frame) {
    // The toast comes up while the road waits for a screen that never comes. It does not end the
    // road, but the timeout's error names it, since a toast often tells why the game did not go
    // on.
    if (frame == 2) pm().ShowToast(ToastData::ToastMedium("unknown error : -2"));
  };
  const AutoplayResult result = Play("wait screen panels/Elsewhere within 1\n");
  EXPECT_FALSE(result.done);
  EXPECT_NE(result.error.find("(last toast \"unknown error : -2\")"), std::string::npos) << result.error;
  EXPECT_TRUE(log_.Contains("client: toast \"unknown error : -2\""));
}

// Plays by hand instead of through Play, because the player has to be destroyed in the middle of
// its road.
TEST_F(AutoPlayerTest, TheRunEndingFirstIsReportedAsTheRoadNotReached) {
  std::optional<AutoplayResult> result;
  AutoplayRoad road;
  road.name = "short";
  std::string error;
  ASSERT_TRUE(ParseAutoplay("wait 30\n", &road, &error)) << error;
  auto* player = engine::GameObject::Create("Autoplay")->AddComponent<AutoPlayer>(
      std::move(road), [&result](const AutoplayResult& r) { result = r; });
  Frames(2);
  // The result is checked without another frame, so the player must report while it is being
  // destroyed. Its pause of 30 s has barely begun after two frames, and the error has to name that
  // step.
  engine::Object::DestroyImmediate(player->gameObject());
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->done);
  // Tells a run that was stopped from outside apart from a step that failed; both have done set to
  // false.
  EXPECT_TRUE(result->cutShort);
  EXPECT_NE(result->error.find("before the road did (at wait 30)"), std::string::npos) << result->error;
}

TEST(AutoplayParseTest, StepsAndTheirErrors) {
  struct ParseRow {
    const char* text;
    const char* error;  // empty: it reads
  };
  const ParseRow rows[] = {
      {"tap A/B\ntype A/C some text\nwait screen panels/X within 3\nwait popup panels/Y\nwait 1.5\nexpect log hello world "
       "within 2\nwait text A/L Plum Blossom within 4\n",
       ""},
      {"wait text\n", "line 1: \"wait text\" takes a label's path"},
      {"", "line 0: the road has no steps"},
      {"# only a comment\n", "line 0: the road has no steps"},
      {"jump A\n", "line 1: unknown step \"jump\""},
      {"tap\n", "line 1: \"tap\" takes an object path"},
      {"tap A B\n", "line 1: \"tap\" takes one object path"},
      {"wait soon\n", "line 1: \"wait\" takes seconds"},
      {"wait -1\n", "line 1: \"wait\" takes seconds"},
      {"wait object\n", "line 1: \"wait object\" takes one object path"},
      {"wait object A B\n", "line 1: \"wait object\" takes one object path"},
      {"wait hidden A/B within 2\n", ""},
      {"wait hidden\n", "line 1: \"wait hidden\" takes one object path"},
      {"wait hidden A B\n", "line 1: \"wait hidden\" takes one object path"},
      {"wait left-of A/B A/C within 2\n", ""},
      {"wait left-of A/B\n", "line 1: \"wait left-of\" takes two object paths"},
      {"wait left-of A B C\n", "line 1: \"wait left-of\" takes two object paths"},
      {"wait left-of\n", "line 1: \"wait left-of\" takes two object paths"},
      {"wait alert Found the guild Jade within 5\n", ""},
      {"wait alert\n", "line 1: \"wait alert\" takes a text the alert shows"},
      {"wait settled within 10\n", ""},
      {"wait settled\n", ""},
      {"wait settled panels/X\n", "line 1: \"wait settled\" takes only \"within S\""},
      {"\nwait screen\n", "line 2: \"wait screen\" takes one prefab path"},
      {"wait popup panels/X within later\n", "line 1: \"within\" takes seconds"},
      {"wait closed\n", "line 1: \"wait closed\" takes one prefab path"},
      {"wait closed panels/X panels/Y\n", "line 1: \"wait closed\" takes one prefab path"},
      {"expect log\n", "line 1: \"expect log\" takes a text"},
      {"expect screen panels/X\n", "line 1: \"expect\" takes \"log TEXT\""},
      {"snapshot page-1\n", ""},
      {"submit A/C log 1\n", ""},
      {"submit\n", "line 1: \"submit\" takes an object path"},
      {"snapshot\n", "line 1: \"snapshot\" takes one mark"},
      {"snapshot page 1\n", "line 1: \"snapshot\" takes one mark"},
      {"open\n", "line 1: \"open\" takes one prefab path"},
      {"open panels/X panels/Y\n", "line 1: \"open\" takes one prefab path"},
      {"open panels/X within 2\n", ""},
      {"open panels/X within soon\n", "line 1: \"within\" takes seconds"},
      {"close all\n", ""},
      {"close all within 2\n", ""},
      {"close\n", "line 1: \"close\" takes \"all\""},
      {"close panels/X\n", "line 1: \"close\" takes \"all\""},
      {"drag A/B onto A/C within 3\n", ""},
      {"drag A/B A/C\n", "line 1: \"drag\" takes an object path, \"onto\" and another path"},
      {"drag A/B onto\n", "line 1: \"drag\" takes an object path, \"onto\" and another path"},
      {"drag A B onto C\n", "line 1: \"drag\" takes an object path, \"onto\" and another path"},
      {"swipe A/B left within 3\n", ""},
      {"swipe A/B down\n", ""},
      {"swipe A/B\n", "line 1: \"swipe\" takes an object path and left, right, up or down"},
      {"swipe A/B sideways\n", "line 1: \"swipe\" takes an object path and left, right, up or down"},
      {"swipe A/B left now\n", "line 1: \"swipe\" takes an object path and left, right, up or down"},
      {"shake 1.8 0 -1\n", ""},
      {"pinch native:photo 1.5 within 2\n", ""},
      {"pinch native:photo 0\n", "line 1: \"pinch\" takes a phone view (native:NAME) and a scale above 0"},
      {"pinch UIRoot/Photo 2\n", "line 1: \"pinch\" takes a phone view (native:NAME) and a scale above 0"},
      {"pan native:photo 10 -4\n", ""},
      {"pan native:photo 10\n", "line 1: \"pan\" takes a phone view (native:NAME) and two distances in points"},
      {"pan native:photo 1 2 3\n", "line 1: \"pan\" takes a phone view (native:NAME) and two distances in points"},
      {"notice notice.html\n", ""},
      {"notice http://elsewhere/page.html\n", "line 1: \"notice\" takes one page beside the login notices"},
      {"notice\n", "line 1: \"notice\" takes one page beside the login notices"},
      {"shake 1.8 0\n", "line 1: \"shake\" takes a reading of three numbers in g"},
      {"shake 1 2 3 4\n", "line 1: \"shake\" takes a reading of three numbers in g"},
      {"shake up\n", "line 1: \"shake\" takes a reading of three numbers in g"},
      {"either\ntap A\nalert OK\nor\nexpect log in\nend\nwait 1\n", ""},
      {"either\ntap A\nor\nwait popup P\nor\nwait text A/L\nend\n", ""},
      {"either now\ntap A\nor\ntap B\nend\n", "line 1: \"either\" takes nothing"},
      {"or\n", "line 1: \"or\" without \"either\""},
      {"tap A\nend\n", "line 2: \"end\" without \"either\""},
      {"either\ntap A\nend\n", "line 3: \"either\" takes two ways or more"},
      {"either\ntap A\nor\ntap B\n", "line 1: \"either\" without its \"end\""},
      {"either\nor\ntap B\nend\n", "line 2: each way starts with"},
      {"either\ntap A\nor\nend\n", "line 4: each way starts with"},
      {"either\nwait 2\ntap A\nor\ntap B\nend\n", "line 4: each way starts with"},
      {"either\ntap A\nor\nsnapshot x\nend\n", "line 5: each way starts with"},
      {"either\ntap A\nor\neither\n", "line 4: \"either\" inside another \"either\""},
  };
  for (const ParseRow& row : rows) {
    SCOPED_TRACE(row.text);
    AutoplayRoad road;
    std::string error;
    const bool ok = ParseAutoplay(row.text, &road, &error);
    EXPECT_EQ(ok, std::string(row.error).empty()) << error;
    if (!ok) {
      // Compares only as many characters as the row gives, so a row may stop early in a long
      // message, as those with "each way starts with" do.
      EXPECT_EQ(error.substr(0, std::string(row.error).size()), row.error);
    }
  }
  AutoplayRoad road;
  std::string error;
  ASSERT_TRUE(ParseAutoplay(rows[0].text, &road, &error)) << error;
  // The first row holds one step for each of its seven lines, and the checks below pick out the
  // parts that are easy to get wrong.
  ASSERT_EQ(road.steps.size(), 7u);
  EXPECT_EQ(road.steps[6].target, "A/L");
  // The limit at the end of the line is cut off before the rest is taken as the text, so "within
  // 4" ends up in seconds and not in the words to wait for.
  EXPECT_EQ(road.steps[6].text, "Plum Blossom");
  EXPECT_EQ(road.steps[6].seconds, 4.0f);
  EXPECT_EQ(road.steps[1].text, "some text");
  EXPECT_EQ(road.steps[2].seconds, 3.0f);
  // This line names no limit and gets the default. In the step after it, a bare `wait 1.5`, the
  // same field holds the length of the pause itself.
  EXPECT_EQ(road.steps[3].seconds, kDefaultStepLimit);
  EXPECT_EQ(road.steps[4].seconds, 1.5f);
  EXPECT_EQ(road.steps[5].target, "hello world");
  EXPECT_EQ(road.steps[5].line, 6);
  ASSERT_TRUE(ParseAutoplay("drag A/B onto A/C within 3\n", &road, &error)) << error;
  // The road object was filled by the parse before, and a new parse replaces those seven steps; if
  // it added to them the size would be 8.
  ASSERT_EQ(road.steps.size(), 1u);
  EXPECT_EQ(road.steps[0].kind, AutoplayStep::Kind::Drag);
  EXPECT_EQ(road.steps[0].target, "A/B");
  EXPECT_EQ(road.steps[0].text, "A/C");
  EXPECT_EQ(road.steps[0].seconds, 3.0f);
  // The limit is left out of the description, as the messages add it themselves when a step times
  // out.
  EXPECT_EQ(Describe(road.steps[0]), "drag A/B onto A/C");
  ASSERT_TRUE(ParseAutoplay("wait left-of A/B A/C within 3\nwait hidden A/D\n", &road, &error)) << error;
  ASSERT_EQ(road.steps.size(), 2u);
  EXPECT_EQ(road.steps[0].kind, AutoplayStep::Kind::WaitLeftOf);
  EXPECT_EQ(road.steps[0].target, "A/B");
  EXPECT_EQ(road.steps[0].text, "A/C");
  EXPECT_EQ(road.steps[0].seconds, 3.0f);
  EXPECT_EQ(Describe(road.steps[0]), "wait left-of A/B A/C");
  EXPECT_EQ(road.steps[1].kind, AutoplayStep::Kind::WaitHidden);
  EXPECT_EQ(Describe(road.steps[1]), "wait hidden A/D");
  ASSERT_TRUE(ParseAutoplay("wait picture A/E within 2\n", &road, &error)) << error;
  ASSERT_EQ(road.steps.size(), 1u);
  EXPECT_EQ(road.steps[0].kind, AutoplayStep::Kind::WaitPicture);
  EXPECT_EQ(road.steps[0].seconds, 2.0f);
  EXPECT_EQ(Describe(road.steps[0]), "wait picture A/E");
  EXPECT_FALSE(ParseAutoplay("wait picture A/E A/F\n", &road, &error));
}

// A road waits for a picture loaded after its screen came, so the screen is judged settled.
TEST_F(AutoPlayerTest, AWaitForAPictureEndsOnceItShows) {
  // Three different reasons for the same step: a texture widget with no picture yet, a shown
  // object without a texture widget, and an object that is switched off.
  const Row rows[] = {
      {"a picture that never comes", "wait picture {Picture} within 0.5\n", false, "shows no picture within 0.5 s", 1},
      {"something that is no texture", "wait picture {Go} within 0.5\n", false, "is not a texture", 1},
      {"a texture that is not shown", "wait picture {Tucked} within 0.5\n", false, "is shown within 0.5 s", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const AutoplayResult r = Play(Substitute(row.road));
    EXPECT_EQ(r.done, row.done);
    EXPECT_NE(r.error.find(row.error), std::string::npos) << r.error;
    EXPECT_EQ(r.line, row.line);
  }
  engine::Transform* picture = start->transform()->Find("Picture");
  ASSERT_NE(picture, nullptr);
  onFrame = [picture](int frame) {
    // The picture arrives at frame 3, after the step began to wait, as one loaded later would. A
    // blank 4 by 4 texture is enough, since the step asks whether there is a picture and not what
    // it shows.
    if (frame == 3) picture->GetComponent<uikit::UITexture>()->set_mainTexture(engine::Texture2D::Create(4, 4));
  };
  const AutoplayResult r = Play(Substitute("wait picture {Picture} within 2\n"));
  EXPECT_TRUE(r.done) << r.error;
}

TEST(AutoplayParseTest, AnEitherBlockKnowsItsWaysAndItsEnd) {
  AutoplayRoad road;
  std::string error;
  ASSERT_TRUE(ParseAutoplay("either\ntap A within 3\nalert OK\nor\nexpect log in within 7\nend\nwait 1\n", &road, &error))
      << error;
  ASSERT_EQ(road.steps.size(), 7u);
  EXPECT_EQ(road.steps[0].kind, AutoplayStep::Kind::Either);
  // The indexes count from 0 over the whole road: `either` is 0, the tap 1, the alert 2, `or` 3,
  // the log step 4 and `end` 5. The ways therefore start at 1 and 4.
  EXPECT_EQ(road.steps[0].ways, (std::vector<size_t>{1, 4}));
  EXPECT_EQ(road.steps[0].end, 5u);
  // The larger of the cues' limits, 3 and 7. The alert step in the first way has the default of 10
  // s but is no cue, so it does not count.
  EXPECT_EQ(road.steps[0].seconds, 7.0f) << "the cues are tried until the longest of their limits";
  EXPECT_EQ(road.steps[3].kind, AutoplayStep::Kind::Or);
  // A way that has been played runs into the `or` behind it, so that step needs the index of the
  // `end` in order to pass over the ways that follow.
  EXPECT_EQ(road.steps[3].end, 5u);
  EXPECT_EQ(road.steps[5].kind, AutoplayStep::Kind::End);
}

TEST(AutoplayParseTest, ARoadFileIsNamedByItsStem) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "existing.txt";
  // The stream is a temporary and is closed at the end of this statement, so the text is in the
  // file before it is loaded below.
  std::ofstream(file) << "wait 1\n";
  AutoplayRoad road;
  std::string error;
  ASSERT_TRUE(LoadAutoplay(file, &road, &error)) << error;
  EXPECT_EQ(road.name, "existing");
  // A file that is not there is reported through the same error string as a bad line, with false
  // as the result.
  EXPECT_FALSE(LoadAutoplay(folder.path() / "missing.txt", &road, &error));
  EXPECT_NE(error.find("cannot read the road"), std::string::npos);
}

}  // namespace
}  // namespace client
