#pragma once
// What the render-texture atlas holds where, for the snapshot pictures: a
// mesh drawing from the atlas shows each image or text at its place.
#include <vector>

#include "engine/texture.h"
#include "tools/snapshot/snapshot_renderer.h"

// The atlas's images and texts when `texture` is its render texture, else
// none. A loaded picture is read again from its file (once, kept for the
// process); one that cannot be found has no picture.
std::vector<snapshot::TextureRegion> AtlasRegions(const engine::Texture& texture);
