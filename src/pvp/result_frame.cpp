/*
 * Builds a result window under the given root, with a mask behind a 600 wide background of the
 * given height, and hands back its centre and win group.
 */
#include "pvp/result_frame.h"

#include "prefab_kit/prefab_kit.h"

namespace pvp {

ResultFrame BuildResultFrame(engine::GameObject* root, int height, float titleY, std::string_view winName) {
  prefab_kit::Mask("Mask", root, 0);
  ResultFrame frame;
  frame.center = prefab_kit::Child("Center", root);
  prefab_kit::Sprite("Bg", frame.center, {0, 0, 0}, 600, height, "frame_result", 1);
  // Title and glow are children of this group, so titleY moves both together.
  frame.win = prefab_kit::Child(winName, frame.center, {0, titleY, 0});
  prefab_kit::Sprite("Sprite", frame.win, {0, 0, 0}, 300, 90, "txt_shengli", 4);
  prefab_kit::Sprite("Glow", frame.win, {0, 0, 0}, 360, 360, "glow_common", 2);
  return frame;
}

}  // namespace pvp
