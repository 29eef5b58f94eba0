#pragma once
// Step kinds of a guide and where a step's talk box goes.
namespace eGuideAction {
constexpr int TALK = 0;
constexpr int CLICK = 1;
constexpr int DRAG = 2;
constexpr int AUTO_ROTATE = 3;
constexpr int JUMP = 4;
constexpr int TALK_ClICK = 5;
}  // namespace eGuideAction

namespace eGuidePosType {
constexpr int TOP = 1;
constexpr int BOTTOM = -1;
}  // namespace eGuidePosType
