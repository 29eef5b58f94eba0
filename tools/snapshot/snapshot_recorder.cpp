/*
 * Drives the picture taking from a coroutine and writes each picture and its text under one shared
 * stem. StartSnapshots builds the object, Start begins the loop, and the loop calls Check, which
 * reaches CheckNow directly or through the wrap. The wrap and the overlay source are static, so
 * recorders share them, while the last name and the list of pictures belong to one recorder.
 */
#include "snapshot_recorder.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "engine/atomic_file.h"
#include "engine/camera.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_root.h"

namespace snapshot {
namespace {

engine::Coroutine EveryFrameEnd(SnapshotRecorder* self) {
  for (;;) {
    co_await engine::WaitForEndOfFrame();
    self->Check();
  }
}

}  // namespace

std::vector<engine::GameObject*> SceneRootsWithCameras() {
  std::vector<engine::GameObject*> roots;
  for (const engine::Camera* c : uikit::CamerasInDrawingOrder()) {
    // A camera with a target texture draws into that texture, not on the screen.
    if (c->targetTexture) continue;
    engine::GameObject* root = c->transform()->root()->gameObject();
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  return roots;
}

SnapshotRecorder::SnapshotRecorder(std::filesystem::path folder, ScreenNamer namer, CameraSource cameras)
    : folder_(std::move(folder)), namer_(std::move(namer)), cameras_(std::move(cameras)) {}

void SnapshotRecorder::Start() { StartCoroutine(EveryFrameEnd(this)); }

std::string SnapshotRecorder::SafeName(const std::string& name) {
  std::string out;
  for (char c : name) {
    // Bytes are tested, not characters, so a three-byte UTF-8 character becomes three underscores.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '+' || c == '.';
    out += ok ? c : '_';
    if (out.size() >= 80) break;
  }
  // Never a hidden file, nor a name that climbs folders.
  if (!out.empty() && out[0] == '.') out[0] = '_';
  return out.empty() ? "screen" : out;
}

namespace {
SnapshotRecorder::OverlaySource& Overlays() {
  static SnapshotRecorder::OverlaySource source;
  return source;
}
SnapshotRecorder::Around& AroundEach() {
  static SnapshotRecorder::Around around;
  return around;
}
}  // namespace

// Stays in force for later recorders until replaced; an empty function turns it off.
void SnapshotRecorder::SetOverlays(OverlaySource source) { Overlays() = std::move(source); }
void SnapshotRecorder::SetAround(Around around) { AroundEach() = std::move(around); }

bool SnapshotRecorder::Check() {
  if (!AroundEach()) return CheckNow();
  return AroundEach()([this] { return CheckNow(); });
}

bool SnapshotRecorder::CheckNow() {
  std::string name = namer_ ? namer_() : std::string();
  // `last_` starts unset, so even an empty first name counts as a change.
  if (last_ && *last_ == name) return false;
  std::vector<engine::GameObject*> roots;
  for (uikit::UIRoot* r : uikit::UIRoot::list())
    if (r->gameObject() && r->gameObject()->activeInHierarchy()) roots.push_back(r->gameObject());
  // Scene roots follow the UI roots, and a root already listed is skipped so that its text is not
  // written twice.
  for (engine::GameObject* scene : SceneRootsWithCameras())
    if (std::find(roots.begin(), roots.end(), scene) == roots.end()) roots.push_back(scene);
  RenderOptions options;
  std::string overlayText;
  if (Overlays()) std::tie(options.overlays, overlayText) = Overlays()();
  // Nothing to show yet: the picture waits for a root, or for the phone's own views (before the game starts).
  if (roots.empty() && options.overlays.empty()) return false;
  // Noted only once there is something to show, so waiting frames keep trying. It is noted before
  // drawing, so a failed render is not tried again until the name changes.
  last_ = name;

  char frame[16];
  // Zero padding keeps names in frame order when sorted: frame 4 gives "000004".
  std::snprintf(frame, sizeof frame, "%06d", engine::Time::frameCount());
  std::string stem = std::string(frame) + "-" + SafeName(name);
  if (cameras_) options.cameras = cameras_();
  std::filesystem::path png = folder_ / (stem + ".png");
  if (!RenderPng(roots, png, options)) return false;
  std::string text;
  for (engine::GameObject* root : roots) text += uikit::DescribeUI(root);
  text += overlayText;
  engine::WriteFileAtomically(folder_ / (stem + ".txt"), text);
  pictures_.push_back(png);
  engine::Debug::Log("snapshot: " + png.string());
  return true;
}

SnapshotRecorder* StartSnapshots(std::filesystem::path folder, SnapshotRecorder::ScreenNamer namer,
                                 SnapshotRecorder::CameraSource cameras) {
  engine::GameObject* go = engine::GameObject::Create("SnapshotRecorder");
  engine::Object::DontDestroyOnLoad(go);
  return go->AddComponent<SnapshotRecorder>(std::move(folder), std::move(namer), std::move(cameras));
}

}  // namespace snapshot
