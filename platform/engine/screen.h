#pragma once
// The device screen: its size in pixels (the UI kit and screen fitting read it)
// and the settings the game writes (sleep time-out, orientation), kept as state.
namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  static int width() { return width_; }
  static int height() { return height_; }
  static void SetResolution(int width, int height) {
    width_ = width;
    height_ = height;
  }
  static float dpi() { return dpi_; }
  static void set_dpi(float dpi) { dpi_ = dpi; }
  static int sleepTimeout() { return sleep_timeout_; }
  static void set_sleepTimeout(int v) { sleep_timeout_ = v; }
  static ScreenOrientation orientation() { return orientation_; }
  static void set_orientation(ScreenOrientation o) { orientation_ = o; }
  static void Reset() {
    width_ = 640;
    height_ = 960;
    dpi_ = 326;
    sleep_timeout_ = kSystemSetting;
    orientation_ = ScreenOrientation::Portrait;
  }

 private:
  static inline int width_ = 640;
  static inline int height_ = 960;
  static inline float dpi_ = 326;
  static inline int sleep_timeout_ = kSystemSetting;
  static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

}  // namespace engine
