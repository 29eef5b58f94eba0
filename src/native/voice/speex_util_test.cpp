// Voice messages through the game's C functions: recording from the capture
// source into a file uploaded to the voice service, playback of a local or
// downloaded message, and the state rules between them.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <filesystem>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "device/audio_devices.h"
#include "device/main_queue.h"
#include "engine/atomic_file.h"
#include "native/bridge/game_messages.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/voice/speex_util.h"
#include "native/voice/voice_file.h"
#include "native/voice/voice_functions.h"
#include "tools/httpserver/http_server.h"

namespace native {
namespace {

namespace fs = std::filesystem;
using VoiceMessage = std::pair<std::string, std::string>;  // method, text (all to "Voice")

// The voice service's upload end: a bare HTTP peer on 127.0.0.1 that keeps
// each request's bytes as they came (a multipart body is not parsed) and
// answers with the next scripted status.
class UploadPeer {
 public:
  // One request split at the blank line; the four bytes that separate head and body belong to
  // neither.
  struct Upload {
    std::string head, body;
  };
  UploadPeer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    // No port was set, so the system picks a free one, and getsockname reads it back for Url().
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    // Started last, once the socket listens and the port is known, since Serve uses the socket at
    // once.
    thread_ = std::thread([this] { Serve(); });
  }
  ~UploadPeer() {
    // The flag ends the loop, and the join comes before the socket is closed, so Serve never polls
    // a closed descriptor.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Scripts the statuses in order; the last one stays in force. With none scripted, each request
  // gets 200.
  void Answer(std::vector<int> statuses) {
    std::lock_guard<std::mutex> lock(mutex_);
    statuses_ = std::move(statuses);
  }
  std::vector<Upload> uploads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return uploads_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit lets the loop look at stop_ even when nobody connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string in;
      char buffer[4096];
      size_t need = std::string::npos;
      // The total size is unknown until the head is complete. From then on the loop reads until
      // head, blank line and body are all in.
      while (need == std::string::npos || in.size() < need) {
        const ssize_t got = ::recv(c, buffer, sizeof buffer, 0);
        // The sender closed or failed early; what has arrived is kept if it holds a whole head.
        if (got <= 0) break;
        in.append(buffer, static_cast<size_t>(got));
        const size_t end = in.find("\r\n\r\n");
        if (end != std::string::npos && need == std::string::npos) {
          const size_t at = in.find("Content-Length: ");
          // 16 is the length of "Content-Length: ". A head of 100 bytes announcing 50 gives 100 +
          // 4 + 50 = 154 bytes to read; without the header the request ends at the blank line.
          need = end + 4 + (at == std::string::npos ? 0 : std::stoul(in.substr(at + 16)));
        }
      }
      const size_t end = in.find("\r\n\r\n");
      int status = 200;
      {
        // The request is stored before the answer is sent, so a test that has seen onUploadFinish
        // will also find it in uploads().
        std::lock_guard<std::mutex> lock(mutex_);
        if (end != std::string::npos) uploads_.push_back({in.substr(0, end), in.substr(end + 4)});
        if (!statuses_.empty()) {
          status = statuses_.front();
          // The last status is not removed: {500, 200} answers 500 once and then 200 for every
          // later request.
          if (statuses_.size() > 1) statuses_.erase(statuses_.begin());
        }
      }
      const std::string reply = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<int> statuses_;
  std::vector<Upload> uploads_;
};

class SpeexUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep runs in parallel out of each other's folders, and a folder
    // left under the same name is removed first.
    root_ = fs::temp_directory_path() / ("native_voice_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    NativeRoots roots;
    roots.documents = root_ / "documents";
    roots.temp = root_ / "tmp";
    SetRoots(roots);
    device::MainQueue::Reset();
    device::AudioSession::Reset();
    device::AudioInput::Reset();
    device::AudioOutput::Reset();
    device::AudioInput::UseTone(440);
    device::AudioInput::SetSpeed(100);
    // A test that has to act during a playback sets this to 1, so that it lasts its real time.
    device::AudioOutput::SetSpeed(0);
    // Messages can come from worker threads, hence the lock. Those for other objects are dropped.
    SetGameMessageSink([this](const std::string& o, const std::string& m, const std::string& t) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (o == "Voice") messages_.emplace_back(m, t);
    });
    ASSERT_TRUE(peer_.Start());
    ::setSpeexObjName("Voice");
    // The game passes no address: the configured service takes its place.
    ::speexsdkInit("1", "u9", "");
    // speexsdkInit passed an empty address, so ServiceUrl() falls back to this one. A test can
    // point it elsewhere later.
    SpeexUtil::defaultSpeexSDK().SetSettings({uploads_.Url()});
  }
  void TearDown() override {
    // Player and recorder are reset first, and Join then waits for transfers still running. The
    // sink captures this fixture, so it may only go once nothing sends any more.
    PlayerManager::sharedManager().Reset();
    RecorderManager::sharedManager().Reset();
    SpeexUtil::defaultSpeexSDK().Join();
    SpeexUtil::defaultSpeexSDK().Reset();
    device::AudioInput::Reset();
    device::AudioOutput::Reset();
    SetGameMessageSink(nullptr);
    peer_.Stop();
    engine::FlushFileWrites();  // a log write still on its way would make the folder again
    fs::remove_all(root_);
  }
  // Turns the main loop at `at` (its clock stays there) until n messages came.
  bool Await(size_t n, double at, int ms = 5000) {
    // Real time limits the wait, while the main loop's clock stays at the value the test chose, so
    // delayed work due later does not fire.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      device::MainQueue::Run(at);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counts messages since the last Take(), not since the test began.
        if (messages_.size() >= n) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  std::vector<VoiceMessage> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<VoiceMessage> out;
    // The swap empties the list, so each check sees only what came after the one before it.
    out.swap(messages_);
    return out;
  }
  std::string Id() const { return SpeexUtil::defaultSpeexSDK().voiceUniqueId(); }
  // A recorded voice file of about `seconds`, stored under `id`.
  std::string MakeVoice(const std::string& id, double seconds, const std::string& type = "1") {
    const std::string path = FileHelper::VoicePath(id, type);
    Encapsulator writer(path);
    writer.prepareForEncapsulating();
    // Narrowband sound has 8000 samples a second of two bytes each, so 0.5 s makes 8000 bytes.
    std::string pcm(static_cast<size_t>(seconds * 16000), '\0');
    // A fixed pattern instead of silence: the same input on every run, with bytes that differ from
    // their neighbours.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<char>((i * 37) % 251);
    writer.inputPCMDataFromBuffer(reinterpret_cast<const uint8_t*>(pcm.data()), pcm.size());
    writer.stopEncapsulating(false);
    // The writer must have finished before its file is read back.
    writer.Join();
    return engine::ReadWholeFile(path).value_or("");
  }

  fs::path root_;
  // Serves the downloads and parses their queries, while uploads_ below keeps raw upload bytes.
  httpserver::HttpServer peer_{{}};
  UploadPeer uploads_;
  std::mutex mutex_;
  std::vector<VoiceMessage> messages_;
};

TEST_F(SpeexUtilTest, ARecordingIsEncodedAndUploadedByteForByte) {
  ::startRecord("1");
  // startRecord sets the id before it returns, so it can be read without waiting.
  const std::string id = Id();
  ASSERT_TRUE(Await(1, 0));
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onRecordStart", id}}));
  // The game id "1" and user id "u9" from SetUp begin the name; the time follows.
  EXPECT_EQ(id.rfind("1_u9_", 0), 0u);
  EXPECT_FALSE(fs::exists(root_ / "documents" / "voice")) << "the folder comes with the file, written whole at the end";
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // some buffers are captured
  // The recording began at clock 0, so the stop asked for at 3.2 is due at 3.7.
  device::MainQueue::Run(3.2);
  ::stopRecord();
  EXPECT_TRUE(Take().empty()) << "the stop comes 0.5 s later";
  ASSERT_TRUE(Await(3, 3.7));
  // recordingStopped sends the empty text first. The length follows, 3.7 s cut to "03", and then
  // the upload's result.
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onRecordFinish", ""}, {"onRecordFinish", id + ":03"}, {"onUploadFinish", id + ":0"}}));
  const std::optional<std::string> file = engine::ReadWholeFile(root_ / "documents" / "voice" / id);
  ASSERT_TRUE(file);
  EXPECT_GT(Decapsulator::DecodeAll(*file).size(), 0u);
  const std::vector<UploadPeer::Upload> requests = uploads_.uploads();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].head.rfind("POST /acceptVoice/index.php HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(requests[0].head.find("\r\nContent-Type: multipart/form-data; boundary=AaB03x\r\n"), std::string::npos);
  EXPECT_NE(requests[0].head.find("\r\nContent-Length: " + std::to_string(requests[0].body.size())), std::string::npos);
  // The body must hold exactly the bytes left on disk, not merely a recording that decodes.
  EXPECT_EQ(requests[0].body, VoiceUploadBody(id, *file));
  // A body written out by hand pins the format, which the comparison above cannot do because it
  // uses the same function on both sides.
  EXPECT_EQ(VoiceUploadBody("v", "BYTES"),
            "--AaB03x\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nv\r\n--AaB03x\r\n"
            "Content-Disposition: form-data; name=\"file\"; filename=\"v\"\r\nContent-Type: application/octet-stream\r\n\r\n"
            "BYTES\r\n--AaB03x--");
}

TEST_F(SpeexUtilTest, TheRecordingsStateRules) {
  // Each row ends a recording in its own way, but the same three messages must follow.
  struct Row {
    const char* name;
    std::function<void(SpeexUtilTest&)> act;  // after the start, at clock 0
    double at;                                 // where the clock goes
    const char* seconds;                       // the length reported
  } rows[] = {
      {"a second tap stops at once", [](SpeexUtilTest&) { ::startRecord("0"); }, 0.4, "00"},
      {"left running, it stops after 30 s", [](SpeexUtilTest&) {}, 30, "30"},
      {"an interruption stops it", [](SpeexUtilTest&) { device::AudioSession::Interrupt(true); }, 1.5, "01"},
      {"a route change stops it", [](SpeexUtilTest&) { device::AudioSession::ChangeRoute(2); }, 2.2, "02"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Drops leftovers, so that the count awaited below starts from zero.
    Take();
    ::startRecord("0");
    const std::string id = Id();
    // The clock carries on from the row before, so it is read here and not taken as 0.
    ASSERT_TRUE(Await(1, device::MainQueue::now()));
    Take();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Row times count from this start: a row with 2.2 acts at start + 2.2 and reports "02", since
    // seconds are cut, not rounded.
    const double start = device::MainQueue::now();
    device::MainQueue::Run(start + r.at);
    device::AudioSession::ChangeRoute(3);  // a category change: nothing
    r.act(*this);
    ASSERT_TRUE(Await(3, start + r.at));
    EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onRecordFinish", ""}, {"onRecordFinish", id + ":" + r.seconds},
                                            {"onUploadFinish", id + ":0"}}));
    EXPECT_FALSE(SpeexUtil::defaultSpeexSDK().isRecording());
    // Type "0" stores under the temporary root.
    EXPECT_TRUE(fs::exists(root_ / "tmp" / "voice" / id));
    // No thread of this row may reach into the next one.
    SpeexUtil::defaultSpeexSDK().Join();
  }
}

// Recording again while the last one waits for its delayed stop: each keeps
// its own file and id to the end, and neither is uploaded empty.
TEST_F(SpeexUtilTest, RecordingAgainWithinTheDelayedStopKeepsBothRecordings) {
  ::startRecord("1");
  const std::string first = Id();
  ASSERT_TRUE(Await(1, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // Timeline: the first recording starts at 0 and is asked to stop at 2.1, due at 2.6. The second
  // starts at 2.3 and runs until 5.8.
  device::MainQueue::Run(2.1);
  ::stopRecord();
  device::MainQueue::Run(2.3);  // within the 0.5 s
  ::startRecord("1");
  const std::string second = Id();
  EXPECT_NE(second, first) << "two recordings in one second still get two ids";
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  device::MainQueue::Run(2.9);  // the first one's delayed stop is due: it must not stop the second
  EXPECT_TRUE(SpeexUtil::defaultSpeexSDK().isRecording());
  device::MainQueue::Run(5.8);
  ::startRecord("1");  // the second tap stops the second recording
  // Eight messages: a start for each recording, then an empty finish, a length and an upload
  // result for each.
  ASSERT_TRUE(Await(8, 5.8));
  const std::vector<VoiceMessage> got = Take();
  std::vector<VoiceMessage> started;
  for (const VoiceMessage& m : got)
    if (m.first == "onRecordStart") started.push_back(m);
  EXPECT_EQ(started, (std::vector<VoiceMessage>{{"onRecordStart", first}, {"onRecordStart", second}}));
  // Each recording's finish and upload name its own id; the writers may end in either order.
  auto has = [&](const VoiceMessage& m) { return std::find(got.begin(), got.end(), m) != got.end(); };
  EXPECT_TRUE(has({"onRecordFinish", first + ":02"})) << "the first ran until the second began, 2.3 s";
  EXPECT_TRUE(has({"onRecordFinish", second + ":03"})) << "the second ran 3.5 s";
  EXPECT_TRUE(has({"onUploadFinish", first + ":0"}));
  EXPECT_TRUE(has({"onUploadFinish", second + ":0"}));
  // Both uploads must be over before the peer's list is read.
  SpeexUtil::defaultSpeexSDK().Join();
  std::map<std::string, std::string> uploaded;
  for (const UploadPeer::Upload& u : uploads_.uploads()) {
    // The id is the text between this part's blank line and the next line break.
    const std::string field = "name=\"name\"\r\n\r\n";
    const size_t at = u.body.find(field);
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + field.size();
    // Keyed by id because the two uploads may arrive in either order.
    uploaded[u.body.substr(from, u.body.find("\r\n", from) - from)] = u.body;
  }
  // Two keys show that neither recording was sent under the other's id.
  ASSERT_EQ(uploaded.size(), 2u);
  for (const std::string& id : {first, second}) {
    SCOPED_TRACE(id);
    const std::optional<std::string> file = engine::ReadWholeFile(root_ / "documents" / "voice" / id);
    ASSERT_TRUE(file);
    EXPECT_GT(Decapsulator::DecodeAll(*file).size(), 0u) << "a recording with sound";
    // Compared inside EXPECT_TRUE, so a mismatch does not print two binary bodies.
    EXPECT_TRUE(uploaded[id] == VoiceUploadBody(id, *file)) << "the upload carries the recording's own file";
  }
}

TEST_F(SpeexUtilTest, CaptureFailuresAndUploads) {
  // The failure shows only once capture begins, so the game has already been told of the start.
  device::AudioInput::SetFailsToStart(true);
  ::startRecord("1");
  const std::string id = Id();
  ASSERT_TRUE(Await(3, 0));
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onRecordStart", id}, {"onRecordFinish", ""}, {"onRecordFinish", id + ":3"}}));
  EXPECT_TRUE(uploads_.uploads().empty()) << "nothing is uploaded";
  // Upload again: a missing file, an id that is no plain file name, an upload the service refuses.
  EXPECT_FALSE(::uploadRecord("1", "1_u9_missing"));
  ASSERT_TRUE(Await(1, 0));
  // The text carries the id of the last recording, not the missing file's name.
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onRecordFinish", id + ":0"}}));
  // Refused without a message: the exact list checked further down would show one.
  EXPECT_FALSE(::uploadRecord("1", "../escape"));
  EXPECT_FALSE(::uploadRecord("1", ".."));
  MakeVoice("1_u9_7", 0.5);
  // The first upload meets 500 and ends in ":1", the second 200 and ends in ":0".
  uploads_.Answer({500, 200});
  EXPECT_TRUE(::uploadRecord("1", "1_u9_7"));
  // The first upload must have its answer before the second begins, or the two statuses could
  // swap.
  ASSERT_TRUE(Await(1, 0));
  EXPECT_TRUE(::uploadRecord("1", "1_u9_7"));
  // Waits for two because the first message has not been taken yet.
  ASSERT_TRUE(Await(2, 0));
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onUploadFinish", "1_u9_7:1"}, {"onUploadFinish", "1_u9_7:0"}}));
  ::clearRecord("1_u9_7", "0");
  // The call named type "0", yet the file under documents is gone: clearing tries both folders.
  EXPECT_FALSE(fs::exists(root_ / "documents" / "voice" / "1_u9_7"));
}

TEST_F(SpeexUtilTest, PlaybackOfLocalAndDownloadedMessages) {
  // The C startPlay takes the id first and the type second, the reverse of the SpeexUtil method.
  const std::string file = MakeVoice("1_x_1", 1.0);
  ::startPlay("1_x_1", "1");
  ASSERT_TRUE(Await(2, 0));
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onPlayerStart", "1_x_1"}, {"onPlayerFinish", "1_x_1"}}));
  const std::vector<int16_t> pcm = Decapsulator::DecodeAll(file);
  const std::vector<uint8_t> played = device::AudioOutput::played();
  // Each decoded sample is an int16_t, so the output holds two bytes for each.
  ASSERT_EQ(played.size(), pcm.size() * 2) << "every decoded byte is played";
  EXPECT_EQ(std::memcmp(played.data(), pcm.data(), played.size()), 0);
  EXPECT_FALSE(SpeexUtil::defaultSpeexSDK().isPlaying());

  // Not on the phone: downloaded by its escaped id, then played; the file is kept.
  const std::string id = "2_a&b=c_5";
  // Stored under another id, so the one asked for is still absent and has to be downloaded.
  const std::string remote = MakeVoice("scratch", 0.5);
  // Moves the service from the upload peer to the server that can answer the GET.
  SpeexUtil::defaultSpeexSDK().SetSettings({peer_.Url("")});
  peer_.On("GET", "/acceptVoice/index.php", httpserver::Text(remote));
  ::startPlay(id.c_str(), "0");
  ASSERT_TRUE(Await(2, 0));
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onPlayerStart", id}, {"onPlayerFinish", id}}));
  ASSERT_FALSE(peer_.requests().empty());
  EXPECT_EQ(peer_.requests().back().Param("act"), "sendVoice");
  EXPECT_EQ(peer_.requests().back().Param("file"), id);
  EXPECT_EQ(engine::ReadWholeFile(root_ / "tmp" / "voice" / id), remote);

  // An error page is not kept or played: the game hears the end.
  peer_.On("GET", "/acceptVoice/index.php", httpserver::Text("<html>no such voice</html>", 404));
  ::startPlay("3_y_1", "0");
  ASSERT_TRUE(Await(1, 0));
  // No onPlayerStart comes first, because the failure is found before the player is involved.
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onPlayerFinish", "3_y_1"}}));
  EXPECT_FALSE(fs::exists(root_ / "tmp" / "voice" / "3_y_1"));
}

TEST_F(SpeexUtilTest, PlayingAndRecordingExcludeEachOther) {
  device::AudioOutput::SetSpeed(1);  // plays in real time: still playing when the next taps come
  MakeVoice("1_x_2", 3.0);
  ::startPlay("1_x_2", "1");
  // Waits for the start alone, as the 3 s message is still playing.
  ASSERT_TRUE(Await(1, 0));
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onPlayerStart", "1_x_2"}}));
  ::startRecord("1");
  EXPECT_FALSE(SpeexUtil::defaultSpeexSDK().isRecording()) << "no recording during a playback";
  // The file exists, so the refusal comes from the playback in progress.
  EXPECT_FALSE(::uploadRecord("1", "1_x_2"));
  // A second tap stops, with the id of that tap; the new message does not start.
  ::startPlay("9_z_9", "1");
  ASSERT_TRUE(Await(1, 0));
  // startPlay stores the tapped id before it stops the player, and the finish reads that stored
  // id.
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onPlayerFinish", "9_z_9"}}));
  // Leaves time for a second finish from the stopped playback to arrive, if there were one.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  device::MainQueue::Run(0);
  EXPECT_TRUE(Take().empty()) << "a stopped playback reports its end once";
  // During a recording a playback request is ignored.
  ::startRecord("1");
  const std::string id = Id();
  ::startPlay("1_x_2", "1");
  // startPlay returns before it stores the id, so the recording keeps its own.
  EXPECT_EQ(Id(), id);
  ::stopPlay();
  // Headphones: no speaker override.
  const int overrides = device::AudioSession::speakerOverrides();
  // The count was read before this change, so only the stop on headphones could raise it.
  device::AudioSession::SetRouteName("Headphones");
  ::stopPlay();
  EXPECT_EQ(device::AudioSession::speakerOverrides(), overrides);
}

TEST_F(SpeexUtilTest, TheEarDecidesEarpieceOrSpeakerWhilePlaying) {
  device::AudioOutput::SetSpeed(1);
  MakeVoice("1_x_3", 2.0);
  ::startPlay("1_x_3", "1");
  ASSERT_TRUE(Await(1, 0));
  // Holding the phone to the ear switches the category to the one that allows the earpiece, and
  // taking it away switches back.
  device::AudioSession::SetNear(true);
  EXPECT_EQ(device::AudioSession::category(), device::AudioCategory::PlayAndRecord);
  device::AudioSession::SetNear(false);
  EXPECT_EQ(device::AudioSession::category(), device::AudioCategory::Playback);
  ::stopPlay();
  // Ending the playback must also turn the proximity sensor off.
  EXPECT_FALSE(device::AudioSession::proximityMonitoring());
}

TEST_F(SpeexUtilTest, AnOutputThatCannotStartEndsThePlaybackAtOnce) {
  MakeVoice("1_x_4", 0.5);
  device::AudioOutput::SetFailsToStart(true);
  ::startPlay("1_x_4", "1");
  ASSERT_TRUE(Await(2, 0));
  // The start is sent before the player tries the output, so the game gets a matching pair even
  // when no sound can be played.
  EXPECT_EQ(Take(), (std::vector<VoiceMessage>{{"onPlayerStart", "1_x_4"}, {"onPlayerFinish", "1_x_4"}}));
}

}  // namespace
}  // namespace native
