/*
 * Runs the switcher on PNG files written to a scoped data folder, with frames stepped by hand, and
 * watches the number of picture widgets, their depth and the textures in destroyList. Fades last
 * the default 0.6 seconds, so eight or ten frames of 0.1 run past the end of one and two frames
 * stay inside it. The loader's queue is shared between tests, so the fixture clears it before and
 * after each.
 */
#include "widgets/controls/background_2d_switcher.h"

#include <gtest/gtest.h>

#include <string>

#include "core/media/texture_loader.h"
#include "engine/atomic_file.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/test_support.h"
#include "widgets/widget_scene_test_support.h"

namespace {

class SwitcherTest : public widgettest::WidgetScene {
 protected:
  SwitcherTest() {
    TextureLoader::ClearQueue();
    for (const char* name : {"bg/a.png", "bg/b.png", "bg/c.png"})
      EXPECT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / name, engine::media_fixtures::Png(64, 32)));
    auto* go = Child("switcher");
    switcher = go->AddComponent<BackGround2DSwitcher>();
    // The image is the switcher's only child at first, so Pictures() counts the picture widgets.
    switcher->image = Child("image", go)->AddComponent<uikit::UITexture>();
    switcher->baseDepth = 3;
  }
  ~SwitcherTest() override { TextureLoader::ClearQueue(); }
  int Pictures() const { return static_cast<int>(switcher->gameObject()->transform()->childCount()); }

  engine::ScopedAppFolders folders;
  BackGround2DSwitcher* switcher = nullptr;
};

TEST_F(SwitcherTest, TheFirstPictureFadesInWithoutACopy) {
  switcher->setImage("bg/a.png");
  switcher->setImage("bg/a.png");
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);
  ASSERT_EQ(switcher->destroyList().size(), 1u) << "the same path loads once";
  EXPECT_EQ(Pictures(), 1);
  uikit::UITexture* image = switcher->image.get();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->mainTexture(), switcher->destroyList()[0].get());
  EXPECT_LT(image->alpha(), 1) << "fading in";
  player.RunFrames(8, 0.1f);
  EXPECT_FLOAT_EQ(image->alpha(), 1);
}

TEST_F(SwitcherTest, EachFormerPictureGoesWithItsTextureWhenItsFadeEnds) {
  switcher->setImage("bg/a.png");
  player.RunFrames(10, 0.1f);
  // This ref turns empty once the texture is destroyed, which is checked at the end.
  engine::Ref<engine::Texture2D> first = switcher->destroyList().at(0);
  uikit::UITexture* former = switcher->image.get();

  switcher->setImage("bg/b.png");
  player.RunFrames(2, 0.1f);
  // At most 0.2 seconds into the change to b, so a and b are both still fading when c arrives as
  // the third.
  switcher->setImage("bg/c.png");
  player.RunFrames(2, 0.1f);
  EXPECT_EQ(Pictures(), 3) << "each change made its own copy";
  EXPECT_EQ(former->depth(), 4) << "the former picture is drawn above";
  EXPECT_EQ(switcher->image->depth(), 3);

  player.RunFrames(10, 0.1f);
  EXPECT_EQ(Pictures(), 1);
  EXPECT_FALSE(first) << "its texture went with it";
  ASSERT_EQ(switcher->destroyList().size(), 1u);
  EXPECT_EQ(switcher->image->mainTexture(), switcher->destroyList()[0].get());
  EXPECT_EQ(switcher->image->depth(), 3);
}

TEST_F(SwitcherTest, DestroyingTheSwitcherFreesTheTexturesStillListed) {
  switcher->setImage("bg/a.png");
  player.RunFrames(2, 0.1f);
  engine::Ref<engine::Texture2D> shown = switcher->destroyList().at(0);
  // The only picture never became a former one, so no retire step runs and OnDestroy alone has to
  // free its texture.
  engine::Object::Destroy(switcher->gameObject());
  player.StepFrame(0.1f);
  EXPECT_FALSE(shown);
}

}  // namespace
