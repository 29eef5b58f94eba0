#pragma once
// A frame-driven world for the tests of pictures, atlases and cards: its own
// data and documents folders, a player, and picture files with real pixels
// (PNG) where the texture loader finds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/media/texture_loader.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "engine/www.h"

namespace widgettest {

class PictureWorld : public ::testing::Test {
 protected:
  PictureWorld() : player(Settings()) {}
  ~PictureWorld() override {
    engine::WWW::ClearFaults();
    TextureLoader::ClearQueue();
  }

  engine::PlayerSettings Settings() const {
    engine::PlayerSettings s;
    s.data_path = folders.data().string();
    s.documents_path = folders.documents().string();
    return s;
  }

  // A w x h picture of one colour (or of `pixels`, rows from the bottom) at
  // the shipped resource path `path`.
  void ShipPicture(const std::string& path, int w, int h, engine::Color color) {
    ShipPicture(path, w, h, std::vector<engine::Color>(static_cast<size_t>(w) * static_cast<size_t>(h), color));
  }
  void ShipPicture(const std::string& path, int w, int h, const std::vector<engine::Color>& pixels) {
    auto* tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false);
    tex->SetPixels(pixels);
    ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / path, tex->EncodeToPNG()));
    engine::Object::DestroyImmediate(tex);
  }
  void Step(int frames = 1) { player.RunFrames(frames, 0.1f); }
  // Frames of 0.1 s until the queued loads are through (direct loads take one frame).
  void LoadAll(int most = 400) {
    player.RunUntil([] { return TextureLoader::loaderCount() == 0 && TextureLoader::queuedCount() == 0; }, 0.1f, most);
    Step(2);
  }

  engine::ScopedAppFolders folders;
  engine::QuietLog quiet;
  engine::Player player;
};

}  // namespace widgettest
