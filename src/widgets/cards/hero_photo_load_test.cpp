#include "widgets/cards/hero_photo_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/atomic_file.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "net/net_test_support.h"
#include "player/model/player_data.h"
#include "player/player_services.h"

namespace {

class HeroPhotoLoadTest : public ::testing::Test {
 protected:
  // PlayerData is a singleton, so it is cleared before and after each test; otherwise a role id or
  // face version set by one test would reach the next.
  HeroPhotoLoadTest() {
    PlayerData::clearInstance();
    world.ConnectNow();
  }
  ~HeroPhotoLoadTest() override { PlayerData::clearInstance(); }

  // The version sent in the last face-version request, or -1.
  int SentVersion() {
    // Later frames overwrite earlier ones, so the last request counts; -1 means that none was
    // sent.
    int v = -1;
    for (const net::ClientFrame& f : world.peer->frames()) {
      if (f.id != 1081) continue;
      module_core::PBMsgChangeCustomFaceVersionReq req;
      EXPECT_TRUE(req.ParseFromString(f.body));
      v = req.version();
    }
    return v;
  }
  // Writes a 4x4 red PNG under the given name and returns its address. The name may lack an
  // extension, which lets it end in the role ids as a real photo address does.
  std::string PhotoAt(const std::string& name) {
    auto* tex = engine::Texture2D::Create(4, 4);
    tex->SetPixels(std::vector<engine::Color>(16, engine::Color::red()));
    const std::filesystem::path file = folders.root() / "web" / name;
    EXPECT_TRUE(engine::WriteFileAtomically(file, tex->EncodeToPNG()));
    return "file://" + file.string();
  }
  static int PhotoObjects() {
    int n = 0;
    // Counts living root objects, so it shows both that a download has started and that its object
    // is gone afterwards.
    for (const auto& root : engine::GameObject::SceneRoots())
      if (root->alive() && root->name() == HeroPhotoLoad::kObjectName) ++n;
    return n;
  }

  net::NetTestWorld world;
  engine::ScopedAppFolders folders;
};

TEST_F(HeroPhotoLoadTest, TheNewFaceVersionKeepsTheHigherBitsBelow2048) {
  // The rows cover setting and clearing bit 0 and both sides of the limit: 2047 keeps its bits,
  // 2048 and 4097 keep the flag alone.
  struct Row {
    int version;
    bool useSelf;
    int sent;
  } rows[] = {{6, true, 7}, {6, false, 6}, {7, false, 6}, {2047, true, 2047}, {2048, true, 1}, {4097, false, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(HeroPhotoLoad::NewFaceVersion(row.version, row.useSelf), row.sent) << row.version;
  }
  PlayerData::Instance().Face_Version = 6;
  HeroPhotoLoad::onChangeVersion(true);
  world.Frame();
  EXPECT_EQ(SentVersion(), 7);
  EXPECT_EQ(PlayerData::Instance().Face_Version, 6) << "the server's answer changes it";
}

TEST_F(HeroPhotoLoadTest, TheOwnPhotoIsSavedAnnouncedAndItsVersionSent) {
  PlayerData& me = PlayerData::Instance();
  me.roleId = 42;
  me.Face_Version = 7;
  int announced = 0;
  FuncMsgHandler onChange([&](int, const BundlePtr&) { ++announced; });
  MsgManager::Instance().AddMsgHandler(MsgID::PHOTOCHANGE_NOTIFY, &onChange);

  HeroPhotoLoad::LoadPhoto(PhotoAt("mine.png"), true, nullptr);
  EXPECT_EQ(PhotoObjects(), 1);
  world.Frames(3);
  EXPECT_EQ(announced, 1);
  // 7 is binary 111; without bits 0 and 1 it leaves 100, which is 4.
  EXPECT_EQ(me.Face_Version, 4) << "bits 0 and 1 cleared";
  EXPECT_EQ(SentVersion(), 4);
  const std::filesystem::path saved = folders.documents().string() + me.getPhotoName();
  ASSERT_TRUE(std::filesystem::exists(saved));
  // The 1x1 size is a placeholder: LoadImage has to bring in the saved picture before pixel (1, 1)
  // can be red.
  engine::Texture2D back(1, 1);
  std::ifstream in(saved, std::ios::binary);
  ASSERT_TRUE(back.LoadImage(std::string(std::istreambuf_iterator<char>(in), {})));
  EXPECT_EQ(back.GetPixel(1, 1), engine::Color::red());
  EXPECT_EQ(PhotoObjects(), 0);
}

TEST_F(HeroPhotoLoadTest, AnotherRolesPhotoGoesToItsOwnFileAndAFailureIsReportedOnce) {
  std::vector<std::string> results;
  // The file name doubles as the end of the address, so server 3 and role 77 are read from it.
  HeroPhotoLoad::LoadPhoto(PhotoAt("fileId_3_77"), false, [&](const std::string& r) { results.push_back(r); });
  world.Frames(3);
  ASSERT_EQ(results, std::vector<std::string>{"success"});
  EXPECT_TRUE(HeroPhotoLoad::checkFileExist(3, 77));
  EXPECT_FALSE(HeroPhotoLoad::checkFileExist(3, 78));
  EXPECT_FALSE(std::filesystem::exists(folders.documents().string() + PlayerData::Instance().getPhotoName()))
      << "the own photo file is not touched";

  engine::LogCapture log;
  // Emptied so that the comparison with a single "fail" also proves that the callback ran once.
  results.clear();
  HeroPhotoLoad::LoadPhoto("file://" + (folders.root() / "web" / "none").string(), false,
                           [&](const std::string& r) { results.push_back(r); });
  world.Frames(3);
  EXPECT_EQ(results, std::vector<std::string>{"fail"});
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "load url error : "));
  EXPECT_EQ(PhotoObjects(), 0);

  // The own photo's failure calls nobody and sends nothing.
  HeroPhotoLoad::LoadPhoto("file://" + (folders.root() / "web" / "none").string(), true, nullptr);
  world.Frames(3);
  // The frames of the whole test are searched, so this also shows that the other role's successful
  // download sent no face version.
  EXPECT_EQ(SentVersion(), -1);
}

}  // namespace
