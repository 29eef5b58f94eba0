/*
 * Runs the atlas against a library that records each create, add and batch call, then fails on
 * request or passes the call to the default library. The fixture gives each test a fresh recorder
 * and a fresh atlas, which is built on the first call to Atlas(). Tests then compare the atlas's
 * bottom-left rectangles with the top-left ones it sent, and in places with the pixels drawn.
 * Sprite files must be shipped before the call that draws them, because the default library reads
 * them at that moment.
 */
#include "widgets/atlas/dynamic_atlas.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/input.h"
#include "widgets/picture_test_support.h"

namespace {

using engine::Color;
using engine::Rect;

// Records what the atlas asks of the library and answers from the default one.
class RecordingLibrary : public DynamicAtlasLibrary {
 public:
  struct Call {
    std::string what;
    Rect rect;
    std::vector<std::string> names;
  };
  TextureId CreateTexture(int w, int h, const std::string& file) override {
    // Recorded before the outcome is decided, so refused calls appear in the list too.
    calls.push_back({"create " + file, {}, {}});
    return failCreate ? 0 : inner->CreateTexture(w, h, file);
  }
  int AddSprite(TextureId id, Rect rect, const std::string& name) override {
    calls.push_back({"add", rect, {name}});
    // With drawNothing set and failCode 0 this returns 0: the atlas sees a success although no
    // file was read.
    if (failCode || drawNothing) return failCode;
    return inner->AddSprite(id, rect, name);
  }
  int BatchAddSprite(TextureId id, Rect rect, int w, int h, const std::vector<std::string>& names) override {
    calls.push_back({"batch", rect, names});
    // drawNothing has no effect on batches; only failCode keeps them from the default library.
    return failCode ? failCode : inner->BatchAddSprite(id, rect, w, h, names);
  }
  engine::Texture2D* Texture(TextureId id) override { return inner->Texture(id); }

  std::shared_ptr<DynamicAtlasLibrary> inner = DynamicAtlasLibrary::MakeDefault();
  std::vector<Call> calls;
  bool failCreate = false;
  bool drawNothing = false;
  int failCode = 0;
};

class DynamicAtlasTest : public widgettest::PictureWorld {
 protected:
  DynamicAtlasTest() {
    // The recorder must be installed before the atlas is built, since the atlas's constructor
    // already asks for its texture. Clearing the instance makes the next Atlas() call build a new
    // one.
    DynamicAtlasLibrary::Set(lib);
    DynamicAtlas::clearInstance();
  }
  ~DynamicAtlasTest() override {
    // The atlas goes first, while the library that holds its texture is still installed.
    DynamicAtlas::clearInstance();
    DynamicAtlasLibrary::Set(nullptr);
  }
  DynamicAtlas& Atlas() { return DynamicAtlas::Instance(); }
  // Sprite files sit in the data folder, where the atlas's path points.
  void ShipSprite(const std::string& name, Color c) {
    // A failed assertion here returns from this helper only; the calling test runs on.
    ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "StreamingAssets/atlas_data" / name, Png(c)));
  }
  static std::string Png(Color c) {
    // The size of a cell, so drawing it maps pixels one to one.
    engine::Texture2D tex(90, 90);
    tex.SetPixels(std::vector<Color>(90 * 90, c));
    return tex.EncodeToPNG();
  }

  std::shared_ptr<RecordingLibrary> lib = std::make_shared<RecordingLibrary>();
};

TEST_F(DynamicAtlasTest, CellsAreTakenInOrderAndDrawnAtTheLibrarysTopLeftRectangles) {
  ShipSprite("14.png", Color::red());
  ShipSprite("15.png", Color::blue());
  DynamicAtlas& atlas = Atlas();
  // Building the atlas makes exactly one library call, the create.
  ASSERT_EQ(lib->calls.size(), 1u);
  EXPECT_EQ(lib->calls[0].what, "create " + engine::Application::dataPath() + "/StreamingAssets/atlas_data");
  EXPECT_EQ(atlas.GetNormalMaterial()->shader()->name(), "hehe");
  EXPECT_EQ(atlas.GetGrayMaterial()->shader()->name(), "gray");
  EXPECT_EQ(atlas.freeCount(), 121);

  Rect uv;
  ASSERT_TRUE(atlas.IncreaseRef("14.png", uv));
  EXPECT_EQ(uv, Rect(0, 0, 90, 90));
  // The bottom-left cell seen from the top: 1024 - 90 = 934.
  EXPECT_EQ(lib->calls.back().rect, Rect(0, 934, 90, 90));
  ASSERT_TRUE(atlas.IncreaseRef("14.png", uv)) << "counted, not drawn again";
  // The create and a single add; the second request for the name only raised its count to 2.
  EXPECT_EQ(lib->calls.size(), 2u);
  ASSERT_TRUE(atlas.IncreaseRef("15.png", uv));
  EXPECT_EQ(uv, Rect(90, 0, 90, 90));

  // The default library drew the pictures where the atlas rectangles say.
  engine::Texture2D* tex = dynamic_cast<engine::Texture2D*>(atlas.GetNormalMaterial()->mainTexture());
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->GetPixel(5, 5), Color::red());
  // Column 95 lies in the second cell (90 to 179) and row 89 is its last row, so this also checks
  // the cell's upper edge.
  EXPECT_EQ(tex->GetPixel(95, 89), Color::blue());
  // Row 95 belongs to the second row of cells, where nothing was drawn.
  EXPECT_EQ(tex->GetPixel(5, 95), Color::clear());

  // Decreased once from two it stays used; unknown names are refused.
  EXPECT_TRUE(atlas.DecreaseRef("14.png"));
  EXPECT_FALSE(atlas.DecreaseRef("nothing.png"));
  atlas.ClearUnRefSprites();
  EXPECT_EQ(atlas.usedCount(), 2);
  EXPECT_TRUE(atlas.DecreaseRef("14.png"));
  atlas.ClearUnRefSprites();
  EXPECT_EQ(atlas.usedCount(), 1);
  EXPECT_EQ(atlas.cell(0, 0)->m_Name, "");
}

TEST_F(DynamicAtlasTest, FailuresOfTheLibraryAreReported) {
  // Capture starts before the atlas exists, because the error is logged by its constructor.
  engine::LogCapture log;
  lib->failCreate = true;
  DynamicAtlas& broken = Atlas();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Create texture failed"));
  // Starts non-empty, to show that a refused request resets it.
  Rect uv(1, 1, 1, 1);
  // Without a texture the atlas has no free cells, so it refuses before asking the library to add
  // anything.
  EXPECT_FALSE(broken.IncreaseRef("14.png", uv));
  EXPECT_EQ(uv, Rect());
  // The failed atlas would otherwise stay the instance; clearing it lets the next call create a
  // texture again.
  DynamicAtlas::clearInstance();

  lib->failCreate = false;
  DynamicAtlas& atlas = Atlas();
  lib->failCode = 7;
  EXPECT_FALSE(atlas.IncreaseRef("14.png", uv));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Add Sprite Fialed : 7"));
  // The failed draw left the cell in the free list.
  EXPECT_EQ(atlas.usedCount(), 0);
  std::vector<Rect> uvs;
  EXPECT_FALSE(atlas.BatchIncreaseRef(uvs, {"1.png"}));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Batch Apply Failed : 7"));
}

TEST_F(DynamicAtlasTest, BatchesFillTheBlockOfNewCellsInOneCall) {
  DynamicAtlas& atlas = Atlas();
  std::vector<Rect> uvs;
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back(std::to_string(i) + ".png");
  for (int i = 1; i <= 12; ++i) ShipSprite(std::to_string(i) + ".png", Color::green());
  ASSERT_TRUE(atlas.BatchIncreaseRef(uvs, names));
  ASSERT_EQ(uvs.size(), 12u);
  // The eleventh name takes column 10, the last of the bottom row: 10 * 90 = 900.
  EXPECT_EQ(uvs[10], Rect(900, 0, 90, 90));
  EXPECT_EQ(uvs[11], Rect(0, 90, 90, 90)) << "the twelfth takes the second row's first cell";
  const RecordingLibrary::Call& batch = lib->calls.back();
  EXPECT_EQ(batch.what, "batch");
  // The new cells span 11 columns and 2 rows, 990 x 180, and the top-left y is 1024 minus the
  // block's upper edge at 180.
  EXPECT_EQ(batch.rect, Rect(0, 1024 - 180, 990, 180));
  ASSERT_EQ(batch.names.size(), 22u) << "two whole rows of the block";
  EXPECT_EQ(batch.names[0], "12.png") << "the top row first, as the library fills";
  EXPECT_EQ(batch.names[1], "") << "free cells keep their empty names";
  // Index 11 starts the block's second row from the top, which is the atlas's bottom row, where
  // the first name went.
  EXPECT_EQ(batch.names[11], "1.png");

  // Names already used are counted; too many new names are refused whole.
  ASSERT_TRUE(atlas.BatchIncreaseRef(uvs, {"1.png"}));
  EXPECT_EQ(lib->calls.back().what, "batch") << "no new cell, no new call";
  EXPECT_EQ(lib->calls.size(), 2u);
  std::vector<std::string> many;
  // One more than fits: 12 cells are in use, which leaves 109 free. The batch does try to reclaim,
  // but the used cells all have counts.
  for (int i = 0; i < 110; ++i) many.push_back("x" + std::to_string(i));
  engine::LogCapture log;
  EXPECT_FALSE(atlas.BatchIncreaseRef(uvs, many));
  EXPECT_TRUE(uvs.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Dynamic Atlas is Full!!!"));
  EXPECT_EQ(atlas.usedCount(), 12);
}

TEST_F(DynamicAtlasTest, AFullAtlasReclaimsCellsWithoutCountsFirst) {
  DynamicAtlas& atlas = Atlas();
  lib->drawNothing = true;  // every cell used, without files
  Rect uv;
  for (int i = 0; i < 121; ++i) ASSERT_TRUE(atlas.IncreaseRef("s" + std::to_string(i), uv)) << i;
  engine::LogCapture log;
  // All 121 cells have a count of 1, so the reclaim finds nothing to free.
  EXPECT_FALSE(atlas.IncreaseRef("extra", uv));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "dynamic atlas is full........."));
  atlas.DecreaseRef("s40");
  ASSERT_TRUE(atlas.IncreaseRef("extra", uv));
  // Names took cells in order, so s40 sat in row 3, column 7, as 40 = 3 * 11 + 7; it is now the
  // only free cell.
  EXPECT_EQ(uv, Rect(90 * 7, 90 * 3, 90, 90)) << "the cell of s40";
}

TEST_F(DynamicAtlasTest, TheTesterAddsOnKeys) {
  ShipSprite("14.png", Color::red());
  Atlas();
  engine::GameObject::Create("Tester")->AddComponent<DynamicAtlasTester>();
  engine::LogCapture log;
  engine::Input::PressKey(engine::KeyCode::K);
  Step();
  // The tester logs its success message at error level too, hence the type.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "ao, suceess"));
  engine::Input::PressKey(engine::KeyCode::L);
  Step();
  EXPECT_EQ(lib->calls.back().what, "batch");
  // 14.png holds the first cell, so the twelve names take cells 1 to 12. These still touch both
  // rows and all 11 columns, giving 22 names. Their files are not shipped, but the call is
  // recorded before the default library looks for them.
  EXPECT_EQ(lib->calls.back().names.size(), 22u);
}

}  // namespace
