/*
 * Exercises the components that put a loaded picture on a UITexture (by hero art id or path, by
 * file path or background id, or from built-in resources) and the function that fits a picture to
 * the screen height. The fixture supplies table rows and picture files of different widths, so a
 * width tells which picture arrived. File loads finish only as frames are stepped, so a test
 * starts a load, steps, then looks. Release is checked through engine::Ref handles, which turn
 * false once their object is destroyed, and through the live count of Texture2D.
 */
#include "ui/data_textures/data_textures.h"

#include <gtest/gtest.h>

#include "config/tables/game_values.h"
#include "config/tables/hero.h"
#include "engine/application.h"
#include "engine/assets.h"
#include "engine/resources.h"
#include "engine/www.h"
#include "engine/screen.h"
#include "engine/instantiate.h"
#include "ui/framework_services.h"
#include "ui/prefabs/framework_prefabs.h"
#include "ui/ui_config.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_root.h"
#include "widgets/game_data_test_support.h"

namespace {

using engine::Color;

class TextureSpecifiersTest : public widgettest::GameDataWorld {
 protected:
  void SetUp() override {
    // Only row 10001 names default.png, which is what an id without a row falls back to. That file
    // is not shipped here; the test that needs it ships it itself.
    AddRows(ConfigFile::hero_res_config,
            "row { ResId: 10001 ImgName: \"default.png\" BattleImg: \"default_b.png\" }\n"
            "row { ResId: 7 ImgName: \"li.png\" BattleImg: \"li_b.png\" }\n");
    AddRows(ConfigFile::background_tex_config, "row { BackgroundID: 12 TexturePath: \"textures/bg/garden.png\" }\n");
    // The rows must be in place before the tables are read, so this follows both AddRows calls.
    ReadTables({WRAPPER_ENTRY(HeroResConfig), WRAPPER_ENTRY(BackgroundTexConfig)});
    // Widths 4, 8 and 16 identify li.png, li_b.png and garden.png in the checks below.
    ShipPicture("textures/heros/li.png", 4, 8, Color::red());
    ShipPicture("textures/heros/li_b.png", 8, 4, Color::blue());
    ShipPicture("textures/bg/garden.png", 16, 16, Color::green());
  }
  // The UITexture goes on first because the specifiers added later show their picture on the
  // widget of their own object. A null parent makes a root object.
  engine::GameObject* Widget(const char* name, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    go->AddComponent<uikit::UITexture>();
    return go;
  }
};

TEST_F(TextureSpecifiersTest, HeroArtComesByArtIdAndGoesBackWhenReplacedOrDestroyed) {
  auto* go = Widget("Hero");
  // Inactive while the component is added, so the art id is set before the first enable starts the
  // load.
  go->SetActive(false);
  auto* specifier = go->AddComponent<HeroTextureSpecify>();
  specifier->m_HeroResId = 7;
  go->SetActive(true);
  Step(2);
  uikit::UITexture* tex = specifier->Tex();
  ASSERT_NE(tex->mainTexture(), nullptr);
  EXPECT_EQ(specifier->path(), "textures/heros/li_b.png") << "the battle picture by default";
  EXPECT_EQ(tex->mainTexture()->width(), 8);
  // The handle does not keep the texture alive, so it can show below that the specifier released
  // it.
  engine::Ref<engine::Texture> battle(tex->mainTexture());

  specifier->m_TextureType = HeroTextureType::Body;
  // The id is still 7, but the call works out the path again and now takes ImgName instead of
  // BattleImg.
  specifier->SetHeroResId(7);
  Step(2);
  EXPECT_EQ(specifier->path(), "textures/heros/li.png");
  EXPECT_FALSE(battle) << "the previous picture went back to the loader";
  engine::Ref<engine::Texture> body(tex->mainTexture());

  // An id without a row shows the table's default art.
  ShipPicture("textures/heros/default.png", 2, 2, Color::white());
  specifier->SetHeroResId(99);
  Step(2);
  EXPECT_EQ(specifier->path(), "textures/heros/default.png");
  EXPECT_FALSE(body);
  engine::Ref<engine::Texture> fallback(tex->mainTexture());

  // A kind of picture that is neither is an error and changes nothing.
  engine::LogCapture log;
  specifier->m_TextureType = static_cast<HeroTextureType>(3);
  // Id 7 has a row, so the error can come only from the picture kind.
  specifier->SetHeroResId(7);
  Step(2);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Hello, there is something wrong."));
  EXPECT_EQ(specifier->path(), "textures/heros/default.png");

  // Destroy is carried out during the next step, so the handle is checked only after one.
  engine::Object::Destroy(go);
  Step();
  EXPECT_FALSE(fallback) << "freed with the behaviour";
}

TEST_F(TextureSpecifiersTest, PicturesByPathOrBackgroundIdAreHeldWhileShown) {
  auto* go = Widget("Bg");
  go->SetActive(false);
  auto* specifier = go->AddComponent<UITextureSpecify>();
  // The text is a number, so it is looked up as BackgroundID 12 and replaced by that row's
  // TexturePath. This happens within the enable, before the load has finished.
  specifier->image = "12";
  int finished = 0;
  specifier->onFinish = [&](UITextureSpecify*) { ++finished; };
  go->SetActive(true);
  EXPECT_TRUE(specifier->loading());
  EXPECT_EQ(specifier->image, "textures/bg/garden.png") << "12 is a background id, not a file";
  Step(2);
  EXPECT_FALSE(specifier->loading());
  ASSERT_TRUE(specifier->loaded());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(go->GetComponent<uikit::UITexture>()->mainTexture(), specifier->getTex());

  // Disabled and enabled again: the picture goes and is loaded again.
  engine::Ref<engine::Texture2D> first(specifier->getTex());
  // No step follows: the picture has to be freed by the time SetActive returns.
  go->SetActive(false);
  EXPECT_FALSE(first);
  EXPECT_FALSE(specifier->loaded());
  // By now image holds the path and no longer "12", so this second load goes by file name.
  go->SetActive(true);
  Step(2);
  EXPECT_TRUE(specifier->loaded());
  EXPECT_EQ(finished, 2);

  // Kept over a disable when told so; nothing is called then.
  specifier->clearOnDisable = false;
  // The kept picture is still there at the next enable, so no new load starts and the count stays
  // at 2.
  go->SetActive(false);
  go->SetActive(true);
  Step(2);
  EXPECT_TRUE(specifier->loaded());
  EXPECT_EQ(finished, 2);

  // Backslashes become slashes.
  specifier->loadImage("textures\\bg\\garden.png");
  EXPECT_EQ(specifier->image, "textures/bg/garden.png");
  // An explicit loadImage loads and calls back even though the same path is already shown, which
  // takes the count from 2 to 3.
  Step(2);
  EXPECT_EQ(finished, 3);
}

TEST_F(TextureSpecifiersTest, ASpecifierDestroyedWhileLoadingFreesThePictureAndCallsNothing) {
  // Taken before anything loads, so an equal count at the end proves that the abandoned picture
  // was not left alive.
  const int before = engine::Assets::LiveCount<engine::Texture2D>();
  auto* go = Widget("Bg");
  auto* specifier = go->AddComponent<UITextureSpecify>();
  int finished = 0;
  specifier->onFinish = [&](UITextureSpecify*) { ++finished; };
  specifier->loadImage("textures/bg/garden.png");
  // No step has run since loadImage, so the load is still under way when its owner goes. The three
  // steps after it give a late arrival time to show itself.
  engine::Object::DestroyImmediate(go);
  Step(3);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), before);

  // A failed load ends the loading state and still calls back.
  auto* other = Widget("Missing")->AddComponent<UITextureSpecify>();
  other->onFinish = [&](UITextureSpecify*) { ++finished; };
  other->loadImage("textures/bg/none.png");
  Step(2);
  EXPECT_FALSE(other->loading());
  EXPECT_FALSE(other->loaded());
  EXPECT_EQ(finished, 1);
}

// A card asked for its picture while still hidden (a reveal's card before it flies in) shows it once shown.
TEST_F(TextureSpecifiersTest, APictureAskedForBeforeTheFirstEnableIsShownByItsWidget) {
  auto* card = engine::GameObject::Create("Card");
  // The inactive parent keeps Face from being enabled, so loadImage runs on a component that has
  // never had an enable.
  card->SetActive(false);
  auto* go = Widget("Face", card->transform());
  auto* specifier = go->AddComponent<UITextureSpecify>();
  specifier->loadImage("textures/bg/garden.png");
  // The load has to finish while the card is hidden.
  Step(3);
  ASSERT_TRUE(specifier->loaded());
  card->SetActive(true);
  // Checked with no step after the card is shown: the widget must have the picture as soon as
  // SetActive returns.
  EXPECT_EQ(go->GetComponent<uikit::UITexture>()->mainTexture(), specifier->getTex());
  engine::Object::DestroyImmediate(card);
}

TEST_F(TextureSpecifiersTest, TheLatestRequestWinsWhateverOrderThePicturesArriveIn) {
  // The earlier picture of each specifier arrives last.
  engine::WWW::AddFault("file://" + engine::Application::dataPath() + "/Raw/textures/bg/garden.png",
                        engine::WWW::Fault::Delay(4));
  engine::WWW::AddFault("file://" + engine::Application::dataPath() + "/Raw/textures/heros/li_b.png",
                        engine::WWW::Fault::Delay(4));
  // Counted before either specifier loads, as the base for the sum at the end.
  const int textures = engine::Assets::LiveCount<engine::Texture2D>();
  auto* loaded = Widget("Loaded")->AddComponent<UITextureSpecify>();
  int finished = 0;
  loaded->onFinish = [&finished](UITextureSpecify*) { ++finished; };
  loaded->loadImage("textures/bg/garden.png");
  loaded->loadImage("textures/heros/li.png");
  auto* hero = Widget("Hero")->AddComponent<HeroTextureSpecify>();
  hero->SetHeroResPath("textures/heros/li_b.png");
  hero->SetHeroResPath("textures/heros/li.png");
  // Two steps are enough for li.png but not for the two delayed files, so the second request of
  // each specifier finishes first.
  Step(2);
  ASSERT_TRUE(loaded->loaded());
  EXPECT_FALSE(loaded->loading());
  // Width 4 means li.png; the earlier request would give 16 here, and 8 for the hero.
  EXPECT_EQ(loaded->getTex()->width(), 4);
  ASSERT_NE(hero->Tex()->mainTexture(), nullptr);
  EXPECT_EQ(hero->Tex()->mainTexture()->width(), 4);
  // Runs well past the delay of 4, so the earlier pictures have arrived before the checks are
  // repeated.
  Step(8);
  EXPECT_EQ(loaded->getTex()->width(), 4) << "the earlier picture, arriving last, is not shown";
  EXPECT_EQ(loaded->image, "textures/heros/li.png");
  EXPECT_EQ(finished, 1) << "only the latest load finishes";
  EXPECT_EQ(hero->Tex()->mainTexture()->width(), 4);
  EXPECT_EQ(hero->path(), "textures/heros/li.png");
  // Two more than at the start: each specifier holds its own texture, although both show the same
  // file.
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures + 2) << "the late pictures were given back";
  // The faults are static state of WWW and would otherwise reach later tests.
  engine::WWW::ClearFaults();
}

TEST_F(TextureSpecifiersTest, ACopyOfAHeroPictureHoldsItsOwn) {
  auto* original = Widget("Hero")->AddComponent<HeroTextureSpecify>();
  original->SetHeroResPath("textures/heros/li.png");
  Step(2);
  ASSERT_NE(original->Tex()->mainTexture(), nullptr);
  const int textures = engine::Assets::LiveCount<engine::Texture2D>();
  // Cloning also copies the widget, which already shows the original's texture. The copy must load
  // its own instead of sharing that one, or destroying either would take the picture from the
  // other.
  HeroTextureSpecify* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  Step(2);
  ASSERT_NE(copy->Tex()->mainTexture(), nullptr);
  EXPECT_NE(copy->Tex()->mainTexture(), original->Tex()->mainTexture()) << "a picture of its own";
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures + 1);
  // Only the copy goes. The original must keep its picture, and the count falls back to the value
  // taken before cloning.
  engine::Object::DestroyImmediate(copy->gameObject());
  ASSERT_NE(original->Tex()->mainTexture(), nullptr) << "the copy gave back only its own";
  EXPECT_EQ(original->Tex()->mainTexture()->width(), 4);
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), textures);
}

// A template shown while its picture loads (a map's node before its copies are made): each copy loads its own.
TEST_F(TextureSpecifiersTest, ACopyMadeWhileItsOriginalLoadsLoadsItsOwnPicture) {
  auto* go = Widget("Light");
  go->SetActive(false);
  auto* original = go->AddComponent<UITextureSpecify>();
  original->image = "textures/bg/garden.png";
  go->SetActive(true);
  ASSERT_TRUE(original->loading());
  // Cloned in mid-load, with no step since the enable. The copy has no request of its own yet, so
  // it must start one and not wait on the original's.
  UITextureSpecify* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  Step(3);
  EXPECT_TRUE(original->loaded());
  ASSERT_TRUE(copy->loaded());
  EXPECT_NE(copy->getTex(), original->getTex()) << "a picture of its own";
  EXPECT_EQ(copy->gameObject()->GetComponent<uikit::UITexture>()->mainTexture(), copy->getTex());
  engine::Object::DestroyImmediate(copy->gameObject());
}

TEST_F(TextureSpecifiersTest, FittingToTheScreenHeightCropsTheSides) {
  // To fill a height of 1136, the square picture would be 1136 wide, of which 640 fit. The visible
  // share is 640 / 1136 = 0.563, and half of the remaining 0.437 is cut from each side, which
  // gives x = 0.218.
  engine::Screen::SetResolution(640, 1136);
  uitest::UIFramework::ResetSingletons();
  FrameworkPrefabs::Register();
  FrameworkServices::Install();
  auto* root = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kUIRoot));
  // The fitting depends on a UIConfig above the widget, so the test stops here if the root prefab
  // brings none.
  ASSERT_NE(root->GetComponent<UIConfig>(), nullptr);
  auto* widget = Widget("Full", root->transform())->GetComponent<uikit::UITexture>();
  FitTextureToScreenHeight(widget, engine::Texture2D::Create(1024, 1024));
  EXPECT_EQ(widget->width(), 640);
  EXPECT_EQ(widget->height(), 1136);
  EXPECT_NEAR(widget->uvRect().width, 640.0f / 1136, 1e-3f);
  EXPECT_NEAR(widget->uvRect().x, 0.218f, 1e-3f);
  EXPECT_EQ(widget->uvRect().height, 1);

  // Without a canvas fitting above, nothing changes.
  auto* loose = Widget("Loose")->GetComponent<uikit::UITexture>();
  FitTextureToScreenHeight(loose, engine::Texture2D::Create(1024, 1024));
  EXPECT_EQ(loose->width(), 100);
  // Resolution and singletons are shared by the whole process, so both are put back for the tests
  // that follow.
  engine::Screen::Reset();
  uitest::UIFramework::ResetSingletons();
}

TEST_F(TextureSpecifiersTest, BuiltInPicturesLoadAtOnceOnEveryEnable) {
  engine::Resources::RegisterAsset("textures/builtin/logo", [] {
    auto t = std::make_unique<engine::Texture2D>(32, 16);
    return t;
  });
  auto* go = Widget("Logo");
  go->SetActive(false);
  auto* specifier = go->AddComponent<ResourceTexSpecify>();
  specifier->image = "textures/builtin/logo";
  int finished = 0;
  specifier->onFinish = [&](ResourceTexSpecify*) { ++finished; };
  go->SetActive(true);
  // No step comes between the enable and this check: a built-in resource loads within the enable
  // itself.
  ASSERT_NE(specifier->getTex(), nullptr);
  EXPECT_EQ(specifier->getTex()->width(), 32);
  go->SetActive(false);
  go->SetActive(true);
  // One callback for each of the two enables, so the picture is loaded again and not kept from the
  // first.
  EXPECT_EQ(finished, 2);
  // A missing resource is silent.
  specifier->image = "textures/builtin/none";
  // The changed name is taken up by the next enable. A failed load makes no callback here, unlike
  // a failed file load in UITextureSpecify, so the count stays at 2.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(finished, 2);
}

}  // namespace
