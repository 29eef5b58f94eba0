/*
 * Guards reads of the screen: the frame phase, the source area and the room in the texture are
 * checked in that order, and the first failure logs an error and returns false.
 */
#include "engine/screen_capture.h"

#include "engine/debug.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

bool ScreenCapture::renderingComplete() { return World::Instance().phase() == FramePhase::EndOfFrame; }

bool ScreenCapture::ReadScreenPixels(Texture2D& tex, Rect source, int destX, int destY) {
  if (!renderingComplete()) {
    Debug::LogError("ReadPixels was called to read pixels from the screen while the frame is not complete");
    return false;
  }
  // Touching the edge is allowed: on a 640 by 960 screen a width of 640 from x 0 passes and 641 is
  // refused.
  if (source.x < 0 || source.y < 0 || source.width < 0 || source.height < 0 ||
      source.xMax() > static_cast<float>(Screen::width()) || source.yMax() > static_cast<float>(Screen::height())) {
    Debug::LogError("ReadPixels: the area to read lies outside the screen");
    return false;
  }
  if (destX < 0 || destY < 0 || destX + static_cast<int>(source.width) > tex.width() ||
      destY + static_cast<int>(source.height) > tex.height()) {
    Debug::LogError("ReadPixels: the area does not fit into the texture");
    return false;
  }
  if (!tex.ReadPixels(source, destX, destY)) return false;
  // Reached only after the texture accepted the read, so refused ones leave no record.
  reads_.push_back({Time::frameCount(), source, Screen::width(), Screen::height(), tex.GetInstanceID()});
  return true;
}

}  // namespace engine
