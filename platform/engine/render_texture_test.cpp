/*
 * Exercises a render target's surface through its life, from creation through draws, pixel writes
 * and deferred writes to loss, then the samplers and blits that read and fill it. The central
 * method is comparison: the quick path (a whole row, a block read, a stretch) is checked against a
 * plain one done pixel by pixel, or on a twin target made the same way. Order matters throughout,
 * because reading or writing a surface's pixels does its waiting writes first. A check that must
 * leave them waiting therefore uses the calls that only look, such as deferredWrites or
 * storedBytesNow.
 */
#include "engine/render_texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/graphics.h"
#include "engine/material.h"
#include "engine/player.h"
#include "engine/shader.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so every test body runs with a player of its own
// that lives until the body ends. Tests that never name player_ still run inside its lifetime.
class RenderTextureTest : public ::testing::Test {
 protected:
  Player player_;
};

// A rectangle of one colour written later, as the atlas's draws write it: a row at a time, told
// where it reaches.
const auto kFillLater = [](RenderTexture& rt, int x0, int y0, int x1, int y1, Color32 c, bool told = true) {
  // Captured by value, because the write runs after this call has returned. The row is built only
  // when the write runs, so nothing of size is kept while it waits and 0 is handed in as held.
  auto write = [=](RenderTexture& t) {
    const std::vector<Color32> row(static_cast<size_t>(x1 - x0), c);
    for (int y = y0; y < y1; ++y) t.WriteSurfaceRow(x0, y, row);
  };
  // The box is half-open like the loops above: a fill from 10 to 40 touches pixels 10 to 39.
  // Untold, the write gets the default box, which meets any block and so must be counted as
  // reaching it.
  if (told) rt.DeferWrite(write, 0, {x0, y0, x1, y1});
  else rt.DeferWrite(write, 0);
};

TEST_F(RenderTextureTest, SurfaceIsMadeLostAndReleased) {
  RenderTexture* rt = RenderTexture::Create(512, 256, 24, RenderTextureFormat::ARGB4444);
  EXPECT_EQ(rt->width(), 512);
  EXPECT_EQ(rt->depth(), 24);
  EXPECT_EQ(static_cast<int>(rt->format()), 5);
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_TRUE(rt->Create());
  // A second Create on a surface that exists succeeds without making it again, so the count below
  // stays at 1.
  EXPECT_TRUE(rt->Create());
  EXPECT_EQ(rt->createCount(), 1);
  rt->RecordDraw("camera Atlas");
  // A loss takes the recorded draws along with the surface. The next RecordDraw makes the surface
  // again by itself, which is why the count reaches 2 without another Create.
  rt->SimulateLoss();
  EXPECT_FALSE(rt->IsCreated()) << "the game checks this to redraw";
  EXPECT_TRUE(rt->draws().empty());
  rt->RecordDraw("camera Atlas");
  EXPECT_TRUE(rt->IsCreated());
  EXPECT_EQ(rt->createCount(), 2);
  // The target is bound first so that Release can be seen to unbind it: a released target must not
  // stay the one that draws naming no target go to.
  RenderTexture::set_active(rt);
  rt->Release();
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderTextureTest, BlitsAreRecordedOnTheTargetAndBindIt) {
  RenderTexture* src = RenderTexture::Create(64, 64);
  src->set_name("src");
  RenderTexture* dst = RenderTexture::Create(64, 64);
  Material* blur = Material::Create(Shader::Find("Hidden/Blur"));
  blur->set_name("blur");
  // One frame is stepped so that the draw is recorded at frame 1. At frame 0 the record could not
  // be told from a Draw's default.
  player_.StepFrame(0.1f);
  Graphics::Blit(src, dst, blur, 1);
  ASSERT_EQ(dst->draws().size(), 1u);
  EXPECT_EQ(dst->draws()[0].what, "blit src blur pass 1");
  EXPECT_EQ(dst->draws()[0].frame, 1);
  EXPECT_EQ(RenderTexture::active(), dst);
  // Discarding drops the draws but keeps the surface, unlike a loss or a release, after which
  // IsCreated reads false.
  dst->DiscardContents();
  EXPECT_TRUE(dst->draws().empty());
  EXPECT_TRUE(dst->IsCreated());
  // A null target means the screen: the draw goes to the screen's own list, and the active target
  // becomes null instead of staying dst.
  Graphics::Blit(src, nullptr);
  ASSERT_EQ(Graphics::screenDraws().size(), 1u);
  EXPECT_EQ(Graphics::screenDraws()[0].what, "blit src");
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

// A large target holds only the tiles drawn into: the first draw into a
// 2048 x 2048 atlas costs one tile, not the whole surface.
TEST_F(RenderTextureTest, SurfacesAreMadeATileAtATimeWhereDrawn) {
  RenderTexture* rt = RenderTexture::Create(2048, 2048);
  // With 64 pixels a side and 4 bytes a pixel, a tile is 16384 bytes; the counts below are
  // multiples of it.
  const size_t tile = static_cast<size_t>(RenderTexture::kTileSide) * RenderTexture::kTileSide * 4;
  rt->WriteSurfacePixel(5, 7, Color::clear());
  EXPECT_FALSE(rt->surfaceStored()) << "clear onto clear holds nothing";
  EXPECT_EQ(rt->surfaceBytes(), 0u);
  // The far corner lies in the tile covering 1984 to 2047 on both axes, so (2000, 2040) below adds
  // no bytes. (70, 3) lies in the second tile of the bottom row and adds one.
  rt->WriteSurfacePixel(2047, 2047, Color::red());
  EXPECT_TRUE(rt->surfaceStored());
  EXPECT_EQ(rt->surfaceBytes(), tile);
  rt->WriteSurfacePixel(2000, 2040, Color::green());  // the same tile
  rt->WriteSurfacePixel(70, 3, Color(0.5f, 0.5f, 0.5f, 1));  // another
  rt->WriteSurfacePixel(700, 900, Color::clear());  // clear in an untouched tile
  EXPECT_EQ(rt->surfaceBytes(), 2 * tile);
  struct Probe {
    int x, y;
    Color expected;
  } probes[] = {{2047, 2047, Color::red()},          {2000, 2040, Color::green()},
                {70, 3, Color::FromBytes(128, 128, 128)}, {71, 3, Color::clear()},
                {700, 900, Color::clear()},          {-1, 0, Color::clear()},
                {2048, 5, Color::clear()}};
  // (71, 3) shares a tile with a drawn pixel and must still read clear, so a new tile has to start
  // out clear. The probes at -1 and 2048 lie outside and read clear instead of wrapping into a
  // neighbouring row. The grey written as 0.5 reads back as byte 128, since the surface keeps
  // bytes.
  for (const Probe& p : probes) EXPECT_EQ(rt->SurfacePixel(p.x, p.y), p.expected) << p.x << ", " << p.y;
  // An odd size: the last tiles hang over the edge and still read back.
  RenderTexture* odd = RenderTexture::Create(65, 1);
  // A width of 65 needs two tiles across, and only the first column of the second lies on the
  // target. Pixel 64 is that column, so rounding the tile count down would lose it.
  odd->WriteSurfacePixel(64, 0, Color::blue());
  EXPECT_EQ(odd->SurfacePixel(64, 0), Color::blue());
  EXPECT_EQ(odd->SurfacePixel(63, 0), Color::clear());
  rt->DiscardContents();
  EXPECT_EQ(rt->surfaceBytes(), 0u);
  EXPECT_EQ(rt->SurfacePixel(2047, 2047), Color::clear());
}

// A row written at once lands as its pixels written one by one would: across tile borders,
// cut at the edges, and clear into a tile never drawn holds nothing.
TEST_F(RenderTextureTest, ARowLandsAsItsPixelsOneByOne) {
  struct Row {
    const char* name;
    int x, y, length;
    bool clear;
  };
  // At 130 pixels a side the tile borders fall at 64 and 128. The row from 50 with length 90
  // crosses both and is also cut at the right edge. The row from -7 must drop its first seven
  // pixels, so that pixel 0 shows the eighth.
  const Row rows[] = {{"inside one tile", 3, 4, 20, false},    {"across tiles", 50, 70, 90, false},
                      {"cut on the left", -7, 0, 30, false},   {"cut on the right", 120, 129, 40, false},
                      {"wider than the target", -5, 1, 200, false}, {"below", 0, -1, 10, false},
                      {"above", 0, 130, 10, false},            {"right of it", 130, 5, 10, false},
                      {"clear onto clear", 60, 2, 70, true},   {"clear onto drawn", 0, 10, 130, true}};
  const int w = 130, h = 130;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RenderTexture* byRow = RenderTexture::Create(w, h);
    RenderTexture* byPixel = RenderTexture::Create(w, h);
    // The red pixel gives both targets one stored tile, so the clear rows meet both cases: at y 10
    // clear must overwrite the red, while at y 2 the row also runs into tiles that do not exist
    // and must not make them.
    for (RenderTexture* t : {byRow, byPixel}) t->WriteSurfacePixel(5, 10, Color::red());
    std::vector<Color32> pixels;
    for (int i = 0; i < row.length; ++i)
      pixels.push_back(row.clear ? Color32{} : Color32(static_cast<uint8_t>(i), static_cast<uint8_t>(3 * i), 7, 255));
    byRow->WriteSurfaceRow(row.x, row.y, pixels);
    for (int i = 0; i < row.length; ++i) byPixel->WriteSurfacePixel(row.x + i, row.y, pixels[static_cast<size_t>(i)]);
    // Equal pixels alone would not show a tile made for nothing, since a clear tile reads the same
    // as a missing one. The byte counts tell them apart.
    EXPECT_EQ(byRow->surfaceBytes(), byPixel->surfaceBytes());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(byRow->SurfacePixel(x, y), byPixel->SurfacePixel(x, y)) << x << "," << y;
  }
  RenderTexture* untouched = RenderTexture::Create(64, 64);
  untouched->WriteSurfaceRow(0, 0, std::vector<Color32>(64));
  EXPECT_FALSE(untouched->surfaceStored()) << "a clear row onto a target never drawn";
}

// A deferred write lands when the surface is next read or written, before what comes then;
// one that waits while the surface goes never lands.
TEST_F(RenderTextureTest, ADeferredWriteLandsAtTheNextUseOfTheSurfaceOrGoesWithIt) {
  const Color32 red = Color32::FromColor(Color::red()), blue = Color32::FromColor(Color::blue());
  struct Row {
    const char* name;
    void (*use)(RenderTexture&);
    bool lands;
  };
  const Row rows[] = {
      {"a pixel read", [](RenderTexture& rt) { (void)rt.SurfacePixel(0, 0); }, true},
      {"asked whether it holds pixels", [](RenderTexture& rt) { (void)rt.surfaceStored(); }, true},
      {"its bytes counted", [](RenderTexture& rt) { (void)rt.surfaceBytes(); }, true},
      {"a pixel written over it", [](RenderTexture& rt) { rt.WriteSurfacePixel(1, 0, Color::blue()); }, true},
      {"a row written over it",
       [](RenderTexture& rt) { rt.WriteSurfaceRow(1, 0, std::vector<Color32>{Color32::FromColor(Color::blue())}); },
       true},
      {"discarded", [](RenderTexture& rt) { rt.DiscardContents(); }, false},
      {"lost", [](RenderTexture& rt) { rt.SimulateLoss(); }, false},
      {"released", [](RenderTexture& rt) { rt.Release(); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RenderTexture* rt = RenderTexture::Create(128, 128);
    int runs = 0;
    // runs is captured by reference, so the write must be gone before this pass of the loop ends.
    // Each use in the table sees to that by doing the write or dropping it; a new row has to do
    // the same.
    rt->DeferWrite([&runs, red](RenderTexture& t) {
      ++runs;
      // Two red pixels are written, while the rows that write over them put blue on the second
      // only. Red then blue shows that the deferred write went first; the other order would leave
      // both red.
      t.WriteSurfaceRow(0, 0, std::vector<Color32>{red, red});
    }, 8);
    EXPECT_EQ(rt->deferredWrites(), 1u);
    EXPECT_EQ(runs, 0) << "nothing is drawn before the surface is used";
    row.use(*rt);
    EXPECT_EQ(rt->deferredWrites(), 0u);
    EXPECT_EQ(runs, row.lands ? 1 : 0);
    (void)rt->SurfacePixel(0, 0);
    EXPECT_EQ(runs, row.lands ? 1 : 0) << "a write lands once";
    EXPECT_EQ(Color32::FromColor(rt->SurfacePixel(0, 0)), row.lands ? red : Color32{});
    // What was written after the deferred write stays on top of it.
    if (std::string(row.name).find("written") != std::string::npos) {
      EXPECT_EQ(Color32::FromColor(rt->SurfacePixel(1, 0)), blue);
    }
  }
}

// A block read with writes waiting reads what the whole surface reads once they are done,
// and leaves the surface as it was: its writes still wait, no pixel is stored, and its own
// later reads and writes see what they would have seen.
TEST_F(RenderTextureTest, ABlockReadsAsTheWholeSurfaceWouldAndLeavesItsWritesWaiting) {
  const Color32 red(200, 0, 0, 255), green(0, 180, 0, 255), blue(0, 0, 160, 128), grey(90, 90, 90, 255);
  const auto fill = kFillLater;
  struct Row {
    const char* name;
    void (*make)(RenderTexture&, decltype(fill)&, Color32, Color32, Color32, Color32);
    int x, y, w, h;
  };
  const Row rows[] = {
      {"one write, the block inside it",
       [](RenderTexture& rt, auto& f, Color32 r, Color32, Color32, Color32) { f(rt, 10, 10, 60, 40, r); }, 20, 15, 10, 8},
      {"one write, the block across its edge",
       [](RenderTexture& rt, auto& f, Color32 r, Color32, Color32, Color32) { f(rt, 10, 10, 60, 40, r); }, 50, 30, 30, 30},
      {"writes over writes, the later on top",
       [](RenderTexture& rt, auto& f, Color32 r, Color32 g, Color32 b, Color32) {
         // The three overlap so that order shows: (10, 10) is red, (30, 30) green and (50, 50)
         // blue. Blue also runs past the red to x 119, where it lies over clear.
         f(rt, 0, 0, 100, 100, r);
         f(rt, 20, 20, 80, 80, g);
         f(rt, 40, 40, 120, 60, b);
       },
       0, 0, 130, 130},
      {"a write that does not say where it reaches",
       [](RenderTexture& rt, auto& f, Color32 r, Color32 g, Color32, Color32) {
         f(rt, 0, 0, 64, 64, r);
         f(rt, 30, 30, 90, 90, g, false);
       },
       25, 25, 20, 20},
      {"a write out of the block's way is not done",
       [](RenderTexture& rt, auto& f, Color32 r, Color32 g, Color32, Color32) {
         f(rt, 0, 0, 20, 20, r);
         f(rt, 100, 100, 130, 130, g);
       },
       0, 0, 40, 40},
      {"writes over pixels stored, clear among them",
       [](RenderTexture& rt, auto& f, Color32 r, Color32, Color32 b, Color32 g) {
         // Here g is the last colour, grey, not green as in the rows above. At y 70 the clear fill
         // wipes the stored grey from x 0 to 64, then blue covers 60 to 69, so the line reads
         // clear to 59, blue to 69 and grey from 70. A block read that skipped clear pixels would
         // let the stored grey show through.
         for (int x = 0; x < 130; ++x) rt.WriteSurfacePixel(x, 70, g);
         rt.WriteSurfacePixel(3, 3, g);
         f(rt, 0, 60, 65, 80, Color32{});
         f(rt, 60, 65, 70, 75, b);
         f(rt, 2, 2, 4, 4, r);
       },
       0, 0, 130, 130},
      {"writes that leave the surface, the block off its edges",
       [](RenderTexture& rt, auto& f, Color32 r, Color32 g, Color32, Color32) {
         // Both the writes and the block hang over the edges: the block runs from -10 to 149 on a
         // target of 130. Its places outside the target must come out clear even where a write's
         // box covers them.
         f(rt, -20, -20, 30, 30, r);
         f(rt, 100, 110, 200, 200, g);
       },
       -10, -10, 160, 160},
      {"nothing waiting",
       [](RenderTexture& rt, auto&, Color32 r, Color32, Color32, Color32) { rt.WriteSurfacePixel(64, 64, r); }, 60, 60,
       10, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RenderTexture* block = RenderTexture::Create(130, 130);
    RenderTexture* whole = RenderTexture::Create(130, 130);
    for (RenderTexture* t : {block, whole}) row.make(*t, fill, red, green, blue, grey);
    // storedBytesNow is used because surfaceBytes would do the waiting writes and spoil the state
    // under test. The version and the run count are also taken before the read, to show that it
    // changes neither.
    const size_t waiting = block->deferredWrites(), stored = block->storedBytesNow();
    const uint64_t version = block->surfaceVersion(), runs = block->deferredRuns();
    std::vector<Color32> read;
    block->ReadBlock(row.x, row.y, row.w, row.h, read);
    ASSERT_EQ(read.size(), static_cast<size_t>(row.w * row.h));
    // The expected pixels come from the twin, whose waiting writes are all done at its first
    // SurfacePixel. The block target is read by ReadBlock alone up to here, so its own writes must
    // still be waiting afterwards.
    for (int y = 0; y < row.h; ++y)
      for (int x = 0; x < row.w; ++x)
        ASSERT_EQ(read[static_cast<size_t>(y * row.w + x)], Color32::FromColor(whole->SurfacePixel(row.x + x, row.y + y)))
            << "at " << row.x + x << ", " << row.y + y;
    EXPECT_EQ(block->deferredWrites(), waiting) << "its writes still wait";
    EXPECT_EQ(block->storedBytesNow(), stored) << "no pixel is stored";
    EXPECT_EQ(block->surfaceVersion(), version) << "nothing of the surface changed";
    EXPECT_EQ(block->deferredRuns(), runs);
    // Read twice, the same; then the surface's own read and a write over it see what they would have.
    std::vector<Color32> again;
    block->ReadBlock(row.x, row.y, row.w, row.h, again);
    EXPECT_EQ(again, read);
    // This write makes both targets do what still waits before the grey pixel lands on top. Had
    // the block reads dropped, repeated or stored anything, the bytes or the pixels below would
    // differ between the two.
    for (RenderTexture* t : {block, whole}) t->WriteSurfacePixel(65, 65, grey);
    EXPECT_EQ(block->surfaceBytes(), whole->surfaceBytes());
    for (int y = 0; y < 130; ++y)
      for (int x = 0; x < 130; ++x) ASSERT_EQ(block->SurfacePixel(x, y), whole->SurfacePixel(x, y)) << x << ", " << y;
  }
}

// A block's version moves whenever what a read of it gives may have changed, and stays while
// only writes out of its way are handed in (a reader keeps what it read of it meanwhile).
TEST_F(RenderTextureTest, ABlocksVersionMovesWithWhatReachesItAlone) {
  const Color32 red(200, 0, 0, 255), green(0, 180, 0, 255);
  const auto fill = kFillLater;
  // The block read is (10, 10) to (30, 30); a red write waits over it, a green one beside it.
  // Once the waiting writes are done the block may read as changed (what they stored is not told apart).
  enum Moves { kStays, kMoves, kEither };
  struct Row {
    const char* name;
    void (*change)(RenderTexture&, decltype(fill)&, Color32, Color32);
    Moves moves;
  };
  // A box from 80 to 100 misses the block from 10 to 30, so the version stays; one from 20 to 40
  // meets it and moves the version. The red fill over red moves it too, although no pixel changes:
  // the version tells that a read may differ, not that it does.
  const Row rows[] = {
      {"a write beside it handed in", [](RenderTexture& rt, auto& f, Color32, Color32 g) { f(rt, 80, 80, 100, 100, g); },
       kStays},
      {"a write over it handed in", [](RenderTexture& rt, auto& f, Color32, Color32 g) { f(rt, 20, 20, 40, 40, g); }, kMoves},
      {"a write that does not say where it reaches",
       [](RenderTexture& rt, auto& f, Color32, Color32 g) { f(rt, 80, 80, 100, 100, g, false); }, kMoves},
      {"a write the same as what it shows, over it",
       [](RenderTexture& rt, auto& f, Color32 r, Color32) { f(rt, 10, 10, 30, 30, r); }, kMoves},
      {"a pixel stored in it", [](RenderTexture& rt, auto&, Color32, Color32 g) { rt.WriteSurfacePixel(15, 15, g); }, kMoves},
      {"its contents discarded", [](RenderTexture& rt, auto&, Color32, Color32) { rt.DiscardContents(); }, kMoves},
      {"the waiting writes done", [](RenderTexture& rt, auto&, Color32, Color32) { (void)rt.SurfacePixel(0, 0); }, kEither},
      {"the waiting writes done, then one beside it",
       [](RenderTexture& rt, auto& f, Color32, Color32 g) {
         (void)rt.SurfacePixel(0, 0);
         f(rt, 80, 80, 100, 100, g);
       },
       kEither},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RenderTexture* rt = RenderTexture::Create(130, 130);
    fill(*rt, 0, 0, 40, 40, red);
    fill(*rt, 60, 60, 90, 90, green);
    std::vector<Color32> before, after;
    rt->ReadBlock(10, 10, 20, 20, before);
    // Taken after the first read, which must not move it, so any difference seen later comes from
    // the row's change alone.
    const uint64_t version = rt->BlockVersion(10, 10, 20, 20);
    row.change(*rt, fill, red, green);
    rt->ReadBlock(10, 10, 20, 20, after);
    const uint64_t now = rt->BlockVersion(10, 10, 20, 20);
    // For the kEither rows a moved version is allowed but not required. What stays required of
    // them is the check below: changed pixels with an unmoved version would leave a reader holding
    // stale ones.
    if (row.moves != kEither) {
      EXPECT_EQ(now != version, row.moves == kMoves);
    }
    if (after != before) {
      EXPECT_NE(now, version) << "its pixels changed";
    }
    // The version must not fall when waiting writes are done and leave the list. A reader compares
    // it with the one it kept, and a number coming round again could pass off old pixels as
    // current.
    EXPECT_GE(now, version);
  }
}

// What the waiting writes that may reach a block may reach in all: a reader of the whole of it
// reads the block as a read of the block alone gives it.
TEST_F(RenderTextureTest, TheWaitingWritesOverABlockReachTheBoundsOfTheirBoxes) {
  const Color32 red(200, 0, 0, 255), green(0, 180, 0, 255);
  const struct {
    const char* name;
    int x, y, w, h;
    PixelBox reach;
  } rows[] = {
      {"within one write", 12, 14, 10, 10, {10, 10, 40, 40}},
      {"across two writes", 35, 35, 10, 10, {10, 10, 60, 60}},
      {"where none waits", 100, 5, 8, 8, {100, 5, 108, 13}},
      {"past the writes' edge", 5, 5, 10, 10, {5, 5, 40, 40}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RenderTexture* rt = RenderTexture::Create(130, 130);
    // The red and green fills overlap from 38 to 40, but a block from 12 to 22 meets the red
    // alone, and its reach stays at the red box: boxes are joined for meeting the block, not for
    // meeting one another. The bounds take in the block itself, so one starting at 5 gives a reach
    // from 5 to 40.
    kFillLater(*rt, 10, 10, 40, 40, red);
    kFillLater(*rt, 38, 38, 60, 60, green);
    kFillLater(*rt, 80, 80, 90, 90, green);
    const PixelBox reach = rt->WaitingReach(row.x, row.y, row.w, row.h);
    EXPECT_EQ(reach.x0, row.reach.x0);
    EXPECT_EQ(reach.y0, row.reach.y0);
    EXPECT_EQ(reach.x1, row.reach.x1);
    EXPECT_EQ(reach.y1, row.reach.y1);
    std::vector<Color32> block, all;
    rt->ReadBlock(row.x, row.y, row.w, row.h, block);
    rt->ReadBlock(reach.x0, reach.y0, reach.x1 - reach.x0, reach.y1 - reach.y0, all);
    // Both reads are row by row from their own corner, so a pixel of the block is found in the
    // larger one by its offset. For the block at (35, 35) in a reach from 10 to 60, the first
    // pixel is at 25 * 50 + 25 = 1275.
    for (int y = 0; y < row.h; ++y)
      for (int x = 0; x < row.w; ++x)
        ASSERT_EQ(all[static_cast<size_t>(y + row.y - reach.y0) * static_cast<size_t>(reach.x1 - reach.x0) +
                      static_cast<size_t>(x + row.x - reach.x0)],
                  block[static_cast<size_t>(y * row.w + x)])
            << x << ", " << y;
  }
  // A write that does not say where it reaches may reach all of it.
  RenderTexture* rt = RenderTexture::Create(64, 64);
  // An untold write gives the limits of int as its reach. Their difference does not fit an int, so
  // only the bounds are compared here and no read of that size is made.
  kFillLater(*rt, 0, 0, 8, 8, red, false);
  EXPECT_EQ(rt->WaitingReach(20, 20, 4, 4).x0, PixelBox{}.x0);
  EXPECT_EQ(rt->WaitingReach(20, 20, 4, 4).x1, PixelBox{}.x1);
}

TEST_F(RenderTextureTest, DeferredWritesPastTheirBoundLandAtOnceInOrder) {
  struct Row {
    const char* name;
    size_t held;
    size_t writes;
  };
  // Each row meets one bound well before the other: 512 writes hold only 512 bytes, and four
  // writes of 1 MiB reach the 4 MiB exactly. Reaching a bound is enough, it need not be passed.
  const Row rows[] = {{"too many writes", 1, RenderTexture::kDeferredWrites},
                      {"too many bytes held", RenderTexture::kDeferredBytes / 4, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RenderTexture* rt = RenderTexture::Create(64, 64);
    std::vector<size_t> order;
    for (size_t i = 0; i < row.writes; ++i) {
      // Checked before each write is handed in, so the last one, too, is seen to find all the
      // earlier ones still waiting.
      EXPECT_TRUE(order.empty()) << "write " << i << " waits";
      rt->DeferWrite([&order, i](RenderTexture& t) {
        order.push_back(i);
        t.WriteSurfacePixel(static_cast<int>(i % 64), 0, Color::FromBytes(static_cast<int>(i % 200) + 1, 0, 0, 255));
      }, row.held);
    }
    ASSERT_EQ(order.size(), row.writes) << "the last one reached the bound";
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(rt->deferredWrites(), 0u);
  }
}

TEST_F(RenderTextureTest, TemporariesAreHandedOutAgainOnceReleased) {
  RenderTexture* a = RenderTexture::GetTemporary(128, 128, 0);
  // Asked for while the first is still out, so it has to be another texture. Only after the
  // release may the same description give the first one back.
  RenderTexture* b = RenderTexture::GetTemporary(128, 128, 0);
  EXPECT_NE(a, b);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(128, 128, 0), a);
  EXPECT_NE(RenderTexture::GetTemporary(128, 128, 16), b) << "another description";
}

TEST_F(RenderTextureTest, ASamplerReadsPicturesAndTargetsAlikeWhereverItsPlacesWereFound) {
  // Three by two, every pixel its own colour, as a picture and as a target.
  const std::vector<Color> colours{Color::FromBytes(10, 20, 30, 255),  Color::FromBytes(200, 0, 100, 128),
                                   Color::FromBytes(0, 255, 0, 0),     Color::FromBytes(90, 90, 90, 90),
                                   Color::FromBytes(255, 255, 255, 5), Color::FromBytes(1, 2, 3, 4)};
  Texture2D* picture = Texture2D::Create(3, 2);
  ASSERT_TRUE(picture->SetPixels(colours));
  RenderTexture* target = RenderTexture::Create(3, 2);
  // Places run row by row from the bottom, as SetPixels takes them, so both textures hold the same
  // picture: index 4 is column 1 of row 1.
  for (int i = 0; i < 6; ++i) target->WriteSurfacePixel(i % 3, i / 3, colours[static_cast<size_t>(i)]);
  // The bilinear read between the four pixel centres round (u, v), clamped at the edges.
  auto bilinear = [](const Texture* t, float u, float v) {
    // Pixel centres lie at (x + 0.5) / 3, so u = 0.5 gives 1.0, exactly the middle column. The
    // clamp keeps places beyond the outer centres on the edge pixels instead of blending with
    // something outside.
    const float fx = std::clamp(u * 3 - 0.5f, 0.0f, 2.0f), fy = std::clamp(v * 2 - 0.5f, 0.0f, 1.0f);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const int x1 = std::min(x0 + 1, 2), y1 = std::min(y0 + 1, 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    return Color::Lerp(Color::Lerp(Graphics::SurfacePixel(t, x0, y0), Graphics::SurfacePixel(t, x1, y0), tx),
                       Color::Lerp(Graphics::SurfacePixel(t, x0, y1), Graphics::SurfacePixel(t, x1, y1), tx), ty);
  };
  const TextureSampler from_picture(picture), from_target(target);
  // The values take in column centres (1/6, 0.5, 5/6), places between them, and places beyond both
  // edges.
  for (float u : {-0.4f, 0.0f, 1 / 6.0f, 0.3f, 0.5f, 0.71f, 5 / 6.0f, 1.0f, 1.3f})
    for (float v : {-1.0f, 0.0f, 0.25f, 0.4f, 0.5f, 0.9f, 1.0f, 2.0f}) {
      const Color expected = bilinear(picture, u, v);
      EXPECT_EQ(from_picture.Sample(u, v), expected) << u << "," << v;
      EXPECT_EQ(from_picture.Sample(from_picture.Across(u), from_picture.Up(v)), expected) << u << "," << v;
      EXPECT_EQ(from_target.Sample(from_target.Across(u), from_target.Up(v)), bilinear(target, u, v)) << u << "," << v;
    }
  // At a pixel's own centre the read is that pixel.
  EXPECT_EQ(from_picture.Sample(from_picture.Across(0.5f), from_picture.Up(0.75f)), colours[4]);
  EXPECT_EQ(TextureSampler(Texture2D::Create(2, 2)).Sample(0.5f, 0.5f), Color::clear()) << "a picture holding nothing";
}

// A stretch is the sampler's read at each target pixel's centre, in bytes, whatever the two
// sizes; a target reads as a picture does, and a picture holding nothing stretches clear.
TEST_F(RenderTextureTest, AStretchIsTheSampleAtEveryPixelCentre) {
  struct Sizes {
    int from_w, from_h, to_w, to_h;
  };
  const Sizes sizes[] = {{128, 128, 92, 92}, {64, 48, 92, 92}, {5, 3, 17, 2}, {1, 1, 4, 3},
                         {7, 9, 7, 9},       {200, 3, 31, 1},  {2, 50, 1, 13}, {92, 92, 91, 93}};
  // A fixed seed gives the same colours on every run. The byte is taken from the upper half
  // because the low bits of such a generator repeat after a short cycle.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  for (const Sizes& s : sizes) {
    SCOPED_TRACE(std::to_string(s.from_w) + "x" + std::to_string(s.from_h) + " to " + std::to_string(s.to_w) + "x" +
                 std::to_string(s.to_h));
    std::vector<Color> colours;
    for (int i = 0; i < s.from_w * s.from_h; ++i) colours.push_back(Color::FromBytes(next(), next(), next(), next()));
    Texture2D* picture = Texture2D::Create(s.from_w, s.from_h);
    ASSERT_TRUE(picture->SetPixels(colours));
    RenderTexture* target = RenderTexture::Create(s.from_w, s.from_h);
    for (int i = 0; i < s.from_w * s.from_h; ++i)
      target->WriteSurfacePixel(i % s.from_w, i / s.from_w, colours[static_cast<size_t>(i)]);
    // The list's type is spelled out because the two pointers have different types and share only
    // the base class.
    for (const Texture* source : std::initializer_list<const Texture*>{picture, target}) {
      const TextureSampler sampler(source);
      const std::vector<Color32> stretched = sampler.Stretched(s.to_w, s.to_h);
      ASSERT_EQ(stretched.size(), static_cast<size_t>(s.to_w * s.to_h));
      for (int y = 0; y < s.to_h; ++y)
        for (int x = 0; x < s.to_w; ++x) {
          // The half steps to the pixel's centre: for a target 4 wide, the first is read at 0.125,
          // not at the edge.
          const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(s.to_w);
          const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(s.to_h);
          ASSERT_EQ(stretched[static_cast<size_t>(y * s.to_w + x)], Color32::FromColor(sampler.Sample(u, v)))
              << x << "," << y;
        }
    }
  }
  // Halfway between two rows one byte apart: every channel lands at or next to a half step.
  std::vector<Color> rows;
  // Squeezed to one row, the read falls at v = 0.5, midway between the rows: channels of 10 and 11
  // give 10.5. There the slightest difference in arithmetic rounds to another byte, so the stretch
  // must round just as the sample does. The formulas stay within 0 to 255.
  for (int row = 0; row < 2; ++row)
    for (int x = 0; x < 255; ++x) rows.push_back(Color::FromBytes(x + row, 254 - x + row, x / 2 + row, 200 + row));
  Texture2D* steps = Texture2D::Create(255, 2);
  ASSERT_TRUE(steps->SetPixels(rows));
  const TextureSampler halfway(steps);
  const std::vector<Color32> middle = halfway.Stretched(255, 1);
  ASSERT_EQ(middle.size(), 255u);
  for (int x = 0; x < 255; ++x)
    ASSERT_EQ(middle[static_cast<size_t>(x)], Color32::FromColor(halfway.Sample((x + 0.5f) / 255, 0.5f))) << x;
  EXPECT_EQ(TextureSampler(Texture2D::Create(2, 2)).Stretched(3, 2), std::vector<Color32>(6)) << "holding nothing";
  EXPECT_TRUE(TextureSampler(Texture2D::Create(2, 2)).Stretched(0, 5).empty());
}

TEST_F(RenderTextureTest, BlitsCopyPixelsPlainlyOrThroughTheShadersProgram) {
  Texture2D* src = Texture2D::Create(2, 1);
  ASSERT_TRUE(src->SetPixels(std::vector<Color>{Color::red(), Color::blue()}));
  RenderTexture* dst = RenderTexture::Create(4, 2);

  // Plainly: stretched over the whole target.
  Graphics::Blit(src, dst);
  // The plain blit takes whole source pixels. Target pixel 1 has its centre at u = 0.375, between
  // the source centres 0.25 and 0.75, where a bilinear sample would mix in a quarter of blue; it
  // is expected to be pure red.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst->SurfacePixel(x, y), x < 2 ? Color::red() : Color::blue()) << x;

  // A shader that writes one pixel named by a property.
  Shader* dot = Shader::Find("Test/Dot");
  const int where = Shader::PropertyToID("_Where");
  EXPECT_EQ(Shader::PropertyToID("_Where"), where);
  EXPECT_EQ(Shader::PropertyName(where), "_Where");
  EXPECT_EQ(Shader::PropertyName(-1), "");
  // The program gets the target as the earlier blit left it and writes one pixel. Its sample at
  // 0.9 lies beyond the last source centre, so it clamps to pure blue, a colour the plain blit did
  // not put at (0, 1).
  dot->set_blitProgram([where](const Texture* source, RenderTexture& target, const Material& m) {
    Vector4 p = m.GetVector(where);
    target.WriteSurfacePixel(static_cast<int>(p.x), static_cast<int>(p.y), Graphics::Sample(source, 0.9f, 0.5f));
  });
  Material* mat = Material::Create(dot);
  mat->SetVector(where, Vector4(0, 1, 0, 0));
  Graphics::Blit(src, dst, mat);
  EXPECT_EQ(dst->SurfacePixel(0, 1), Color::blue()) << "the program samples the source";
  EXPECT_EQ(dst->SurfacePixel(0, 0), Color::red()) << "and leaves the rest";
  EXPECT_EQ(dst->draws().size(), 2u);

  // Bilinear samples between pixel centres; nothing for a texture that shows nothing.
  EXPECT_EQ(Graphics::Sample(src, 0.5f, 0.5f), Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(Graphics::Sample(Texture2D::Create(2, 2), 0.5f, 0.5f), Color::clear());

  // A lost surface reads clear.
  dst->SimulateLoss();
  EXPECT_FALSE(dst->surfaceStored());
  EXPECT_EQ(dst->SurfacePixel(0, 0), Color::clear());
  // The program sits on the shader and not on the material made from it, so it is taken off again
  // once the test is done with it.
  dot->set_blitProgram(nullptr);
}

}  // namespace
}  // namespace engine
