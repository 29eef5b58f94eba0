/*
 * Drives the icon atlas through its public calls with shipped test pictures and reads pixels back
 * from the render texture. Each icon has its own colour, so a pixel in a cell shows which picture
 * was drawn there. A get only reserves the cell; the tests run LoadAll or Step before they expect
 * a picture in it. The cases cover filling, counting, reclaiming, late and failed loads, and loss
 * of the texture.
 */
#include "widgets/atlas/icon_atlas.h"

#include <gtest/gtest.h>

#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/application.h"
#include "engine/render_texture.h"
#include "engine/www.h"
#include "widgets/picture_test_support.h"

namespace {

using engine::Color;
using engine::Rect;

// The atlas is dropped before and after each test, so cells start again at (0, 0). The pool of
// records is static and carries over, so generations do not restart.
class IconAtlasTest : public widgettest::PictureWorld {
 protected:
  IconAtlasTest() { IconAtlas::clearInstance(); }
  ~IconAtlasTest() override {
    IconAtlas::clearInstance();
    MsgManager::clearInstance();
  }

  static std::string Path(int i) { return "textures/icons/item/i" + std::to_string(i) + ".png"; }
  // A colour of its own for each icon.
  static Color Shade(int i) { return Color::FromBytes(i % 256, 255 - i % 256, (i * 7) % 256, 255); }
  void ShipIcons(int count, int from = 0) {
    for (int i = from; i < from + count; ++i) ShipPicture(Path(i), 4, 4, Shade(i));
  }
  struct Got {
    bool ok;
    engine::Material* mat;
    Rect uv;
  };
  Got Get(const std::string& path, bool grey = false) {
    Got g{};
    IconAtlas& a = IconAtlas::Instance();
    g.ok = grey ? a.getItemSaturation(path, g.mat, g.uv) : a.getItem(path, g.mat, g.uv);
    return g;
  }
  // Turns a UV back into the pixel corner of its cell: 93/1024 becomes 93.
  static std::pair<int, int> Cell(Rect uv) {
    return {static_cast<int>(std::lround(uv.x * 1024)), static_cast<int>(std::lround(uv.y * 1024))};
  }
  // The colour in the middle of a cell, and just outside its right edge.
  static Color Inside(Rect uv) {
    auto [x, y] = Cell(uv);
    // 46 is half of the 92-pixel icon, so the sample stays well away from the cell's edges.
    return IconAtlas::Instance().renderTexture()->SurfacePixel(x + 46, y + 46);
  }
  static Color RightOf(Rect uv) {
    auto [x, y] = Cell(uv);
    // Offset 92 is the first pixel past the icon, the one-pixel margin before the next cell.
    return IconAtlas::Instance().renderTexture()->SurfacePixel(x + 92, y + 46);
  }
};

TEST_F(IconAtlasTest, CellsFillRowByRowUntilTheTextureIsFull) {
  // 121 is the full capacity, 11 rows of 11 cells.
  ShipIcons(121);
  std::vector<Got> got;
  for (int i = 0; i < 121; ++i) {
    got.push_back(Get(Path(i)));
    ASSERT_TRUE(got.back().ok) << i;
  }
  EXPECT_EQ(Cell(got[0].uv), std::make_pair(0, 0));
  EXPECT_EQ(Cell(got[1].uv), std::make_pair(93, 0));
  EXPECT_EQ(Cell(got[10].uv), std::make_pair(930, 0));
  // Index 11 is the first of the second row: after index 10 at x = 930 another step would pass the
  // right edge.
  EXPECT_EQ(Cell(got[11].uv), std::make_pair(0, 93));
  EXPECT_EQ(Cell(got[120].uv), std::make_pair(930, 930));
  EXPECT_FLOAT_EQ(got[0].uv.width, 92.0f / 1024);
  EXPECT_EQ(got[0].mat, IconAtlas::Instance().material1());
  EXPECT_EQ(got[0].mat->mainTexture(), IconAtlas::Instance().renderTexture());

  engine::LogCapture log;
  // All 121 icons are still referenced, so there is nothing to reclaim. The refused get must leave
  // the count at 121.
  Got none = Get(Path(121));
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.mat, nullptr);
  EXPECT_EQ(none.uv, Rect(0, 0, 0, 0));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "icon atlas no free space..."));
  EXPECT_EQ(IconAtlas::Instance().currentCount(), 121);

  // Each picture is drawn into its own cell, stretched over it, and nowhere else.
  LoadAll();
  // Samples the first cell, the start of the second row, one in the middle and the last cell.
  for (int i : {0, 11, 57, 120}) {
    EXPECT_EQ(Inside(got[static_cast<size_t>(i)].uv), Shade(i)) << i;
  }
  EXPECT_EQ(RightOf(got[0].uv), Color::clear()) << "the margin stays clear";
}

TEST_F(IconAtlasTest, CountsDecideBetweenInUseAndKeptAndKeptIconsLoadNothing) {
  ShipIcons(2);
  Got a = Get(Path(0));
  Got again = Get(Path(0), /*grey=*/true);
  EXPECT_EQ(again.uv, a.uv) << "the grey variant shares the cell";
  EXPECT_EQ(again.mat, IconAtlas::Instance().material2());
  EXPECT_EQ(again.mat->shader()->name(), "Unlit/Transparent Colored Saturation");
  EXPECT_EQ(IconAtlas::Instance().current(Path(0))->refCount(), 2) << "and the count";
  LoadAll();

  IconAtlas::Instance().releaseItem(Path(0));
  ASSERT_NE(IconAtlas::Instance().current(Path(0)), nullptr);
  // The second release matches the grey get: two gets of one path need two releases, whichever
  // variant they asked for.
  IconAtlas::Instance().releaseItem(Path(0));
  EXPECT_EQ(IconAtlas::Instance().current(Path(0)), nullptr);
  ASSERT_NE(IconAtlas::Instance().unused(Path(0)), nullptr);
  // The icon now sits in the unused list, where a release does not look, so its count stays at
  // zero.
  IconAtlas::Instance().releaseItem(Path(0));  // not in use: nothing
  IconAtlas::Instance().releaseItem("never/asked.png");

  Got back = Get(Path(0));
  EXPECT_EQ(back.uv, a.uv);
  EXPECT_EQ(TextureLoader::loaderCount() + TextureLoader::queuedCount(), 0) << "kept pixels need no load";
  EXPECT_EQ(Inside(back.uv), Shade(0));
}

TEST_F(IconAtlasTest, AFullTextureReclaimsTheCellOfAnIconNoLongerInUse) {
  ShipIcons(122);
  std::vector<Got> got;
  for (int i = 0; i < 121; ++i) got.push_back(Get(Path(i)));
  LoadAll();
  // The only unused icon, so it is certain which cell the next get reclaims.
  IconAtlas::Instance().releaseItem(Path(50));

  Got fresh = Get(Path(121));
  ASSERT_TRUE(fresh.ok);
  EXPECT_EQ(fresh.uv, got[50].uv) << "exactly that icon's cell";
  // Read before LoadAll, so this sees the wipe done during the get and not the new picture.
  EXPECT_EQ(Inside(fresh.uv), Color::clear()) << "cleared before the new picture arrives";
  EXPECT_EQ(IconAtlas::Instance().unused(Path(50)), nullptr) << "the old path is forgotten";
  LoadAll();
  EXPECT_EQ(Inside(fresh.uv), Shade(121));
  EXPECT_EQ(Inside(got[49].uv), Shade(49)) << "the neighbours are untouched";

  // The old path now needs a cell of its own again, and none is free.
  engine::LogCapture log;
  // The new icon and the other 120 hold all 121 cells again.
  EXPECT_FALSE(Get(Path(50)).ok);
}

TEST_F(IconAtlasTest, ALatePictureOfAReclaimedCellIsNotDrawnOverItsNewIcon) {
  ShipIcons(121);
  ShipPicture("photo.png", 4, 4, Color::red());
  std::vector<Got> got;
  // 120 icons leave exactly one fresh cell, so the photo must take it and the next icon must
  // reclaim it.
  for (int i = 0; i < 120; ++i) got.push_back(Get(Path(i)));
  LoadAll();
  // A photo whose download is held takes the last cell, and is let go before it arrives.
  const std::string photo = "file://" + (folders.data() / "Raw" / "photo.png").string();
  engine::WWW::AddFault(photo, engine::WWW::Fault::Hold());
  Got late{};
  ASSERT_TRUE(IconAtlas::Instance().getOnlinePhoto(photo, late.mat, late.uv, false));
  Step();
  IconAtlas::Instance().releaseItem(photo);
  // The reclaimed record goes back to the pool and is taken straight out again, so the photo's
  // pending request points at the very record that now serves this icon. Only the generation tells
  // them apart.
  Got fresh = Get(Path(120));
  ASSERT_TRUE(fresh.ok);
  ASSERT_EQ(fresh.uv, late.uv) << "the photo's cell, reclaimed";
  Step(30);
  ASSERT_EQ(Inside(fresh.uv), Shade(120));

  engine::WWW::Release(photo);
  Step(5);
  EXPECT_EQ(TextureLoader::loaderCount(), 0) << "the photo has arrived";
  EXPECT_EQ(Inside(fresh.uv), Shade(120)) << "the late photo is not drawn into the cell it lost";
}

TEST_F(IconAtlasTest, ALostTextureComesBackWithTheIconsInUseInTheirCells) {
  ShipIcons(3);
  Got used = Get(Path(0));
  Got kept = Get(Path(1));
  LoadAll();
  // One icon stays in use and one is merely kept, since a rebuild treats the two differently.
  IconAtlas::Instance().releaseItem(Path(1));

  IconAtlas::Instance().renderTexture()->SimulateLoss();
  EXPECT_EQ(Inside(used.uv), Color::clear());
  Step();  // the check runs in every late update
  EXPECT_TRUE(IconAtlas::Instance().renderTexture()->IsCreated());
  LoadAll();
  EXPECT_EQ(Inside(used.uv), Shade(0)) << "redrawn in its old cell";

  // The kept icon lost its picture: its cell is kept under a name no path has.
  EXPECT_EQ(IconAtlas::Instance().unused(Path(1)), nullptr);
  ASSERT_NE(IconAtlas::Instance().unused("//0//"), nullptr);
  EXPECT_EQ(IconAtlas::Instance().unused("//0//")->path(), "//0//");
  Got reloaded = Get(Path(1));
  EXPECT_NE(reloaded.uv, kept.uv) << "a new cell, loaded anew";
  // The third cell, 2 x 93 = 186: fresh cells are used up before the renamed one at 93 would be
  // reclaimed.
  EXPECT_EQ(Cell(reloaded.uv), std::make_pair(186, 0));
  LoadAll();
  EXPECT_EQ(Inside(reloaded.uv), Shade(1));

  // The resume message runs the same check.
  IconAtlas::Instance().renderTexture()->SimulateLoss();
  // No Step comes between the loss and the check below, so the late update cannot be what restored
  // the texture.
  MsgManager::Instance().SendMsg(MsgID::ON_APPLICATION_RESUME);
  EXPECT_TRUE(IconAtlas::Instance().renderTexture()->IsCreated());
}

// The loader going before its load ends (the game quitting) answers with no picture: the
// picture is not at fault, so no error says it failed to load.
TEST_F(IconAtlasTest, ALoadGivenUpAtQuitLogsNoError) {
  ShipIcons(1);
  // Holding the download keeps the load unfinished until the loader is destroyed.
  engine::WWW::AddFault("file://" + engine::Application::dataPath() + "/Raw/" + Path(0), engine::WWW::Fault::Hold());
  Got held = Get(Path(0));
  ASSERT_TRUE(held.ok);
  Step();
  auto* loader = engine::FindObjectOfType<TextureLoader>();
  ASSERT_NE(loader, nullptr);
  engine::LogCapture log;
  engine::Object::Destroy(loader->gameObject());
  Step();
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "Fail to load texture"));
  EXPECT_FALSE(TextureLoader::givingUp());
  EXPECT_EQ(TextureLoader::pendingCount(), 0);
  EXPECT_EQ(Inside(held.uv), Color::clear());
}

TEST_F(IconAtlasTest, APictureThatCannotLoadLeavesItsCellClearAndRegistered) {
  engine::LogCapture log;
  Got missing = Get("textures/icons/item/none.png");
  ASSERT_TRUE(missing.ok);
  LoadAll();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Fail to load texture : textures/icons/item/none.png"));
  EXPECT_EQ(Inside(missing.uv), Color::clear());
  // The failed path is still registered as in use, so asking again finds its cell and starts no
  // new load.
  EXPECT_EQ(Get("textures/icons/item/none.png").uv, missing.uv);
  EXPECT_EQ(TextureLoader::loaderCount() + TextureLoader::queuedCount(), 0) << "no second load";
}

TEST_F(IconAtlasTest, AvatarsWithoutAnArtRowAreRefusedAndChangeNothing) {
  // Both outputs start with values a refusal does not produce, so the checks show that they are
  // overwritten.
  engine::Material* mat = IconAtlas::Instance().material1();
  Rect uv(5, 5, 5, 5);
  EXPECT_FALSE(IconAtlas::Instance().getHeroAvatar(30010, mat, uv));
  EXPECT_EQ(mat, nullptr);
  EXPECT_EQ(uv, Rect(0, 0, 1, 1));
  IconAtlas::Instance().releaseHeroAvatar(30010);
  EXPECT_EQ(IconAtlas::Instance().currentCount(), 0);
  bool called = false;
  IconAtlas::Instance().initialize([&] { called = true; });
  EXPECT_TRUE(called);
}

}  // namespace
