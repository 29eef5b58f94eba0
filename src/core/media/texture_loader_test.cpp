/*
 * Checks picture loading from request to answer: which texture arrives, in which frame, in what
 * order, and what is left behind. A typical test writes small pictures into the fixture's data and
 * documents folders, asks for a load with a recording handler, and then steps a player frame by
 * frame. No answer arrives inside the call that asks, so a test has to step before it reads the
 * recorded answers. The waiting queue and the download faults are static state shared by all
 * tests, and the fixture clears them around each one.
 */
#include "core/media/texture_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/color32.h"
#include "engine/game_object.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/player.h"
#include "engine/scene_manager.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "engine/www.h"

namespace {

namespace fixtures = engine::media_fixtures;
using engine::Texture2D;

// One answer as it looked inside the callback. gotNull is kept apart from tex because the Ref
// reads as empty once its texture is destroyed, so tex alone could not tell a null answer from a
// texture unloaded later.
struct Delivery {
  engine::Ref<Texture2D> tex;
  bool gotNull = false;
  bool givenUp = false;
  int param = 0;
  int frame = 0;
  std::string name;
};

class TextureLoaderTest : public ::testing::Test {
 protected:
  TextureLoaderTest() : player_(Settings()) {}
  engine::PlayerSettings Settings() const {
    engine::PlayerSettings s;
    s.data_path = folders_.data().string();
    s.documents_path = folders_.documents().string();
    return s;
  }
  void SetUp() override {
    engine::WWW::ClearFaults();
    TextureLoader::ClearQueue();
  }
  // Queue and faults are static and outlive the fixture. A request left waiting would hold a
  // handler that points at a finished test, so the queue is dropped without calling it.
  void TearDown() override {
    engine::WWW::ClearFaults();
    TextureLoader::ClearQueue();
  }

  // Names are relative to Raw, as the loader expects them. An ASSERT inside a helper ends only the
  // helper, so the test itself runs on after a failed write.
  void Shipped(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(engine::WriteFileAtomically(folders_.data() / "Raw" / name, bytes));
  }
  void Downloaded(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(engine::WriteFileAtomically(folders_.documents() / "Data" / "Raw" / name, bytes));
  }
  // A handler that records what it receives.
  Texture2DLoadedHandler<int> Recorder() {
    return [this](Texture2D* tex, int param) {
      Delivery d;
      d.tex = tex;
      d.gotNull = tex == nullptr;
      // The flag is set only while such an answer is being given, so it has to be read here; after
      // the callback it is false again.
      d.givenUp = TextureLoader::givingUp();
      d.param = param;
      d.frame = engine::Time::frameCount();
      d.name = tex ? tex->name() : std::string();
      got_.push_back(d);
    };
  }
  // Counts live root objects by name, so loaders of direct, queued and photo loads are all seen,
  // and one being removed no longer counts.
  static int LoaderObjects() {
    int n = 0;
    for (const auto& root : engine::GameObject::SceneRoots())
      if (root->name() == TextureLoader::kObjectName && root->alive()) ++n;
    return n;
  }
  void Step(int frames = 1) { player_.RunFrames(frames, 0.1f); }

  engine::ScopedAppFolders folders_;
  engine::QuietLog quiet_;
  std::vector<Delivery> got_;
  // Declared last on purpose: Settings() reads folders_, which must be built first, and on the way
  // out the player goes before got_, which the handlers write to.
  engine::Player player_;
};

TEST_F(TextureLoaderTest, ADirectLoadCallsBackInALaterFrameWithATextureWithoutCpuCopy) {
  Shipped("textures/award/icon_kflb.png", fixtures::Png(64, 32));
  TextureLoader::Load<int>("textures/award/icon_kflb.png", Recorder(), 7);
  EXPECT_TRUE(got_.empty());
  EXPECT_EQ(LoaderObjects(), 1);
  Step();
  ASSERT_EQ(got_.size(), 1u);
  const Delivery& d = got_[0];
  ASSERT_TRUE(d.tex);
  EXPECT_EQ(d.param, 7);
  EXPECT_EQ(d.frame, 1);
  EXPECT_EQ(d.name, "icon_kflb");
  EXPECT_EQ(d.tex->width(), 64);
  EXPECT_EQ(d.tex->height(), 32);
  EXPECT_FALSE(d.tex->isReadable());
  EXPECT_EQ(d.tex->wrapMode(), engine::TextureWrapMode::Clamp);
  // The answer came in frame 1; the loader object and its download are only required to be gone a
  // frame later.
  Step();
  EXPECT_EQ(LoaderObjects(), 0);
  EXPECT_EQ(engine::WWW::liveCount(), 0);
}

TEST_F(TextureLoaderTest, TheFlagsDecideTheTexture) {
  Shipped("t/a.jpg", fixtures::Jpeg(20, 10));
  struct Row {
    const char* name;
    std::function<void(Texture2DLoadedHandler<int>)> load;
    bool readable;
  };
  // In these rows the CPU copy is missing only for encrypt false with nolongerReadable true. The
  // short calls fill the flags in differently: Load with three arguments passes false and true,
  // LoadQueue with three passes true and false, and both with four pass the given encrypt and
  // false.
  const Row rows[] = {
      {"direct default", [](auto h) { TextureLoader::Load<int>("t/a.jpg", h, 1); }, false},
      {"direct decoded", [](auto h) { TextureLoader::Load<int>("t/a.jpg", h, 2, true); }, true},
      {"direct readable", [](auto h) { TextureLoader::Load<int>("t/a.jpg", h, 3, false, false); }, true},
      {"queued default", [](auto h) { TextureLoader::LoadQueue<int>("t/a.jpg", h, 4); }, true},
      {"queued download", [](auto h) { TextureLoader::LoadQueue<int>("t/a.jpg", h, 5, false); }, true},
      {"queued no copy", [](auto h) { TextureLoader::LoadQueue<int>("t/a.jpg", h, 6, false, true); }, false},
  };
  for (const Row& row : rows) {
    got_.clear();
    row.load(Recorder());
    // One frame brings the answer; the second gives the loader time to go before the next row
    // starts.
    Step(2);
    ASSERT_EQ(got_.size(), 1u) << row.name;
    ASSERT_TRUE(got_[0].tex) << row.name;
    EXPECT_EQ(got_[0].tex->isReadable(), row.readable) << row.name;
    EXPECT_EQ(got_[0].tex->width(), 20) << row.name;
    EXPECT_EQ(got_[0].tex->height(), 10) << row.name;
    EXPECT_EQ(got_[0].tex->filterMode(), engine::FilterMode::Bilinear) << row.name;
  }
}

TEST_F(TextureLoaderTest, APictureIsDecodedWhenItsPixelsAreFirstRead) {
  // Eight equal pixels fill the 4 by 2 picture, so the result does not depend on which row comes
  // first; green should read 200 / 255, about 0.784.
  const std::vector<engine::Color32> green(8, engine::Color32(10, 200, 30, 255));
  Shipped("textures/bg.png", engine::EncodePixelsToPNG(4, 2, green));
  struct Row {
    const char* name;
    std::function<void(Texture2DLoadedHandler<int>)> load;
  };
  const Row rows[] = {
      {"direct", [](auto h) { TextureLoader::Load<int>("textures/bg.png", h, 1); }},
      {"queued", [](auto h) { TextureLoader::LoadQueue<int>("textures/bg.png", h, 2); }},
  };
  for (const Row& row : rows) {
    got_.clear();
    row.load(Recorder());
    Step(2);
    ASSERT_EQ(got_.size(), 1u) << row.name;
    engine::Texture2D* tex = got_[0].tex;
    ASSERT_TRUE(tex) << row.name;
    EXPECT_EQ(tex->width(), 4) << row.name;
    // Reading the width has not decoded anything; the first pixel read below does.
    EXPECT_TRUE(tex->decodePending()) << row.name;
    const engine::Color seen = tex->SurfacePixel(3, 1);
    EXPECT_FALSE(tex->decodePending()) << row.name;
    EXPECT_NEAR(seen.g, 200 / 255.0f, 1e-3f) << row.name;
    EXPECT_NEAR(seen.a, 1.0f, 1e-3f) << row.name;
  }
}

TEST_F(TextureLoaderTest, TextureNames) {
  struct Row {
    const char* path;
    const char* name;
  };
  // Only a dot in the last part of the path starts an extension, and only the last such dot:
  // "a.b/c" gives "c", and "x/y.tar.png" gives "y.tar".
  const Row rows[] = {{"textures/award/icon_kflb.png", "icon_kflb"},
                      {"icon.png", "icon"},
                      {"textures/chargebg/pattern", "pattern"},
                      {"plain", "plain"},
                      {"a.b/c", "c"},
                      {"x/y.tar.png", "y.tar"}};
  for (const Row& row : rows) EXPECT_EQ(TextureLoader::TextureName(row.path), row.name) << row.path;
}

TEST_F(TextureLoaderTest, ADownloadedCopyReplacesTheShippedImage) {
  // The copies differ in size, so a width of 30 shows that the downloaded one was read.
  Shipped("textures/bg.png", fixtures::Png(10, 10));
  Downloaded("textures/bg.png", fixtures::Png(30, 30));
  TextureLoader::Load<int>("textures/bg.png", Recorder(), 0);
  Step();
  ASSERT_EQ(got_.size(), 1u);
  ASSERT_TRUE(got_[0].tex);
  EXPECT_EQ(got_[0].tex->width(), 30);
}

TEST_F(TextureLoaderTest, ANameWithoutItsExtensionFindsThePictureFile) {
  Shipped("textures/icons/face_1.png", fixtures::Png(12, 12));
  Shipped("textures/icons/face_2.jpg", fixtures::Jpeg(14, 14));
  Downloaded("textures/icons/face_3.png", fixtures::Png(16, 16));
  Shipped("textures/icons/face_3.png", fixtures::Png(4, 4));
  struct Row {
    const char* name;
    int width;  // 0: nothing to load
  };
  // face_3 exists twice, and 16 instead of 4 shows that the downloaded copy wins here too. The
  // name under icons.v2 has its dot in the folder and no file behind it, so it must end in null
  // like face_4.
  const Row rows[] = {{"textures/icons/face_1", 12}, {"textures/icons/face_2", 14}, {"textures/icons/face_3", 16},
                      {"textures/icons/face_4", 0}, {"textures/icons.v2/face_4", 0}};
  for (const Row& row : rows) {
    got_.clear();
    TextureLoader::Load<int>(row.name, Recorder(), 0);
    Step();
    ASSERT_EQ(got_.size(), 1u) << row.name;
    if (row.width == 0) {
      EXPECT_TRUE(got_[0].gotNull) << row.name;
      continue;
    }
    ASSERT_TRUE(got_[0].tex) << row.name;
    EXPECT_EQ(got_[0].tex->width(), row.width) << row.name;
  }
}

TEST_F(TextureLoaderTest, WhatCannotBeLoadedCallsBackWithNull) {
  Shipped("textures/broken.png", "not an image at all");
  struct Row {
    const char* name;
    const char* path;
    const char* logged;  // error text, or null
  };
  const Row rows[] = {
      {"missing", "textures/none.png", nullptr},
      {"not an image", "textures/broken.png", "is not a PNG or JPEG image"},
      {"outside the folders", "../secret.png", "resource name refused"},
  };
  for (const Row& row : rows) {
    got_.clear();
    // A fresh capture for each row, so that an error logged by one row cannot satisfy the next.
    engine::LogCapture log;
    TextureLoader::Load<int>(row.path, Recorder(), 9);
    // Even a name that is refused answers in a later frame, so callers meet a single order of
    // events.
    EXPECT_TRUE(got_.empty()) << row.name;
    Step();
    ASSERT_EQ(got_.size(), 1u) << row.name;
    EXPECT_TRUE(got_[0].gotNull) << row.name;
    EXPECT_EQ(got_[0].param, 9) << row.name;
    if (row.logged) {
      EXPECT_TRUE(log.Contains(engine::LogType::Error, row.logged)) << row.name;
    }
  }
  EXPECT_EQ(Texture2D::kPlaceholderSize, 8);  // no placeholder was handed out
}

TEST_F(TextureLoaderTest, QueuedLoadsRunOneAfterAnotherOnOneLoader) {
  for (const char* n : {"q/1.png", "q/2.png", "q/3.png"}) Shipped(n, fixtures::Png(4, 4));
  TextureLoader::LoadQueue<int>("q/1.png", Recorder(), 1);
  TextureLoader::LoadQueue<int>("q/2.png", Recorder(), 2);
  TextureLoader::LoadQueue<int>("q/3.png", Recorder(), 3);
  // The first request goes straight to the loader, which leaves two of the three waiting.
  EXPECT_EQ(TextureLoader::loaderCount(), 1);
  EXPECT_EQ(TextureLoader::queuedCount(), 2);
  EXPECT_EQ(LoaderObjects(), 1);
  std::vector<int> loadersSeen;
  // The answers take frames 1 to 3; the two further frames let the loader object disappear.
  for (int i = 0; i < 5; ++i) {
    Step();
    loadersSeen.push_back(LoaderObjects());
  }
  ASSERT_EQ(got_.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got_[static_cast<size_t>(i)].param, i + 1);
    EXPECT_EQ(got_[static_cast<size_t>(i)].frame, i + 1);
    EXPECT_EQ(got_[static_cast<size_t>(i)].name, std::to_string(i + 1));
  }
  for (int n : loadersSeen) EXPECT_LE(n, 1);
  EXPECT_EQ(LoaderObjects(), 0);
  EXPECT_EQ(TextureLoader::loaderCount(), 0);
  EXPECT_EQ(TextureLoader::queuedCount(), 0);
}

TEST_F(TextureLoaderTest, DirectLoadsRunBesideTheQueue) {
  for (const char* n : {"q/1.png", "q/2.png", "d/1.png", "d/2.png"}) Shipped(n, fixtures::Png(4, 4));
  TextureLoader::LoadQueue<int>("q/1.png", Recorder(), 1);
  TextureLoader::LoadQueue<int>("q/2.png", Recorder(), 2);
  TextureLoader::Load<int>("d/1.png", Recorder(), 10);
  TextureLoader::Load<int>("d/2.png", Recorder(), 20);
  // Both queued loads share one object and each direct load has its own: 1 + 2 = 3.
  EXPECT_EQ(LoaderObjects(), 3);
  Step();
  // Frame 1 ends q/1 and both direct loads, in the order they were started. q/2 could not start
  // before q/1 ended, so it follows in frame 2.
  ASSERT_EQ(got_.size(), 3u);
  EXPECT_EQ(got_[0].param, 1);
  EXPECT_EQ(got_[1].param, 10);
  EXPECT_EQ(got_[2].param, 20);
  Step();
  ASSERT_EQ(got_.size(), 4u);
  EXPECT_EQ(got_[3].param, 2);
}

TEST_F(TextureLoaderTest, AQueuedRequestFromAQueuedCallbackRunsAfterThoseWaiting) {
  for (const char* n : {"q/1.png", "q/2.png", "q/3.png"}) Shipped(n, fixtures::Png(4, 4));
  auto rec = Recorder();
  // The handler of q/1 asks for q/3 while q/2 is still waiting, so q/3 has to line up behind it.
  Texture2DLoadedHandler<int> chain = [this, rec](Texture2D* tex, int p) {
    rec(tex, p);
    TextureLoader::LoadQueue<int>("q/3.png", Recorder(), 3);
  };
  TextureLoader::LoadQueue<int>("q/1.png", chain, 1);
  TextureLoader::LoadQueue<int>("q/2.png", Recorder(), 2);
  Step(4);
  ASSERT_EQ(got_.size(), 3u);
  EXPECT_EQ(got_[0].param, 1);
  EXPECT_EQ(got_[1].param, 2);
  EXPECT_EQ(got_[2].param, 3);
  EXPECT_EQ(TextureLoader::loaderCount(), 0);
}

TEST_F(TextureLoaderTest, AThrowingCallbackIsLoggedAndTheQueueGoesOn) {
  for (const char* n : {"q/1.png", "q/2.png"}) Shipped(n, fixtures::Png(4, 4));
  engine::LogCapture log;
  TextureLoader::LoadQueue<int>("q/1.png", [](Texture2D*, int) { throw std::runtime_error("bad widget"); }, 1);
  TextureLoader::LoadQueue<int>("q/2.png", Recorder(), 2);
  Step(3);
  // The line break belongs to the match: the logger puts it between the exception's text and the
  // name of the picture.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "bad widget\n"));
  ASSERT_EQ(got_.size(), 1u);
  EXPECT_EQ(got_[0].param, 2);
}

TEST_F(TextureLoaderTest, ARequestWithoutACallbackCompletesSilently) {
  Shipped("q/1.png", fixtures::Png(4, 4));
  // With <int> spelled out, nullptr converts to an empty handler. onLoaded() then returns without
  // a call, and the loader must still move on to the second request.
  TextureLoader::LoadQueue<int>("q/1.png", nullptr, 1);
  TextureLoader::LoadQueue<int>("q/1.png", Recorder(), 2);
  Step(3);
  ASSERT_EQ(got_.size(), 1u);
  EXPECT_EQ(got_[0].param, 2);
}

TEST_F(TextureLoaderTest, ALoaderDestroyedWhileLoadingCallsBackWithNull) {
  for (const char* n : {"q/1.png", "q/2.png", "q/3.png"}) Shipped(n, fixtures::Png(4, 4));
  // The fault's address has to match the one the loader builds for the shipped file. While q/1 is
  // held it never ends, which keeps q/2 in the queue.
  engine::WWW::AddFault("file://" + engine::Application::dataPath() + "/Raw/q/1.png", engine::WWW::Fault::Hold());
  TextureLoader::LoadQueue<int>("q/1.png", Recorder(), 1);
  TextureLoader::LoadQueue<int>("q/2.png", Recorder(), 2);
  Step(2);
  EXPECT_TRUE(got_.empty());
  engine::LogCapture log;
  auto* loader = engine::FindObjectOfType<TextureLoader>();
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(loader->currentLoading(), nullptr);
  // The request in progress must still be answered when its loader goes, or its caller would wait
  // for ever.
  engine::Object::Destroy(loader->gameObject());
  Step();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "texture loader destroyed"));
  ASSERT_EQ(got_.size(), 1u);
  EXPECT_TRUE(got_[0].gotNull);
  EXPECT_TRUE(got_[0].givenUp) << "the answer says the load was given up";
  EXPECT_FALSE(TextureLoader::givingUp());
  EXPECT_EQ(TextureLoader::pendingCount(), 0) << "the waiting one waits for the next queued call";
  EXPECT_EQ(got_[0].param, 1);
  EXPECT_EQ(TextureLoader::loaderCount(), 0);
  EXPECT_EQ(engine::WWW::liveCount(), 0);
  // The waiting request stays until the next queued call starts a loader.
  EXPECT_EQ(TextureLoader::queuedCount(), 1);
  Step(3);
  EXPECT_EQ(got_.size(), 1u);
  TextureLoader::LoadQueue<int>("q/3.png", Recorder(), 3);
  Step(3);
  ASSERT_EQ(got_.size(), 3u);
  // The new request goes straight to the loader it starts, ahead of the older q/2, so the answers
  // are 3 and then 2.
  EXPECT_EQ(got_[1].param, 3);
  EXPECT_EQ(got_[2].param, 2);
}

TEST_F(TextureLoaderTest, LoadersSurviveSceneLoads) {
  Shipped("q/1.png", fixtures::Png(4, 4));
  // The delay keeps the load running while the scene changes. A loader that went with the old
  // scene would answer with null.
  engine::WWW::AddFault("file://", engine::WWW::Fault::Delay(2));
  engine::SceneManager::Register("town", [] {});
  TextureLoader::Load<int>("q/1.png", Recorder(), 1);
  engine::Application::LoadLevel("town");
  Step(3);
  ASSERT_EQ(got_.size(), 1u);
  EXPECT_FALSE(got_[0].gotNull);
}

TEST_F(TextureLoaderTest, UnloadDestroysAtOnce) {
  Shipped("q/1.png", fixtures::Png(4, 4));
  TextureLoader::Load<int>("q/1.png", Recorder(), 1);
  Step();
  ASSERT_TRUE(got_[0].tex);
  // No frame passes before the check, so the Ref must read empty right after the call.
  TextureLoader::Unload(got_[0].tex.get());
  EXPECT_FALSE(got_[0].tex);
  TextureLoader::Unload(nullptr);
}

TEST_F(TextureLoaderTest, ALocalPhotoIsLoadedFromTheAddressAsGiven) {
  auto photo = folders_.root() / "photo.jpg";
  ASSERT_TRUE(engine::WriteFileAtomically(photo, fixtures::Jpeg(48, 48)));
  engine::LogCapture log;
  // The photo lies outside the Raw folders, so only its full address finds it. In a direct load,
  // true for encrypt gives a readable texture; here it changes nothing.
  TextureLoader::LoadLocalPhoto<int>("file://" + photo.string(), Recorder(), 5, true, false);
  Step();
  ASSERT_EQ(got_.size(), 1u);
  ASSERT_TRUE(got_[0].tex);
  EXPECT_EQ(got_[0].param, 5);
  EXPECT_EQ(got_[0].tex->width(), 48);
  EXPECT_FALSE(got_[0].tex->isReadable());
  EXPECT_EQ(got_[0].tex->wrapMode(), engine::TextureWrapMode::Repeat);  // left as the download made it
  // The photo's texture is the download's, named after the file its address names.
  EXPECT_EQ(got_[0].name, "photo");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "tex : photo (Texture2D)"));
  Step();
  EXPECT_EQ(LoaderObjects(), 0);
}

TEST_F(TextureLoaderTest, APhotoThatCannotBeFetchedCallsBackWithNull) {
  TextureLoader::LoadOnlinePhoto<int>("file:///no/such/photo.png", Recorder(), 6);
  Step();
  ASSERT_EQ(got_.size(), 1u);
  EXPECT_TRUE(got_[0].gotNull);
  EXPECT_EQ(got_[0].param, 6);
  // A failed photo has to clean up too: one frame later neither its loader object nor its download
  // may remain.
  Step();
  EXPECT_EQ(LoaderObjects(), 0);
  EXPECT_EQ(engine::WWW::liveCount(), 0);
}

}  // namespace
