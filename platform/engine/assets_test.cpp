/*
 * Exercises the asset store together with the textures, shaders, materials, text and sounds made
 * through it. Most tests create run-time assets, destroy some and compare the store's counts or
 * what a Ref then reads. The store is a single static object, so the fixture empties it around
 * each test. Without a player, DestroyImmediate takes effect at once; the last test steps a Player
 * to show that Destroy waits for a frame to end.
 */
#include "engine/assets.h"

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "engine/debug.h"
#include "engine/material.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/player.h"
#include "engine/shader.h"
#include "engine/test_support.h"
#include "engine/text_asset.h"
#include "engine/texture.h"

namespace engine {
namespace {

using namespace media_fixtures;

// The counts below are exact, so an asset left over from another test would break them. Resetting
// afterwards as well leaves nothing behind for tests that do not use this fixture.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::Reset(); }
  void TearDown() override { Assets::Reset(); }
};

TEST_F(AssetsTest, LiveCountsAreCreatedMinusDestroyed) {
  Texture2D* a = Texture2D::Create(4, 4);
  Texture2D* b = Texture2D::Create(4, 4);
  Material* m = Material::Create(Shader::Find("Unlit/Transparent Colored"));
  Material* copy = Material::Create(*m);
  EXPECT_EQ(Assets::LiveCount<Texture>(), 2);
  EXPECT_EQ(Assets::LiveCount<Material>(), 2);
  // Two textures and two materials make four: the shader found for m adds nothing to the count.
  EXPECT_EQ(Assets::LiveCount<Asset>(), 4);

  Ref<Texture2D> ref_a = a;
  Object::DestroyImmediate(a);
  // copy is destroyed a second time below. That call needs its memory, which the store keeps for a
  // dead asset until UnloadUnused, so the unload has to come after it.
  Object::DestroyImmediate(copy);
  EXPECT_FALSE(ref_a);
  EXPECT_EQ(Assets::LiveCount<Texture>(), 1);
  EXPECT_EQ(Assets::LiveCount<Material>(), 1);
  // Destroying twice counts once.
  Object::DestroyImmediate(copy);
  EXPECT_EQ(Assets::LiveCount<Material>(), 1);
  // Run-time assets are not "unused" assets: only Destroy removes them.
  EXPECT_EQ(Assets::UnloadUnused(), 0);
  // The 0 above counts assets the call destroyed, not memory it freed: a and copy were dead
  // already and are erased by it, so neither pointer may be used from here on.
  EXPECT_EQ(Assets::LiveCount<Texture>(), 1);
  EXPECT_TRUE(b->alive());
  EXPECT_TRUE(m->alive());
}

TEST_F(AssetsTest, LoadImageTakesTheSizeFromTheHeader) {
  struct Row {
    const char* name;
    std::string bytes;
    bool mark_non_readable;
    bool ok;
    int width;
    int height;
    TextureFormat format;
  } rows[] = {
      {"png", Png(64, 32), false, true, 64, 32, TextureFormat::ARGB32},
      {"jpeg, made unreadable", Jpeg(100, 50), true, true, 100, 50, TextureFormat::RGB24},
      {"garbage gives the placeholder", "not an image", false, false, 8, 8, TextureFormat::RGBA32},
  };
  for (const auto& row : rows) {
    // Starts at 4 x 4, a size no row expects, so a LoadImage that left the size alone would fail
    // in each row.
    Texture2D* tex = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    EXPECT_EQ(tex->LoadImage(row.bytes, row.mark_non_readable), row.ok) << row.name;
    EXPECT_EQ(tex->width(), row.width) << row.name;
    EXPECT_EQ(tex->height(), row.height) << row.name;
    EXPECT_EQ(tex->isReadable(), !row.mark_non_readable) << row.name;
    EXPECT_EQ(tex->format(), row.format) << row.name;
  }
}

TEST_F(AssetsTest, PixelsNeedAReadableTextureOfTheRightSize) {
  Texture2D* tex = Texture2D::Create(2, 2);
  EXPECT_EQ(tex->GetPixels().size(), 4u);
  EXPECT_EQ(tex->GetPixel(1, 1), Color::clear());
  LogCapture log;
  QuietLog quiet;
  EXPECT_FALSE(tex->SetPixels(std::vector<Color>(3, Color::red())));
  EXPECT_TRUE(log.Contains(LogType::Error, "SetPixels"));
  // A larger buffer gives its first width x height colours.
  std::vector<Color> big(262144, Color::green());
  big[0] = Color::red();
  ASSERT_TRUE(tex->SetPixels(big));
  EXPECT_EQ(tex->GetPixels(), (std::vector<Color>{Color::red(), Color::green(), Color::green(), Color::green()}));
  // Screen pixels read into a part of it come out clear.
  ASSERT_TRUE(tex->ReadPixels(Rect(0, 0, 1, 2), 1, 0));
  // Pixels lie row by row, at index y * width + x. The 1 x 2 area put at (1, 0) covers (1, 0) and
  // (1, 1), so indices 1 and 3 turn clear while 0 and 2 keep their colours.
  EXPECT_EQ(tex->GetPixels(), (std::vector<Color>{Color::red(), Color::clear(), Color::green(), Color::clear()}));
  ASSERT_EQ(tex->pixelReads().size(), 1u);
  EXPECT_EQ(tex->pixelReads()[0].source, Rect(0, 0, 1, 2));
  std::vector<Color> colors = {Color::red(), Color::green(), Color::blue(), Color::white()};
  ASSERT_TRUE(tex->SetPixels(colors));
  EXPECT_EQ(tex->GetPixels(), colors);
  EXPECT_EQ(tex->GetPixel(0, 1), Color::blue());
  EXPECT_EQ(tex->GetPixel(5, -3), Color::green());  // clamped to (1, 0)

  tex->Apply(false, /*makeNoLongerReadable=*/true);
  EXPECT_FALSE(tex->isReadable());
  // Emptied so that the "not readable" error checked below can only come from the calls that
  // follow.
  log.Clear();
  EXPECT_FALSE(tex->SetPixels(colors));
  EXPECT_TRUE(tex->GetPixels().empty());
  EXPECT_TRUE(log.Contains(LogType::Error, "not readable"));
}

TEST_F(AssetsTest, MipmapCountFollowsTheLargerSide) {
  // 256 halves eight times to reach 1, which makes 9 levels with the full size; the shorter side,
  // 64, would give only 7.
  EXPECT_EQ(Texture2D::Create(256, 64)->mipmapCount(), 9);
  EXPECT_EQ(Texture2D::Create(1, 1)->mipmapCount(), 1);
  EXPECT_EQ(Texture2D::Create(256, 64, TextureFormat::RGBA32, false)->mipmapCount(), 1);
}

TEST_F(AssetsTest, ShadersAreFoundByNameOnce) {
  Shader* a = Shader::Find("Unlit/Transparent Colored");
  EXPECT_EQ(Shader::Find("Unlit/Transparent Colored"), a);
  EXPECT_EQ(a->name(), "Unlit/Transparent Colored");
  EXPECT_EQ(a->renderQueue(), Shader::kTransparentQueue);
  EXPECT_EQ(Shader::Find("Diffuse")->renderQueue(), Shader::kGeometryQueue);
  EXPECT_EQ(Shader::Find(""), nullptr);
  Shader::EnableKeyword("FOG_ON");
  EXPECT_TRUE(Shader::IsKeywordEnabled("FOG_ON"));
  Shader::DisableKeyword("FOG_ON");
  EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
}

TEST_F(AssetsTest, MaterialsKeepWhatTheGameSet) {
  Shader* grey = Shader::Find("Unlit/Transparent Colored Saturation");
  Material* m = Material::Create(grey);
  EXPECT_EQ(m->name(), grey->name());
  EXPECT_EQ(m->shader(), grey);
  EXPECT_EQ(m->mainTexture(), nullptr);
  EXPECT_EQ(m->color(), Color::white());
  EXPECT_EQ(m->GetFloat("_Saturation"), 0.0f);
  // Asked after the GetFloat above, to show that reading an unset property gives 0 without adding
  // it.
  EXPECT_FALSE(m->HasProperty("_Saturation"));
  EXPECT_EQ(m->renderQueue(), Shader::kTransparentQueue);

  Texture2D* tex = Texture2D::Create(8, 8);
  m->set_mainTexture(tex);
  m->SetFloat("_Saturation", 0.5f);
  m->SetInt("_Stencil", 3);
  m->SetColor("_TintColor", Color::red());
  m->SetVector("_ClipRange0", Vector4(1, 2, 3, 4));
  // Enabled out of alphabetical order on purpose: shaderKeywords is expected to return them
  // sorted.
  m->EnableKeyword("SOFT_CLIP");
  m->EnableKeyword("A_FIRST");
  m->set_renderQueue(3100);
  EXPECT_EQ(m->mainTexture(), tex);
  EXPECT_EQ(m->GetFloat("_Saturation"), 0.5f);
  EXPECT_EQ(m->GetInt("_Stencil"), 3);
  EXPECT_EQ(m->GetColor("_TintColor"), Color::red());
  EXPECT_EQ(m->GetVector("_ClipRange0"), Vector4(1, 2, 3, 4));
  EXPECT_TRUE(m->HasProperty("_TintColor"));
  EXPECT_EQ(m->shaderKeywords(), (std::vector<std::string>{"A_FIRST", "SOFT_CLIP"}));
  EXPECT_EQ(m->renderQueue(), 3100);

  Material* copy = Material::Create(*m);
  EXPECT_NE(copy->GetInstanceID(), m->GetInstanceID());
  EXPECT_EQ(copy->renderQueue(), 3100);
  EXPECT_EQ(copy->mainTexture(), tex);
  EXPECT_TRUE(copy->IsKeywordEnabled("SOFT_CLIP"));
  copy->DisableKeyword("SOFT_CLIP");
  copy->set_renderQueue(Material::kShaderQueue);
  EXPECT_TRUE(m->IsKeywordEnabled("SOFT_CLIP"));
  // kShaderQueue undoes the 3100 copied from m, so the shader's own queue shows again. m keeps its
  // keyword, as the two materials share no keyword state.
  EXPECT_EQ(copy->renderQueue(), Shader::kTransparentQueue);

  // A destroyed texture reads as none.
  Object::DestroyImmediate(tex);
  EXPECT_EQ(m->mainTexture(), nullptr);
}

TEST_F(AssetsTest, TextAndSoundRecords) {
  TextAsset* t = TextAsset::Create("lang", "\xEF\xBB\xBFkey=value\n");
  // The three bytes of the UTF-8 byte order mark plus ten of text: bytes() keeps the mark and
  // text() leaves it out.
  EXPECT_EQ(t->bytes().size(), 13u);
  EXPECT_EQ(t->text(), "key=value\n");
  AudioClip* clip = AudioClip::Create("beep", 22050, 1, 44100);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(Assets::LiveCount<AudioClip>(), 1);
}

TEST_F(AssetsTest, UnusedMemoryIsFreedOnlyForDeadAssets) {
  // It is not the Ref that keeps this one through the unload: UnloadUnused destroys only assets
  // that came in through AdoptLoaded. The Refs are here because they can still be asked once the
  // memory is gone, which a raw pointer cannot.
  Ref<Texture2D> kept = Texture2D::Create(1, 1);
  Ref<Texture2D> dropped = Texture2D::Create(1, 1);
  Object::DestroyImmediate(dropped.get());
  EXPECT_EQ(Assets::HeldCount(), 2);  // dead, but code may still be unwinding from it
  Assets::UnloadUnused();
  EXPECT_EQ(Assets::HeldCount(), 1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(Assets::LiveCount<Texture2D>(), 1);
}

TEST(AssetsWithAPlayerTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Player player;
  Texture2D* tex = Texture2D::Create(4, 4);
  Ref<Texture2D> ref = tex;
  Object::Destroy(tex);
  EXPECT_TRUE(ref);
  EXPECT_EQ(Assets::LiveCount<Texture>(), 1);
  player.StepFrame(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Assets::LiveCount<Texture>(), 0);

  Material* timed = Material::Create(Shader::Find("Diffuse"));
  // Two frames of 0.1 s reach 0.2 and leave it alive; the third passes 0.25 and destroys it. The
  // delay lies midway between two frame ends, so rounding in the summed steps cannot move the
  // result to another frame.
  Object::Destroy(timed, 0.25f);
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);
  EXPECT_EQ(Assets::LiveCount<Material>(), 1);
  player.StepFrame(0.1f);
  EXPECT_EQ(Assets::LiveCount<Material>(), 0);
}

}  // namespace
}  // namespace engine
