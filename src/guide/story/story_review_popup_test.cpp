/*
 * Opens the story review popup in a test world with three small chapters and checks which chapters
 * are open, how their items are ordered and locked, what a tap on review opens, and how item
 * pictures are taken from and given back to the shared icon atlas. The fixture fills the config
 * tables and the story record; a test then marks stories as finished, opens the popup with a last
 * stage and reads its items and icons. The atlas and the texture loader are shared by all items,
 * so their counts are read at chosen moments: right after opening, after the loads have drained,
 * and after a chapter switch or a close.
 */
#include "guide/story/story_review_popup.h"

#include <cmath>
#include <map>

#include "core/media/texture_loader.h"
#include "engine/box_collider.h"
#include "engine/atomic_file.h"
#include "guide/guide_test_support.h"
#include "widgets/atlas/icon_atlas.h"

namespace {

using guidetest::GuideWorld;

class StoryReviewTest : public GuideWorld {
 protected:
  StoryReviewTest() {
    // Chapter 2 has four items and chapter 1 only two, so going from 2 to 1 leaves two item
    // objects spare.
    AddRows(ConfigFile::story_review_config, R"(
      row { ChapterId: 1 Name: "Spring" StoryList: 11 StoryList: 12 }
      row { ChapterId: 2 Name: "Summer" StoryList: 21 StoryList: 22 StoryList: 23 StoryList: 24 }
      row { ChapterId: 3 Name: "Autumn" StoryList: 31 StoryList: 32 }
    )");
    // Only items 21 and 23 name a face. The tests expect ItemColor -1 to give the purple frame, 9
    // the orange one and 0 no frame at all.
    AddRows(ConfigFile::story_review_item_config, R"(
      row { ItmeId: 11 StoryId: 401 Title: "a" ItemColor: 2 }
      row { ItmeId: 12 StoryId: 402 Title: "b" }
      row { ItmeId: 21 StoryId: 501 Title: "A" ItemColor: -1 FaceId: 301 }
      row { ItmeId: 22 StoryId: 801 Title: "B" ItemColor: 0 }
      row { ItmeId: 23 StoryId: 502 Title: "C" ItemColor: 9 FaceId: 302 }
      row { ItmeId: 24 StoryId: 503 Title: "D" }
      row { ItmeId: 31 StoryId: 601 Title: "x" }
      row { ItmeId: 32 StoryId: 602 Title: "y" }
    )");
    // 501 and 502 are the stories of items A and C. Item B points to 801, which has a row among
    // the comic triggers instead, and that makes B a comic in the list order and on replay.
    AddRows(ConfigFile::talk_config, R"(
      row { TalkId: 501 TriggerType: 9 TriggerValue: 1 }
      row { TalkId: 502 TriggerType: 9 TriggerValue: 1 }
    )");
    AddRows(ConfigFile::comic_trigger, "row { TriggerID: 801 TriggerType: 9 TriggerValue: 1 }");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 301 ImgName: \"f301.png\" }\n"
                                         "row { ResId: 302 ImgName: \"f302.png\" }\n");
    OpenGuideTables({"StoryReiviewConfig", "HeroResConfig"});
    // {0} takes the colour tag and {1} the title, so titles read back as "[960000]B[-]" when open
    // and "[4e4e4e]D[-]" when locked. Lookups by title must include the tags.
    Texts("Story_Review_Lebel={0}{1}[-]");
    StoryManager::Instance().InitRecord();
  }

  // The last stage is set before the popup is created because it decides the newest open chapter.
  // In these tests that chapter comes out as lastStage minus 100: 102 gives 2, 101 gives 1 and -1
  // gives -101.
  StoryReviewPopup* Open(int lastStage, BundlePtr bundle = nullptr) {
    outside->lastStage = lastStage;
    StoryReviewPopup* p = Popup<StoryReviewPopup>(StoryReviewPopup::kPath, std::move(bundle));
    Frame();
    return p;
  }
  // The atlas is a singleton, so it is dropped here to keep cells and reference counts out of the
  // next test. This body runs before the base destructor takes the world down.
  ~StoryReviewTest() override { IconAtlas::clearInstance(); }

  // A 4 x 4 picture of one colour at the shipped resource path.
  void Ship(const std::string& path, engine::Color color) {
    auto* tex = engine::Texture2D::Create(4, 4, engine::TextureFormat::RGBA32, false);
    // SetPixels gets one colour for each pixel, 4 x 4 = 16.
    tex->SetPixels(std::vector<engine::Color>(16, color));
    ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / path, tex->EncodeToPNG()));
    // No object owns this texture, so it is destroyed by hand once its PNG bytes are written.
    engine::Object::DestroyImmediate(tex);
  }
  // The faces, frames and backgrounds of items A (purple) and C (orange).
  void ShipPictures() {
    // Each face and purple picture has its own colour, so one pixel read from the atlas tells
    // which picture landed in a cell. The orange pair is never sampled and can share black.
    Ship(IconAtlas::AvatarPath(301), engine::Color::red());
    Ship(IconAtlas::AvatarPath(302), engine::Color::green());
    Ship(kFrame, engine::Color::blue());
    Ship(kBg, engine::Color::white());
    Ship("textures/icons/item/frame/card_frame_orange_s.png", engine::Color::black());
    Ship("textures/icons/item/frame/card_bg_orange_s.png", engine::Color::black());
  }
  void LoadAll() {
    // The cap of 100 frames turns a load that never ends into a failed check instead of a hang.
    // The two frames after the loop leave time for work that follows the last load.
    for (int i = 0; i < 100 && (TextureLoader::loaderCount() > 0 || TextureLoader::queuedCount() > 0); ++i) Frame();
    Frame();
    Frame();
  }
  static int Refs(const std::string& path) {
    // A path without a current entry also counts as 0, so 0 means that nobody holds the picture,
    // whether or not an entry exists.
    const IconData* d = IconAtlas::Instance().current(path);
    return d ? d->refCount() : 0;
  }
  // The colour in the middle of the atlas cell a widget shows.
  static engine::Color Shown(uikit::UITexture* widget) {
    // The uv corner is a fraction of the atlas: 0.125 * 1024 = 128, and 46 more pixels lead into
    // the cell. Rounding matters because a product of 127.9999 would otherwise be cut to 127.
    const engine::Rect uv = widget->uvRect();
    return IconAtlas::Instance().renderTexture()->SurfacePixel(static_cast<int>(std::lround(uv.x * 1024)) + 46,
                                                               static_cast<int>(std::lround(uv.y * 1024)) + 46);
  }
  static constexpr const char* kFrame = "textures/icons/item/frame/card_frame_purple_s.png";
  static constexpr const char* kBg = "textures/icons/item/frame/card_bg_purple_s.png";

  // Chapter 2, the newest open one, with C finished.
  StoryReviewPopup* OpenSecondChapter() {
    StoryManager::Instance().CompleteId(502);
    auto b = std::make_shared<Bundle>();
    b->setValue("chapterId", int32_t{2});
    return Open(102, b);
  }
  static ReviewItemIcon* IconOf(StoryReviewPopup* p, const std::string& title) {
    for (ReviewItem* item : p->items()) {
      // The comparison is with the full label text, colour tags included. Without a match the
      // result is null, so callers assert it before use.
      if (item->mTitle->text() == title) return item->mIcon.get();
    }
    return nullptr;
  }

  // The shown items in list order: title, locked, new.
  static std::vector<std::string> Shown(StoryReviewPopup* p) {
    std::vector<std::string> out;
    for (ReviewItem* item : p->items()) {
      out.push_back(item->mTitle->text() + (item->IsLock() ? " locked" : "") + (item->IsNew() ? " new" : ""));
    }
    return out;
  }
};

// Only 502 is marked as finished, yet A and B are open too, because items 21 and 22 stand before
// 23 in the chapter's StoryList. Item 24 comes after it and stays locked.
TEST_F(StoryReviewTest, TheNewestChapterOpensUpToTheLastFinishedItem) {
  StoryManager::Instance().CompleteId(502);  // only C is finished
  auto b = std::make_shared<Bundle>();
  b->setValue("chapterId", int32_t{2});
  StoryReviewPopup* p = Open(102, b);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->maxId(), 2);
  // Open comics first, then open stories by item id, then the locked ones.
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"[960000]B[-]", "[960000]A[-]", "[960000]C[-] new", "[4e4e4e]D[-] locked"}));
  for (size_t i = 0; i < p->items().size(); ++i) {
    // Rows go down in steps of 130, so the row at index 2 sits at -260.
    EXPECT_FLOAT_EQ(p->items()[i]->transform()->localPosition().y, -130.0f * i);
  }
  // Rows are named by their story wherever the order puts them.
  ASSERT_EQ(p->items().size(), 4u);
  EXPECT_EQ(p->items()[2]->gameObject()->name(), "Item502");
  EXPECT_FALSE(p->items()[3]->reviewEnabled());
  // Chapter 3 is closed; the right button stays at the newest open chapter.
  ASSERT_EQ(p->icons().size(), 3u);
  EXPECT_TRUE(p->icons().at(2)->enabled());
  EXPECT_FALSE(p->icons().at(3)->enabled());
  EXPECT_FLOAT_EQ(p->icons().at(3)->transform()->localPosition().x, 240);
  // True asks for the next chapter and false for the previous one. Chapter 3 is closed, so the
  // selection stays at 2.
  p->selectItem(true);
  EXPECT_EQ(p->CurrentItem(), 2);
  // An older chapter opens whole; the spare item objects are kept hidden.
  p->selectItem(false);
  EXPECT_EQ(p->CurrentItem(), 1);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"[960000]a[-]", "[960000]b[-]"}));
  // Chapter 1 shows two items, but the four objects made for chapter 2 still exist.
  EXPECT_EQ(p->itemObjects(), 4u);
  EXPECT_TRUE(p->icons().at(1)->_select->activeSelf());
  EXPECT_FALSE(p->icons().at(2)->_select->activeSelf());
  // The selected chapter's icon changes nothing.
  EXPECT_FALSE(p->OnIconItemClick(p->icons().at(1), true));
}

// Stage 101 makes chapter 1 the newest, and the newest chapter opens only up to its last finished
// item. Nothing is finished, so both items are locked.
TEST_F(StoryReviewTest, WithNothingFinishedTheNewestChapterStaysLocked) {
  StoryReviewPopup* p = Open(101);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->maxId(), 1);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"[4e4e4e]a[-] locked", "[4e4e4e]b[-] locked"}));
  p->selectItem(true);
  EXPECT_EQ(p->CurrentItem(), 1);
}

TEST_F(StoryReviewTest, BeforeAnyStageEveryIconIsClosedAndChapterOneIsOpen) {
  StoryReviewPopup* p = Open(-1);
  ASSERT_TRUE(p);
  // No chapter has this negative id. Chapter 1 is shown without being the newest, so its items are
  // open, unlike in the test before.
  EXPECT_EQ(p->maxId(), -101);
  for (const auto& [id, icon] : p->icons()) EXPECT_FALSE(icon->enabled()) << id;
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"[960000]a[-]", "[960000]b[-]"}));
  p->selectItem(true);
  EXPECT_EQ(p->CurrentItem(), 1);
}

TEST_F(StoryReviewTest, ItemColoursChooseTheirFramesAndTheReviewButtonReplays) {
  StoryReviewPopup* p = OpenSecondChapter();
  ASSERT_TRUE(p);
  std::map<std::string, ReviewItemIcon*> icons;
  for (ReviewItem* item : p->items()) icons[item->mTitle->text()] = item->mIcon.get();
  // operator[] inserts a null for a missing title, so this check must come before the icons are
  // dereferenced below.
  for (const char* key : {"[960000]A[-]", "[960000]B[-]", "[960000]C[-]"}) ASSERT_TRUE(icons[key]) << key;
  EXPECT_EQ(icons["[960000]A[-]"]->mFramePath, "textures/icons/item/frame/card_frame_purple_s.png");
  EXPECT_EQ(icons["[960000]A[-]"]->mBgPath, "textures/icons/item/frame/card_bg_purple_s.png");
  EXPECT_FALSE(icons["[960000]B[-]"]->frame->gameObject()->activeSelf());
  EXPECT_EQ(icons["[960000]C[-]"]->mFramePath, "textures/icons/item/frame/card_frame_orange_s.png");

  p->items()[0]->OnClickReview(nullptr);  // B, a comic
  p->items()[1]->OnClickReview(nullptr);  // A, a story
  // The size is asserted first because the next lines index both entries, in the order of the two
  // taps.
  ASSERT_EQ(outside->popups.size(), 2u);
  EXPECT_EQ(outside->popups[0].first, StoryManager::kComicPopup);
  EXPECT_EQ(outside->popups[0].second->getValue<int32_t>("triggerId"), 801);
  EXPECT_EQ(outside->popups[1].first, "panels/NpcTalkPopup");
  // A story hands over its whole StoryData, while the comic above passes only a trigger id.
  EXPECT_EQ(outside->popups[1].second->getValue<std::shared_ptr<StoryData>>("story")->talkId, 501);
}

TEST_F(StoryReviewTest, ItemPicturesArriveInTheAtlasCellsTheItemsShow) {
  // The files must be on disk before the popup opens, because opening starts the loads.
  ShipPictures();
  StoryReviewPopup* p = OpenSecondChapter();
  ASSERT_TRUE(p);
  ReviewItemIcon* a = IconOf(p, "[960000]A[-]");
  ReviewItemIcon* c = IconOf(p, "[960000]C[-]");
  ASSERT_TRUE(a);
  ASSERT_TRUE(c);
  EXPECT_EQ(a->mResId, 301);
  EXPECT_EQ(a->_storyIcon->material(), IconAtlas::Instance().material1());
  // References are taken on opening, before any pixel has arrived. The purple frame counts 1
  // because C uses the orange one.
  EXPECT_EQ(Refs(IconAtlas::AvatarPath(301)), 1);
  EXPECT_EQ(Refs(kFrame), 1);
  EXPECT_EQ(Refs(kBg), 1);
  EXPECT_EQ(Refs(IconAtlas::AvatarPath(302)), 1);
  EXPECT_GT(TextureLoader::loaderCount() + TextureLoader::queuedCount(), 0) << "the pixels are on their way";

  LoadAll();
  EXPECT_EQ(Shown(a->_storyIcon.get()), engine::Color::red());
  EXPECT_EQ(Shown(a->frame.get()), engine::Color::blue());
  EXPECT_EQ(Shown(a->background0.get()), engine::Color::white());
  EXPECT_EQ(Shown(c->_storyIcon.get()), engine::Color::green());

  // Another chapter reuses the item objects: what they showed goes back.
  p->selectItem(false);
  // Chapter 1 has no faces and no purple frames, so these counts drop to 0. The pointer a stays
  // usable because its item object is reused, not destroyed.
  EXPECT_EQ(Refs(IconAtlas::AvatarPath(301)), 0);
  EXPECT_EQ(Refs(kFrame), 0);
  EXPECT_EQ(a->mResId, -1);
}

TEST_F(StoryReviewTest, PicturesArrivingAfterThePopupClosedAreKeptForLaterAndTouchNothing) {
  ShipPictures();
  StoryReviewPopup* p = OpenSecondChapter();
  ASSERT_TRUE(p);
  // Loads must still be running here, or closing the popup would not test late arrivals.
  ASSERT_GT(TextureLoader::loaderCount() + TextureLoader::queuedCount(), 0);
  engine::LogCapture log;
  // The destruction happens at once, so the counts can be read without running a frame. The
  // pointer p must not be used again until it is reassigned.
  engine::Object::DestroyImmediate(p->gameObject());
  // A braced list in a range loop needs a single element type, hence the explicit strings around
  // the two constants.
  for (const std::string& path : {IconAtlas::AvatarPath(301), IconAtlas::AvatarPath(302), std::string(kFrame),
                                  std::string(kBg)}) {
    EXPECT_EQ(Refs(path), 0) << path << " given back with the popup";
  }
  LoadAll();
  EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "late pictures land in the atlas alone";
  EXPECT_EQ(IconAtlas::Instance().currentCount(), 0);
  // The cells keep their pixels: the popup opened again shows them without a load.
  p = OpenSecondChapter();
  ASSERT_TRUE(p);
  // Nothing is queued at all, so the orange pictures of C were kept as well, not only the ones
  // whose counts were checked.
  EXPECT_EQ(TextureLoader::loaderCount() + TextureLoader::queuedCount(), 0);
  ReviewItemIcon* a = IconOf(p, "[960000]A[-]");
  ASSERT_TRUE(a);
  EXPECT_EQ(Shown(a->_storyIcon.get()), engine::Color::red());
}

}  // namespace
