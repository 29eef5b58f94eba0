/*
 * Drives the switcher with small PNG files in temporary app folders and checks which picture is
 * current, its draw order and what is still owned. Loading and fading both need frames, so a test
 * sets a path, runs the player and then looks. The image object is a child of the switcher's, and
 * so are its copies, which lets Pictures count them.
 */
#include "world/background_switcher.h"

#include <gtest/gtest.h>

#include "core/media/texture_loader.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/game_object.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/player.h"
#include "engine/test_support.h"

namespace {

class BackgroundSwitcherTest : public ::testing::Test {
 protected:
  BackgroundSwitcherTest() : player(Settings()) {}
  engine::PlayerSettings Settings() const {
    engine::PlayerSettings s;
    s.data_path = folders.data().string();
    s.documents_path = folders.documents().string();
    return s;
  }
  void SetUp() override {
    // The loader's queue is shared static state, so it is emptied both before and after a test.
    TextureLoader::ClearQueue();
    for (const char* name : {"bg/a.png", "bg/b.png"})
      ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / name, engine::media_fixtures::Png(8, 8)));
    auto* root = engine::GameObject::Create("backdrop");
    auto* imageGo = engine::GameObject::Create("picture", root->transform());
    // Not the origin, so that a copy that failed to take over the position would show.
    imageGo->transform()->set_localPosition({1, 2, 3});
    switcher = root->AddComponent<BackgroundSwitcher>();
    switcher->image = imageGo->AddComponent<Image3D>();
  }
  void TearDown() override { TextureLoader::ClearQueue(); }
  void Frames(int n) { player.RunFrames(n, 0.1f); }
  int Pictures() const {
    int n = 0;
    for (int i = 0; i < switcher->transform()->childCount(); ++i)
      n += switcher->transform()->GetChild(i)->gameObject()->alive() ? 1 : 0;
    return n;
  }

  // Must stay above player: members are built in declaration order, and Settings() reads these
  // folders to build the player.
  engine::ScopedAppFolders folders;
  engine::QuietLog quiet;
  engine::Player player;
  BackgroundSwitcher* switcher = nullptr;
};

TEST_F(BackgroundSwitcherTest, TheFirstPictureShowsAtOnceAndLaterOnesFadeInBehind) {
  switcher->setImage("bg/a.png");
  Frames(3);
  Image3D* first = switcher->image.get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->material(), nullptr);
  EXPECT_EQ(first->material()->renderQueue(), 3000);
  ASSERT_NE(first->material()->mainTexture(), nullptr);
  EXPECT_FLOAT_EQ(first->color().a, 1);
  // A material and its texture count as two, so two pictures during a fade make 4.
  EXPECT_EQ(switcher->ownedCount(), 2u);
  EXPECT_EQ(Pictures(), 1);

  // The same path again: nothing reloads or fades.
  switcher->setImage("bg/a.png");
  Frames(2);
  EXPECT_EQ(switcher->image.get(), first);

  switcher->setImage("bg/b.png");
  Frames(2);
  Image3D* second = switcher->image.get();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->gameObject()->name(), "picture");
  EXPECT_EQ(second->transform()->localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(second->material()->renderQueue(), 2999) << "behind the old one while it fades";
  EXPECT_EQ(first->material()->renderQueue(), 3000);
  EXPECT_EQ(Pictures(), 2);
  EXPECT_EQ(switcher->ownedCount(), 4u);
  // 12 frames of 0.1 s are 1.2 s, past the default fade of 1 s.
  Frames(12);
  EXPECT_EQ(Pictures(), 1) << "the old picture went after its fade";
  EXPECT_EQ(second->material()->renderQueue(), 3000);
  EXPECT_EQ(switcher->ownedCount(), 2u);
}

TEST_F(BackgroundSwitcherTest, AnEmptyOrMissingPictureChangesNothing) {
  switcher->setImage("");
  // The load yields no texture, so Loaded returns before it creates a material.
  switcher->setImage("bg/missing.png");
  Frames(3);
  EXPECT_EQ(switcher->image->material(), nullptr);
  EXPECT_EQ(switcher->ownedCount(), 0u);
}

}  // namespace
