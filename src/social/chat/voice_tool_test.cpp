// The voice tool: the native answers by name, the pending content, and what
// a finished upload sends.
#include "social/chat/voice_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "social/chat/chat_test_support.h"

namespace {

// Each test gets the tool through Init and Instance, as the game does, and asserts first that it
// exists.
class VoiceToolTest : public chattest::Scene {
 protected:
  VoiceToolTest() {
    VoiceTool::Init();
    voice = VoiceTool::Instance();
  }
  // Fills the pending content as a press on the record button would. The id is missing from the
  // text because onUploadFinish appends it.
  void Press(int channel) {
    module_chat::PBChatContent pending;
    pending.set_channel_type(channel);
    pending.set_content("#:Record:#");
    pending.set_content_type(2);
    pending.set_to_speaker_id(-1);
    voice->content = pending;
  }
  VoiceTool* voice = nullptr;
};

// Runs each case through onRecordFinish and then onUploadFinish. The stored duration is one below
// the reported value, so "05" gives 4 and "45" gives 44, capped to 30. In the last case the upload
// names a different id from the recording: recordId takes the new id, but nothing is stored under
// it and nothing is sent.
TEST_F(VoiceToolTest, AFinishedUploadSendsTheRecordingOrSaysWhyNot) {
  ASSERT_NE(voice, nullptr);
  struct Case {
    const char* name;
    const char* finish;
    const char* upload;
    int duration;          // stored
    bool sent;
    const char* toast;
    const char* recordId;  // after the upload
  } cases[] = {
      {"five seconds", "abc_1_1500000000:05", "abc_1_1500000000:0", 4, true, "", "abc_1_1500000000"},
      {"one second is too short", "abc_1_1500000001:01", "abc_1_1500000001:0", 0, false, "Too short", "abc_1_1500000001"},
      {"capped at thirty", "abc_1_1500000002:45", "abc_1_1500000002:0", 30, true, "", "abc_1_1500000002"},
      {"a failed upload", "abc_1_1500000003:12", "abc_1_1500000003:1", 11, false, "Upload failed", "-1"},
      {"a failed recording", "abc_1_1500000004:3", "abc_1_1500000009:0", 2, false, "", "abc_1_1500000009"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is dropped on purpose: reading the lines here keeps those of an earlier case out
    // of the count below.
    SentLines();
    Press(1);
    voice->onRecordFinish(c.finish);
    // The id is the part before the colon, the same key under which onRecordFinish stores the
    // message.
    const std::string id = std::string(c.finish).substr(0, std::string(c.finish).find(':'));
    ASSERT_EQ(voice->recordData.count(id), 1u);
    EXPECT_EQ(voice->recordData[id].voice_duration(), c.duration);
    const size_t toastsBefore = Toasts();
    voice->onUploadFinish(c.upload);
    Frames(1);
    EXPECT_EQ(voice->recordId, c.recordId);
    const auto lines = SentLines();
    if (c.sent) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].content(), "#:Record:#" + id);
      EXPECT_EQ(lines[0].voice_duration(), c.duration);
      EXPECT_EQ(lines[0].content_type(), 2);
    } else {
      EXPECT_TRUE(lines.empty());
    }
    // Only cases that name a toast are checked for one. The others do not assert that no toast
    // appeared.
    if (*c.toast) {
      EXPECT_GT(Toasts(), toastsBefore);
      EXPECT_EQ(LastToast(), c.toast);
    }
  }
}

// Finishes the same id twice with different pending channels. The second value, 9, lowers to 8 and
// replaces the duration, while channel 1 from the first press remains.
TEST_F(VoiceToolTest, ASecondFinishOnlyUpdatesTheDuration) {
  ASSERT_NE(voice, nullptr);
  Press(1);
  voice->onRecordFinish("g_u_1:05");
  Press(2);
  voice->onRecordFinish("g_u_1:09");
  EXPECT_EQ(voice->recordData["g_u_1"].voice_duration(), 8);
  EXPECT_EQ(voice->recordData["g_u_1"].channel_type(), 1) << "the first content stays";
  voice->onRecordFinish("");
  ASSERT_EQ(voice->recordData.count(""), 1u);
  EXPECT_EQ(voice->recordData[""].voice_duration(), -2) << "stopped without a file";
  SentLines();
  // This id has no stored message, so onUploadFinish returns before its toasts and before sending.
  voice->onUploadFinish("unknown:0");
  EXPECT_TRUE(SentLines().empty()) << "an upload of an id never recorded";
}

TEST_F(VoiceToolTest, TheStandInAnswersARecordingByName) {
  ASSERT_NE(voice, nullptr);
  auto& native = device::NativeStandIn::Shared();
  // An exact comparison: the name must have been passed once, by init(), and a second call would
  // fail the test.
  EXPECT_EQ(native.calls("setSpeexObjName"), (std::vector<std::vector<std::string>>{{"VoiceTool"}}));
  voice->registerGameUser("wqz", "u1");
  SentLines();
  Press(1);
  voice->startRecord(0);
  Frames(1);
  EXPECT_TRUE(native.recording());
  voice->stopRecord();
  // No handler is called directly here. The frames give the simulated native layer time to report
  // the finished recording and its upload by name.
  Frames(4);
  const auto lines = SentLines();
  ASSERT_EQ(lines.size(), 1u) << "recorded, uploaded by itself, sent";
  EXPECT_EQ(lines[0].content().rfind("#:Record:#wqz_u1_", 0), 0u);
  // The reported value was 5, since onRecordFinish takes one off.
  EXPECT_EQ(lines[0].voice_duration(), 4);
}

TEST_F(VoiceToolTest, PlaybackFlagsAndTheEndOfPlayCallback) {
  ASSERT_NE(voice, nullptr);
  int ends = 0;
  voice->EndPlay = [&ends] { ++ends; };
  voice->onPlayerStart("x");
  EXPECT_TRUE(ChatPopup::isRecordPlaying);
  voice->onPlayerFinish("x");
  EXPECT_FALSE(ChatPopup::isRecordPlaying);
  EXPECT_EQ(ends, 1);
  // Playback can end after the callback is cleared. The flag is still reset, and the empty
  // function must not be called.
  voice->EndPlay = nullptr;
  voice->onPlayerFinish("x");  // the popup closed: nothing to call
  EXPECT_EQ(ends, 1);
  // One tool a process.
  engine::GameObject* second = engine::GameObject::Create("Other");
  // Awake finds the reference taken and destroys the object it sits on, so `second` must not be
  // used after this.
  second->AddComponent<VoiceTool>();
  EXPECT_EQ(VoiceTool::Instance(), voice);
}

}  // namespace
