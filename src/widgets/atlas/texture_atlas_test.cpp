/*
 * Exercises the atlas by two routes: AddTexture2D with pictures made in memory, where slots and
 * pixels can be checked at once, and getTexture or getUITexture with shipped files, whose answers
 * arrive during LoadAll unless the key is already packed. Handlers made by Record push onto one
 * list, so the number and order of answers are checked together. Expected corners depend on what
 * the same test packed before: a row holds four 512-pixel slots or eight 256-pixel ones. Names
 * serve as keys, so a picture meant to take a new slot needs a name not packed yet.
 */
#include "widgets/atlas/texture_atlas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "widgets/picture_test_support.h"

namespace {

using engine::Color;
using engine::Rect;

class TextureAtlasTest : public widgettest::PictureWorld {
 protected:
  // The atlas is a singleton, so it would carry its slots and packed keys into the next test if it
  // were not dropped here.
  ~TextureAtlasTest() override { TextureAtlas::clearInstance(); }

  // The name becomes the key in AddTexture2D. One colour throughout lets a single pixel tell whose
  // picture lies at a place.
  static engine::Texture2D* Picture(const std::string& name, int w, int h, Color c) {
    auto* tex = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false);
    tex->set_name(name);
    tex->SetPixels(std::vector<Color>(static_cast<size_t>(w) * static_cast<size_t>(h), c));
    return tex;
  }
  // The lower-left pixel of a packed rectangle.
  static std::pair<int, int> Corner(Rect r) {
    // Truncation loses nothing: the divisor is a power of two, so 1792 / 2048 = 0.875 is exact and
    // multiplies back to 1792.
    return {static_cast<int>(r.x * TextureAtlas::atlas_size), static_cast<int>(r.y * TextureAtlas::atlas_size)};
  }
  struct Answer {
    std::string who;
    engine::Material* mat;
    Rect uv;
  };
  // The handler keeps its own copy of `who` but points at the fixture, so it may only run while
  // the test object lives.
  TextureAtlas::Texture2DLoadedHandler Record(std::string who) {
    return [this, who](engine::Material* mat, Rect uv) { answers.push_back({who, mat, uv}); };
  }
  std::vector<Answer> answers;
};

TEST_F(TextureAtlasTest, PicturesTakeLargeSlotsFromTheBottomLeftAndNormalOnesFromTheTopRight) {
  TextureAtlas& atlas = TextureAtlas::Instance();
  // A width of 300 is above 256, so this takes a large slot although its height is not. The
  // rectangle covers the picture's 300 x 200 pixels, not the whole 512-pixel slot.
  const Rect wide = atlas.AddTexture2D(*Picture("wide", 300, 200, Color::red()), true);
  EXPECT_EQ(wide, Rect(0, 0, 300.0f / 2048, 200.0f / 2048));
  // 2048 - 256 = 1792 on both axes, the first normal slot.
  const Rect small = atlas.AddTexture2D(*Picture("small", 100, 100, Color::blue()), true);
  EXPECT_EQ(Corner(small), std::make_pair(1792, 1792));

  // The pixels are in the atlas at those places.
  engine::Texture2D* tex = atlas.atlasTexture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->name(), "texture_atlas");
  EXPECT_EQ(tex->width(), 2048);
  EXPECT_EQ(tex->GetPixel(299, 199), Color::red());
  // The first column right of the picture, still inside its 512-pixel slot, stays clear.
  EXPECT_EQ(tex->GetPixel(300, 0), Color::clear());
  EXPECT_EQ(tex->GetPixel(1792 + 99, 1792), Color::blue());
  EXPECT_EQ(tex->wrapMode(), engine::TextureWrapMode::Clamp);
  EXPECT_EQ(atlas.material1()->shader()->name(), "Unlit/Transparent");
  EXPECT_EQ(atlas.material2()->shader()->name(), "Unlit/Transparent Colored");
  EXPECT_EQ(atlas.material2()->mainTexture(), tex);

  // The same name answers its rectangle again without packing.
  EXPECT_EQ(atlas.AddTexture2D(*Picture("wide", 300, 200, Color::green()), true), wide);
  // Red rather than green shows that the second picture's pixels were not copied.
  EXPECT_EQ(tex->GetPixel(0, 0), Color::red());

  // The sequences go on: large slots along the bottom row and up, normal ones leftwards and down.
  std::vector<std::pair<int, int>> large, normal;
  // "wide" holds the first large slot, so these start at x 512; the row is full after x 1536 and
  // the fourth goes to (0, 512).
  for (int i = 0; i < 4; ++i) large.push_back(Corner(atlas.AddTexture2D(*Picture("L" + std::to_string(i), 512, 300, Color::white()), false)));
  // "small" holds x 1792, so N0 gets 1536, N6 gets 1792 - 7 * 256 = 0, and N7 starts the row
  // below. A height of 10 still uses up a full slot.
  for (int i = 0; i < 8; ++i) normal.push_back(Corner(atlas.AddTexture2D(*Picture("N" + std::to_string(i), 256, 10, Color::white()), false)));
  EXPECT_EQ(large, (std::vector<std::pair<int, int>>{{512, 0}, {1024, 0}, {1536, 0}, {0, 512}}));
  EXPECT_EQ(normal.front(), std::make_pair(1536, 1792));
  EXPECT_EQ(normal[6], std::make_pair(0, 1792));
  EXPECT_EQ(normal[7], std::make_pair(1792, 1536));
}

TEST_F(TextureAtlasTest, SlotsThatWouldRunIntoOthersOrOffTheTextureAreRefused) {
  TextureAtlas& atlas = TextureAtlas::Instance();
  // Two rows of normal slots at the top: y 1792 and 1536.
  for (int i = 0; i < 16; ++i) atlas.AddTexture2D(*Picture("N" + std::to_string(i), 64, 64, Color::white()), false);
  // Three rows of large slots fit below them.
  for (int i = 0; i < 12; ++i) {
    // Three rows of four end at y 3 * 512 = 1536, exactly where the lower normal row begins; edges
    // that touch do not collide.
    Rect r = atlas.AddTexture2D(*Picture("L" + std::to_string(i), 400, 400, Color::white()), false);
    EXPECT_GT(r.width, 0) << i;
  }
  // The fourth row of large slots would cover the normal slots at y 1536.
  engine::LogCapture log;
  // This slot would span y 1536 to 2048, across both normal rows.
  EXPECT_EQ(atlas.AddTexture2D(*Picture("L12", 400, 400, Color::red()), false), Rect(0, 0, 0, 0));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "image size out of range"));
  // N15 lies at (0, 1536) and covers this pixel; red here would mean the refused picture was
  // written anyway.
  EXPECT_EQ(atlas.atlasTexture()->GetPixel(10, 1550), Color::white()) << "the normal picture stays whole";
  EXPECT_EQ(atlas.packed("L12"), nullptr);

  // The next normal row (y 1280) would lie on the large slots of y 1024.
  int refused = 0, placed = 0;
  // The names are new, so none can be answered from a rectangle packed earlier, and 64 tries
  // exceed the 48 normal slots left in the 8 x 8 grid.
  for (int i = 16; i < 80; ++i) {
    Rect r = atlas.AddTexture2D(*Picture("N" + std::to_string(i), 64, 64, Color::white()), false);
    (r.width > 0 ? placed : refused)++;
  }
  EXPECT_EQ(placed, 0);
  EXPECT_EQ(refused, 64);

  // Oversized pictures.
  EXPECT_EQ(atlas.AddTexture2D(*Picture("huge", 513, 10, Color::white()), false), Rect(0, 0, 0, 0));
  // The two limits differ in outcome: 513 is one above the largest slot and gets the all-zero
  // rectangle, 2049 is one above the atlas side and throws.
  EXPECT_THROW(atlas.AddTexture2D(*Picture("giant", 2049, 1, Color::white()), false), std::length_error);
}

TEST_F(TextureAtlasTest, NormalSlotsAloneFillTheWholeTextureAndThenRefuse) {
  TextureAtlas& atlas = TextureAtlas::Instance();
  // 8 x 8 slots of 256 pixels make 64, however small the pictures are.
  for (int i = 0; i < 64; ++i) {
    Rect r = atlas.AddTexture2D(*Picture("N" + std::to_string(i), 8, 8, Color::white()), false);
    ASSERT_GT(r.width, 0) << i;
  }
  EXPECT_EQ(Corner(*atlas.packed("N63")), std::make_pair(0, 0));
  EXPECT_EQ(atlas.AddTexture2D(*Picture("N64", 8, 8, Color::white()), false), Rect(0, 0, 0, 0));
}

TEST_F(TextureAtlasTest, RequestsForOneKeyLoadOnceAndAreAnsweredInOrder) {
  ShipPicture("textures/hero/a.png", 4, 4, Color::green());
  TextureAtlas& atlas = TextureAtlas::Instance();
  atlas.getTexture("textures/hero/a.png", Record("first"));
  atlas.getUITexture("textures/hero/a.png", Record("second"));
  // A null handler is accepted and adds no answer, hence three answers for four requests.
  atlas.getTexture("textures/hero/a.png", nullptr);
  atlas.getTexture("textures/hero/a.png", Record("halved"), 2, 2);
  // Queued and running loads are added up, as a request may be in either state at this point.
  EXPECT_EQ(TextureLoader::queuedCount() + TextureLoader::loaderCount(), 2) << "one load per key";
  LoadAll();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].who, "first");
  EXPECT_EQ(answers[0].mat, atlas.material1());
  EXPECT_EQ(answers[1].who, "second");
  EXPECT_EQ(answers[1].mat, atlas.material2());
  // One packed rectangle serves both shaders; the material is what differs per request.
  EXPECT_EQ(answers[0].uv, answers[1].uv);
  EXPECT_EQ(answers[0].uv.width, 4.0f / 2048);
  EXPECT_EQ(answers[2].who, "halved");
  EXPECT_EQ(answers[2].uv.width, 2.0f / 2048) << "path_2x2 is a key of its own";
  EXPECT_NE(atlas.packed("textures/hero/a.png_2x2"), nullptr);
  // The scaled picture's pixels: a one-colour picture stays that colour.
  auto [x, y] = Corner(answers[2].uv);
  EXPECT_EQ(atlas.atlasTexture()->GetPixel(x + 1, y + 1), Color::green());

  // Packed already: answered at once, nothing loaded.
  answers.clear();
  atlas.getUITexture("textures/hero/a.png", Record("later"));
  // No LoadAll came before this check, so the answer was given inside the call.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].uv.width, 4.0f / 2048);
  EXPECT_EQ(TextureLoader::loaderCount(), 0);
}

TEST_F(TextureAtlasTest, MissingPicturesAndThrowingCallersStillAnswerEveryone) {
  TextureAtlas& atlas = TextureAtlas::Instance();
  engine::LogCapture log;
  // The throwing handler is registered first, so "after" is answered only if the exception is
  // caught and logged per handler.
  atlas.getTexture("textures/none.png", [](engine::Material*, Rect) { throw std::runtime_error("boom"); });
  atlas.getTexture("textures/none.png", Record("after"));
  LoadAll();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "tex not found...   path : textures/none.png"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "boom"));
  ASSERT_EQ(answers.size(), 1u);
  // A missing picture is answered with the full rectangle, unlike the all-zero one AddTexture2D
  // returns for a refusal.
  EXPECT_EQ(answers[0].uv, Rect(0, 0, 1, 1));

  // A picture too large for the atlas ends its request too, with the whole rectangle.
  ShipPicture("textures/wide.png", 2049, 1, Color::white());
  atlas.getTexture("textures/wide.png", Record("wide"));
  LoadAll();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "image too large"));
  atlas.getTexture("textures/wide.png", Record("again"));
  // Had the failed key stayed in the waiting list, this request would have joined it and started
  // no load.
  EXPECT_EQ(TextureLoader::queuedCount() + TextureLoader::loaderCount(), 1) << "the key does not wait for ever";
}

TEST_F(TextureAtlasTest, ClearDropsEverythingAndStartsTheSlotsAgain) {
  TextureAtlas& atlas = TextureAtlas::Instance();
  atlas.AddTexture2D(*Picture("a", 10, 10, Color::white()), true);
  atlas.finish();
  EXPECT_TRUE(atlas.finished());
  // The Ref turns false once the texture is destroyed, which shows that clear() destroys it and
  // does not merely forget it.
  engine::Ref<engine::Texture2D> tex(atlas.atlasTexture());
  atlas.clear();
  EXPECT_FALSE(tex);
  EXPECT_EQ(atlas.material1(), nullptr);
  EXPECT_FALSE(atlas.finished());
  EXPECT_EQ(atlas.packed("a"), nullptr);
  EXPECT_EQ(Corner(atlas.AddTexture2D(*Picture("b", 10, 10, Color::white()), true)), std::make_pair(1792, 1792));
  // A load that arrives after a clear packs nothing.
  ShipPicture("textures/c.png", 4, 4, Color::white());
  atlas.getTexture("textures/c.png", Record("c"));
  // Clearing between request and arrival drops the waiting handler, so it is not called, and the
  // late picture must not create a new atlas texture.
  atlas.clear();
  LoadAll();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(atlas.atlasTexture(), nullptr);
}

}  // namespace
