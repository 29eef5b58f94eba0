/*
 * Drives WWW frame by frame through a Player and checks when downloads end, what they hold and
 * which textures they give. A test starts a download, steps frames, often with FramesUntilDone,
 * and asks isDone, which itself polls the transfer. Local cases write real files into a temporary
 * folder; others register ManualTransport for the "fake" scheme and set its shared state to end a
 * transfer. Fault rules, releases and transports are static and outlast a download, so the fixture
 * clears them between tests.
 */
#include "engine/www.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "codec/png_files_test_support.h"
#include "engine/background_jobs.h"
#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/texture.h"
#include "engine/time.h"

namespace engine {
namespace {

// A transport the test finishes by hand.
class ManualTransport : public DownloadTransport {
 public:
  // Shared by the test, the transport and each transfer it begins: setting done ends them at their
  // next Poll, and destroyed can still be read after the transfer is gone.
  struct State {
    bool done = false;
    DownloadResult result;
    int polls = 0;
    bool destroyed = false;
  };
  class Transfer : public DownloadTransfer {
   public:
    explicit Transfer(std::shared_ptr<State> s) : s_(std::move(s)) {}
    ~Transfer() override { s_->destroyed = true; }
    bool Poll(DownloadResult& out) override {
      ++s_->polls;
      if (!s_->done) return false;
      // Copied, not moved: one transport may serve several downloads in turn, and each must find
      // the result intact.
      out = s_->result;
      return true;
    }

   private:
    std::shared_ptr<State> s_;
  };
  std::unique_ptr<DownloadTransfer> Begin(const DownloadRequest& request) override {
    urls.push_back(request.url);
    requests.push_back(request);
    return std::make_unique<Transfer>(state);
  }
  std::shared_ptr<State> state = std::make_shared<State>();
  std::vector<std::string> urls;
  std::vector<DownloadRequest> requests;
};

class WWWTest : public ::testing::Test {
 protected:
  void SetUp() override { WWW::ClearFaults(); }
  void TearDown() override {
    WWW::ClearFaults();
    // Null erases the entry, which does nothing for a test that registered no transport.
    WWW::SetTransport("fake", nullptr);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    auto path = folder_.path() / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a download can read the returned address.
    std::ofstream(path, std::ios::binary) << bytes;
    return "file://" + path.string();
  }
  // Frames until the download is done (the frame that started it is frame 0).
  int FramesUntilDone(const WWW& www, int max = 50) {
    // Steps before it asks, so 1 means the first frame after this call, not after the download's
    // start; a test that has already stepped gets a smaller number. Running out of frames gives
    // -1.
    for (int i = 1; i <= max; ++i) {
      player_.StepFrame(0.1f);
      if (www.isDone()) return i;
    }
    return -1;
  }

  TempFolder folder_;
  QuietLog quiet_;
  Player player_;
};

TEST_F(WWWTest, ALocalFileIsThereFromTheNextFrame) {
  std::string url = Write("a.png", media_fixtures::Png(30, 20));
  auto www = WWW::Get(url);
  // The read may have ended already, but isDone also wants the frame count to be past the start
  // frame, so this is false however fast the worker is.
  EXPECT_FALSE(www->isDone());
  EXPECT_TRUE(www->bytes().empty());
  EXPECT_EQ(FramesUntilDone(*www), 1);
  EXPECT_EQ(www->error(), "");
  EXPECT_EQ(www->bytes(), media_fixtures::Png(30, 20));
  EXPECT_FLOAT_EQ(www->progress(), 1.0f);
}

// Local files are read on the engine's worker: a read the worker has not reached yet
// is waited for in the frame the download is due, so it still ends exactly then.
TEST_F(WWWTest, ALocalFileBehindABusyWorkerStillEndsInTheNextFrame) {
  std::string url = Write("late.png", media_fixtures::Png(8, 8));
  // Keeps the worker busy so that both reads queue behind this job, and isDone, asked in the due
  // frame, has to wait for them in Settle.
  BackgroundJobs::Run([]() -> BackgroundJobs::Result {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return {};
  });
  auto www = WWW::Get(url);
  // Asked for before the worker reads it: the picture is decoded there too.
  auto picture = WWW::Get(url);
  picture->DecodePictureAhead();
  EXPECT_FALSE(www->isDone());
  EXPECT_EQ(FramesUntilDone(*www), 1);
  EXPECT_EQ(www->bytes(), media_fixtures::Png(8, 8));
  // No further step is needed: this download is due in the same frame, and asking it waits for its
  // own read.
  ASSERT_TRUE(picture->isDone());
  Texture2D* expected = www->texture();
  Texture2D* decoded = picture->texture();
  ASSERT_TRUE(expected && decoded);
  EXPECT_EQ(decoded->width(), 8);
  EXPECT_TRUE(std::ranges::equal(decoded->pixels32(), expected->pixels32()));
}

// Callers rely on the order downloads end in: by the frame each is due, and within
// a frame in the order they are asked, whatever their sizes.
TEST_F(WWWTest, LocalFilesEndInTheOrderTheyAreDue) {
  std::string big = Write("big.bin", std::string(4 << 20, 'x'));
  std::string small = Write("small.bin", "s");
  std::string later = Write("later.bin", "l");
  // Must come before the Get below, since the constructor adds up the matching rules once; a rule
  // added later would not reach that download.
  WWW::AddFault(later, WWW::Fault::Delay(1));
  std::vector<std::pair<std::string, std::shared_ptr<WWW>>> downloads = {
      {"big", WWW::Get(big)}, {"small", WWW::Get(small)}, {"later", WWW::Get(later)}};
  player_.StepFrame(0.1f);
  // If the others start in frame F, "later" has one extra frame and needs a count above F + 1.
  // This one starts in F + 1 and needs the same, so both end in F + 2, in list order.
  downloads.emplace_back("next", WWW::Get(small));
  std::vector<std::string> ended;
  for (int frame = 1; frame <= 3; ++frame) {
    for (auto& [name, www] : downloads)
      if (www && www->isDone()) {
        ended.push_back(name + "@" + std::to_string(frame));
        // Drops the finished download so that the next round does not record it again.
        www = nullptr;
      }
    player_.StepFrame(0.1f);
  }
  EXPECT_EQ(ended, (std::vector<std::string>{"big@1", "small@1", "later@2", "next@2"}));
}

TEST_F(WWWTest, OutcomesOfLocalAddresses) {
  struct Row {
    const char* name;
    std::string url;
    std::string errorPart;  // empty: success
  };
  const Row rows[] = {
      {"present", Write("b.jpg", media_fixtures::Jpeg(4, 4)), ""},
      {"missing", "file://" + (folder_.path() / "none.png").string(), "Couldn't open file"},
      {"folder", "file://" + folder_.path().string(), "Couldn't open file"},
      {"no scheme", "textures/a.png", "Unsupported URL scheme"},
      {"unknown scheme", "gopher://x/y", "Unsupported URL scheme"},
      {"empty", "", "Empty URL"},
  };
  // Failing rows take one frame too: an address refused in the constructor gives its error at the
  // first Poll, but isDone holds it back until the next frame.
  for (const Row& row : rows) {
    auto www = WWW::Get(row.url);
    EXPECT_EQ(FramesUntilDone(*www), 1) << row.name;
    if (row.errorPart.empty()) {
      EXPECT_EQ(www->error(), "") << row.name;
    } else {
      EXPECT_NE(www->error().find(row.errorPart), std::string::npos) << row.name << ": " << www->error();
      EXPECT_TRUE(www->bytes().empty()) << row.name;
    }
  }
}

TEST_F(WWWTest, FaultsDelayFailOrHoldDownloadsByPrefix) {
  std::string slow = Write("slow.png", media_fixtures::Png(1, 1));
  std::string bad = Write("bad.png", media_fixtures::Png(1, 1));
  std::string held = Write("held.png", media_fixtures::Png(1, 1));
  WWW::AddFault(slow, WWW::Fault::Delay(3));
  WWW::AddFault(bad, WWW::Fault::Fail("404 Not Found"));
  WWW::AddFault(held, WWW::Fault::Hold());
  auto a = WWW::Get(slow);
  auto b = WWW::Get(bad);
  auto c = WWW::Get(held);
  EXPECT_EQ(FramesUntilDone(*b), 1);
  EXPECT_EQ(b->error(), "404 Not Found");
  EXPECT_TRUE(b->bytes().empty());
  // Started in frame F with three extra frames, it is due once the count exceeds F + 3, so in F +
  // 4. Waiting for b used up one frame, which leaves three.
  EXPECT_EQ(FramesUntilDone(*a), 3);  // four frames after the start
  EXPECT_EQ(a->error(), "");
  player_.RunFrames(5, 0.1f);
  EXPECT_FALSE(c->isDone());
  WWW::Release(held);
  // No step is needed after Release: the download is long due and its data waits in pending_, so
  // only the hold kept it from finishing.
  EXPECT_TRUE(c->isDone());
  EXPECT_EQ(c->error(), "");
}

TEST_F(WWWTest, TexturesFromTheDownloadedImage) {
  auto www = WWW::Get(Write("c.png", media_fixtures::Png(64, 32)));
  LogCapture log;
  EXPECT_EQ(www->texture(), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "has not ended"));
  FramesUntilDone(*www);
  Texture2D* readable = www->texture();
  Texture2D* fixed = www->textureNonReadable();
  ASSERT_TRUE(readable && fixed);
  EXPECT_NE(readable, fixed);
  EXPECT_EQ(readable->width(), 64);
  EXPECT_EQ(readable->height(), 32);
  EXPECT_TRUE(readable->isReadable());
  EXPECT_FALSE(fixed->isReadable());
  EXPECT_EQ(fixed->width(), 64);
}

// A picture decoded ahead on a thread is the same texture, taken once; what
// is not a picture, a second texture and a download dropped untaken go as before.
TEST_F(WWWTest, APictureDecodedAheadGivesTheSameTexture) {
  const std::string png = media_fixtures::Png(64, 32);
  auto plain = WWW::Get(Write("plain.png", png));
  auto ahead = WWW::Get(Write("ahead.png", png));
  // The request may reach the worker before or after it reads the file. In the first case the
  // worker decodes the picture, otherwise StartDecoding launches a thread once the bytes are
  // polled; the expectations hold either way.
  ahead->DecodePictureAhead();
  EXPECT_EQ(FramesUntilDone(*ahead), 1);
  FramesUntilDone(*plain);
  Texture2D* expected = plain->texture();
  Texture2D* first = ahead->texture();
  // The first texture emptied the decoding_ future with get(), so this one is made from the kept
  // bytes through DecodeImageLater.
  Texture2D* again = ahead->textureNonReadable();
  ASSERT_TRUE(expected && first && again);
  EXPECT_EQ(first->width(), 64);
  EXPECT_EQ(first->height(), 32);
  EXPECT_TRUE(std::ranges::equal(first->pixels32(), expected->pixels32()));
  EXPECT_FALSE(again->isReadable());
  EXPECT_EQ(again->width(), 64);

  // ReadImageSize finds no picture in these bytes, so nothing is decoded ahead and texture() takes
  // the ordinary path.
  auto text = WWW::Get(Write("text.png", "not an image"));
  text->DecodePictureAhead();
  FramesUntilDone(*text);
  Texture2D* placeholder = text->texture();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->width(), Texture2D::kPlaceholderSize);

  auto dropped = WWW::Get(Write("dropped.png", png));
  dropped->DecodePictureAhead();
  FramesUntilDone(*dropped);
  // The decoded picture was never taken. Dispose replaces its future, which waits for a std::async
  // decode still running.
  dropped->Dispose();
  EXPECT_EQ(dropped->texture(), nullptr);
}

// A local picture's texture knows its file, as the resources' do: the thumb the build recorded
// beside it answers for it; a downloaded one has no file to read a record beside.
TEST_F(WWWTest, ALocalPicturesTextureReadsTheThumbRecordedBesideIt) {
  // Pictures made with different tones differ only in red. Green counts from 0 to 250 and starts
  // again, so the 2048 pixels run through it a little over eight times.
  auto picture = [](uint8_t tone) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64 * 32; ++i) rgba.insert(rgba.end(), {tone, static_cast<uint8_t>(i % 251), 7, 255});
    return codec::WritePng(codec::PngFile{.width = 64, .height = 32, .samples = rgba});
  };
  const std::string png = picture(10);
  Texture2D other(0, 0);
  ASSERT_TRUE(other.LoadImage(picture(200)));
  // Made from the other picture, so its bands differ from those of c.png. That tells the two
  // sources apart below: recorded.bands means the file beside the picture answered, own.bands
  // means the pixels did.
  const PictureThumb recorded = MakePictureThumb(other, 16);
  Texture2D plainTexture(0, 0);
  ASSERT_TRUE(plainTexture.LoadImage(png));
  const PictureThumb own = MakePictureThumb(plainTexture, 16);
  ASSERT_NE(recorded.bands, own.bands);
  Write("c.png.thumb", WriteThumbFile(recorded, 16, png));

  // Written once: a second write of the file while the first load reads it would race that read.
  const auto address = Write("c.png", png);
  auto plain = WWW::Get(address);
  auto ahead = WWW::Get(address);
  ahead->DecodePictureAhead();
  auto transport = std::make_shared<ManualTransport>();
  transport->state->done = true;
  transport->state->result.bytes = png;
  WWW::SetTransport("fake", transport);
  auto fetched = WWW::Get("fake://host/c.png");
  for (const auto& www : {plain, ahead, fetched}) FramesUntilDone(*www);
  ASSERT_TRUE(plain->textureNonReadable() && fetched->textureNonReadable());
  EXPECT_EQ(plain->textureNonReadable()->ReadThumb(16).bands, recorded.bands);
  EXPECT_EQ(fetched->textureNonReadable()->ReadThumb(16).bands, own.bands);
  // One read ahead answers as the plain one: from its file's record while the file waits.
  ASSERT_TRUE(ahead->texture());
  EXPECT_EQ(ahead->texture()->ReadThumb(16).bands, ahead->texture()->decodePending() ? recorded.bands : own.bands);
}

// A download's texture is named after the file its address names, whatever the transport:
// the last part of the path, without a query, a fragment or the extension.
TEST_F(WWWTest, ADownloadsTextureIsNamedAfterTheFileItsAddressNames) {
  const std::string png = media_fixtures::Png(4, 4);
  auto transport = std::make_shared<ManualTransport>();
  transport->state->done = true;
  transport->state->result.bytes = png;
  WWW::SetTransport("fake", transport);
  // The query goes first, so the dot in "v=2.5" is not taken for an extension. Only the last dot
  // then counts: "pic.big.jpg" keeps "pic.big". A leading dot is part of the name, and an address
  // with nothing after the host gives an empty one.
  const struct {
    std::string url;
    const char* name;
  } rows[] = {{Write("e.png", png), "e"},
              {"fake://palacehead.example/photo/fileId_1_10001", "fileId_1_10001"},
              {"fake://host/a/b.c/pic.big.jpg", "pic.big"},
              {"fake://host/pic.png?v=2.5#top", "pic"},
              {"fake://host/.hidden", ".hidden"},
              {"fake://host", ""},
              {"fake://host/", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    auto www = WWW::Get(row.url);
    FramesUntilDone(*www);
    Texture2D* tex = www->textureNonReadable();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name(), row.name);
  }
}

TEST_F(WWWTest, BytesThatAreNotAnImageGiveThePlaceholder) {
  auto www = WWW::Get(Write("d.png", "not an image"));
  FramesUntilDone(*www);
  Texture2D* tex = www->texture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), Texture2D::kPlaceholderSize);
}

TEST_F(WWWTest, AFailedDownloadHasNoTexture) {
  auto www = WWW::Get("file://" + (folder_.path() / "gone.png").string());
  FramesUntilDone(*www);
  EXPECT_EQ(www->texture(), nullptr);
}

TEST_F(WWWTest, DisposeDropsTheDataAndCancelsATransfer) {
  auto transport = std::make_shared<ManualTransport>();
  WWW::SetTransport("fake", transport);
  // A baseline, because the count is static and covers every live download in the process.
  int live = WWW::liveCount();
  auto www = WWW::Get("fake://host/a");
  EXPECT_EQ(WWW::liveCount(), live + 1);
  player_.StepFrame(0.1f);
  EXPECT_FALSE(www->isDone());
  // Destroys the running transfer and marks the download done with an error, so a coroutine
  // waiting on it is not left hanging.
  www->Dispose();
  EXPECT_TRUE(transport->state->destroyed);
  EXPECT_TRUE(www->isDone());
  EXPECT_EQ(www->error(), "Disposed");
  EXPECT_EQ(WWW::liveCount(), live);
  LogCapture log;
  // isDone is true by now, so it is the disposed_ check in MakeTexture that logs the error and
  // gives null.
  EXPECT_EQ(www->texture(), nullptr);
}

TEST_F(WWWTest, ATransportIsPolledUntilItEndsAndNeverEndsInTheStartFrame) {
  auto transport = std::make_shared<ManualTransport>();
  WWW::SetTransport("fake", transport);
  transport->state->done = true;  // already finished when first asked
  transport->state->result.bytes = "data";
  transport->state->result.status = 200;
  auto www = WWW::Get("fake://host/b");
  // This call already polls the transfer and stores the data in pending_, but the frame is not
  // due, so the result stays hidden until the next one.
  EXPECT_FALSE(www->isDone());
  EXPECT_EQ(transport->urls, std::vector<std::string>{"fake://host/b"});
  EXPECT_EQ(FramesUntilDone(*www), 1);
  EXPECT_EQ(www->bytes(), "data");
  EXPECT_EQ(www->responseCode(), 200);

  // Reset before the next download is polled, as its transfer shares this state. Settle does
  // nothing here, so being due is not enough: isDone stays false until Poll reports the end.
  transport->state->done = false;
  auto later = WWW::Get("fake://host/c");
  player_.RunFrames(3, 0.1f);
  EXPECT_FALSE(later->isDone());
  transport->state->done = true;
  player_.StepFrame(0.1f);
  EXPECT_TRUE(later->isDone());
}

TEST_F(WWWTest, AFormPostHandsItsFieldsInOrderToTheTransport) {
  auto transport = std::make_shared<ManualTransport>();
  WWW::SetTransport("fake", transport);
  WWWForm form;
  form.AddField("passportName", "li bai");
  form.AddField("password", "a&b=c");
  form.AddField("empty", "");
  auto www = WWW::Post("fake://host/userLogin", form);
  // Begin runs inside the WWW constructor, so the request is there before any frame has passed.
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_TRUE(transport->requests[0].post);
  EXPECT_TRUE(www->isPost());
  // A space becomes %20, not "+". Escaping "&" and "=" inside a value keeps them from reading as
  // separators, and an empty value still leaves its name and "=".
  EXPECT_EQ(transport->requests[0].body, "passportName=li%20bai&password=a%26b%3Dc&empty=");
  EXPECT_EQ(transport->requests[0].contentType, "application/x-www-form-urlencoded");
  auto get = WWW::Get("fake://host/randomUser");
  ASSERT_EQ(transport->requests.size(), 2u);
  EXPECT_FALSE(transport->requests[1].post);
  EXPECT_TRUE(transport->requests[1].body.empty());
}

TEST_F(WWWTest, ALocalFileRefusesAPost) {
  // The file exists, so the error comes from the POST alone; no read is queued for it.
  auto www = WWW::Post(Write("f.txt", "text"), WWWForm());
  EXPECT_EQ(FramesUntilDone(*www), 1);
  EXPECT_NE(www->error().find("cannot take a POST"), std::string::npos);
  EXPECT_TRUE(www->bytes().empty());
}

TEST(WWWEscapeTest, PercentEncodesAllButUnreservedCharacters) {
  struct Row {
    std::string in, out;
  };
  // Escaping works byte by byte, so the three-byte character gives three escapes.
  const Row rows[] = {
      {"abcXYZ019-_.~", "abcXYZ019-_.~"},
      {"a b", "a%20b"},
      {"k=v&x?y/z#+", "k%3Dv%26x%3Fy%2Fz%23%2B"},
      {"\xe7\xa4\xbc", "%E7%A4%BC"},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(WWW::EscapeURL(row.in), row.out) << row.in;
}

// A behaviour waiting on a download in a coroutine, as the game does.
class Fetcher : public Behaviour {
 public:
  // The address is taken by value and www is a local, so the coroutine keeps both alive across the
  // wait. self is a bare pointer and must outlive it.
  static Coroutine Fetch(Fetcher* self, std::string url) {
    auto www = WWW::Get(url);
    co_await www;
    self->frameDone = Time::frameCount();
    self->error = www->error();
  }
  int frameDone = -1;
  std::string error;
};

TEST_F(WWWTest, ACoroutineResumesWhenTheDownloadEnds) {
  std::string url = Write("e.png", media_fixtures::Png(2, 2));
  WWW::AddFault(url, WWW::Fault::Delay(2));
  auto* f = GameObject::Create("fetch")->AddComponent<Fetcher>();
  player_.StepFrame(0.1f);  // frame 1
  f->StartCoroutine(Fetcher::Fetch(f, url));
  player_.RunFrames(5, 0.1f);
  // The download starts in frame 1 with two extra frames, and 4 is the first count above 1 + 2.
  EXPECT_EQ(f->frameDone, 4);
  EXPECT_EQ(f->error, "");
}

}  // namespace
}  // namespace engine
