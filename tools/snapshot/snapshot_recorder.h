#pragma once
// Watches what is on screen and takes a picture each time it changes. At the
// end of every frame it asks who is current (a name: the screen and popup);
// when that differs from the last picture's and a UI root is up, it writes
// "<frame>-<name>.png" (the picture) and "<frame>-<name>.txt" (DescribeUI of
// every root, and of every scene a camera draws) into its folder. The name is
// made safe for a file name.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "snapshot_renderer.h"

namespace snapshot {

class SnapshotRecorder : public engine::Behaviour {
 public:
  // Who is on screen now; an empty name is a screen too ("screen").
  using ScreenNamer = std::function<std::string()>;
  // The 3D cameras to outline (none when not given).
  using CameraSource = std::function<std::vector<CameraOutline>()>;

  SnapshotRecorder(std::filesystem::path folder, ScreenNamer namer, CameraSource cameras = {});
  // Views drawn over the UI, with their lines for the text beside the picture.
  using OverlaySource = std::function<std::pair<std::vector<OverlayBox>, std::string>()>;
  static void SetOverlays(OverlaySource source);
  // Runs each look with its picture (`work`) and returns what it returns: a program that tells
  // its own work from the pictures' wraps them here (none: they run as they are).
  using Around = std::function<bool(const std::function<bool()>& work)>;
  static void SetAround(Around around);

  // Looks now (the frame loop does it at the end of each frame); returns
  // whether a picture was taken.
  bool Check();
  const std::vector<std::filesystem::path>& pictures() const { return pictures_; }
  const std::filesystem::path& folder() const { return folder_; }

  // "panels/Login Panel+Alert" -> "panels_Login_Panel+Alert": letters, digits, '-', '_', '+', '.'.
  static std::string SafeName(const std::string& name);

 protected:
  void Start() override;

 private:
  bool CheckNow();
  std::filesystem::path folder_;
  ScreenNamer namer_;
  CameraSource cameras_;
  std::optional<std::string> last_;
  std::vector<std::filesystem::path> pictures_;
};

// The roots of the scenes whose cameras draw on the screen (the UI's among
// them), in the cameras' drawing order: the pictures show what they see too.
std::vector<engine::GameObject*> SceneRootsWithCameras();

// An object kept across scene loads with the recorder on it.
SnapshotRecorder* StartSnapshots(std::filesystem::path folder, SnapshotRecorder::ScreenNamer namer,
                                 SnapshotRecorder::CameraSource cameras = {});

}  // namespace snapshot
