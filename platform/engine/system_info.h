#pragma once
// What the device says about itself. The game reads the memory sizes (a small
// device gets 16-bit atlases), the model and the support flags of image
// effects and render textures; the device or a test sets them.
#include <string>

namespace engine {

struct DeviceDescription {
  std::string deviceModel = "headless";
  std::string deviceName = "headless";
  std::string operatingSystem = "headless 1.0";
  int systemMemorySize = 1024;   // megabytes
  int graphicsMemorySize = 512;  // megabytes
  bool supportsImageEffects = true;
  bool supportsRenderTextures = true;
};

class SystemInfo {
 public:
  static const std::string& deviceModel() { return d().deviceModel; }
  static const std::string& deviceName() { return d().deviceName; }
  static const std::string& operatingSystem() { return d().operatingSystem; }
  static int systemMemorySize() { return d().systemMemorySize; }
  static int graphicsMemorySize() { return d().graphicsMemorySize; }
  static bool supportsImageEffects() { return d().supportsImageEffects; }
  static bool supportsRenderTextures() { return d().supportsRenderTextures; }

  static const DeviceDescription& description() { return d(); }
  static void Describe(DeviceDescription description) { d() = std::move(description); }
  // Back to the defaults above (a new player).
  static void Reset() { d() = DeviceDescription{}; }

 private:
  static DeviceDescription& d() {
    static DeviceDescription description;
    return description;
  }
};

}  // namespace engine
