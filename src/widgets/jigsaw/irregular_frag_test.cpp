/*
 * Checks the jigsaw pieces, their ready-made prefab and the cutter of UV slices. The fixture
 * builds a jigsaw by hand, with an atlas of bare sprite records and a piece template, so that
 * layout and refresh can be tested without painted pixels. The prefab tests use
 * `jigsaw_prefab::Build` instead and read the pixels of its atlas texture to see whether the tabs
 * fit and whether a portrait made ahead equals a painted one. `WhereGoInfo`, `PinTuManager` and
 * the prepared portrait outlive a single jigsaw, so the tests that use them reset them first.
 */
#include "widgets/jigsaw/irregular_frag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/background_jobs.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "player/palace/where_go_info.h"
#include "uikit/ui_atlas.h"

namespace {

using engine::GameObject;

// A jigsaw whose piece sprites are 70 by 70, the last of a line 60 wide.
class JigsawTest : public ::testing::Test {
 protected:
  // Both singletons are cleared here and again in the destructor, because the refresh reads the
  // last battle's gains from `WhereGoInfo` and a list left by one test would mark pieces in
  // another.
  JigsawTest() {
    WhereGoInfo::clearInstance();
    PinTuManager::clearInstance();
    atlas = GameObject::Create("Atlas")->AddComponent<uikit::UIAtlas>();
    atlas->set_spriteMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored")));
    // Columns 2, 5 and 8 get the narrower 60, so a test can tell a piece sized by its sprite from
    // one sized by a constant.
    for (int i = 0; i < 9; ++i)
      atlas->AddSprite(uikit::UISpriteData("frame_pintu_" + std::to_string(i), 0, 0, i % 3 == 2 ? 60 : 70, 70));
    root = GameObject::Create("Frag");
    frag = root->AddComponent<IrregularFrag>();
    GameObject* piece = GameObject::Create("Piece", root->transform());
    auto* item = piece->AddComponent<IrregularFragItem>();
    item->_texFrag = piece->AddComponent<uikit::UISprite>();
    item->_texFrag->set_atlas(atlas);
    // The count label sits inside an object of its own under the piece, so the badge can be moved
    // and hidden without touching the piece's sprite.
    GameObject* badge = GameObject::Create("Badge", piece->transform());
    item->_labelNumber = GameObject::Create("Count", badge->transform())->AddComponent<uikit::UILabel>();
    item->_newFlag = GameObject::Create("New", piece->transform());
    frag->_itemPerfab = item;
  }
  ~JigsawTest() override {
    WhereGoInfo::clearInstance();
    PinTuManager::clearInstance();
  }
  // One held entry as the refresh takes it: the item id, whose last digit picks the piece, and how
  // many are held.
  static module_props::PBPropsInfo Frag(int id, int num) {
    module_props::PBPropsInfo p;
    p.set_props_info_id(id);
    p.set_props_num(num);
    return p;
  }
  static bool BadgeShown(IrregularFragItem* piece) { return piece->badge()->activeSelf(); }

  uikit::UIAtlas* atlas = nullptr;
  GameObject* root = nullptr;
  IrregularFrag* frag = nullptr;
};

TEST_F(JigsawTest, PiecesInterlockByThirtyTwoPixelsAndASecondInitChangesNothing) {
  // With a null template argument the pieces come from `_itemPerfab`, which the fixture has set.
  frag->init(3, 3, 38, 38, nullptr);
  ASSERT_EQ(frag->count(), 9);
  // The step is 70 - 32 = 38, so the columns start at 0, 38 and 76; y goes down, so the lines
  // start at 0, -38 and -76. The last column's width of 60 moves nothing, as no piece follows it.
  const float want[9][2] = {{0, 0}, {38, 0}, {76, 0}, {0, -38}, {38, -38}, {76, -38}, {0, -76}, {38, -76}, {76, -76}};
  for (int i = 0; i < 9; ++i) {
    IrregularFragItem* piece = frag->item(i);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Id(), i);
    EXPECT_EQ(piece->_texFrag->spriteName(), "frame_pintu_" + std::to_string(i));
    EXPECT_EQ(piece->_texFrag->width(), i % 3 == 2 ? 60 : 70);
    EXPECT_EQ(piece->transform()->localPosition().x, want[i][0]) << i;
    EXPECT_EQ(piece->transform()->localPosition().y, want[i][1]) << i;
  }
  // The badge at the piece's right edge less the overlap (the full width at a line's end), the mark above it.
  EXPECT_EQ(frag->item(0)->badge()->transform()->localPosition().x, 38);
  EXPECT_EQ(frag->item(0)->badge()->transform()->localPosition().y, -50);
  EXPECT_EQ(frag->item(2)->badge()->transform()->localPosition().x, 60);
  // The mark of piece 4 lies 32 lower within its piece than that of piece 0, by the overlap with
  // the line above: -30 - 32 = -62.
  EXPECT_EQ(frag->item(0)->_newFlag->transform()->localPosition().y, -30);
  EXPECT_EQ(frag->item(4)->_newFlag->transform()->localPosition().y, -62);
  EXPECT_FALSE(frag->_itemPerfab->gameObject()->activeSelf());
  // Other counts and sizes are passed on purpose: had the second call laid out a 2 by 2 grid, the
  // count would no longer be 9.
  frag->init(2, 2, 184, 184, nullptr);
  EXPECT_EQ(frag->count(), 9);
}


TEST_F(JigsawTest, APieceWithoutANewMarkIsLaidOutButItsBadgeStays) {
  // The mark is taken from the template before `init`, since the pieces are made from it there.
  frag->_itemPerfab->_newFlag = nullptr;
  frag->init(3, 3, 38, 38, nullptr);
  EXPECT_EQ(frag->item(4)->transform()->localPosition().x, 38);
  // Badge and mark are placed by one call that does nothing without a mark, so the badge keeps the
  // template's x of 0 where a piece of this column would otherwise have it moved.
  EXPECT_EQ(frag->item(4)->badge()->transform()->localPosition().x, 0);
}

TEST_F(JigsawTest, TheRefreshShowsHeldPiecesAndMarksTheGains) {
  frag->init(3, 3, 38, 38, nullptr);
  frag->showCount(true);
  // The flag tells a new kind (true) from a grown one (false). 23005 is piece 4 and 23003 is piece
  // 2, so `onlyNew` leaves just piece 4 marked, and without it both are.
  WhereGoInfo::Instance().NewFragList = {{23005, true}, {23003, false}};
  google::protobuf::RepeatedPtrField<module_props::PBPropsInfo> held;
  // Ids ending in 0 and in 1 both name the first piece; the later one wins.
  *held.Add() = Frag(23001, 2);
  *held.Add() = Frag(23010, 4);
  *held.Add() = Frag(23003, 3);
  *held.Add() = Frag(23005, 1);
  *held.Add() = Frag(23007, 0);
  struct Row {
    bool onlyNew;
    std::vector<int> marked;
  } rows[] = {{true, {4}}, {false, {2, 4}}};
  for (const Row& row : rows) {
    IrregularFrag::refreshPintu(frag, &held, row.onlyNew);
    for (int i = 0; i < 9; ++i) {
      const bool marked = std::find(row.marked.begin(), row.marked.end(), i) != row.marked.end();
      EXPECT_EQ(frag->isNew(i), marked) << i << " onlyNew " << row.onlyNew;
    }
  }
  EXPECT_TRUE(frag->item(0)->Visible());
  EXPECT_EQ(frag->item(0)->Number(), 4);
  // The bytes C3 97 are the multiplication sign in UTF-8. The literal is split because a hex
  // escape runs on over following hex digits and would swallow the 4.
  EXPECT_EQ(frag->item(0)->_labelNumber->text(), "\xC3\x97" "4");
  EXPECT_TRUE(BadgeShown(frag->item(2)));
  // A count of 0 stays grey and without a badge; so does a piece not held.
  EXPECT_FALSE(frag->item(6)->Visible());
  EXPECT_EQ(frag->item(6)->_texFrag->saturation, 0.0f);
  EXPECT_FALSE(BadgeShown(frag->item(6)));
  EXPECT_FALSE(frag->item(8)->Visible());
  // Without counts (the map page) the held pieces keep their badges hidden.
  frag->showCount(false);
  IrregularFrag::refreshPintu(frag, &held, true);
  EXPECT_FALSE(BadgeShown(frag->item(0)));
  EXPECT_TRUE(frag->item(0)->Visible());
  // No list: nothing changes.
  IrregularFrag::refreshPintu(frag, nullptr, false);
  EXPECT_TRUE(frag->isNew(4));
}

// The pieces as the jigsaw lays them make one picture: every pixel of it is shown by exactly one
// piece (the tabs fit their neighbours' holes, nothing is covered twice, nothing left bare), each
// seam between two pieces is crossed by a tab, and the picture is the figure under the red sky.
TEST(JigsawPrefabTest, ThePiecesTabsFitIntoOnePicture) {
  // The prefab brings its own atlas and painted texture, which the fixture's bare sprite records
  // lack.
  IrregularFrag* frag = jigsaw_prefab::Build(nullptr, "Frag", {}, 4);
  ASSERT_NE(frag, nullptr);
  frag->init(3, 3, 184, 184, nullptr);
  auto* atlas = frag->GetComponent<uikit::UIAtlas>();
  ASSERT_NE(atlas, nullptr);
  auto* tex = dynamic_cast<engine::Texture2D*>(atlas->spriteMaterial()->mainTexture());
  ASSERT_NE(tex, nullptr);
  const auto& pixels = tex->pixels32();
  struct Placed {
    int x, y;  // the piece's top left in the picture, from the picture's top left
    const uikit::UISpriteData* sprite;
  };
  std::vector<Placed> pieces;
  int width = 0, height = 0;
  for (int i = 0; i < 9; ++i) {
    IrregularFragItem* piece = frag->item(i);
    ASSERT_NE(piece, nullptr);
    const engine::Vector3 at = piece->transform()->localPosition();
    const uikit::UISpriteData* sprite = atlas->GetSprite(piece->_texFrag->spriteName());
    ASSERT_NE(sprite, nullptr);
    pieces.push_back({static_cast<int>(at.x), static_cast<int>(-at.y), sprite});
    // The picture's size comes from the furthest piece edges: with 70-pixel sprites at 0, 38 and
    // 76 that is 76 + 70 = 146 each way.
    width = std::max(width, pieces.back().x + sprite->width);
    height = std::max(height, pieces.back().y + sprite->height);
  }
  // Which pieces show the picture's pixel (x, y) opaque.
  auto shownBy = [&](int x, int y) {
    std::vector<int> out;
    for (int i = 0; i < 9; ++i) {
      const Placed& p = pieces[static_cast<size_t>(i)];
      const int u = x - p.x, v = y - p.y;
      if (u < 0 || v < 0 || u >= p.sprite->width || v >= p.sprite->height) continue;
      // Sprite rows count from the top of the atlas but pixel rows from the bottom, hence the
      // flip: in a texture 210 high, sprite row 0 is pixel row 209.
      const int tx = p.sprite->x + u, ty = tex->height() - 1 - (p.sprite->y + v);
      if (pixels[static_cast<size_t>(ty * tex->width() + tx)].a > 0) out.push_back(i);
    }
    return out;
  };
  int bare = 0, twice = 0, faces = 0, robes = 0;
  // Stays -1 where no piece or more than one shows the pixel, so the seam check below counts clear
  // owners only.
  std::vector<std::vector<int>> owner(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width), -1));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::vector<int> by = shownBy(x, y);
      if (by.empty()) ++bare;
      if (by.size() > 1) ++twice;
      if (by.size() != 1) continue;
      owner[static_cast<size_t>(y)][static_cast<size_t>(x)] = by[0];
      const Placed& p = pieces[static_cast<size_t>(by[0])];
      const engine::Color32 c = pixels[static_cast<size_t>((tex->height() - 1 - (p.sprite->y + y - p.y)) * tex->width() +
                                                           p.sprite->x + x - p.x)];
      // An exact match with two flat colours of the figure; it shows that the pieces carry the
      // drawing and not merely opaque pixels.
      if (c == engine::Color32::FromColor(engine::Color(0.96f, 0.82f, 0.62f, 1))) ++faces;
      if (c == engine::Color32::FromColor(engine::Color(0.95f, 0.78f, 0.1f, 1))) ++robes;
    }
  }
  EXPECT_EQ(bare, 0) << "pixels of the picture no piece shows";
  EXPECT_EQ(twice, 0) << "pixels two pieces show";
  EXPECT_GT(faces, 0);
  EXPECT_GT(robes, 0);
  // A seam crossed by a tab: along the middle of two neighbours' overlap, each owns some of it.
  for (int i = 0; i < 9; ++i) {
    // The right and the lower neighbour, or -1 at the picture's edge, so each seam is visited
    // once: piece 0 pairs with 1 and 3, piece 2 with 5, piece 8 with none.
    for (const int j : {i % 3 < 2 ? i + 1 : -1, i < 6 ? i + 3 : -1}) {
      if (j < 0) continue;
      SCOPED_TRACE("pieces " + std::to_string(i) + " and " + std::to_string(j));
      const bool across = j == i + 1;
      const Placed& a = pieces[static_cast<size_t>(i)];
      const Placed& b = pieces[static_cast<size_t>(j)];
      // Straight lines a little either side of the middle of their overlap: a tab reaches over one.
      const int middle = across ? (b.x + a.x + a.sprite->width) / 2 : (b.y + a.y + a.sprite->height) / 2;
      bool tab = false;
      for (const int at : {middle - 5, middle + 5}) {
        std::set<int> owners;
        for (int k = across ? a.y : a.x; k < (across ? a.y + a.sprite->height : a.x + a.sprite->width); ++k) {
          const int x = across ? at : k, y = across ? k : at;
          if (x < width && y < height) owners.insert(owner[static_cast<size_t>(y)][static_cast<size_t>(x)]);
        }
        tab = tab || (owners.contains(i) && owners.contains(j));
      }
      EXPECT_TRUE(tab) << "a straight cut";
    }
  }
  engine::Object::Destroy(frag->gameObject());
}

// Returns a copy, so the pixels can still be compared once the jigsaw is destroyed; empty when the
// jigsaw, atlas, material or texture is absent.
std::vector<engine::Color32> PortraitOf(IrregularFrag* frag) {
  auto* atlas = frag ? frag->GetComponent<uikit::UIAtlas>() : nullptr;
  auto* tex = atlas && atlas->spriteMaterial() ? dynamic_cast<engine::Texture2D*>(atlas->spriteMaterial()->mainTexture())
                                               : nullptr;
  if (!tex) return {};
  return {tex->pixels32().begin(), tex->pixels32().end()};
}

TEST(JigsawPrefabTest, APortraitMadeAheadIsTakenOnceAndOnlyWhileItIsFresh) {
  // Starts with nothing waiting and no job running, so the first jigsaw paints its own portrait
  // and serves as the reference.
  jigsaw_prefab::DropPreparedPortrait();
  engine::BackgroundJobs::Finish();
  IrregularFrag* plain = jigsaw_prefab::Build(nullptr, "Frag", {}, 4);
  const std::vector<engine::Color32> painted = PortraitOf(plain);
  // Nine sprites of 70 by 70 in three lines of three: 3 * 70 = 210 each way.
  ASSERT_EQ(painted.size(), 210u * 210u);
  engine::Object::DestroyImmediate(plain->gameObject());
  const struct {
    const char* name;
    bool buildBeforeBack, dropBeforeBuild;
    bool preparedBeforeBuild;
  } rows[] = {
      {"back before the jigsaw is built", false, false, true},
      {"a jigsaw built while the worker paints", true, false, false},
      {"let go when the screen closes", false, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    jigsaw_prefab::PreparePortrait();
    // Building before `Finish` means that the worker's result has not been handed over yet, and
    // the jigsaw has to paint for itself.
    IrregularFrag* frag = row.buildBeforeBack ? jigsaw_prefab::Build(nullptr, "Frag", {}, 4) : nullptr;
    engine::BackgroundJobs::Finish();
    if (row.dropBeforeBuild) jigsaw_prefab::DropPreparedPortrait();
    if (!frag) {
      EXPECT_EQ(jigsaw_prefab::PortraitPrepared(), row.preparedBeforeBuild);
      frag = jigsaw_prefab::Build(nullptr, "Frag", {}, 4);
    }
    // A late result is stale; a taken one is gone: nothing waits for the next jigsaw.
    EXPECT_FALSE(jigsaw_prefab::PortraitPrepared());
    ASSERT_NE(frag, nullptr);
    // Whichever way the portrait came, the pixels must be the same, so preparing ahead changes the
    // timing and not the picture.
    EXPECT_TRUE(PortraitOf(frag) == painted);
    engine::Object::DestroyImmediate(frag->gameObject());
  }
}

TEST(PinTuManagerTest, PiecesAreCutLineByLineFromTheTopOfThePicture) {
  PinTuManager::clearInstance();
  PinTuManager& pintu = PinTuManager::Instance();
  EXPECT_EQ(pintu.getRect(4).width, 0.0f);  // no picture yet
  pintu.setTexture(engine::Texture2D::Create(300, 300), 3, 3);
  const struct {
    int index;
    float x, y;
  } rows[] = {{4, 1 / 3.0f, 1 / 3.0f}, {0, 0, 2 / 3.0f}, {8, 2 / 3.0f, 0}, {2, 2 / 3.0f, 2 / 3.0f}};
  for (const auto& row : rows) {
    const engine::Rect r = pintu.getRect(row.index);
    EXPECT_NEAR(r.x, row.x, 1e-6) << row.index;
    EXPECT_NEAR(r.y, row.y, 1e-6) << row.index;
    EXPECT_NEAR(r.width, 1 / 3.0f, 1e-6);
    EXPECT_NEAR(r.height, 1 / 3.0f, 1e-6);
  }
  EXPECT_EQ(pintu.getRect(-1).width, 0.0f);
  // 23009 ends in 9 and gives 8; 23010 ends in 0, which would give -1 and is held at 0 instead.
  for (auto [id, index] : std::vector<std::pair<int, int>>{{23001, 0}, {23010, 0}, {23009, 8}, {23005, 4}})
    EXPECT_EQ(PinTuManager::getIndex(id), index) << id;
  pintu.destroy();
  EXPECT_EQ(pintu.texture(), nullptr);
  PinTuManager::clearInstance();
}

}  // namespace
