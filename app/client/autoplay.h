#pragma once
// The scripted player: a road of steps read from a small text file, played
// against the screens as a player would, through the UI kit's touch input.
//
//   # the existing role: enter the game and land in the town or the campaign
//   wait screen panels/LoginPanel within 10
//   tap UIRoot/Camera/SceneRoot/LoginPanel/btnLoginGame within 15
//   drag UIRoot/.../Card onto UIRoot/.../Point2 within 5   (pressed, moved to the other's point, let go)
//   swipe UIRoot/.../Picture left within 5          (a quick flick over a few frames: left, right, up or down)
//   type UIRoot/.../labName demo player
//   submit UIRoot/.../Input log 1                  (the field cleared, the line typed, return pressed)
//   wait popup panels/LoginNoticePopup within 8
//   wait closed panels/LoginNoticePopup within 3   (that popup is no longer open)
//   wait text UIRoot/.../textCurServer within 10    (a label shows a text; a phone button: its title)
//   wait object map_hetang_01(Clone)/Pond within 5  (an active object, 3D ones too)
//   wait hidden UIRoot/.../Top within 5            (an object that is there but not shown;
//                                                   a phone view: not shown, or closed)
//   wait left-of UIRoot/.../Channel UIRoot/.../Content within 5
//                                                  (the first widget ends at or left of where the second begins)
//   wait alert Found the guild within 5            (the game's alert up, a text of it showing that,
//                                                   and the screen settled: its picture can be taken)
//   wait 1.5
//   expect log receive role base !!!!! within 10
//   alert 确定 within 10                            (a system alert's button, by its text)
//   shake 1.8 0 -1                                 (the phone jolted to that reading in g, then at rest)
//   pinch native:showImageView 2 within 5          (two fingers spread on a phone view: its scale, 1 = none)
//   pan native:showImageView 40 -10 within 5       (a finger drawn over a phone view by that many points)
//   notice notice.html                             (that page beside the login notices, in the notice web view,
//                                                   as the login screen's web notice opens it)
//   either                                         (the first of these ways whose first step comes)
//     tap native:fastLoginBtn within 10            (  a fresh phone: the SDK's one-tap guest ...)
//     alert 确定 within 5
//   or
//     expect log onLoginFinish within 10           (  ... or the saved account, logged in silently)
//   end
//
// Steps wait in frame time (unscaled), each up to its limit ("within S",
// 10 s when not given). A tap waits for its object to be on screen and not
// covered by another, and taps through the camera that sees its layer (the UI
// camera for widgets, a scene camera for 3D objects on the scene touch layer); `expect log` looks for the text in what was logged
// since the previous matched `expect log`, so lines match in order (the
// player's "client: screen P" and "client: popup P" lines among them, so a
// road can end at a screen that is not built yet). An alert
// that comes up while the road waits for something else ends the road; the
// alert a `wait alert` or `wait popup panels/AlertCommon` waited for may be
// read (`wait S`, `expect log`) and pictured (`snapshot`) until it goes. A
// toast is logged, and the last one is named when a step times out.
//
// `either` ... `or` ... `end` plays one of two or more ways, for a road that
// passes on a fresh phone and on one that kept its state (the saved account
// logs in by itself, a patch is already there). The first step of each way is
// its cue: a tap, an alert's button, a `wait screen`, `wait popup`, `wait
// text`, `wait object` or `expect log`. Every frame the cues are tried in
// order, until the longest of their limits from the start of the block; the first one
// that happens chooses its way ("client: way N: STEP" is logged), whose other
// steps are then played, and the road goes on after `end`. When no cue comes
// in time the road stops, naming what each cue waited for. Blocks do not nest.
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace client {

struct AutoplayStep {
  enum class Kind { Tap, Type, WaitScreen, WaitPopup, WaitClosed, WaitText, WaitObject, WaitPicture, WaitHidden, WaitLeftOf, WaitAlert, WaitSeconds, ExpectLog, Snapshot, Open,
                   CloseAll, Alert, Submit, Press, Release, Drag, Shake, Swipe, Pinch, Pan, Notice, Either, Or, End };
  Kind kind = Kind::WaitSeconds;
  std::string target;  // object path, prefab path, the log text or the snapshot's mark
  std::string text;    // what `type` types, what `wait text` or `wait alert` waits for (any text when empty), where `drag` drops, or where `swipe` goes
  float shake[3] = {0, 0, 0};  // the jolt of `shake`, in g; `pinch`'s scale; `pan`'s translation
  float seconds = 0;   // the wait of `wait S`, else the limit
  int line = 0;        // in the road file
  // `either`: the index of each way's cue; `either` and `or`: the index of the block's `end`.
  std::vector<size_t> ways;
  size_t end = 0;
};

struct AutoplayRoad {
  std::string name;
  std::vector<AutoplayStep> steps;
};

inline constexpr float kDefaultStepLimit = 10;

// The text form above; false with `error` ("line N: ...") on the first bad line.
bool ParseAutoplay(const std::string& text, AutoplayRoad* road, std::string* error);
// Reads the road file; its name is the file's stem.
bool LoadAutoplay(const std::filesystem::path& file, AutoplayRoad* road, std::string* error);
// "tap PATH", "wait screen PATH", ...: a step as the log shows it.
std::string Describe(const AutoplayStep& step);

// The screens the game changes to as its page, which `open` refuses: a road reaches each
// the player's way.
const std::vector<std::string>& ScenePages();

struct AutoplayResult {
  bool done = false;
  std::string error;  // why the road did not reach its end
  int line = 0;       // the step it stopped at (0 when done)
  bool cutShort = false;  // the run ended first (a frame or time bound, a quit)
};

// "<scene path>" of the UI framework now, and the path of the top popup ("" when none).
struct ScreenState {
  std::string scene;
  std::string popup;
  std::vector<std::string> popups;  // every open popup
  bool operator==(const ScreenState&) const = default;
};
ScreenState CurrentScreens();

class AutoPlayer : public engine::Behaviour {
 public:
  using EndCallback = std::function<void(const AutoplayResult&)>;

  AutoPlayer(AutoplayRoad road, EndCallback onEnd);
  AutoPlayer(const AutoPlayer&) = delete;
  ~AutoPlayer() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool finished() const { return finished_; }
  size_t stepIndex() const { return index_; }
  const AutoplayRoad& road() const { return road_; }
  // The screens and popups reached so far, in order ("panels/LoginPanel", ...).
  const std::vector<std::string>& reached() const { return reached_; }
  // The log lines kept for the coming `expect log` steps. Lines up to a
  // match are never read again and go with it; the unread ones are bounded
  // so that a long run does not keep every line it logged. The bound is far
  // more than a road logs within one step's wait (a few hundred lines a
  // second at most, waits of seconds), so nothing a step still looks for goes.
  static constexpr size_t kKeptLines = 20000;
  size_t keptLogLines() const;

  // The wall's clock a step's limit is also measured on (the steady clock by
  // default; nullptr restores it). Tests whose frames stand for time pass one
  // that keeps up with their frames.
  using WallClock = std::function<std::chrono::steady_clock::time_point()>;
  static void SetWallClock(WallClock clock);

 private:
  // Does the current step's work for this frame; true when it is over.
  bool Play(const AutoplayStep& step);
  // Tries each way's cue of the `either` block at index_; true once one happened.
  bool ChooseWay(const AutoplayStep& block);
  // Taps the object (or only presses it) once nothing covers it.
  bool TapStep(const AutoplayStep& step, bool release = true);
  bool DragStep(const AutoplayStep& step);
  // Presses, moves a frame at a time and lets go; true on the frame it lets go.
  bool SwipeStep(const AutoplayStep& step);
  // The object at `path` when a touch at its point reaches it; else null and blocked_ says why
  // (or, for an object that takes no touch at all, WhyBlocked once asked).
  engine::GameObject* Touchable(const std::string& path);
  // "PATH is covered by X" or "PATH takes no touch", by what a touch at the point reaches.
  void NameCover(const std::string& path, engine::GameObject* top);
  // blocked_, with the cover named when Touchable left that for later.
  const std::string& WhyBlocked();
  bool TypeStep(const AutoplayStep& step, bool submit = false);
  bool TextStep(const AutoplayStep& step);
  bool OpenStep(const AutoplayStep& step);
  // The object exists but neither it nor a parent is active.
  bool HiddenStep(const AutoplayStep& step);
  bool PictureStep(const AutoplayStep& step);
  // Both widgets are shown and the first ends where the second begins or left of it.
  bool LeftOfStep(const AutoplayStep& step);
  // The game's alert shows the text, settled.
  bool AlertStep(const AutoplayStep& step);
  bool LogSeen(const std::string& text);
  void WatchScreens();
  void WatchToasts();
  bool AlertUnexpected(const AutoplayStep& step, std::string* text) const;
  void End(bool done, const std::string& error);

  AutoplayRoad road_;
  EndCallback onEnd_;
  size_t index_ = 0;
  float waited_ = 0;
  // When the step began on the wall's clock: a limit runs out only once the
  // game's time and the wall's have both passed it, so frames run faster than
  // real time (a test's clock) do not end a wait for a reply still coming.
  std::chrono::steady_clock::time_point startedAt_;
  bool started_ = false;
  bool opened_ = false;  // the current `open` or `close all` asked for its popups
  int swipeFrame_ = 0;  // the frames of the current swipe so far
  float swipeFrom_[2] = {0, 0};
  bool finished_ = false;
  std::string blocked_;  // why the current step could not act yet
  // An object without a live collider of its own, found this frame: what covers
  // its point is asked for only when the wait is told (it cannot be on top anyway).
  struct Cover {
    engine::GameObject* object = nullptr;
    const std::string* path = nullptr;
  };
  Cover cover_;
  ScreenState screens_;
  // The game's alert the road last waited for.
  engine::Ref<engine::GameObject> waitedAlert_;
  std::vector<std::string> reached_;
  std::vector<const void*> toastsSeen_;  // the toasts up in the last frame
  std::vector<const void*> toastsNow_;
  std::string lastToast_;
  int receiver_ = -1;
  // The log lines not yet read by an `expect log` (see kKeptLines).
  struct Lines {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool own = false;  // the player's own lines are not read back
    std::thread::id speaker;
  };
  // Logs a line of the player's own; `readable` lines (the screens reached) can be expected.
  void Say(const std::string& line, bool readable = false);
  std::shared_ptr<Lines> log_ = std::make_shared<Lines>();
};

}  // namespace client
