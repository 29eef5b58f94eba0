#pragma once
// Draws what the UI shows to a PNG, from the same records as DescribeUI:
// every drawn widget's quads in their colours, clipped to their panels, in the
// order the panels and depths draw them; labels' text in its colours (a
// CJK-capable font, each character where the kit's metrics put it); sprite and
// texture names; collider outlines (green: a tap at the centre reaches it,
// orange: something else takes it, grey dashes: switched off); and the 3D
// cameras' viewports as outlines. Nothing here is the game's own look: the
// art is not there, only where things are and what they say.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class Camera;
class RenderTexture;
class Texture;
}  // namespace engine

namespace uikit {
struct UIElement;
}  // namespace uikit

namespace snapshot {

struct CameraOutline {
  std::string name;
  engine::Rect viewport;  // screen pixels from the bottom left
  int depth = 0;
};

// A box drawn over the UI (the phone's own views, such as the SDK's): its
// frame in screen pixels from the top left, its fill and its text.
struct OverlayBox {
  engine::Rect rect;
  std::string text;
  std::filesystem::path image;  // a PNG or JPEG picture drawn to fill the box under its text ("" for none)
  float r = 1, g = 1, b = 1, a = 0.85f;
  bool outline = true;
  enum class Align { Center, Left, Right };
  Align align = Align::Center;  // where the text's line sits in the box
  float fontPixels = 0;          // the text's size; 0: 0.6 of the box's height (8 to 28 pixels)
};

struct RenderOptions {
  // The picture's size; 0 takes the screen's.
  int width = 0;
  int height = 0;
  std::vector<CameraOutline> cameras;
  std::vector<OverlayBox> overlays;  // drawn last, in order
};

// The UI under each root (in order) to a PNG file, written whole through a
// temporary file. False, logged, when it cannot be drawn or written.
bool RenderPng(const std::vector<engine::GameObject*>& roots, const std::filesystem::path& file,
               const RenderOptions& options = {});

// The tappable scene objects under the roots that a camera shows and nothing
// draws (the pictures mark them "(no model)"), by their paths from their root;
// a catcher over the whole view is none of them.
std::vector<std::string> ObjectsWithoutModel(const std::vector<engine::GameObject*>& roots);

// The widgets and renderers under the roots that show on screen without a
// picture (the pictures mark them "(no picture)"): a texture widget whose
// picture never came, a renderer whose material has neither a picture nor a
// colour. By their paths from their root, in drawing order; one scaled to
// nothing, clipped away or off the screen is none of them.
std::vector<std::string> ObjectsWithoutPicture(const std::vector<engine::GameObject*>& roots);
// The same among records a walk took (CollectUI without its tap tests, all below each
// root, after the panels' update).
std::vector<std::string> ObjectsWithoutPicture(const std::vector<uikit::UIElement>& elements);

// Draws the widgets on the camera's layers, as the camera projects them, into
// its target: what the player sees, without the pictures' notes and outlines.
// A camera that does not clear draws over what the target holds.
void PaintCameraTarget(const engine::Camera& camera, engine::RenderTexture& target);
// Installs (or removes) PaintCameraTarget as the engine's painter of camera
// targets, so that screenshots and render-to-texture pictures hold pixels.
void PaintCameraTargets(bool on);

// A rectangle of a texture filled at run time (a cell of a render-texture
// atlas): what it holds, so that a mesh whose uvs reach into it shows that
// rather than the texture. A picture without pixels split by a kit atlas's
// sprites shows each sprite's part in the mesh's colours.
struct TextureRegion {
  engine::Rect uv;                            // in the texture's uvs, origin bottom left
  std::string name;                           // the picture's file or key
  const engine::Texture* picture = nullptr;   // what was drawn there; its pixels when it shows them
  std::string text;                           // a label's one line
  engine::Color textColor = engine::Color::white();
};
// The regions of a texture (none for an ordinary one). What it answers lives
// until the next call.
using TextureRegionSource = std::function<std::vector<TextureRegion>(const engine::Texture&)>;
// Installs (or, with null, removes) the source the pictures read regions from.
void SetTextureRegions(TextureRegionSource source);

}  // namespace snapshot
