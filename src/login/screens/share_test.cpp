/*
 * Drives sharing from the tap on the button to the saved file and the popup, against a test bridge
 * whose native calls are recorded. The first fixture fills the config tables, records when the
 * chat is hidden or shown and builds a small screen with one object to hide; the second puts the
 * same button into a story comic. Tests write the frame image themselves, because leaving it out
 * is how they provoke a failed render. Capturing, loading and writing take several frames, so they
 * step a fixed number of frames where timing is the point and otherwise run until a condition
 * holds.
 */
#include "login/screens/share.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "config/tables/chat.h"
#include "config/tables/comic.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/atomic_file.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/render_texture.h"
#include "engine/screen.h"
#include "engine/system_info.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "guide/guide_services.h"
#include "guide/story/story_comic_popup.h"
#include "guide/story/story_manager.h"
#include "guide/story/story_prefabs.h"
#include "login/screens/screens_test_support.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/data_textures/data_textures.h"
#include "ui/overlay/broadcast_manager.h"
#include "uikit/draw_order.h"
#include "uikit/ui_sprite.h"

namespace {

// Owns the global state the share code reads: the tables, the chat hook and the UI root. The
// destructor resets the hook and the root.
class ShareTest : public screenstest::ScreensTest {
 protected:
  ShareTest() {
    // Two rows give a fan of two entries, with share types 0 and 1 in that order.
    AddRows(ConfigFile::share_config, R"(row { ShareType: 0 ShareName: "Chat" ShareIcon: "icon_wx" }
                                         row { ShareType: 1 ShareName: "Moments" ShareIcon: "icon_pyq" })");
    // A comic of two four-cell pages, and one of the band that is never shared.
    AddRows(ConfigFile::comic_trigger, R"(row { TriggerID: 801 TPLID: 20 TPLID: 20 }
                                          row { TriggerID: 300202 TPLID: 20 })");
    // One template with four cells. Trigger 801 names it twice and so has two pages.
    AddRows(ConfigFile::comic_TPL, "row { TplID: 20 TplType: 2 CellID: 1 CellID: 2 CellID: 3 CellID: 4 }");
    AddRows(ConfigFile::comic_cell, R"(row { ComicCell: 1 Content: "Spring" } row { ComicCell: 2 Content: "Rain" }
                                       row { ComicCell: 3 Content: "Wind" } row { ComicCell: 4 Content: "Snow" })");
    // Reads the rows added above, so a row added after this call would not be in the tables.
    ReadTables({WRAPPER_ENTRY(ShareConfig), WRAPPER_ENTRY(ComicTriggerConfig), WRAPPER_ENTRY(ComicTplConfig),
                WRAPPER_ENTRY(ComicCellConfig)});
    // The hook writes into a member of this fixture, so the destructor must remove it before the
    // fixture is gone.
    BroadcastOnOff::SetChatMiniHook([this](const std::string& key, bool show) {
      chat.push_back((show ? "show:" : "hide:") + key);
    });
    // The renderer looks for its canvas size starting at this root.
    MainState::UIRoot = uiRoot;
  }
  ~ShareTest() override {
    BroadcastOnOff::SetChatMiniHook(nullptr);
    MainState::UIRoot = {};
  }
  // A screen with a share button and one object it hides in the picture.
  ShareButton* Make(const std::string& config = "GameID=70\n") {
    // The bridge has to run before the button is made, since Create gives null without one. The
    // config text decides whether sharing is on.
    StartBridge(config);
    screen = engine::GameObject::Create("Screen", config_->contentCanvas.get());
    screen->AddComponent<uikit::UIPanel>();
    hidden = engine::GameObject::Create("Title", screen->transform());
    anchor = engine::GameObject::Create("Anchor", screen->transform());
    // An offset in both axes, so that a swapped sign or a mixed-up axis in the button's placement
    // would show.
    anchor->transform()->set_localPosition({200, -300, 0});
    ShareButton* button = ShareButton::Create(screen->transform(), anchor->transform(), {hidden});
    Frame();
    return button;
  }
  // A share whose picture cannot be written: reported, and nothing offered.
  void ShareIntoABlockedFile(ShareButton* button) {
    // A folder that is not empty now stands at the picture's own path, so the finished file cannot
    // be put there. Rendering still succeeds; only the write fails.
    std::filesystem::create_directories(Picture() / "blocked");  // a folder where the file would go
    button->items()[0]->OnClick();
    // The button stops capturing as soon as the write has reported back, successful or not.
    ASSERT_TRUE(RunUntil([&] { return !button->capturing(); }));
    // Some further frames, so that a popup opened by mistake would have time to appear before the
    // check.
    Frames(3);
    EXPECT_EQ(TopPopup<ShareShowPopup>(), nullptr);
    EXPECT_EQ(native.count("saveThumbImage"), 0u);
    EXPECT_EQ(LastToast(), LanguageUtil::Get("Share_SaveFailed"));
  }
  // Without this image the renderer has no frame and gives up, so tests that expect a picture call
  // it before the tap.
  void WriteFrame() { WriteRaw(ShareRender::kFrame, engine::media_fixtures::Png(640, 960)); }
  // The native layer's screenshot folder in the documents folder.
  std::filesystem::path Picture() const { return folders.documents() / "Data" / "ScreenShot" / ShareButton::kPicture; }

  // A second name for the base's member, because the `config` parameter of Make hides it there.
  UIConfig* config_ = config;
  engine::GameObject* screen = nullptr;
  engine::GameObject* hidden = nullptr;
  engine::GameObject* anchor = nullptr;
  std::vector<std::string> chat;
};

// Changes only the showWXShare setting: left out, the button is made; set to 0, Create returns
// null.
TEST_F(ShareTest, NoButtonInReviewModeOrWithSharingOff) {
  struct Row {
    const char* name;
    std::string config;
    bool made;
  };
  const Row rows[] = {
      {"sharing on", "GameID=70\n", true},
      {"messenger sharing off", "GameID=70\nshowWXShare=0\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShareButton* button = Make(row.config);
    EXPECT_EQ(button != nullptr, row.made);
    // Each round builds its own screen, so the last one is removed before the next.
    if (screen) engine::Object::Destroy(screen);
    Frame();
  }
}

// Checks the layout in numbers. The anchor at (200, -300) has to reappear as the button's
// position, the entries hide at -40, and with a height of 70 they open to 70 and 140.
TEST_F(ShareTest, TheFanOpensOneEntryAboveTheOtherInTableOrderAndClosesBack) {
  ShareButton* button = Make();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->transform()->parent(), screen->transform());
  EXPECT_FLOAT_EQ(button->_buttonRoot->transform()->localPosition().x, 200);
  EXPECT_FLOAT_EQ(button->_buttonRoot->transform()->localPosition().y, -300);
  // The logo beside the button is the picture its prefab names.
  auto* logo = button->_logo->GetComponent<UITextureSpecify>();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->image, "textures/ui/icon_share_logo.png");
  ASSERT_EQ(button->items().size(), 2u);
  EXPECT_EQ(button->items()[0]->ShareItemType, ShareType::WeChat);
  EXPECT_EQ(button->items()[0]->_shareItemName->text(), "Chat");
  EXPECT_EQ(button->items()[1]->_itemIcon->spriteName(), "icon_pyq");
  EXPECT_EQ(button->items()[1]->gameObject()->name(), "share_1");
  // The template the entries were copied from must not be visible itself.
  EXPECT_FALSE(button->_shareItem->gameObject()->activeSelf());
  const float hide = -40;  // the negated height of the entries' root
  for (const auto& item : button->items()) EXPECT_FLOAT_EQ(item->transform()->localPosition().y, hide);

  // Read before the tap, because the opening height is worked out from the height the background
  // has at that moment.
  const int closedHeight = button->_background->height();
  EXPECT_TRUE(Tap(button->_shareButton));
  EXPECT_TRUE(button->shown());
  EXPECT_TRUE(button->_background->gameObject()->activeSelf());
  // The frames have to cover the 0.25 seconds of the movement, or the positions would be caught
  // halfway.
  Frames(4);
  EXPECT_FLOAT_EQ(button->items()[0]->transform()->localPosition().y, 70);
  EXPECT_FLOAT_EQ(button->items()[1]->transform()->localPosition().y, 140);
  // Two entries of 70 each add 140.
  EXPECT_EQ(button->_background->height(), closedHeight + 140);
  EXPECT_TRUE(Tap(button->_shareButton));
  Frames(4);
  EXPECT_FALSE(button->shown());
  for (const auto& item : button->items()) EXPECT_FLOAT_EQ(item->transform()->localPosition().y, hide);
  EXPECT_FALSE(button->_background->gameObject()->activeSelf());
}

// Checks when the entries are switched on and off, not just where they stand: on as soon as the
// fan opens, off only after it has closed.
TEST_F(ShareTest, TheClosedFansEntriesArePutAwayBehindTheButton) {
  ShareButton* button = Make();
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->items().size(), 2u);
  for (const auto& item : button->items()) EXPECT_FALSE(item->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Tap(button->_shareButton));
  for (const auto& item : button->items()) EXPECT_TRUE(item->gameObject()->activeInHierarchy()) << "shown as it opens";
  Frames(4);
  for (const auto& item : button->items()) EXPECT_TRUE(item->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Tap(button->_shareButton));
  // 0.05 of 0.25 seconds: the entries are still on their way and have to stay visible. The frames
  // that follow finish the movement.
  Frames(1, 0.05f);
  for (const auto& item : button->items()) EXPECT_TRUE(item->gameObject()->activeInHierarchy()) << "seen on its way back";
  Frames(4);
  for (const auto& item : button->items()) EXPECT_FALSE(item->gameObject()->activeInHierarchy());
  // Opened again, each entry stands at its place.
  EXPECT_TRUE(Tap(button->_shareButton));
  Frames(4);
  EXPECT_FLOAT_EQ(button->items()[1]->transform()->localPosition().y, 140);
}

// The sprite has a high depth of 9 inside the screen's own panel. The button still has to lie
// above it, because its panel takes the depth of the screen's panel and a nested panel of equal
// depth is drawn later.
TEST_F(ShareTest, TheButtonAndItsFanLieOverTheScreenTheyAreLaidOn) {
  ShareButton* button = Make();
  ASSERT_NE(button, nullptr);
  // A picture of the screen, high in its panel, where the fan opens.
  uikit::UISprite* picture = prefab_kit::Sprite("Picture", screen, {200, -200, 0}, 200, 300, "btn_common", 9);
  EXPECT_TRUE(Tap(button->_shareButton));
  Frames(4);
  EXPECT_TRUE(uikit::DrawnOver(button->_shareButton->GetComponent<uikit::UIWidget>(), picture));
  for (const auto& item : button->items()) {
    EXPECT_TRUE(uikit::DrawnOver(item->_itemIcon.get(), picture));
    EXPECT_TRUE(uikit::DrawnOver(item->_shareItemName.get(), picture));
  }
}

// Follows one complete share in order: tap, hiding, countdown, render, file, popup and the call to
// the platform, and then starts a second one.
TEST_F(ShareTest, ATargetHidesTheScreenForThreeFramesThenOffersThePicture) {
  WriteFrame();
  ShareButton* button = Make();
  ASSERT_NE(button, nullptr);
  button->onShareClick();
  Frames(3);
  // The second entry, type 1, is tapped first and the type 0 entry straight after. The value
  // handed to the platform at the end shows which tap counted.
  button->items()[1]->OnClick();
  button->items()[0]->OnClick();  // a second tap while capturing is ignored
  EXPECT_TRUE(button->capturing());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(button->_buttonRoot->activeSelf());
  EXPECT_EQ(chat, std::vector<std::string>{"hide:Share"});
  // The countdown starts at 3 and acts on the update that finds 1. After two frames no renderer
  // may exist yet, and the third creates it.
  Frames(2);
  EXPECT_EQ(engine::FindObjectOfType<ShareRender>(), nullptr) << "two frames after the tap: not yet";
  Frame();
  // The renderer can still be found at this point because it waits for the frame image and then
  // for three more updates.
  ShareRender* render = engine::FindObjectOfType<ShareRender>();
  ASSERT_NE(render, nullptr) << "the third frame starts the picture";
  ASSERT_NE(render->screenTexture(), nullptr);
  EXPECT_EQ(render->screenTexture()->height(), 960) << "a screen of the canvas's own shape";
  EXPECT_EQ(render->finalTexture()->width(), 640);
  EXPECT_EQ(render->finalTexture()->height(), 960);
  EXPECT_FALSE(hidden->activeSelf()) << "hidden while the screen is captured";
  // Writing the file runs in the background and takes no fixed number of frames, so the test waits
  // for the popup itself.
  ASSERT_TRUE(RunUntil([&] { return TopPopup<ShareShowPopup>() != nullptr; }));
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_TRUE(button->_buttonRoot->activeSelf());
  EXPECT_FALSE(button->capturing());
  // One hide and one show, in this order: the chat is given back exactly once.
  EXPECT_EQ(chat, (std::vector<std::string>{"hide:Share", "show:Share"}));
  EXPECT_TRUE(std::filesystem::exists(Picture()));
  EXPECT_EQ(native.count("saveThumbImage"), 1u);
  Frame();
  ShareShowPopup* popup = TopPopup<ShareShowPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->_tex->mainTexture(), nullptr);
  // 80 % of the 640 x 960 canvas.
  EXPECT_EQ(popup->_tex->width(), 512);
  EXPECT_EQ(popup->_tex->height(), 768);
  EXPECT_TRUE(Tap(popup->_btnShare));
  const auto shares = native.calls("WXShareImage");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0][0], "1") << "the target tapped first";
  EXPECT_NE(shares[0][1].find(ShareButton::kPicture), std::string::npos);

  // The next share replaces the file.
  const auto first = std::filesystem::last_write_time(Picture());
  button->items()[0]->OnClick();
  // The first popup may still be closing, so a popup on top is not enough. The second condition
  // holds only after the new picture has been saved.
  ASSERT_TRUE(RunUntil([&] { return TopPopup<ShareShowPopup>() != nullptr && !button->capturing(); }));
  // Not strictly later, because two writes can fall into the same tick of the file clock.
  EXPECT_GE(std::filesystem::last_write_time(Picture()), first);
}

// The picture is taken without alpha: its file is opaque, where the cameras drew and where they
// drew nothing (black there), so its thumbnail and the messenger show it and not what lies behind.
// A screen no camera drew on reads clear and holds no pixels: its file is the screen's size, all black.
TEST_F(ShareTest, TheSavedPictureIsOpaque) {
  WriteFrame();
  ShareButton* button = Make();
  ASSERT_NE(button, nullptr);
  struct Row {
    const char* name;
    bool drawsTopHalf;  // in red at half strength; else the cameras draw nothing
  };
  for (const Row& row : {Row{"top half drawn", true}, Row{"nothing drawn", false}}) {
    SCOPED_TRACE(row.name);
    if (row.drawsTopHalf) {
      // Stands in for what the cameras would draw: the rows from half the height upwards turn red
      // with alpha 0.5, the others stay untouched.
      engine::Camera::SetTargetPainter([](const engine::Camera&, engine::RenderTexture& target) {
        for (int y = target.height() / 2; y < target.height(); ++y)
          for (int x = 0; x < target.width(); ++x) target.WriteSurfacePixel(x, y, engine::Color(1, 0, 0, 0.5f));
      });
    }
    button->items()[0]->OnClick();
    const bool offered = RunUntil([&] { return TopPopup<ShareShowPopup>() != nullptr; });
    // Removed before the first assertion that can leave the test, so that a failure here does not
    // paint into other tests.
    engine::Camera::SetTargetPainter(nullptr);
    ASSERT_TRUE(offered);
    const std::optional<std::string> bytes = engine::ReadWholeFile(Picture());
    ASSERT_TRUE(bytes);
    const engine::DecodedImage picture = engine::DecodeImage(*bytes);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 960);
    // Checked before any pixel is read by index, since a picture that reads clear has an empty
    // pixel list. 640 * 960 is 614400.
    ASSERT_EQ(picture.pixels.size(), 640u * 960u) << "the picture reads clear";
    size_t seeThrough = 0;
    for (const engine::Color32& p : picture.pixels) seeThrough += p.a != 255;
    EXPECT_EQ(seeThrough, 0u);
    // Column 320 in rows 900 and 100. The painted area starts at row 480, so one sample lies
    // inside it and the other outside.
    const engine::Color32 top = picture.pixels[900 * 640 + 320], bottom = picture.pixels[100 * 640 + 320];
    // Red stays at 255 although it was painted at half strength: the alpha is dropped, not
    // multiplied into the colour.
    EXPECT_EQ(top.r, row.drawsTopHalf ? 255 : 0) << "what the cameras drew keeps its colour";
    EXPECT_EQ(bottom.r + bottom.g + bottom.b, 0) << "what they did not draw is black";
    // The popup has to be gone before the next round, or that round's wait would be satisfied by
    // the old one.
    TopPopup<ShareShowPopup>()->OnCancel();
    ASSERT_TRUE(RunUntil([&] { return TopPopup<ShareShowPopup>() == nullptr; }));
  }
}

// The resolution is set before the screen is built. A fitted height that far from the canvas
// height of 960 selects the taller capture, while the finished picture keeps the canvas size.
TEST_F(ShareTest, ATallScreenIsCapturedAt1136Units) {
  engine::Screen::SetResolution(640, 1136);
  WriteFrame();
  ShareButton* button = Make();
  ASSERT_NE(button, nullptr);
  button->items()[0]->OnClick();
  Frames(3);
  ShareRender* render = engine::FindObjectOfType<ShareRender>();
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->screenTexture()->height(), 1136);
  EXPECT_EQ(render->finalTexture()->height(), 960) << "the picture always has the canvas size";
}

// With no frame image the renderer answers with null. The button must then show the screen again,
// open no popup and write no file, and the lock against further taps must be released.
TEST_F(ShareTest, AMissingFramePictureGivesTheScreenBackAndOffersNothing) {
  ShareButton* button = Make();  // no frame picture on disk
  ASSERT_NE(button, nullptr);
  button->items()[0]->OnClick();
  ASSERT_TRUE(RunUntil([&] { return !button->capturing(); }));
  Frames(3);
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_TRUE(button->_buttonRoot->activeSelf());
  EXPECT_EQ(TopPopup<ShareShowPopup>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<ShareRender>(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Picture()));
  // Taps work again.
  WriteFrame();
  // The same button has to complete a share once the image exists, which shows that the failure
  // left nothing behind in it.
  button->items()[0]->OnClick();
  EXPECT_TRUE(button->capturing());
  ASSERT_TRUE(RunUntil([&] { return TopPopup<ShareShowPopup>() != nullptr; }));
}

// Here the render works and the write fails, so the hidden title can only come back through the
// handling of the saved file.
TEST_F(ShareTest, AFailedWriteIsReportedAndNothingIsOffered) {
  WriteFrame();
  ShareButton* button = Make();
  ASSERT_NE(button, nullptr);
  ShareIntoABlockedFile(button);
  EXPECT_TRUE(hidden->activeSelf());
}

// Covers the ways out of the popup that do not share: no texture in the bundle, the cancel button
// and the back key.
TEST_F(ShareTest, ThePopupClosesAtOnceWithoutAPictureAndOnBackOrCancel) {
  StartBridge("GameID=70\n");
  auto bundle = std::make_shared<Bundle>();
  // A path but no texture. The path alone is not enough to keep the popup open.
  bundle->setValue("Path", std::string("/tmp/none.png"));
  pm().ShowPopup(ShareShowPopup::kPath, bundle);
  Frames(2);
  ShareShowPopup* popup = TopPopup<ShareShowPopup>();
  // The reference turns false when the object is destroyed, so the popup can be checked after it
  // has gone.
  engine::Ref<ShareShowPopup> alive(popup);
  Frames(10);
  EXPECT_FALSE(alive);
  EXPECT_EQ(native.count("WXShareImage"), 0u);

  for (bool back : {false, true}) {
    auto b = std::make_shared<Bundle>();
    // No path and no type are needed to show a picture. The popup takes over this small texture.
    b->setValue("Texture", engine::Ref<engine::Texture2D>(engine::Texture2D::Create(4, 4)));
    pm().ShowPopup(ShareShowPopup::kPath, b);
    Frames(2);
    popup = TopPopup<ShareShowPopup>();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::Texture> picture(popup->_tex->mainTexture());
    ASSERT_TRUE(picture);
    if (back) {
      EXPECT_TRUE(popup->onBackKey());
    } else {
      EXPECT_TRUE(Tap(popup->_btnCancel));
    }
    Frames(10);
    EXPECT_FALSE(picture) << "the picture goes with the popup";
  }
  EXPECT_EQ(native.count("WXShareImage"), 0u);
}

TEST_F(ShareTest, LowMemoryDevicesRenderInSixteenBits) {
  // The expected value is worked out from the memory of the machine running the test, so the check
  // holds on both sides of the 512 MB limit.
  EXPECT_EQ(TextureTool::GetRenderTextureFormat(),
            engine::SystemInfo::systemMemorySize() + engine::SystemInfo::graphicsMemorySize() <= 512
                ? engine::RenderTextureFormat::ARGB4444
                : engine::RenderTextureFormat::ARGB32);
  engine::RenderTexture* rt = TextureTool::CreateRenderTexture(64, 32);
  ASSERT_NE(rt, nullptr);
  EXPECT_TRUE(rt->IsCreated());
  EXPECT_EQ(rt->depth(), 0);
  // Left empty until the callback runs, so that a callback that was never called differs from one
  // that reported false.
  std::optional<bool> written;
  // For a null texture the callback runs inside the call, which is why the next line can check it
  // without stepping a frame.
  TextureTool::WriteTexture2DToDisk(nullptr, (folders.documents() / "x.png").string(), [&](bool w) { written = w; });
  EXPECT_EQ(written, std::optional<bool>(false));
  engine::Object::DestroyImmediate(rt);
}

// The story's comic with the share button made as the game makes it.
class ComicShareOutside final : public GuideOutside {
 public:
  // Passes a refusal on as null, so the comic sees the same answer as a screen calling
  // ShareButton::Create.
  engine::GameObject* CreateShareButton(engine::Transform* panelRoot, engine::Transform* buttonRoot,
                                        std::vector<engine::Ref<engine::GameObject>> hide) override {
    ShareButton* button = ShareButton::Create(panelRoot, buttonRoot, std::move(hide));
    return button ? button->gameObject() : nullptr;
  }
};

// Adds the story prefabs and a service that makes real share buttons. The service is global, so
// the destructor takes it out again.
class ComicShareTest : public ShareTest {
 protected:
  ComicShareTest() {
    story_prefabs::Register();
    GuideServices::Set(std::make_shared<ComicShareOutside>());
  }
  ~ComicShareTest() override { GuideServices::Set(nullptr); }

  // Starts the bridge first, because the comic asks for its share button through it. The result is
  // null if no comic is on top after two frames.
  StoryComicPopup* OpenComic(int id, const std::string& config = "GameID=70\n") {
    StartBridge(config);
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("triggerId", static_cast<int32_t>(id));
    pm().ShowPopup(StoryManager::kComicPopup, bundle);
    Frames(2);
    return TopPopup<StoryComicPopup>();
  }
  // The comic with its first page complete and its share button offered.
  ShareButton* PageDone(StoryComicPopup* comic) {
    // Three clicks complete a page of four cells.
    for (int i = 0; i < 3; ++i) comic->OnClickMask(nullptr);
    Frame();
    engine::GameObject* share = comic->shareButton();
    // Null both when the comic has no button and when the button is still hidden, so callers can
    // use it for either check.
    return share && share->activeSelf() ? share->GetComponent<ShareButton>() : nullptr;
  }
};

// Walks the first page click by click to find the moment the button appears, then shares from
// there and turns the page.
TEST_F(ComicShareTest, TheButtonIsOfferedOnCompletePagesAndSharesTheComicWithoutItsSkipText) {
  WriteFrame();
  StoryComicPopup* comic = OpenComic(801);
  ASSERT_NE(comic, nullptr);
  ASSERT_NE(comic->shareButton(), nullptr);
  EXPECT_FALSE(comic->shareButton()->activeSelf()) << "hidden until a page is complete";
  comic->OnClickMask(nullptr);
  EXPECT_FALSE(comic->shareButton()->activeSelf());
  comic->OnClickMask(nullptr);
  comic->OnClickMask(nullptr);  // the last cell
  ASSERT_TRUE(comic->shareButton()->activeSelf());
  ShareButton* button = comic->shareButton()->GetComponent<ShareButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_FALSE(button->items().empty());

  button->items()[0]->OnClick();
  EXPECT_TRUE(button->capturing());
  // The comic names its skip text among the objects to hide, so it disappears and returns together
  // with the button.
  EXPECT_FALSE(comic->m_skipText->activeSelf()) << "the skip text is not in the picture";
  ASSERT_TRUE(RunUntil([&] { return TopPopup<ShareShowPopup>() != nullptr; }));
  EXPECT_TRUE(comic->m_skipText->activeSelf());
  EXPECT_FALSE(button->capturing());
  EXPECT_TRUE(std::filesystem::exists(Picture()));
  EXPECT_EQ(native.count("saveThumbImage"), 1u);
  Frame();
  ShareShowPopup* offer = TopPopup<ShareShowPopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(Tap(offer->_btnShare));
  EXPECT_EQ(native.count("WXShareImage"), 1u);

  // The next tap opens the second page: no longer complete, the button goes.
  comic->OnClickMask(nullptr);
  EXPECT_EQ(comic->pageIndex(), 1);
  EXPECT_FALSE(comic->shareButton()->activeSelf());
}

// Two different refusals with the same result. Comic 300202 gets no button although sharing is on;
// comic 801 normally has one, but the setting is off.
TEST_F(ComicShareTest, TheBandOfUnsharedComicsAndSharingOffGiveNoButton) {
  struct Row {
    const char* name;
    int comic;
    std::string config;
  };
  const Row rows[] = {
      {"a comic of the band", 300202, "GameID=70\n"},
      {"messenger sharing off", 801, "GameID=70\nshowWXShare=0\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StoryComicPopup* comic = OpenComic(row.comic, row.config);
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->shareButton(), nullptr);
    // Completing the page must not bring up a button later either.
    EXPECT_EQ(PageDone(comic), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<ShareButton>(), nullptr);
    // Closes the comic, so that the next round does not find the old one on top.
    pm().CloseAllPopups();
    Frames(3);
  }
}

// The comic is a popup itself, so besides getting its skip text and button back it has to remain
// open and on top after the failed render.
TEST_F(ComicShareTest, AMissingFramePictureGivesTheComicBackAndOffersNothing) {
  StoryComicPopup* comic = OpenComic(801);  // no frame picture on disk
  ASSERT_NE(comic, nullptr);
  ShareButton* button = PageDone(comic);
  ASSERT_NE(button, nullptr);
  button->items()[0]->OnClick();
  ASSERT_TRUE(RunUntil([&] { return !button->capturing(); }));
  Frames(3);
  EXPECT_TRUE(comic->m_skipText->activeSelf());
  EXPECT_TRUE(button->_buttonRoot->activeSelf());
  EXPECT_EQ(TopPopup<ShareShowPopup>(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Picture()));
  EXPECT_FALSE(comic->closed()) << "the comic goes on";
  EXPECT_EQ(TopPopup<StoryComicPopup>(), comic);
}

// Uses the same blocked file as the plain screen test. The failure message must not close the
// comic or leave its skip text hidden.
TEST_F(ComicShareTest, AFailedWriteIsReportedAndTheComicGoesOn) {
  WriteFrame();
  StoryComicPopup* comic = OpenComic(801);
  ASSERT_NE(comic, nullptr);
  ShareButton* button = PageDone(comic);
  ASSERT_NE(button, nullptr);
  ShareIntoABlockedFile(button);
  EXPECT_TRUE(comic->m_skipText->activeSelf());
  EXPECT_EQ(TopPopup<StoryComicPopup>(), comic);
}

}  // namespace
