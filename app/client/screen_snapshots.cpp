#include "screen_snapshots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "atlas_regions.h"
#include "harness_look.h"
#include "tween_kinds.h"
#include "battle_view/battle3d_root.h"
#include "core/media/texture_loader.h"
#include "core/media/timed_download.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "device/native_views.h"
#include "device/system_alerts.h"
#include "engine/activity_version.h"
#include "engine/debug.h"
#include "engine/drawn_changes.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "hud/base_ui_panel.h"
#include "native/bridge/notice_view.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/view_stack.h"
#include "platform_sdk/usercenter/uc_kit.h"
#include "tools/snapshot/snapshot_recorder.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "tween/action/action_nodes.h"
#include "tween/action/action_player.h"
#include "tween/tweener/tweener_base.h"
#include "ui/overlay/game_masks.h"
#include "ui/panel_base.h"
#include "ui/panel_manager.h"
#include "uikit/ui_tweener.h"
#include "uikit/ui_widget.h"

namespace client {

namespace {

// The name a screen's object goes by: its panel's class, else its own name. Asked every frame:
// whether it has a panel and its class name are kept while no object or component came or went
// (an object freed, and another made where it lay, moves that count too).
void AppendPanelName(std::string& name, const engine::GameObject* go) {
  struct Known {
    const engine::GameObject* go = nullptr;
    uint64_t hierarchy = 0;
    bool panel = false;
    std::string className;
  };
  // The scene, the popup and the alert over them.
  static std::array<Known, 4> known;
  static size_t next = 0;
  const uint64_t hierarchy = engine::GameObject::hierarchyVersion();
  Known* k = nullptr;
  for (Known& at : known)
    if (at.go == go && at.hierarchy == hierarchy) k = &at;
  if (!k) {
    k = &known[next];
    next = (next + 1) % known.size();
    const auto* panel = go->GetComponent<PanelBase>();
    *k = {go, hierarchy, panel != nullptr, panel ? panel->panelClassName() : std::string()};
  }
  name.append(k->panel ? k->className : go->name());
}

// CurrentScreenName() put after what `name` holds.
void AppendCurrentScreenName(std::string& name) {
  if (!PanelManager::isInstance()) return;
  const PanelManager& pm = PanelManager::Instance();
  if (!pm.inited()) return;
  const size_t from = name.size();
  if (engine::GameObject* scene = pm.curScene()) AppendPanelName(name, scene);
  // A screen asked for that has no prefab here is named by its path.
  const std::string& path = pm.GetCurrentScenePath();
  if (name.size() == from && !path.empty()) name.append(path, path.rfind('/') + 1).append("-missing");
  // The scene is the bottom of the stack: the top one is a popup only when it is
  // another that is still open (not the scene being replaced).
  engine::GameObject* popup = pm.curPopup();
  bool open = false;
  for (size_t i = 1; i < pm.panelDatas().size(); ++i) open = open || pm.panelDatas()[i]->gameObject() == popup;
  if (popup && popup != pm.curScene() && open) AppendPanelName(name.append("+"), popup);
  // The game's alert over them: the player reads it first.
  if (engine::GameObject* alert = pm.curAlert()) AppendPanelName(name.append("+"), alert);
}

}  // namespace

std::string CurrentScreenName() {
  std::string name;
  AppendCurrentScreenName(name);
  return name;
}

namespace {

// Whether an action script repeats: the tweens it starts one after another play a loop.
bool Repeats(const ActionBase* node) {
  if (dynamic_cast<const ActionRepeat*>(node)) return true;
  if (const auto* combine = dynamic_cast<const ActionCombine*>(node))
    for (const ActionPtr& child : combine->mActions)
      if (Repeats(child.get())) return true;
  return false;
}

// Whether a repeating script plays on the object: the tweens it starts are a loop (a star that twinkles).
bool LoopsScript(const engine::GameObject& go) {
  const auto* player = go.GetComponent<ActionPlayer>();
  return player && player->enabled() && player->isPlaying() && Repeats(player->tree());
}

// The tweens under `go`, enabled or not, on objects live or not (which they are changes
// only with the hierarchy; whether they play is read at each ask): the kit's, the game's.
struct Tweens {
  std::vector<const uikit::UITweener*> kit;
  std::vector<const TweenerBase*> game;
};
void TweensBelow(const engine::GameObject& go, Tweens& out) {
  for (const auto& c : go.components()) {
    const auto* b = c->isBehaviour() ? static_cast<const engine::Behaviour*>(c.get()) : nullptr;
    const uint8_t kind = b ? TweenKindOf(*b) : 0;
    if (kind & kKitTween) out.kit.push_back(dynamic_cast<const uikit::UITweener*>(b));
    if (kind & kTweener) out.game.push_back(dynamic_cast<const TweenerBase*>(b));
  }
  for (const auto& child : go.children()) TweensBelow(*child, out);
}

// An enabled tween on a live object (it and all above it active): one that plays.
bool Plays(const engine::Behaviour& b) { return b.enabled() && b.gameObject()->activeInHierarchy(); }

// Whether what holds the tween's object is scaled flat (a page the activity hall keeps but
// shows another in place of): what it plays shows nowhere. The object's own scale is left
// out, as a popup growing from nothing is what arrives.
bool UnderAFlatParent(const engine::Behaviour& b) {
  const engine::Transform* up = b.transform() ? b.transform()->parent() : nullptr;
  return up && uikit::UIWidget::IsFlat(up->localToWorldMatrix());
}

// Whether a tween that runs once (a popup fading or unrolling in, a list sliding up) still
// plays under the object: what it brings has not arrived yet. Asked every frame: the tweens
// are gathered again only when which objects and components there are may have changed
// (a component stays on its object until the object goes) and something under the object
// changed (a component or a child that comes or goes marks its object, and every object
// above it, with a drawn change; what moves marks it too, so the marks alone would gather
// again under every tween that plays), and which play and their styles (set without
// telling anyone) are read at each ask.
bool ArrivalPlays(const engine::GameObject& go) {
  struct Kept {
    const engine::GameObject* top = nullptr;
    uint64_t hierarchy = 0;
    uint64_t mark = 0;  // changes since the gathering carry a later mark
    Tweens tweens;
    // Those that play (enabled, on a live object), told again only when which objects and
    // behaviours are live may have changed: most of a screen's tweens wait for a tap.
    uint64_t activity = 0, playsHierarchy = 0;
    bool playsTold = false;
    Tweens playing;
  };
  static Kept kept;
  if (kept.top != &go ||
      (kept.hierarchy != engine::GameObject::hierarchyVersion() && go.drawnMarkBelow() > kept.mark)) {
    kept.top = &go;
    kept.hierarchy = engine::GameObject::hierarchyVersion();
    kept.mark = engine::StartDrawnMark();
    kept.tweens.kit.clear();
    kept.tweens.game.clear();
    TweensBelow(go, kept.tweens);
    kept.playsTold = false;
  }
  if (!kept.playsTold || kept.activity != engine::ActivityVersion() ||
      kept.playsHierarchy != engine::GameObject::hierarchyVersion()) {
    kept.playsTold = true;
    kept.activity = engine::ActivityVersion();
    kept.playsHierarchy = engine::GameObject::hierarchyVersion();
    kept.playing.kit.clear();
    kept.playing.game.clear();
    for (const uikit::UITweener* t : kept.tweens.kit)
      if (Plays(*t)) kept.playing.kit.push_back(t);
    for (const TweenerBase* t : kept.tweens.game)
      if (Plays(*t)) kept.playing.game.push_back(t);
  }
  // (a run that changes nothing brings nothing, however often it starts again)
  for (const uikit::UITweener* t : kept.playing.kit)
    if (t->style == uikit::UITweener::Style::Once && !t->changesNothing() && !UnderAFlatParent(*t)) return true;
  for (const TweenerBase* t : kept.playing.game)
    if (t->loop == TweenerBase::LoopStyle::Once && !LoopsScript(*t->gameObject()) && !UnderAFlatParent(*t)) return true;
  return false;
}

// Whether a fight's own screen plays: from its start to its last section (its result screens then play in as any other).
bool FightPlays();

}  // namespace

std::string ScreenTransition() {
  if (!PanelManager::isInstance()) return {};
  const PanelManager& pm = PanelManager::Instance();
  if (!pm.inited()) return {};
  if (pm.pendingSceneChanges() > 0) return "changing";
  if (const GameMasks* masks = GameMasks::instance()) {
    const bool colour = masks->widgetColor && masks->widgetColor->gameObject()->activeInHierarchy();
    const bool loading = masks->widgetLoading && masks->widgetLoading->activeInHierarchy();
    if (colour || loading) return "changing";
  }
  // A closed popup shrinking or fading away still covers what the screen is now.
  if (pm.leavingPopups() > 0) return "closing";
  // The top entry is the newest screen or popup; it is in place once its bundle and start have both come.
  if (!pm.panelDatas().empty())
    if (const PanelBase* top = pm.panelDatas().back()->panelBase(); top && top->initCount() > 0) return "opening";
  // The alert over it likewise: its start, then its fade in.
  const engine::GameObject* alert = pm.curAlert();
  if (const PanelBase* panel = alert ? alert->GetComponent<PanelBase>() : nullptr; panel && panel->initCount() > 0)
    return "opening";
  // Its content: the pictures and the texts asked for, and what the top screen or popup plays in once
  // (a running fight's screen plays all along: its pictures go by the fight's clock).
  if (TextureLoader::pendingCount() > 0 || TimedDownload::runningCount() > 0) return "loading";
  // The HUD's bars sliding in or out carry their buttons across the screen's edge.
  if (const BaseUIPanel* hud = BaseUIPanel::Instance(); hud && hud->barsSliding()) return "arriving";
  // An alert is the top one: what plays under its shade (a button's press) holds nothing back.
  if (alert) return ArrivalPlays(*alert) ? "arriving" : "";
  if (!pm.panelDatas().empty() && !FightPlays())
    if (const engine::GameObject* top = pm.panelDatas().back()->gameObject(); top && ArrivalPlays(*top))
      return "arriving";
  return {};
}

namespace {

// A text's rows within `ems` font sizes: a row at least for each of its lines, empty lines left out.
std::vector<std::string> WrappedText(const std::string& text, float ems) {
  std::vector<std::string> rows;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t end = std::min(text.find('\n', from), text.size());
    const std::string line = text.substr(from, end - from);
    if (!line.empty())
      for (const std::string& row : native::WrappedRows(line, ems)) rows.push_back(row);
    from = end + 1;
  }
  return rows;
}

// The rows a label of many lines shows, each a box of its own (the picture
// writes one line a box); none when its text fits on one line.
std::vector<snapshot::OverlayBox> LabelRows(const device::Label& label, const snapshot::OverlayBox& whole, float scale) {
  const float rowHeight = label.fontSize * 1.5f;
  // The picture's font is 0.6 of the box's height (8 to 28 pixels).
  const float onePx = std::clamp(whole.rect.height * 0.6f, 8.0f, 28.0f);
  const float rowPx = std::clamp(rowHeight * scale * 0.6f, 8.0f, 28.0f);
  const float widthPx = whole.rect.width;
  if (widthPx <= 0) return {};
  const bool broken = label.text.find('\n') != std::string::npos;
  if (!broken && native::WrappedRows(label.text, widthPx / onePx).size() <= 1) return {};
  std::vector<std::string> rows = WrappedText(label.text, widthPx / rowPx);
  // As many rows as the label's height holds, centred on it.
  const float rowPxHeight = rowHeight * scale;
  const size_t fit = std::max<size_t>(1, static_cast<size_t>(whole.rect.height / rowPxHeight));
  if (rows.size() > fit) rows.resize(fit);
  float y = whole.rect.y + (whole.rect.height - rowPxHeight * static_cast<float>(rows.size())) / 2;
  std::vector<snapshot::OverlayBox> boxes;
  for (const std::string& row : rows) {
    snapshot::OverlayBox b = whole;
    b.rect = {whole.rect.x, y, whole.rect.width, rowPxHeight};
    b.text = row;
    boxes.push_back(b);
    y += rowPxHeight;
  }
  return boxes;
}

// A system alert as the phone draws it: the screen dimmed, a light box of 270
// points in the middle with the title, the message wrapped to its width and
// the buttons side by side at its foot.
std::vector<snapshot::OverlayBox> SystemAlertBoxes(const device::SystemAlert& alert, device::NativeRect screen,
                                                   float scale) {
  constexpr float kWidth = 270, kPad = 12, kTitle = 22, kLine = 18, kButtons = 44;
  const float width = std::min(kWidth, screen.width - 2 * kPad);
  auto ems = [scale](float lineHeight, float across) {
    // The picture's font is 0.6 of the box's height (8 to 28 pixels).
    const float font = std::clamp(lineHeight * scale * 0.6f, 8.0f, 28.0f);
    return across * scale / font;
  };
  const std::vector<std::string> rows = WrappedText(alert.message, ems(kLine, width - 2 * kPad));
  const float height = kPad + (alert.title.empty() ? 0 : kTitle) + kLine * static_cast<float>(rows.size()) + kPad + kButtons;
  const float x = (screen.width - width) / 2, y = (screen.height - height) / 2;
  auto box = [scale](float bx, float by, float bw, float bh) {
    snapshot::OverlayBox b;
    b.rect = {bx * scale, by * scale, bw * scale, bh * scale};
    b.a = 0;
    b.outline = false;
    return b;
  };
  std::vector<snapshot::OverlayBox> boxes;
  snapshot::OverlayBox dim = box(0, 0, screen.width, screen.height);
  dim.r = dim.g = dim.b = 0;
  dim.a = 0.4f;
  boxes.push_back(dim);
  snapshot::OverlayBox panel = box(x, y, width, height);
  panel.r = panel.g = panel.b = 0.96f;
  panel.a = 1;
  panel.outline = true;
  boxes.push_back(panel);
  float at = y + kPad;
  if (!alert.title.empty()) {
    snapshot::OverlayBox title = box(x + kPad, at, width - 2 * kPad, kTitle);
    title.text = alert.title;
    boxes.push_back(title);
    at += kTitle;
  }
  for (const std::string& row : rows) {
    snapshot::OverlayBox line = box(x + kPad, at, width - 2 * kPad, kLine);
    line.text = row;
    boxes.push_back(line);
    at += kLine;
  }
  at += kPad;
  const float each = alert.buttons.empty() ? 0 : width / static_cast<float>(alert.buttons.size());
  for (size_t i = 0; i < alert.buttons.size(); ++i) {
    snapshot::OverlayBox button = box(x + each * static_cast<float>(i), at, each, kButtons);
    button.text = alert.buttons[i];
    button.r = button.g = button.b = 0.88f;
    button.a = 1;
    button.outline = true;
    boxes.push_back(button);
  }
  return boxes;
}

// The phone's own views over the game (the SDK's screens and alerts, the loading screen, the notice), as the picture shows them.
std::pair<std::vector<snapshot::OverlayBox>, std::string> NativeOverlays() {
  std::vector<snapshot::OverlayBox> boxes;
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  const float scale = screen.width > 0 ? static_cast<float>(engine::Screen::width()) / screen.width : 1;
  std::vector<device::ShownNativeView> shown = device::ShownNativeViews();
  bool any = false;
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const device::View& v = *it->view;
    if (v.kind() == "Window" || v.kind() == "ControllerView") continue;
    any = true;
    snapshot::OverlayBox box;
    box.rect = {it->windowFrame.x * scale, it->windowFrame.y * scale, it->windowFrame.width * scale,
                it->windowFrame.height * scale};
    box.a = 0;
    box.outline = false;
    if (const auto* label = dynamic_cast<const device::Label*>(&v)) {
      if (label->color == "clear") continue;  // clear ink: another view draws the text
      box.text = label->text;
      box.align = label->alignment == "left"    ? snapshot::OverlayBox::Align::Left
                  : label->alignment == "right" ? snapshot::OverlayBox::Align::Right
                                                : snapshot::OverlayBox::Align::Center;
      if (label->color == "white") box.r = box.g = box.b = 0.1f;  // white ink: drawn light on a dark box
      box.a = label->color == "white" ? 0.01f : 0;
      if (label->lines == 1 && label->shrinksToFit && box.rect.width > 0) {
        // Too long for one line: smaller type, as the phone shrinks it.
        const float font = std::clamp(box.rect.height * 0.6f, 8.0f, 28.0f);
        const float ems = native::TextEms(label->text);
        if (ems > 0 && ems * font > box.rect.width - 4) box.fontPixels = std::max(6.0f, (box.rect.width - 4) / ems);
      }
      if (label->lines != 1) {
        // A label of many lines wraps its text to its width, the lines centred on its height as the phone draws them.
        const std::vector<snapshot::OverlayBox> rows = LabelRows(*label, box, scale);
        if (!rows.empty()) {
          boxes.insert(boxes.end(), rows.begin(), rows.end());
          continue;
        }
      }
    } else if (const auto* button = dynamic_cast<const device::Button*>(&v)) {
      if (button->title.empty() && button->subviews().empty()) continue;  // a clear button: nothing to see
      // A button drawn by its picture: the picture shows.
      if (button->title.empty() && dynamic_cast<const device::ImageView*>(button->subviews().front().get())) continue;
      box.text = button->title;
      box.r = box.g = box.b = 0.8f;
      box.a = 1;
      box.outline = true;
    } else if (const auto* field = dynamic_cast<const device::TextField*>(&v)) {
      box.text = field->secure ? std::string(field->text.size(), '*') : field->text;
      box.a = 1;
      box.outline = true;
    } else if (const auto* image = dynamic_cast<const device::ImageView*>(&v)) {
      if (image->image.empty()) continue;
      // A picture whose file the view names, else one of the SDK's bundle; one missing shows its name.
      const std::filesystem::path file = !image->file.empty()
                                             ? image->file
                                             : platform_sdk::Settings().bundleFolder / "QMSDKResource.bundle" / image->image;
      std::error_code missing;
      if (std::filesystem::is_regular_file(file, missing)) {
        box.image = file;
        box.outline = false;
      } else {
        box.text = image->image;
        box.outline = true;
      }
    } else if (const auto* filled = dynamic_cast<const platform_sdk::FilledView*>(&v)) {
      if (filled->fill.a <= 0) continue;  // a clear view: only what it holds shows
      box.r = filled->fill.r, box.g = filled->fill.g, box.b = filled->fill.b;
      box.a = filled->fill.a * v.presentedAlpha();
      // A web view that does not load its page shows its address; one that does shows the page.
      if (const auto* web = dynamic_cast<const platform_sdk::QMWebView*>(&v); web && !web->fetchesPages)
        box.text = web->requestUrl;
    } else if (v.kind() == "ScreenShotView") {
      box.a = 1;  // the new account's card: white under its texts, whatever lies below it
    } else if (v.name == "alertView" && platform_sdk::QMAlertViewManager::defaultAlertManager().alertType() == 0) {
      box.a = 0.6f;  // the status-bar alert: a light panel, black text
      box.outline = true;
    } else if (v.kind().rfind("QM", 0) == 0 && v.kind() != "QMScrollView" && v.kind() != "QMTapCover") {
      // (a scroll view and the forum's tap cover are clear: only what lies in or under them shows)
      box.a = 0.92f * v.presentedAlpha();  // the SDK's own pages: a light panel, black text
      box.outline = true;
    } else if (v.name == "alertView") {
      box.r = 0.15f, box.g = 0.2f, box.b = 0.3f;
      box.a = 0.85f * v.presentedAlpha();
      box.outline = true;
    } else {
      continue;
    }
    boxes.push_back(box);
  }
  std::string text = any ? "native views:\n" + device::DescribeNativeViews() : std::string();
  // The phone's system alert in front of everything, as the player must answer it.
  if (const std::optional<device::SystemAlert> alert = device::SystemAlerts::Current()) {
    const std::vector<snapshot::OverlayBox> drawn = SystemAlertBoxes(*alert, screen, scale);
    boxes.insert(boxes.end(), drawn.begin(), drawn.end());
    text += "system alert: " + alert->title + " | " + alert->message + " |";
    for (const std::string& button : alert->buttons) text += " [" + button + "]";
    text += "\n";
  }
  return {boxes, text};
}

// The phone's views that name the picture, first the one that wins; each is looked for among the shown views.
constexpr std::string_view kMarkedViews[] = {"alertView", "QMLoadingView", "noticeView", "LoadingViewController"};
constexpr const char* kViewMarks[] = {"sdk-alert", "sdk-loading", "notice", "loading"};
constexpr size_t kMarked = std::size(kMarkedViews);

// The shown views (a hidden one hides what it holds), as FindNativeView walks them: the lowest
// index of kMarkedViews met so far in `first`.
void FindMarkedViews(const device::View& view, size_t& first) {
  if (view.hidden || first == 0) return;  // none wins over the first
  for (size_t i = 0; i < first; ++i)
    if (view.name == kMarkedViews[i]) {
      first = i;
      break;
    }
  for (const auto& sub : view.subviews()) FindMarkedViews(*sub, first);
}

// What the phone shows of its own, for the picture's name. Asked every frame: one walk of the views.
std::string NativeMark() {
  if (device::SystemAlerts::openCount() > 0) return "alert";
  size_t first = kMarked;
  if (const std::shared_ptr<device::View>& window = device::KeyWindow::Shared().view()) FindMarkedViews(*window, first);
  if (first < kMarked) return kViewMarks[first];
  // The SDK's page in front, by its class.
  if (std::shared_ptr<platform_sdk::QMView> top = platform_sdk::QMLoginViewsManager::defaultManager().topView();
      top && top->OnScreen())
    return "sdk-" + top->kind();
  return {};
}

std::string& Mark() {
  static std::string mark;
  return mark;
}
}  // namespace

void MarkSnapshot(const std::string& mark) { Mark() = mark; }

namespace {
// The game time the running fight started at; none between fights.
std::optional<double>& FightStart() {
  static std::optional<double> start;
  return start;
}

// The fight time its last section ended at: the result screens keep it.
std::optional<double>& FightOver() {
  static std::optional<double> over;
  return over;
}

std::unique_ptr<FuncMsgHandler>& FightWatch() {
  static std::unique_ptr<FuncMsgHandler> watch;
  return watch;
}

// The last fight's scene, still leaving when this fight started: its quit is not this fight's end.
engine::Ref<Battle3DRoot>& LeavingRoot() {
  static engine::Ref<Battle3DRoot> leaving;
  return leaving;
}
}  // namespace

void StopWatchingFights() {
  if (FightWatch()) MsgManager::Instance().RemoveMsgHandler(FightWatch().get());
  FightWatch().reset();
  FightStart().reset();
  FightOver().reset();
  LeavingRoot().reset();
}

void WatchFightsForSnapshots() {
  StopWatchingFights();
  MsgManager& bus = MsgManager::Instance();
  FightWatch() = std::make_unique<FuncMsgHandler>(
      [](int msgID, const BundlePtr&) {
        if (msgID == MsgID::FIGHT_START) FightStart() = engine::Time::time();
        else FightStart().reset();
        FightOver().reset();
        Battle3DRoot* root = Battle3DRoot::Instance();
        LeavingRoot() = msgID == MsgID::FIGHT_START && root != nullptr && root->IsQuitFight ? root : nullptr;
      },
      "SnapshotFightClock");
  bus.AddMsgHandler(MsgID::FIGHT_START, FightWatch().get());
  bus.AddMsgHandler(MsgID::FIGHT_END, FightWatch().get());
}

namespace {
// Whether this fight's own scene has quit (its last section over); a leaving scene taken
// up again (its quit undone) is this fight's own.
bool FightSceneQuit() {
  if (LeavingRoot() && !LeavingRoot()->IsQuitFight) LeavingRoot().reset();
  const Battle3DRoot* root = Battle3DRoot::Instance();
  return root != nullptr && root->IsQuitFight && root != LeavingRoot().get();
}

bool FightPlays() { return FightStart() && !FightOver() && !FightSceneQuit(); }
}  // namespace

std::string FightTimeMark() {
  if (!FightStart()) return {};
  double elapsed = std::max(0.0, static_cast<double>(engine::Time::time()) - *FightStart());
  if (FightOver()) elapsed = *FightOver();
  else if (FightSceneQuit()) FightOver() = elapsed;
  const double step = std::floor(elapsed / kFightPictureStep + 1e-6) * kFightPictureStep;
  char text[32];
  std::snprintf(text, sizeof text, "fight-%.1fs", step);
  return text;
}

void SnapshotScreenNameInto(std::string& name, std::string* transitionOut) {
  name.clear();
  AppendCurrentScreenName(name);
  if (name.empty()) name.assign("launch");  // before the game's first screen
  const std::string transition = ScreenTransition();
  if (!transition.empty()) name.append("-").append(transition);
  if (transitionOut) *transitionOut = transition;
  if (const std::string native = NativeMark(); !native.empty()) name.append("+").append(native);
  if (const std::string fight = FightTimeMark(); !fight.empty()) name.append("+").append(fight);
  if (!Mark().empty()) name.append("+").append(Mark());
}

bool ArrivingOn(const std::string& screen, const std::string& settled) {
  constexpr std::string_view kArriving = "-arriving";
  const size_t at = screen.find(kArriving);
  if (at == std::string::npos || at > settled.size() || screen.size() != settled.size() + kArriving.size()) return false;
  return screen.compare(0, at, settled, 0, at) == 0 &&
         screen.compare(at + kArriving.size(), std::string::npos, settled, at) == 0;
}

std::string SnapshotScreenName() {
  std::string name;
  SnapshotScreenNameInto(name);
  return name;
}

namespace {
engine::Ref<snapshot::SnapshotRecorder>& Recorder() {
  static engine::Ref<snapshot::SnapshotRecorder> recorder;
  return recorder;
}
}  // namespace

void SnapshotNow() {
  if (snapshot::SnapshotRecorder* recorder = Recorder().get()) recorder->Check();
}

bool StartScreenSnapshots(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    engine::Debug::LogError("cannot make the snapshot folder " + folder.string() +
                            (ec ? ": " + ec.message() : std::string()));
    return false;
  }
  WatchFightsForSnapshots();
  Recorder() = snapshot::StartSnapshots(folder, SnapshotScreenName);
  snapshot::SnapshotRecorder::SetOverlays(NativeOverlays);
  // The pictures are the harness's: a phone takes none. Their time, allocations and memory are
  // told with the looks', not the game's.
  snapshot::SnapshotRecorder::SetAround([](const std::function<bool()>& work) {
    const HarnessLook look;
    return work();
  });
  // Screenshots the game takes (the share picture) then show the screen, as on a phone.
  snapshot::PaintCameraTargets(true);
  // The fight's cards draw from the atlas: the pictures show what it holds at each place.
  snapshot::SetTextureRegions(AtlasRegions);
  engine::Debug::Log("client: snapshots of each screen go to " + folder.string());
  return true;
}

}  // namespace client
