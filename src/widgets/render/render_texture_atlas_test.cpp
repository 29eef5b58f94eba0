/*
 * Checks the atlas through its public calls in a simulated world, where frames pass only when a
 * test steps them and files arrive only when it lets them load. Most checks turn a returned
 * rectangle back into layout pixels and compare it with the slot order, or count camera renders
 * and pending loads to show that a cached answer cost nothing. Logged warnings confirm the
 * refusals. The last test leaves the atlas aside and covers reading pixels back from a render
 * target and a camera.
 */
#include "widgets/render/render_texture_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/graphics.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/system_info.h"
#include "widgets/picture_test_support.h"
#include "widgets/render/render_texture_util.h"

namespace {

using engine::Rect;

// The setup fixes the numbers used below. A screen 640 wide gives a 1536 texture, so texture and
// layout pixels coincide. The 200 x 30 label prefab gives 8 lines to a block and half sizes of 100
// and 15. Colour 5 is the only one that is not white, so a lost colour number shows.
class RenderTextureAtlasTest : public widgettest::PictureWorld {
 protected:
  RenderTextureAtlasTest() {
    engine::Screen::SetResolution(640, 960);
    engine::Resources::RegisterPrefab(RenderTextureAtlas::kLabelPrefab, [] {
      auto* go = engine::GameObject::Create("Name");
      go->AddComponent<uikit::UILabel>()->SetDimensions(200, 30);
      return go;
    });
    RenderTextureAtlas::SetLabelColorSource([](int c) { return c == 5 ? engine::Color(1, 0.5f, 0, 1) : engine::Color::white(); });
  }
  // The prefab, the colour source and the screen size are global, so they are undone here to keep
  // them from reaching other tests.
  ~RenderTextureAtlasTest() override {
    engine::Resources::UnregisterPrefab(RenderTextureAtlas::kLabelPrefab);
    RenderTextureAtlas::SetLabelColorSource(nullptr);
    engine::Screen::Reset();
  }
  // The name matters: addTexture builds its key from it, so textures meant to take separate slots
  // need different names.
  static engine::Texture2D* Tex(const std::string& name, int w, int h) {
    auto* t = engine::Texture2D::Create(w, h);
    t->set_name(name);
    return t;
  }
  // The slot's lower-left corner in layout pixels.
  static std::pair<int, int> Corner(Rect uv) {
    // Multiplies by the layout size and rounds, since a fraction such as 1280 / 1536 is not exact
    // in a float.
    return {static_cast<int>(std::lround(uv.x * 1536)), static_cast<int>(std::lround(uv.y * 1536))};
  }
  struct Answer {
    std::string who;
    engine::Material* mat;
    Rect uv;
  };
  // The returned callback captures the fixture and appends to answers, so the order of the entries
  // is the order in which the callers were answered.
  TextureLoadedHandler Record(std::string who) {
    return [this, who](engine::Material* m, Rect uv) { answers.push_back({who, m, uv}); };
  }
  std::vector<Answer> answers;
};

// Instance() alone builds nothing; the first addTexture does, and the checks then go through what
// init set up. The end covers the limits that choose size and format, and the refused layout
// sizes.
TEST_F(RenderTextureAtlasTest, TheFirstRequestBuildsTheAtlasWithItsCameraAndCanvas) {
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  EXPECT_EQ(atlas->name(), "RenderTextureAtlas");
  engine::LogCapture log;
  atlas->addTexture(Tex("a", 256, 256));
  ASSERT_TRUE(atlas->inited());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "render texture atlas inited"));
  EXPECT_EQ(atlas->layoutWidth(), 1536);
  engine::RenderTexture* rt = atlas->renderTexture();
  EXPECT_EQ(rt->width(), 1536) << "a screen wider than 480";
  EXPECT_EQ(rt->format(), engine::RenderTextureFormat::ARGB32);
  engine::Camera* cam = atlas->atlasCamera();
  EXPECT_FALSE(cam->enabled()) << "renders only on demand";
  EXPECT_EQ(cam->fieldOfView, 60);
  EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::Depth);
  EXPECT_EQ(cam->cullingMask, 1 << 30);
  // The 400 under the root is the square of 20, twice the canvas distance, so this is half the
  // length of a box diagonal, about 1086 here.
  EXPECT_FLOAT_EQ(cam->farClipPlane, 0.5f * std::sqrt(1536.0f * 1536 * 2 + 400));
  EXPECT_EQ(atlas->material1()->shader()->name(), "Unlit/Transparent");
  EXPECT_EQ(atlas->material2()->mainTexture(), rt);
  // One canvas unit is one layout pixel: the layout's corners are the view's corners.
  engine::Transform* canvas = atlas->transform()->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // The target gives the camera a square view. The screen is 640 x 960, and the layout's right
  // edge meets the view's edge only when the view has the layout's proportions.
  cam->targetTexture = rt;  // as when it renders
  const engine::Vector3 top_right = cam->WorldToViewportPoint(canvas->TransformPoint({1536, 1536, 0}));
  EXPECT_NEAR(top_right.x, 1, 1e-4f);
  EXPECT_NEAR(top_right.y, 1, 1e-4f);
  EXPECT_NEAR(cam->WorldToViewportPoint(canvas->TransformPoint({0, 0, 0})).x, 0, 1e-4f);
  cam->targetTexture = nullptr;
  // The image was drawn by one render of the camera, with the image object in it.
  ASSERT_FALSE(cam->renders().empty());
  // The image object is active only during the render, so its presence is read from the camera's
  // record, while the object itself has to be inactive again afterwards.
  const auto& objects = cam->renders().back().objects;
  EXPECT_NE(std::find(objects.begin(), objects.end(), "Image"), objects.end());
  EXPECT_FALSE(atlas->transform()->Find("Canvas/Image")->gameObject()->activeSelf());

  // Small screens and small devices.
  engine::Screen::SetResolution(480, 800);
  EXPECT_EQ(RenderTextureAtlas::getAtlasSize(), 1024);
  engine::DeviceDescription small;
  // 384 + 128 is exactly 512, the largest sum that still gets the 16-bit format.
  small.systemMemorySize = 384;
  small.graphicsMemorySize = 128;
  engine::SystemInfo::Describe(small);
  EXPECT_EQ(RenderTextureAtlas::getAtlasFormat(), engine::RenderTextureFormat::ARGB4444);

  // A layout size outside 16..20000 is refused.
  auto* other = engine::GameObject::Create("Other")->AddComponent<RenderTextureAtlas>();
  // One side too small, then one too large, each with a valid other side, so that both ends and
  // both sides of the check are met.
  EXPECT_THROW(other->init(1024, 1024, 8, 1536, engine::RenderTextureFormat::ARGB32, 30), std::invalid_argument);
  EXPECT_THROW(other->init(1024, 1024, 1536, 20001, engine::RenderTextureFormat::ARGB32, 30), std::invalid_argument);
  EXPECT_FALSE(other->inited());
}

// Thirteen normal images fill one band of six columns by two and open the next; four large ones
// fill a row of three and open the second. The two groups do not meet yet: the last normal slot
// starts at x 1280, and the last large one ends at x 512.
TEST_F(RenderTextureAtlasTest, NormalSlotsFillColumnsOfTwoAndLargeSlotsRowsFromTheBottom) {
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  std::vector<std::pair<int, int>> normal, large;
  // Only 200 high, yet each takes a full 256 slot, as the corners below show.
  for (int i = 0; i < 13; ++i) normal.push_back(Corner(atlas->addTexture(Tex("n" + std::to_string(i), 256, 200))));
  // 400 is above 256, so these go to the 512 rows.
  for (int i = 0; i < 4; ++i) large.push_back(Corner(atlas->addTexture(Tex("l" + std::to_string(i), 400, 400))));
  EXPECT_EQ(normal[0], std::make_pair(1280, 1280));
  EXPECT_EQ(normal[1], std::make_pair(1280, 1024));
  EXPECT_EQ(normal[2], std::make_pair(1024, 1280));
  EXPECT_EQ(normal[3], std::make_pair(1024, 1024));
  EXPECT_EQ(normal[10], std::make_pair(0, 1280));
  EXPECT_EQ(normal[11], std::make_pair(0, 1024));
  EXPECT_EQ(normal[12], std::make_pair(1280, 768)) << "12 to a band, the next band below";
  EXPECT_EQ(large, (std::vector<std::pair<int, int>>{{0, 0}, {512, 0}, {1024, 0}, {0, 512}}));

  // The same texture and size is the same key: its rectangle, nothing drawn.
  const size_t renders = atlas->atlasCamera()->renders().size();
  // The atlas keeps a handed-in texture in its entry, so the same object can be taken from there
  // and added again.
  EXPECT_EQ(Corner(atlas->addTexture(atlas->image("n0_256x200")->texture.get(), 256, 200)), normal[0]);
  EXPECT_EQ(atlas->atlasCamera()->renders().size(), renders);

  engine::LogCapture log;
  // 600 is above the largest slot of 512 but within the layout, so it is refused with an empty
  // rectangle. The 2000 below exceeds the layout's 1536 and throws.
  EXPECT_EQ(atlas->addTexture(Tex("big", 600, 100)), Rect(0, 0, 0, 0));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "image size out of range"));
  EXPECT_THROW(atlas->addTexture(Tex("huge", 2000, 100)), std::length_error);
}

// The two groups grow towards each other, normal slots from the top and large ones from the
// bottom, until each runs into the other.
TEST_F(RenderTextureAtlasTest, AFullLayoutRefusesImagesRatherThanOverlapping) {
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  // Two bands of normal slots from the top (y 1024 up) and one row of large ones (y 0..512).
  for (int i = 0; i < 24; ++i) ASSERT_GT(atlas->addTexture(Tex("n" + std::to_string(i), 100, 100)).width, 0) << i;
  for (int i = 0; i < 3; ++i) ASSERT_GT(atlas->addTexture(Tex("l" + std::to_string(i), 300, 300)).width, 0) << i;
  // The second large row (512..1024) meets the second band (512..1024).
  engine::LogCapture log;
  // Three large slots fill the first row, so the fourth would be at (0, 512), where the lower
  // normal band already lies.
  EXPECT_EQ(atlas->addTexture(Tex("l3", 300, 300)), Rect(0, 0, 0, 0));
  // The third band (0..512) lies on the large row.
  EXPECT_EQ(atlas->addTexture(Tex("n24", 100, 100)), Rect(0, 0, 0, 0));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "image size out of range"));
  // A refused image leaves no entry, so a later request for it tries for a slot again instead of
  // returning an empty rectangle from the map.
  EXPECT_EQ(atlas->image("l3_300x300"), nullptr);
}

// Requests with the same path and size share one load even when they want different materials,
// since the material belongs to the caller and not to the key. A different size is a different key
// with its own slot.
TEST_F(RenderTextureAtlasTest, FileImagesLoadOncePerKeyAndAnswerWithTheirMaterial) {
  ShipPicture("textures/heros/a.png", 8, 8, engine::Color::red());
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  atlas->getTexture("textures/heros/a.png", Record("plain"));
  atlas->getUITexture("textures/heros/a.png", Record("ui"));
  atlas->getTexture("textures/heros/a.png", Record("sized"), 128, 64);
  // Three requests, two loads: "plain" and "ui" have the same key, and the 128 x 64 request has
  // its own.
  EXPECT_EQ(TextureLoader::loaderCount() + TextureLoader::queuedCount(), 2);
  LoadAll();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].who, "plain");
  EXPECT_EQ(answers[0].mat, atlas->material1());
  EXPECT_EQ(answers[1].mat, atlas->material2());
  EXPECT_EQ(Corner(answers[0].uv), std::make_pair(1280, 1280));
  // The file is 8 x 8, so the rectangle covers only that part of the 256 slot.
  EXPECT_FLOAT_EQ(answers[0].uv.width, 8.0f / 1536);
  EXPECT_EQ(answers[2].uv.width, 128.0f / 1536);
  ASSERT_NE(atlas->image("textures/heros/a.png_128x64"), nullptr);
  EXPECT_EQ(atlas->image("textures/heros/a.png_128x64")->width, 128);
  EXPECT_EQ(atlas->image("textures/heros/a.png")->width, -1) << "drawn at its own size";

  answers.clear();
  // The picture is in the map by now, so the callback runs inside this call, with no load started.
  atlas->getUITexture("textures/heros/a.png", Record("again"));
  ASSERT_EQ(answers.size(), 1u) << "answered at once";
  EXPECT_EQ(TextureLoader::loaderCount() + TextureLoader::queuedCount(), 0);

  // A missing file still answers, with the whole atlas.
  answers.clear();
  engine::LogCapture log;
  atlas->getTexture("textures/heros/none.png", Record("missing"));
  LoadAll();
  ASSERT_EQ(answers.size(), 1u);
  // This is not the empty rectangle of a refused image, so a caller can tell a missing file from a
  // full atlas.
  EXPECT_EQ(answers[0].uv, Rect(0, 0, 1, 1));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "tex not found...   path : textures/heros/none.png"));
}

// Walks one sized request through its states, never asked for, loading and placed, and then asks
// for other sizes of the same file.
TEST_F(RenderTextureAtlasTest, AFileImageIsFoundAtOnceOnlyWhenPlacedAtThatSizeAndNotBeingLoaded) {
  ShipPicture("textures/heros/a.png", 8, 8, engine::Color::red());
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  Rect found(-1, -1, -1, -1);
  EXPECT_FALSE(atlas->findTexture("textures/heros/a.png", 128, 64, found)) << "never asked for";
  atlas->getTexture("textures/heros/a.png", Record("sized"), 128, 64);
  EXPECT_FALSE(atlas->findTexture("textures/heros/a.png", 128, 64, found)) << "still loading";
  LoadAll();
  ASSERT_EQ(answers.size(), 1u);
  struct Case {
    int width, height;
    bool found;
  };
  // Swapped sides form another key. With -1 in either place the request means the file's own size,
  // which has never been loaded here, so both of those cases miss as well.
  for (const Case& c : {Case{128, 64, true}, Case{64, 128, false}, Case{-1, -1, false}, Case{128, -1, false}}) {
    // Starts from a rectangle no slot can have, so a miss that wrote to it would be noticed.
    Rect uv(-1, -1, -1, -1);
    EXPECT_EQ(atlas->findTexture("textures/heros/a.png", c.width, c.height, uv), c.found) << c.width << "x" << c.height;
    if (c.found) EXPECT_EQ(uv, answers[0].uv) << "what getTexture answered";
    else EXPECT_EQ(uv, Rect(-1, -1, -1, -1)) << "left as it was";
  }
  EXPECT_FALSE(atlas->findTexture("textures/heros/b.png", 128, 64, found));
  // Asked for again, the sized key answers at once as found, the key built in place of the last one.
  answers.clear();
  // The lookup just before was for another file and left its key in the shared buffer; this call
  // has to form its own key from scratch.
  atlas->getTexture("textures/heros/a.png", Record("again"), 128, 64);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(atlas->findTexture("textures/heros/a.png", 128, 64, found));
  EXPECT_EQ(found, answers[0].uv);
}

// Nine texts are one more than a block holds, so the last one has to open a second block. The
// callers stay unanswered until the render in the second update.
TEST_F(RenderTextureAtlasTest, LabelsStackInBlocksOfLinesAndAreDrawnOneFrameLater) {
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  for (int i = 0; i < 9; ++i) atlas->getLabelTexture("Hero " + std::to_string(i), 1, Record(std::to_string(i)));
  EXPECT_EQ(atlas->labelLinesPerBlock(), 8) << "256 / 30";
  EXPECT_TRUE(answers.empty()) << "placed, not yet drawn";
  Step();
  EXPECT_TRUE(answers.empty()) << "one frame on the canvas first";
  Step();
  ASSERT_EQ(answers.size(), 9u);
  // Rectangles sit about 1.5 layout pixels above the line's base, so every expected y below
  // carries this term.
  const float nudge = 0.001f * 1536;
  EXPECT_EQ(answers[0].mat, atlas->material1());
  EXPECT_FLOAT_EQ(answers[0].uv.x, 1280.0f / 1536);
  EXPECT_FLOAT_EQ(answers[0].uv.y, (1280 + nudge) / 1536);
  EXPECT_FLOAT_EQ(answers[7].uv.y, (1280 + 7 * 30 + nudge) / 1536);
  EXPECT_FLOAT_EQ(answers[0].uv.width, 200.0f / 1536);
  EXPECT_FLOAT_EQ(answers[0].uv.height, 30.0f / 1536);
  // Text blocks are normal slots, and the second of those lies below the first, at 1024.
  EXPECT_FLOAT_EQ(answers[8].uv.y, (1024 + nudge) / 1536) << "the ninth label opens block 2";
  EXPECT_NE(atlas->image("labelTexture2"), nullptr);
  // The texts were drawn together and their copies are gone: the image and the template stay.
  Step();
  EXPECT_EQ(atlas->transform()->Find("Canvas")->childCount(), 2);

  // The same text and colour share a slot, at once; another colour gets its own.
  answers.clear();
  // Text and colour are the same as in the first request, so the stored rectangle is returned
  // without a new copy or a frame of waiting.
  atlas->getLabelTexture("Hero 0", 1, Record("same"));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FLOAT_EQ(answers[0].uv.y, (1280 + nudge) / 1536);
  atlas->getLabelTexture("Hero 0", 5, Record("orange"));
  Step(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FLOAT_EQ(answers[1].uv.y, (1024 + 30 + nudge) / 1536);
}

// Uses one item of each kind, because each is restored in its own way: a file by loading it again,
// a handed-in texture from the kept object, and a text from its stored words and colour number.
// The rectangles taken before the pause must still be valid after it.
TEST_F(RenderTextureAtlasTest, AfterTheBackgroundEverythingReturnsToItsPlaceTextsWithUnderscoresToo) {
  ShipPicture("textures/heros/a.png", 8, 8, engine::Color::red());
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  atlas->getUITexture("textures/heros/a.png", Record("file"));
  const Rect handed = atlas->addTexture(Tex("card", 64, 64));
  atlas->getLabelTexture("Li_Bai", 5, Record("label"));
  LoadAll();
  ASSERT_EQ(answers.size(), 2u);
  const Rect file = answers[0].uv;
  const Rect label = answers[1].uv;

  // Back from the background: the texture is released and rebuilt in the next update.
  player.RequestPause(true);
  Step();
  player.RequestPause(false);
  // Only one step: the update in it starts the recovery but leaves the text waiting on the canvas,
  // so its copy can still be looked at below.
  Step();
  EXPECT_TRUE(atlas->renderTexture()->IsCreated());
  // The text is placed again as it was, not cut at its "_", in its colour.
  engine::Transform* canvas = atlas->transform()->Find("Canvas");
  const uikit::UILabel* again = nullptr;
  // The template is a label on the same canvas, so only an active one can be the copy that was put
  // back.
  for (int i = 0; i < canvas->childCount(); ++i)
    if (auto* l = canvas->GetChild(i)->gameObject()->GetComponent<uikit::UILabel>(); l && l->gameObject()->activeSelf())
      again = l;
  ASSERT_NE(again, nullptr);
  // The key is "Li_Bai_5"; taking the text from the key up to its first "_" would give "Li".
  EXPECT_EQ(again->text(), "Li_Bai");
  EXPECT_EQ(again->color(), engine::Color(1, 0.5f, 0, 1));
  // Its block is the second slot (the card took the first while the file loaded).
  EXPECT_EQ(again->transform()->localPosition(), engine::Vector3(100 + 1280, 15 + 1024, 0));
  // The file is loaded again into its slot; the handed-in texture is drawn again at once.
  EXPECT_EQ(TextureLoader::loaderCount() + TextureLoader::queuedCount(), 1);
  LoadAll();
  // The reload found its key in the map and drew into the old slot, although the file had come
  // third after the card and the text block.
  EXPECT_EQ(atlas->image("textures/heros/a.png")->uv, file);
  EXPECT_EQ(atlas->image("card_64x64")->uv, handed);
  EXPECT_EQ(atlas->label("Li_Bai_5")->uv, label);
  answers.clear();
  // The entry survived the loss, so the caller is answered inside the call with the rectangle from
  // before.
  atlas->getLabelTexture("Li_Bai", 5, Record("after"));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].uv, label);
  EXPECT_EQ(atlas->label("Li_Bai_5")->text, "Li_Bai");
  EXPECT_EQ(atlas->label("Li_Bai_5")->color, 5);
}

// Clears while a text is placed but not yet drawn, so a caller is still waiting and a copy is
// still on the canvas.
TEST_F(RenderTextureAtlasTest, ClearDropsEverythingButKeepsTheSceneObjects) {
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  atlas->addTexture(Tex("a", 256, 256));
  atlas->getLabelTexture("x", 1, Record("never"));
  engine::LogCapture log;
  RenderTextureAtlas::ClearInstance();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "render texture atlas cleared"));
  EXPECT_FALSE(atlas->inited());
  EXPECT_EQ(atlas->image("a_256x256"), nullptr);
  // Two updates would have drawn the text; a third leaves no doubt that its caller was dropped.
  Step(3);
  EXPECT_TRUE(answers.empty()) << "waiting callers are dropped";
  EXPECT_NE(atlas->transform()->Find("Canvas/Image"), nullptr);
  // The next request builds it again with the slots from the start.
  EXPECT_EQ(Corner(atlas->addTexture(Tex("b", 256, 256))), std::make_pair(1280, 1280));
}

// The single green pixel is stretched over the 4 x 4 target, so reading the far corner shows that
// the whole surface was covered and copied.
TEST_F(RenderTextureAtlasTest, CopiesOfATargetReadWhatWasBlittedIntoIt) {
  engine::RenderTexture* rt = engine::RenderTexture::Create(4, 4);
  auto* src = engine::Texture2D::Create(1, 1);
  src->SetPixel(0, 0, engine::Color::green());
  engine::Graphics::Blit(src, rt);
  // The active target is set to none beforehand, so the later check can tell whether the copy put
  // it back after reading.
  engine::RenderTexture::set_active(nullptr);
  engine::Texture2D* copy = RenderTextureUtil::GetRenderTexturePixels(rt);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), 4);
  EXPECT_EQ(copy->GetPixel(3, 3), engine::Color::green());
  EXPECT_EQ(engine::RenderTexture::active(), nullptr) << "the previous target is active again";

  auto* cam = engine::GameObject::Create("Shot")->AddComponent<engine::Camera>();
  // The width of 10.4 has no whole number of pixels; the picture is expected to be 10 wide.
  engine::Texture2D* shot = RenderTextureUtil::CaptureCamera(cam, Rect(0, 0, 10.4f, 20));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 10);
  EXPECT_EQ(shot->height(), 20);
  EXPECT_EQ(shot->format(), engine::TextureFormat::BGRA32);
  // The capture has to give the camera back without a target, after exactly one render.
  EXPECT_EQ(cam->targetTexture.get(), nullptr);
  EXPECT_EQ(cam->renders().size(), 1u);
}

}  // namespace
