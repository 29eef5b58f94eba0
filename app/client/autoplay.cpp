#include "autoplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/textutil/strings.h"
#include "device/accelerometer.h"
#include "device/native_views.h"
#include "device/system_alerts.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "login/bridge/plugin_tool.h"
#include "native/bridge/device_functions.h"
#include "client_text.h"
#include "fight_allocations.h"
#include "harness_look.h"
#include "gallery.h"
#include "screen_snapshots.h"
#include "ui/overlay/toast.h"
#include "ui/panel_base.h"
#include "ui/panel_manager.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"

namespace client {
namespace {

// The phone's own views (the SDK's) are named "native:<name>".
constexpr std::string_view kNativePrefix = "native:";

std::optional<std::string> NativeName(const std::string& target) {
  if (target.rfind(kNativePrefix, 0) != 0) return std::nullopt;
  return target.substr(kNativePrefix.size());
}

}  // namespace

const std::vector<std::string>& ScenePages() {
  // Each is changed to in place of the screen, never shown over one: opened as a popup it would
  // lie over the screen, or (the reserved role without its notice) send the game elsewhere.
  static const std::vector<std::string> kPages = {
      "panels/LoginPanel",       "panels/VieRolePanel",   "panels/ChooseDefaultHeroPanel",
      "panels/MainMenuPanel",    "panels/HeDengPanel",    "panels/PvpPanel",
      "panels/ArenaPanel",       "panels/MilitaryPanel",  "panels/ExamRankListPanel",
      "panels/ImperialExaminationPanel", "panels/LuckyCatPanel", "panels/SmithyPanel",
      "panels/guild/GuildPanel", "panels/ActiveBattlePanel", "panels/DrawCardOnePanel",
      "panels/DrawCardTenPanel", "panels/QinpuPanel",
  };
  return kPages;
}
namespace {

constexpr const char* kAlertPrefab = PanelManager::kAlertPrefab;

// Lines of the road files lose the white space around them, as the game's texts do.
bool ParseSeconds(const std::string& word, float* out) {
  float v = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v) || v < 0) return false;
  *out = v;
  return true;
}

// Splits a trailing "within S" off `rest`; false when it is there but S is not a number.
bool TakeLimit(std::string& rest, float* limit) {
  *limit = kDefaultStepLimit;
  const size_t at = rest.rfind(" within ");
  if (at == std::string::npos) return true;
  const std::string number = Trim(rest.substr(at + 8));
  if (!ParseSeconds(number, limit)) return false;
  rest = Trim(rest.substr(0, at));
  return true;
}

std::string Seconds(float s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

// The texts an alert or a toast shows, joined.
std::string ShownText(engine::GameObject* alert) {
  std::string text;
  for (uikit::UILabel* label : alert->GetComponentsInChildren<uikit::UILabel>()) {
    if (label->text().empty()) continue;
    if (!text.empty()) text += " | ";
    text += label->text();
  }
  return text.empty() ? "nothing written" : "\"" + text + "\"";
}

// "[N]" at the start of `rest`: the index, and in `after` what follows it (nothing or "/...").
bool TakeSiblingIndex(std::string_view rest, int* index, std::string_view* after) {
  if (rest.size() < 3 || rest.front() != '[') return false;
  const size_t close = rest.find(']');
  if (close == std::string_view::npos) return false;
  const char* end = rest.data() + close;
  auto [p, ec] = std::from_chars(rest.data() + 1, end, *index);
  if (ec != std::errc() || p != end) return false;
  *after = rest.substr(close + 1);
  return after->empty() || after->front() == '/';
}

// The `index`-th child of `parent` named `name`, counted from the last when negative.
engine::Transform* NthChildNamed(const engine::Transform* parent, std::string_view name, int index) {
  int count = 0;
  for (int i = 0; i < parent->childCount(); ++i) count += parent->GetChild(i)->gameObject()->name() == name ? 1 : 0;
  if (index < 0) index += count;
  if (index < 0 || index >= count) return nullptr;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* c = parent->GetChild(i);
    if (c->gameObject()->name() == name && index-- == 0) return c;
  }
  return nullptr;
}

// The engine's search below `at`, where a step may pick one of the siblings sharing its name
// ("Line(Clone)[-1]"); a step without an index takes the first sibling on which the rest exists.
engine::Transform* FindPicking(engine::Transform* at, std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return at;
  for (int i = 0; i < at->childCount(); ++i) {
    engine::Transform* c = at->GetChild(i);
    const std::string& name = c->gameObject()->name();
    if (name.empty() || path.substr(0, name.size()) != name) continue;
    const std::string_view rest = path.substr(name.size());
    engine::Transform* found = nullptr;
    int index = 0;
    std::string_view after;
    if (rest.empty() || rest.front() == '/')
      found = FindPicking(c, rest);
    else if (TakeSiblingIndex(rest, &index, &after))
      if (engine::Transform* picked = NthChildNamed(at, name, index)) found = FindPicking(picked, after);
    if (found) return found;
  }
  return nullptr;
}

// The object at a road's path: only a shown one, or one whether shown or not (the engine's
// own search skips inactive ones). A path without a sibling's index is the engine's.
engine::GameObject* FindOnRoad(std::string_view path, bool shownOnly) {
  if (path.find('[') == std::string_view::npos && shownOnly) return uikit::UITestDriver::Find(path);
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto& root : engine::GameObject::SceneRoots()) {
    if (root->name() != first) continue;
    engine::Transform* t = FindPicking(root->transform(), rest);
    if (t && (!shownOnly || t->gameObject()->activeInHierarchy())) return t->gameObject();
  }
  return nullptr;
}

engine::GameObject* FindShown(std::string_view path) { return FindOnRoad(path, true); }

bool IsUnder(engine::GameObject* go, engine::GameObject* root) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// Whether any collider of the object takes part in hit tests now; a touch reaches nothing else.
bool HasLiveCollider(const engine::GameObject* go) {
  for (const auto& c : go->components())
    if (const auto* collider = c->As<engine::Collider>(); collider && collider->isLive()) return true;
  return false;
}

// What a touch at the point would reach. A look, not a touch: the kit's hit
// state (the camera and hit of the last touch) is left as the last touch set it.
engine::GameObject* ObjectOnTop(uikit::Vector2 point) {
  const uikit::UICamera::RaycastHit hit = uikit::UICamera::lastHit;
  const engine::Vector3 world = uikit::UICamera::lastWorldPosition;
  uikit::UICamera* const current = uikit::UICamera::current;
  const engine::Ref<engine::Camera> camera = uikit::UICamera::currentCamera;
  engine::GameObject* top = uikit::UICamera::Raycast(point);
  uikit::UICamera::lastHit = hit;
  uikit::UICamera::lastWorldPosition = world;
  uikit::UICamera::current = current;
  uikit::UICamera::currentCamera = camera;
  return top;
}

// The paths of the open popups, as CurrentScreens() lists them, without making the list.
template <class Visit>
void ForEachOpenPopup(const PanelManager& pm, Visit visit) {
  const auto& panels = pm.panelDatas();
  for (size_t i = 1; i < panels.size(); ++i)
    if (panels[i]->gameObject()) visit(panels[i]->path());
}

bool PopupOpen(const std::string& path) {
  if (!PanelManager::isInstance()) return false;
  bool open = false;
  ForEachOpenPopup(PanelManager::Instance(), [&](const std::string& p) { open = open || p == path; });
  return open;
}

// The top open popup's path; null when none is open.
const std::string* TopPopup() {
  if (!PanelManager::isInstance()) return nullptr;
  const std::string* top = nullptr;
  ForEachOpenPopup(PanelManager::Instance(), [&](const std::string& p) { top = &p; });
  return top;
}

// Whether CurrentScreens() would read as `s`.
bool ScreensAre(const ScreenState& s) {
  if (!PanelManager::isInstance()) return s == ScreenState{};
  const PanelManager& pm = PanelManager::Instance();
  if (pm.GetCurrentScenePath() != s.scene) return false;
  size_t at = 0;
  bool same = true;
  ForEachOpenPopup(pm, [&](const std::string& p) {
    same = same && at < s.popups.size() && s.popups[at] == p;
    ++at;
  });
  return same && at == s.popups.size() && (s.popups.empty() ? s.popup.empty() : s.popup == s.popups.back());
}

}  // namespace

bool ParseAutoplay(const std::string& text, AutoplayRoad* road, std::string* error) {
  AutoplayRoad parsed;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    *error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  // The open `either` block: its index and the index of each of its `or`s.
  constexpr size_t kNoBlock = static_cast<size_t>(-1);
  size_t block = kNoBlock;  // a plain index: g++ misreads an optional one here when optimising
  std::vector<size_t> ors;
  // A way's cue is what the player can wait for without acting first or at once.
  auto wayStarts = [&](size_t first) {
    if (first >= parsed.steps.size()) return false;
    const AutoplayStep& cue = parsed.steps[first];
    using K = AutoplayStep::Kind;
    return cue.kind == K::Tap || cue.kind == K::Alert || cue.kind == K::WaitScreen || cue.kind == K::WaitPopup ||
           cue.kind == K::WaitText || cue.kind == K::WaitObject || cue.kind == K::ExpectLog;
  };
  const std::string cueKinds =
      "a tap, an alert, \"wait screen\", \"wait popup\", \"wait text\", \"wait object\" or \"expect log\"";
  while (std::getline(lines, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    AutoplayStep step;
    step.line = lineNo;
    if (verb == "either" || verb == "or" || verb == "end") {
      if (!rest.empty()) return fail("\"" + verb + "\" takes nothing");
      const size_t at = parsed.steps.size();
      if (verb == "either") {
        if (block != kNoBlock) return fail("\"either\" inside another \"either\"");
        step.kind = AutoplayStep::Kind::Either;
        block = at;
        ors.clear();
      } else {
        if (block == kNoBlock) return fail("\"" + verb + "\" without \"either\"");
        const size_t wayStart = (ors.empty() ? block : ors.back()) + 1;
        if (!wayStarts(wayStart)) return fail("each way starts with " + cueKinds);
        if (verb == "or") {
          step.kind = AutoplayStep::Kind::Or;
          ors.push_back(at);
        } else {
          if (ors.empty()) return fail("\"either\" takes two ways or more, split by \"or\"");
          step.kind = AutoplayStep::Kind::End;
          AutoplayStep& either = parsed.steps[block];
          either.ways = {block + 1};
          either.end = at;
          for (size_t o : ors) {
            either.ways.push_back(o + 1);
            parsed.steps[o].end = at;
          }
          // The cues are tried until the longest of their limits.
          for (size_t cue : either.ways) either.seconds = std::max(either.seconds, parsed.steps[cue].seconds);
          step.end = at;
          block = kNoBlock;
        }
      }
      parsed.steps.push_back(std::move(step));
      continue;
    }
    if (verb == "tap" || verb == "type" || verb == "submit") {
      step.kind = verb == "tap" ? AutoplayStep::Kind::Tap
                  : verb == "type" ? AutoplayStep::Kind::Type
                                   : AutoplayStep::Kind::Submit;
      if (verb == "tap" && !TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      if (verb != "tap") step.seconds = kDefaultStepLimit;
      const size_t end = rest.find_first_of(" \t");
      step.target = rest.substr(0, end);
      if (step.target.empty()) return fail("\"" + verb + "\" takes an object path");
      if (verb != "tap") {
        step.text = end == std::string::npos ? "" : Trim(rest.substr(end));
      } else if (end != std::string::npos) {
        return fail("\"tap\" takes one object path (and \"within S\")");
      }
    } else if (verb == "press") {
      // A finger held down on the object until a later "release" (hold-to-talk).
      step.kind = AutoplayStep::Kind::Press;
      if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      step.target = rest;
      if (step.target.empty() || step.target.find_first_of(" \t") != std::string::npos)
        return fail("\"press\" takes one object path (and \"within S\")");
    } else if (verb == "release") {
      step.kind = AutoplayStep::Kind::Release;
      if (!rest.empty()) return fail("\"release\" takes nothing");
    } else if (verb == "drag") {
      // drag FROM onto TO within S: press FROM, move to TO's point, let go.
      step.kind = AutoplayStep::Kind::Drag;
      if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      const size_t onto = rest.find(" onto ");
      if (onto == std::string::npos) return fail("\"drag\" takes an object path, \"onto\" and another path");
      step.target = Trim(rest.substr(0, onto));
      step.text = Trim(rest.substr(onto + 6));
      if (step.target.empty() || step.text.empty() || step.target.find_first_of(" \t") != std::string::npos ||
          step.text.find_first_of(" \t") != std::string::npos)
        return fail("\"drag\" takes an object path, \"onto\" and another path");
    } else if (verb == "wait") {
      const size_t end = rest.find_first_of(" \t");
      const std::string what = rest.substr(0, end);
      if (what == "text") {
        step.kind = AutoplayStep::Kind::WaitText;
        rest = end == std::string::npos ? "" : Trim(rest.substr(end));
        if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
        const size_t pathEnd = rest.find_first_of(" \t");
        step.target = rest.substr(0, pathEnd);
        if (step.target.empty()) return fail("\"wait text\" takes a label's path");
        step.text = pathEnd == std::string::npos ? "" : Trim(rest.substr(pathEnd));
      } else if (what == "object" || what == "picture" || what == "hidden") {
        step.kind = what == "object"    ? AutoplayStep::Kind::WaitObject
                    : what == "picture" ? AutoplayStep::Kind::WaitPicture
                                        : AutoplayStep::Kind::WaitHidden;
        rest = end == std::string::npos ? "" : Trim(rest.substr(end));
        if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
          return fail("\"wait " + what + "\" takes one object path");
        step.target = rest;
      } else if (what == "left-of") {
        // wait left-of A B: A's right edge at or left of B's left edge.
        step.kind = AutoplayStep::Kind::WaitLeftOf;
        rest = end == std::string::npos ? "" : Trim(rest.substr(end));
        if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
        const size_t gap = rest.find_first_of(" \t");
        step.target = rest.substr(0, gap);
        step.text = gap == std::string::npos ? "" : Trim(rest.substr(gap));
        if (step.target.empty() || step.text.empty() || step.text.find_first_of(" \t") != std::string::npos)
          return fail("\"wait left-of\" takes two object paths");
      } else if (what == "alert") {
        // wait alert TEXT: the game's alert showing it, settled.
        step.kind = AutoplayStep::Kind::WaitAlert;
        rest = end == std::string::npos ? "" : Trim(rest.substr(end));
        if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
        if (rest.empty()) return fail("\"wait alert\" takes a text the alert shows");
        step.text = rest;
      } else if (what == "settled") {
        // wait settled: the screen at rest, judged by the looks as such.
        step.kind = AutoplayStep::Kind::WaitSettled;
        rest = end == std::string::npos ? "" : rest.substr(end);  // " within S" keeps its space
        if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
        if (!Trim(rest).empty()) return fail("\"wait settled\" takes only \"within S\"");
      } else if (what == "screen" || what == "popup" || what == "closed") {
        step.kind = what == "screen"  ? AutoplayStep::Kind::WaitScreen
                    : what == "popup" ? AutoplayStep::Kind::WaitPopup
                                      : AutoplayStep::Kind::WaitClosed;
        rest = end == std::string::npos ? "" : Trim(rest.substr(end));
        if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
          return fail("\"wait " + what + "\" takes one prefab path");
        step.target = rest;
      } else {
        step.kind = AutoplayStep::Kind::WaitSeconds;
        if (!ParseSeconds(rest, &step.seconds))
          return fail(
              "\"wait\" takes seconds, \"screen PATH\", \"popup PATH\", \"closed PATH\", \"text PATH\", "
              "\"object PATH\", \"picture PATH\", \"hidden PATH\", \"left-of PATH PATH\", \"alert TEXT\" or \"settled\"");
      }
    } else if (verb == "alert") {
      step.kind = AutoplayStep::Kind::Alert;
      if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      if (rest.empty()) return fail("\"alert\" takes a button's text");
      step.target = rest;
    } else if (verb == "expect") {
      if (rest.rfind("log", 0) != 0 || (rest.size() > 3 && rest[3] != ' ' && rest[3] != '\t'))
        return fail("\"expect\" takes \"log TEXT\"");
      rest = Trim(rest.substr(3));
      step.kind = AutoplayStep::Kind::ExpectLog;
      if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      if (rest.empty()) return fail("\"expect log\" takes a text");
      step.target = rest;
    } else if (verb == "snapshot") {
      step.kind = AutoplayStep::Kind::Snapshot;
      if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
        return fail("\"snapshot\" takes one mark");
      step.target = rest;
    } else if (verb == "open") {
      // A popup no screen leads to yet, opened as the debug console's screen words do;
      // the step waits for it to be open.
      step.kind = AutoplayStep::Kind::Open;
      if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
        return fail("\"open\" takes one prefab path (and \"within S\")");
      step.target = rest;
    } else if (verb == "close") {
      // Every open popup closed, as a player's Back would take them one by one; the step
      // waits until none is left.
      step.kind = AutoplayStep::Kind::CloseAll;
      if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      if (rest != "all") return fail("\"close\" takes \"all\" (and \"within S\")");
    } else if (verb == "swipe") {
      // swipe PATH DIRECTION within S: a flick from the object's point.
      step.kind = AutoplayStep::Kind::Swipe;
      if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      std::istringstream words(rest);
      std::string extra;
      words >> step.target >> step.text;
      if (step.target.empty() || (step.text != "left" && step.text != "right" && step.text != "up" && step.text != "down") ||
          (words >> extra))
        return fail("\"swipe\" takes an object path and left, right, up or down");
    } else if (verb == "notice") {
      if (rest.empty() || rest.find_first_of(" \t") != std::string::npos || rest.find("://") != std::string::npos)
        return fail("\"notice\" takes one page beside the login notices");
      step.kind = AutoplayStep::Kind::Notice;
      step.target = rest;
    } else if (verb == "pinch" || verb == "pan") {
      // A gesture on a phone view: pinch NAME SCALE, pan NAME DX DY (points).
      step.kind = verb == "pinch" ? AutoplayStep::Kind::Pinch : AutoplayStep::Kind::Pan;
      if (!TakeLimit(rest, &step.seconds)) return fail("\"within\" takes seconds");
      std::istringstream words(rest);
      std::string extra;
      words >> step.target;
      const bool read = verb == "pinch" ? static_cast<bool>(words >> step.shake[0])
                                        : static_cast<bool>(words >> step.shake[0] >> step.shake[1]);
      const char* usage = verb == "pinch" ? "\"pinch\" takes a phone view (native:NAME) and a scale above 0"
                                          : "\"pan\" takes a phone view (native:NAME) and two distances in points";
      if (!read || (words >> extra) || !NativeName(step.target) || (verb == "pinch" && !(step.shake[0] > 0)))
        return fail(usage);
    } else if (verb == "shake") {
      step.kind = AutoplayStep::Kind::Shake;
      std::istringstream g(rest);
      std::string extra;
      if (!(g >> step.shake[0] >> step.shake[1] >> step.shake[2]) || (g >> extra))
        return fail("\"shake\" takes a reading of three numbers in g");
    } else {
      return fail("unknown step \"" + verb + "\"");
    }
    parsed.steps.push_back(std::move(step));
  }
  if (block != kNoBlock) {
    lineNo = parsed.steps[block].line;
    return fail("\"either\" without its \"end\"");
  }
  if (parsed.steps.empty()) {
    lineNo = 0;
    return fail("the road has no steps");
  }
  parsed.name = road->name;
  *road = std::move(parsed);
  return true;
}

bool LoadAutoplay(const std::filesystem::path& file, AutoplayRoad* road, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read the road " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  road->name = file.stem().string();
  std::string why;
  if (!ParseAutoplay(text.str(), road, &why)) {
    *error = file.string() + ": " + why;
    return false;
  }
  return true;
}

std::string Describe(const AutoplayStep& step) {
  switch (step.kind) {
    case AutoplayStep::Kind::Tap: return "tap " + step.target;
    case AutoplayStep::Kind::Press: return "press " + step.target;
    case AutoplayStep::Kind::Release: return "release";
    case AutoplayStep::Kind::Drag: return "drag " + step.target + " onto " + step.text;
    case AutoplayStep::Kind::Swipe: return "swipe " + step.target + " " + step.text;
    case AutoplayStep::Kind::Open: return "open " + step.target;
    case AutoplayStep::Kind::CloseAll: return "close all";
    case AutoplayStep::Kind::Shake:
      return "shake " + Seconds(step.shake[0]) + " " + Seconds(step.shake[1]) + " " + Seconds(step.shake[2]);
    case AutoplayStep::Kind::Notice: return "notice " + step.target;
    case AutoplayStep::Kind::Pinch: return "pinch " + step.target + " " + Seconds(step.shake[0]);
    case AutoplayStep::Kind::Pan: return "pan " + step.target + " " + Seconds(step.shake[0]) + " " + Seconds(step.shake[1]);
    case AutoplayStep::Kind::Type: return "type " + step.target;
    case AutoplayStep::Kind::Submit: return "submit " + step.target + " " + step.text;
    case AutoplayStep::Kind::WaitScreen: return "wait screen " + step.target;
    case AutoplayStep::Kind::WaitPopup: return "wait popup " + step.target;
    case AutoplayStep::Kind::WaitClosed: return "wait closed " + step.target;
    case AutoplayStep::Kind::WaitText:
      return "wait text " + step.target + (step.text.empty() ? "" : " " + step.text);
    case AutoplayStep::Kind::WaitObject: return "wait object " + step.target;
    case AutoplayStep::Kind::WaitPicture: return "wait picture " + step.target;
    case AutoplayStep::Kind::WaitHidden: return "wait hidden " + step.target;
    case AutoplayStep::Kind::WaitLeftOf: return "wait left-of " + step.target + " " + step.text;
    case AutoplayStep::Kind::WaitAlert: return "wait alert " + step.text;
    case AutoplayStep::Kind::WaitSettled: return "wait settled";
    case AutoplayStep::Kind::WaitSeconds: return "wait " + Seconds(step.seconds);
    case AutoplayStep::Kind::ExpectLog: return "expect log " + step.target;
    case AutoplayStep::Kind::Snapshot: return "snapshot " + step.target;
    case AutoplayStep::Kind::Alert: return "alert " + step.target;
    case AutoplayStep::Kind::Either: return "either";
    case AutoplayStep::Kind::Or: return "or";
    case AutoplayStep::Kind::End: return "end";
  }
  return "?";
}

ScreenState CurrentScreens() {
  ScreenState s;
  if (!PanelManager::isInstance()) return s;
  const PanelManager& pm = PanelManager::Instance();
  s.scene = pm.GetCurrentScenePath();
  const auto& panels = pm.panelDatas();
  for (size_t i = 1; i < panels.size(); ++i)
    if (panels[i]->gameObject()) s.popups.push_back(panels[i]->path());
  if (!s.popups.empty()) s.popup = s.popups.back();
  return s;
}

AutoPlayer::AutoPlayer(AutoplayRoad road, EndCallback onEnd) : road_(std::move(road)), onEnd_(std::move(onEnd)) {}

AutoPlayer::~AutoPlayer() {
  if (receiver_ >= 0) engine::Debug::RemoveReceiver(receiver_);
}

void AutoPlayer::Awake() {
  std::weak_ptr<Lines> lines = log_;
  receiver_ = engine::Debug::AddReceiver([lines](const engine::LogEntry& e) {
    if (std::shared_ptr<Lines> l = lines.lock()) {
      std::lock_guard<std::mutex> lock(l->mutex);
      if (l->own && l->speaker == std::this_thread::get_id()) return;
      if (l->lines.size() >= kKeptLines) l->lines.pop_front();
      l->lines.push_back(e.message);
    }
  });
  Say("road " + road_.name + " (" + std::to_string(road_.steps.size()) + " steps)");
}

void AutoPlayer::Say(const std::string& line, bool readable) {
  if (readable) {
    engine::Debug::Log("client: " + line);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(log_->mutex);
    log_->own = true;
    log_->speaker = std::this_thread::get_id();
  }
  engine::Debug::Log("client: " + line);
  std::lock_guard<std::mutex> lock(log_->mutex);
  log_->own = false;
}

void AutoPlayer::OnDestroy() {
  if (receiver_ >= 0) engine::Debug::RemoveReceiver(receiver_);
  receiver_ = -1;
  if (!finished_) {
    finished_ = true;
    AutoplayResult result;
    result.cutShort = true;
    result.line = index_ < road_.steps.size() ? road_.steps[index_].line : 0;
    result.error = "the run ended before the road did (at " +
                   (index_ < road_.steps.size() ? Describe(road_.steps[index_]) : std::string("its end")) + ")";
    if (onEnd_) onEnd_(result);
  }
}

namespace {
AutoPlayer::WallClock& WallClockSlot() {
  static AutoPlayer::WallClock clock;
  return clock;
}
std::chrono::steady_clock::time_point WallNow() {
  const AutoPlayer::WallClock& clock = WallClockSlot();
  return clock ? clock() : std::chrono::steady_clock::now();
}
}  // namespace

void AutoPlayer::SetWallClock(WallClock clock) { WallClockSlot() = std::move(clock); }

void AutoPlayer::Update() {
  if (finished_) return;
  // The search for what to do is the harness's; what it does to the game counts (Game below).
  // Its few passing bytes are not weighed: a reading of the memory would cost more than it.
  const HarnessLook step(HarnessLook::Memory::Unweighed);
  WatchScreens();
  WatchToasts();
  // Steps that act at once may follow each other in a frame; a tap or a typed
  // text ends the frame, as a finger would.
  while (index_ < road_.steps.size()) {
    const AutoplayStep& step = road_.steps[index_];
    if (!started_) {
      started_ = true;
      opened_ = false;
      settledSince_ = -1;
      waited_ = 0;
      startedAt_ = WallNow();
      blocked_.clear();
      cover_ = {};
      Say("step " + std::to_string(index_ + 1) + ": " + Describe(step));
    } else {
      waited_ += engine::Time::unscaledDeltaTime();
    }
    std::string alert;
    if (AlertUnexpected(step, &alert)) {
      End(false, "an alert came up while waiting for " + Describe(step) + ": " + alert);
      return;
    }
    if (!Play(step)) {
      const bool timeLimited = step.kind != AutoplayStep::Kind::WaitSeconds;
      const std::chrono::duration<float> wall = WallNow() - startedAt_;
      if (timeLimited && waited_ >= step.seconds && wall.count() >= step.seconds) {
        const std::string& blocked = WhyBlocked();
        End(false, Describe(step) + ": " + (blocked.empty() ? "not reached" : blocked) + " within " +
                       Seconds(step.seconds) + " s" + (lastToast_.empty() ? "" : " (last toast " + lastToast_ + ")"));
      }
      return;
    }
    // What was played: the step, or the cue of the way an `either` chose.
    const AutoplayStep::Kind played = road_.steps[index_].kind;
    if (played == AutoplayStep::Kind::WaitAlert ||
        (played == AutoplayStep::Kind::WaitPopup && road_.steps[index_].target == kAlertPrefab))
      waitedAlert_ = engine::Ref<engine::GameObject>(PanelManager::Instance().curAlert());
    // A tap, typing, an opened popup or an answered alert shows its effect in a later frame; a snapshot's picture is taken at this frame's end.
    const bool acted = played == AutoplayStep::Kind::Tap || played == AutoplayStep::Kind::Drag ||
                       played == AutoplayStep::Kind::Swipe || played == AutoplayStep::Kind::Type ||
                       played == AutoplayStep::Kind::Pinch || played == AutoplayStep::Kind::Pan ||
                       played == AutoplayStep::Kind::Notice ||
                       played == AutoplayStep::Kind::Submit || played == AutoplayStep::Kind::Press ||
                       played == AutoplayStep::Kind::Release || played == AutoplayStep::Kind::Snapshot ||
                       played == AutoplayStep::Kind::Open || played == AutoplayStep::Kind::CloseAll ||
                       played == AutoplayStep::Kind::Alert;
    ++index_;
    started_ = false;
    if (acted) break;
  }
  if (index_ >= road_.steps.size()) End(true, "");
}

bool AutoPlayer::ChooseWay(const AutoplayStep& block) {
  std::string why;
  for (size_t w = 0; w < block.ways.size(); ++w) {
    const AutoplayStep& cue = road_.steps[block.ways[w]];
    blocked_.clear();
    cover_ = {};
    if (Play(cue)) {
      index_ = block.ways[w];
      Say("way " + std::to_string(w + 1) + ": " + Describe(cue));
      return true;
    }
    const std::string& blocked = WhyBlocked();
    why += (why.empty() ? "" : "; ") + Describe(cue) + " (" + (blocked.empty() ? "not reached" : blocked) + ")";
  }
  blocked_ = "none of its ways came: " + why;
  return false;
}

bool AutoPlayer::Play(const AutoplayStep& step) {
  switch (step.kind) {
    case AutoplayStep::Kind::Either: return ChooseWay(step);
    case AutoplayStep::Kind::Or:
      // The way played to its end: on after the block.
      index_ = step.end;
      return true;
    case AutoplayStep::Kind::End: return true;
    case AutoplayStep::Kind::Tap: return TapStep(step);
    case AutoplayStep::Kind::Press: return TapStep(step, false);
    case AutoplayStep::Kind::Release: {
      const HarnessLook::Game game;
      uikit::UITestDriver::Release();
      return true;
    }
    case AutoplayStep::Kind::Drag: return DragStep(step);
    case AutoplayStep::Kind::Swipe: return SwipeStep(step);
    case AutoplayStep::Kind::Open: return OpenStep(step);
    case AutoplayStep::Kind::CloseAll: {
      if (!opened_) {
        opened_ = true;
        const HarnessLook::Game game;
        PanelManager::Instance().CloseAllPopups();
      }
      const std::string* top = TopPopup();
      if (!top) return true;
      blocked_.assign(*top).append(" is still open");
      return false;
    }
    case AutoplayStep::Kind::Shake: {
      const HarnessLook::Game game;
      device::Accelerometer::Shake({step.shake[0], step.shake[1], step.shake[2]});
      return true;
    }
    case AutoplayStep::Kind::Notice: {
      const std::string notices = native::UpdateInfoUrl();
      if (notices.empty()) {
        blocked_ = "the update description names no login notices";
        return false;
      }
      const HarnessLook::Game game;
      PluginTool::showWebView(notices.substr(0, notices.rfind('/') + 1) + step.target);
      return true;
    }
    case AutoplayStep::Kind::Pinch:
    case AutoplayStep::Kind::Pan: {
      const std::string name = NativeName(step.target).value_or("");
      if (!device::FindNativeView(name)) {
        blocked_ = "no native view " + name + " on screen";
        return false;
      }
      const HarnessLook::Game game;
      const bool done = step.kind == AutoplayStep::Kind::Pinch ? device::PinchNativeView(name, step.shake[0])
                                                               : device::PanNativeView(name, step.shake[0], step.shake[1]);
      if (!done) blocked_ = name + " takes no " + (step.kind == AutoplayStep::Kind::Pinch ? "pinch" : "pan");
      return done;
    }
    case AutoplayStep::Kind::Type: return TypeStep(step);
    case AutoplayStep::Kind::Submit: return TypeStep(step, true);
    case AutoplayStep::Kind::WaitScreen: {
      const PanelManager* pm = PanelManager::isInstance() ? &PanelManager::Instance() : nullptr;
      if (pm && pm->GetCurrentScenePath() == step.target && pm->curScene()) return true;
      // The reasons are written into the same text each frame, which keeps its room.
      if (screens_.scene == step.target)
        blocked_.assign(step.target).append(" was asked for but there is no such screen");
      else if (screens_.scene.empty())
        blocked_.assign("no screen yet");
      else
        blocked_.assign("the screen is ").append(screens_.scene);
      return false;
    }
    case AutoplayStep::Kind::WaitPopup: {
      if (PopupOpen(step.target)) return true;
      if (step.target == kAlertPrefab && PanelManager::isInstance() && PanelManager::Instance().curAlert()) return true;
      if (const std::string* top = TopPopup())
        blocked_.assign("the top popup is ").append(*top);
      else
        blocked_.assign("no popup is open");
      return false;
    }
    case AutoplayStep::Kind::WaitClosed: {
      if (!PopupOpen(step.target)) return true;
      blocked_.assign(step.target).append(" is still open");
      return false;
    }
    case AutoplayStep::Kind::WaitText: return TextStep(step);
    case AutoplayStep::Kind::WaitObject:
      if (const std::optional<std::string> native = NativeName(step.target); native && device::FindNativeView(*native))
        return true;
      if (FindShown(step.target)) return true;
      blocked_.assign("no object ").append(step.target).append(" is shown");
      return false;
    case AutoplayStep::Kind::WaitPicture: return PictureStep(step);
    case AutoplayStep::Kind::WaitHidden: return HiddenStep(step);
    case AutoplayStep::Kind::WaitLeftOf: return LeftOfStep(step);
    case AutoplayStep::Kind::WaitAlert: return AlertStep(step);
    case AutoplayStep::Kind::WaitSettled: return SettledStep();
    case AutoplayStep::Kind::WaitSeconds:
      if (waited_ + 1e-6f >= step.seconds) return true;
      return false;
    case AutoplayStep::Kind::ExpectLog:
      if (LogSeen(step.target)) return true;
      blocked_.assign("not logged");
      return false;
    case AutoplayStep::Kind::Snapshot:
      MarkSnapshot(step.target);
      return true;
    case AutoplayStep::Kind::Alert: {
      const std::optional<device::SystemAlert> alert = device::SystemAlerts::Current();
      if (!alert) {
        blocked_ = "no system alert is shown";
        return false;
      }
      SnapshotNow();  // the question as the player saw it
      const HarnessLook::Game game;
      if (device::SystemAlerts::Tap(step.target)) return true;
      blocked_ = "the alert \"" + alert->title + "\" has no button " + step.target;
      return false;
    }
  }
  return false;
}

engine::GameObject* AutoPlayer::Touchable(const std::string& path) {
  cover_ = {};
  engine::GameObject* go = FindShown(path);
  if (!go) {
    blocked_.assign("no widget ").append(path).append(" on screen");
    return nullptr;
  }
  // Only a live collider of its own takes a touch: without one the object cannot be on top,
  // and what lies there is looked up only when the wait is told (WhyBlocked).
  if (!HasLiveCollider(go)) {
    blocked_.clear();
    cover_ = {go, &path};
    return nullptr;
  }
  // A player touches what is on top at the widget's point: wait while something covers it.
  // Counted as the game's: it places the colliders the tap after it would place.
  engine::GameObject* top = nullptr;
  {
    const HarnessLook::Game game;
    top = ObjectOnTop(uikit::UITestDriver::ScreenPointOf(go));
  }
  if (top != go) {
    NameCover(path, top);
    return nullptr;
  }
  return go;
}

void AutoPlayer::NameCover(const std::string& path, engine::GameObject* top) {
  blocked_.assign(path);
  if (top)
    blocked_.append(" is covered by ").append(top->name());
  else
    blocked_.append(" takes no touch");
}

const std::string& AutoPlayer::WhyBlocked() {
  if (engine::GameObject* go = cover_.object) {
    NameCover(*cover_.path, ObjectOnTop(uikit::UITestDriver::ScreenPointOf(go)));
    cover_ = {};
  }
  return blocked_;
}

bool AutoPlayer::TapStep(const AutoplayStep& step, bool release) {
  if (const std::optional<std::string> native = NativeName(step.target)) {
    if (!device::FindNativeView(*native)) {
      blocked_ = "no native view " + *native + " on screen";
      return false;
    }
    const HarnessLook::Game game;
    if (!device::TapNativeView(*native)) {
      blocked_ = *native + " takes no tap";
      return false;
    }
    return true;
  }
  engine::GameObject* go = Touchable(step.target);
  if (!go) return false;
  const uikit::Vector2 point = uikit::UITestDriver::ScreenPointOf(go);
  const HarnessLook::Game game;
  FightAllocations::Touched();
  if (release) {
    uikit::UITestDriver::TapAt(point);
  } else {
    uikit::UITestDriver::PressAt(point);
  }
  return true;
}

bool AutoPlayer::DragStep(const AutoplayStep& step) {
  engine::GameObject* from = Touchable(step.target);
  engine::GameObject* to = from ? FindShown(step.text) : nullptr;
  if (!to) {
    if (from) blocked_ = "no widget " + step.text + " on screen";
    return false;
  }
  const uikit::Vector2 a = uikit::UITestDriver::ScreenPointOf(from);
  const uikit::Vector2 b = uikit::UITestDriver::ScreenPointOf(to);
  const HarnessLook::Game game;
  uikit::UITestDriver::Drag(from, {b.x - a.x, b.y - a.y}, 8);
  return true;
}

bool AutoPlayer::SwipeStep(const AutoplayStep& step) {
  // A finger's flick: pressed, four moves a frame apart, let go a frame later.
  constexpr int kMoves = 4;
  constexpr float kLength = 240;
  const uikit::Vector2 way = step.text == "left"    ? uikit::Vector2{-kLength, 0}
                             : step.text == "right" ? uikit::Vector2{kLength, 0}
                             : step.text == "up"    ? uikit::Vector2{0, kLength}
                                                    : uikit::Vector2{0, -kLength};
  if (swipeFrame_ == 0) {
    engine::GameObject* from = Touchable(step.target);
    if (!from) return false;
    const uikit::Vector2 a = uikit::UITestDriver::ScreenPointOf(from);
    swipeFrom_[0] = a.x;
    swipeFrom_[1] = a.y;
    const HarnessLook::Game game;
    uikit::UITestDriver::PressAt(a);
    ++swipeFrame_;
    return false;
  }
  const uikit::Vector2 from{swipeFrom_[0], swipeFrom_[1]};
  const HarnessLook::Game game;
  if (swipeFrame_ <= kMoves) {
    uikit::UITestDriver::MoveTo(from + way * (static_cast<float>(swipeFrame_) / kMoves));
    ++swipeFrame_;
    return false;
  }
  uikit::UITestDriver::ReleaseAt(from + way);
  swipeFrame_ = 0;
  return true;
}

bool AutoPlayer::TypeStep(const AutoplayStep& step, bool submit) {
  if (const std::optional<std::string> native = NativeName(step.target)) {
    const HarnessLook::Game game;
    if (device::TypeIntoNativeView(*native, step.text)) {
      // Submitted: the keyboard's return key after the text.
      if (auto* field = dynamic_cast<device::TextField*>(device::FindNativeView(*native).get()); field && submit)
        field->Return();
      return true;
    }
    blocked_ = "no native text field " + *native + " on screen";
    return false;
  }
  engine::GameObject* go = FindShown(step.target);
  uikit::UIInput* input = go ? go->GetComponent<uikit::UIInput>() : nullptr;
  if (!input) {
    blocked_ = go ? step.target + " is not an input" : "no input " + step.target + " on screen";
    return false;
  }
  // A line submitted replaces what the field held, as a player clears it first.
  const HarnessLook::Game game;
  if (submit) input->set_value("");
  uikit::UITestDriver::Type(input, step.text, submit);
  return true;
}

// The popup at the step's path, opened once with the bundle its opener gives it (the
// gallery's), then waited for. A path with no popup there never opens: the step says why
// and fails at its limit, as every wait does.
bool AutoPlayer::OpenStep(const AutoplayStep& step) {
  if (!opened_) {
    if (!engine::Resources::HasPrefab(step.target)) {
      blocked_.assign("no prefab is registered at ").append(step.target);
      return false;
    }
    engine::GameObject* prefab = nullptr;
    {
      const HarnessLook::Game game;
      prefab = engine::Resources::Load<engine::GameObject>(step.target);
    }
    if (!prefab || !prefab->GetComponent<PanelBase>()) {
      blocked_.assign(step.target).append(" is no popup (its prefab has no panel)");
      return false;
    }
    if (std::ranges::find(ScenePages(), step.target) != ScenePages().end()) {
      blocked_.assign(step.target).append(" is a page, no popup: a road reaches it as the player does");
      return false;
    }
    opened_ = true;
    const HarnessLook::Game game;
    PanelManager::Instance().ShowPopup(step.target, GalleryBundle(step.target));
  }
  if (PopupOpen(step.target)) return true;
  blocked_.assign(step.target).append(" was opened but is not open");
  return false;
}

bool AutoPlayer::TextStep(const AutoplayStep& step) {
  if (const std::optional<std::string> native = NativeName(step.target)) {
    // A phone label's text, or a button's title (a countdown shows there).
    const std::shared_ptr<device::View> view = device::FindNativeView(*native);
    const std::string* shown = nullptr;
    if (const auto* label = dynamic_cast<const device::Label*>(view.get())) shown = &label->text;
    if (const auto* button = dynamic_cast<const device::Button*>(view.get())) shown = &button->title;
    if (shown && !shown->empty() && (step.text.empty() || shown->find(step.text) != std::string::npos)) return true;
    blocked_ = shown ? *native + " shows \"" + *shown + "\"" : "no native label " + *native + " on screen";
    return false;
  }
  engine::GameObject* go = FindShown(step.target);
  uikit::UILabel* label = go ? go->GetComponent<uikit::UILabel>() : nullptr;
  if (!label) {
    if (go)
      blocked_.assign(step.target).append(" is not a label");
    else
      blocked_.assign("no label ").append(step.target).append(" on screen");
    return false;
  }
  const std::string& shown = label->text();
  if (!shown.empty() && (step.text.empty() || shown.find(step.text) != std::string::npos)) return true;
  blocked_.assign(step.target).append(" shows \"").append(shown).append("\"");
  return false;
}

// A picture loaded after its screen came (a page's portrait): the screen is only pictured
// settled, and judged, once it shows.
bool AutoPlayer::PictureStep(const AutoplayStep& step) {
  engine::GameObject* go = FindShown(step.target);
  if (!go) {
    blocked_ = "no object " + step.target + " is shown";
    return false;
  }
  const auto* texture = go->GetComponent<uikit::UITexture>();
  if (!texture) {
    blocked_ = step.target + " is not a texture";
    return false;
  }
  if (texture->mainTexture()) return true;
  blocked_ = step.target + " shows no picture";
  return false;
}

bool AutoPlayer::HiddenStep(const AutoplayStep& step) {
  // A phone view is hidden once it is no longer shown: closed views leave the window.
  if (const std::optional<std::string> native = NativeName(step.target)) {
    if (!device::FindNativeView(*native)) return true;
    blocked_ = *native + " is still shown";
    return false;
  }
  if (FindShown(step.target)) {
    blocked_ = step.target + " is still shown";
    return false;
  }
  // A path that names nothing is a mistake in the road, not a hidden object.
  if (!FindOnRoad(step.target, false)) {
    blocked_ = "there is no object " + step.target + " at all";
    return false;
  }
  return true;
}

bool AutoPlayer::LeftOfStep(const AutoplayStep& step) {
  auto edges = [this](const std::string& path, float* left, float* right) {
    engine::GameObject* go = FindShown(path);
    auto* widget = go ? go->GetComponent<uikit::UIWidget>() : nullptr;
    if (!widget) {
      blocked_ = go ? path + " is not a widget" : "no widget " + path + " on screen";
      return false;
    }
    const auto corners = widget->worldCorners();
    *left = uikit::UICamera::WorldToScreen(corners[0]).x;
    *right = uikit::UICamera::WorldToScreen(corners[2]).x;
    return true;
  };
  float leftOfFirst = 0, rightOfFirst = 0, leftOfSecond = 0, rightOfSecond = 0;
  if (!edges(step.target, &leftOfFirst, &rightOfFirst) || !edges(step.text, &leftOfSecond, &rightOfSecond))
    return false;
  // Half a pixel for rounding: edges that touch are side by side.
  if (rightOfFirst <= leftOfSecond + 0.5f) return true;
  blocked_ = step.target + " ends at x " + std::to_string(std::lround(rightOfFirst)) + ", past the left edge of " +
             step.text + " at x " + std::to_string(std::lround(leftOfSecond));
  return false;
}

bool AutoPlayer::AlertStep(const AutoplayStep& step) {
  engine::GameObject* alert = PanelManager::isInstance() ? PanelManager::Instance().curAlert() : nullptr;
  if (!alert) {
    blocked_ = "no alert is up";
    return false;
  }
  bool shows = false;
  for (const uikit::UILabel* label : alert->GetComponentsInChildren<uikit::UILabel>())
    shows = shows || (label->gameObject()->activeInHierarchy() && label->text().find(step.text) != std::string::npos);
  if (!shows) {
    blocked_ = "the alert shows " + ShownText(alert);
    return false;
  }
  // Settled, as a picture's checks judge it: the alert faded in, the screen under it in place.
  if (const std::string moving = ScreenTransition(); !moving.empty()) {
    blocked_ = "the alert is up but the screen is " + moving;
    return false;
  }
  return true;
}

bool AutoPlayer::SettledStep() {
  if (const std::string moving = ScreenTransition(); !moving.empty()) {
    settledSince_ = -1;
    blocked_ = "the screen is " + moving;
    return false;
  }
  // The looks read the screen as a frame leaves it: one frame's end at rest has passed.
  if (settledSince_ < 0) settledSince_ = engine::Time::frameCount();
  if (engine::Time::frameCount() > settledSince_) return true;
  blocked_ = "the screen has just come to rest";
  return false;
}

bool AutoPlayer::LogSeen(const std::string& text) {
  std::lock_guard<std::mutex> lock(log_->mutex);
  std::deque<std::string>& lines = log_->lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) == std::string::npos) continue;
    // The next `expect log` reads on after this line.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return true;
  }
  return false;
}

size_t AutoPlayer::keptLogLines() const {
  std::lock_guard<std::mutex> lock(log_->mutex);
  return log_->lines.size();
}

void AutoPlayer::WatchScreens() {
  // Read in place each frame; the lists are made only when a screen or popup came or went.
  if (ScreensAre(screens_)) return;
  const ScreenState now = CurrentScreens();
  const bool sceneChanged = now.scene != screens_.scene;
  if (sceneChanged && !now.scene.empty()) {
    const bool built = PanelManager::Instance().curScene() != nullptr;
    Say("screen " + now.scene + (built ? "" : " (no such screen here)"), true);
    reached_.push_back(now.scene);
  }
  for (const std::string& popup : now.popups) {
    if (sceneChanged || std::find(screens_.popups.begin(), screens_.popups.end(), popup) == screens_.popups.end()) {
      Say("popup " + popup, true);
      reached_.push_back(popup);
    }
  }
  screens_ = now;
}

void AutoPlayer::WatchToasts() {
  // The two lists trade places each frame, so that their room is kept.
  std::vector<const void*>& now = toastsNow_;
  now.clear();
  for (const engine::Ref<ToastTemplate>& toast : ToastManager::Instance().toasts()) {
    ToastTemplate* t = toast.get();
    if (!t) continue;
    now.push_back(t);
    if (std::find(toastsSeen_.begin(), toastsSeen_.end(), t) != toastsSeen_.end()) continue;
    lastToast_ = ShownText(t->gameObject());
    Say("toast " + lastToast_, true);
  }
  std::swap(toastsSeen_, now);
}

bool AutoPlayer::AlertUnexpected(const AutoplayStep& step, std::string* text) const {
  if (step.kind == AutoplayStep::Kind::Or || step.kind == AutoplayStep::Kind::End) return false;
  if (step.kind == AutoplayStep::Kind::Either) {
    // Unexpected only when no way's cue takes it.
    for (size_t cue : step.ways)
      if (!AlertUnexpected(road_.steps[cue], text)) return false;
    return true;
  }
  if (step.kind != AutoplayStep::Kind::Alert && step.kind != AutoplayStep::Kind::WaitSeconds) {
    if (const std::optional<device::SystemAlert> alert = device::SystemAlerts::Current()) {
      *text = alert->title + " " + alert->message;
      return true;
    }
  }
  if (!PanelManager::isInstance()) return false;
  engine::GameObject* alert = PanelManager::Instance().curAlert();
  if (!alert) return false;
  if (step.kind == AutoplayStep::Kind::WaitPopup && step.target == kAlertPrefab) return false;
  // (one that shows another text times the wait out, naming what it shows)
  if (step.kind == AutoplayStep::Kind::WaitAlert) return false;
  if (step.kind == AutoplayStep::Kind::Tap || step.kind == AutoplayStep::Kind::Type ||
      step.kind == AutoplayStep::Kind::Press) {
    if (IsUnder(FindShown(step.target), alert)) return false;
  }
  // A road that waited for the alert may read it at leisure and picture it.
  if (alert == waitedAlert_.get() &&
      (step.kind == AutoplayStep::Kind::WaitSeconds || step.kind == AutoplayStep::Kind::ExpectLog ||
       step.kind == AutoplayStep::Kind::Snapshot))
    return false;
  *text = ShownText(alert);
  return true;
}

void AutoPlayer::End(bool done, const std::string& error) {
  if (finished_) return;
  finished_ = true;
  AutoplayResult result;
  result.done = done;
  result.error = error;
  if (done) {
    Say("road " + road_.name + " done");
  } else {
    // The owner says why, with the line.
    result.line = index_ < road_.steps.size() ? road_.steps[index_].line : 0;
  }
  if (onEnd_) onEnd_(result);
}

}  // namespace client
