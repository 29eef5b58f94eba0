#pragma once
// Layer names and masks. The engine's built-in layers are named from the start
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"); the
// project names its own layers 8..31 at start-up with SetLayerName.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a project layer (8..31); returns false (logged) for built-in or out-of-range ones.
  static bool SetLayerName(int layer, std::string name);
  // Bit mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Back to the built-in names only (tests).
  static void ResetNames();
};

}  // namespace engine
