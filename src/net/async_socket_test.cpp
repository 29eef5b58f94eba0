/*
 * Drives AsyncSocket and PBTranslator without a network: a ScriptedPeer supplies the sockets and
 * plays back chosen reads, closes, errors and connect results. StreamFixture opens a connection
 * that succeeds at once, and Pump then does one update's work, a single ReceiveMsg followed by
 * GetOneMsg until no complete frame is left. Handlers in the table write to cut_ while Pump notes
 * each consumed id in ids_, which tells a handled frame from a skipped one. Client frames have a
 * 12-byte header and server frames a 4-byte one, and both count the header in their big-endian
 * length. ConnectFixture leaves connects pending until a test completes them.
 */
#include "net/async_socket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/module_core.pb.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "net/pb_translator.h"
#include "net/scripted_socket.h"

namespace {

using module_core::PBMsgPlayerSessionIDNotify;
using net::ScriptedPeer;
using net::ServerFrame;

std::string SessionBody(uint64_t session) {
  PBMsgPlayerSessionIDNotify m;
  m.set_session_id(session);
  return m.SerializeAsString();
}

TEST(PBTranslatorTest, GoldenFrameOfAThreeByteLogin) {
  // The length 0x000F is 15: a 12-byte header (2 for the length, 2 for the id, 8 for the session)
  // plus 3 body bytes. 0x0401 is id 1025, and the eight zeros are session 0.
  PBTranslator t(1025, std::string("\x0A\x01\x41", 3), 0, 0, nullptr);
  const std::vector<uint8_t> expected = {0x00, 0x0F, 0x04, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0x01, 0x41};
  EXPECT_EQ(t.mData, expected);
}

TEST(PBTranslatorTest, SessionIdIsWrittenMostSignificantByteFirst) {
  // Each session byte differs, so any swapped pair would show. With no body the length is 12, the
  // header alone, and 0x042B is id 1067.
  PBTranslator t(1067, "", 0x0102030405060708ull, 0, nullptr);
  const std::vector<uint8_t> expected = {0x00, 0x0C, 0x04, 0x2B, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(t.mData, expected);
}

TEST(PBTranslatorTest, BodiesBeyondTheSixteenBitLengthAreRefused) {
  EXPECT_TRUE(PBTranslator(1, std::string(PBTranslator::kMaxBody, 'x'), 0, 0, nullptr).valid());
  // The 16-bit length includes the header, so the longest body brings it to exactly 0xFFFF: 65535
  // - 12 leaves 65523 bytes. One byte more would not fit the field, and valid() reports that
  // instead of the length wrapping round.
  PBTranslator longest(1, std::string(PBTranslator::kMaxBody, 'x'), 0, 0, nullptr);
  EXPECT_EQ(longest.mData[0], 0xFF);
  EXPECT_EQ(longest.mData[1], 0xFF);
  EXPECT_FALSE(PBTranslator(1, std::string(PBTranslator::kMaxBody + 1, 'x'), 0, 0, nullptr).valid());
}

// A connected socket over a scripted peer, with a table that records what it dispatches.
class StreamFixture : public ::testing::Test {
 protected:
  // The socket takes its factory from the current peer_, so a test that wants a fresh peer must
  // replace peer_ before calling this.
  void Open(int capacity = 1024) {
    socket_ = std::make_unique<AsyncSocket>(capacity, peer_->Factory());
    // Set before Connect, which then finishes within the call; the state can be checked on the
    // next line without a completion step.
    peer_->connectMode = ScriptedPeer::ConnectMode::kSucceedAtOnce;
    socket_->Connect("127.0.0.1", 20000);
    ASSERT_EQ(socket_->NetState(), State_Connected);
    table_.Register<PBMsgPlayerSessionIDNotify>(1042, [this](uint16_t id, const auto& m) {
      cut_.push_back(std::to_string(id) + ":" + std::to_string(m->session_id()));
    });
    // A handler that throws on purpose, to show that the exception stays inside the dispatch and
    // the frame still counts as consumed.
    table_.Register<module_core::PBMsgServerCloseSocketNotice>(1038, [](uint16_t, const auto&) {
      throw std::runtime_error("handler failed");
    });
  }
  // One update's worth: receive once, then cut every complete frame.
  void Pump() {
    // One receive per update matters to the tests that fill the buffer: whatever did not fit has
    // to wait for the next Pump.
    socket_->ReceiveMsg();
    uint16_t id = 0;
    while (socket_->GetOneMsg(table_, id)) ids_.push_back(id);
  }
  // The bytes between the read and write positions, that is, what has arrived but is not yet cut
  // into a frame.
  std::string Unread() const {
    return std::string(reinterpret_cast<const char*>(socket_->buffer()) + socket_->startPos(),
                       socket_->endPos() - socket_->startPos());
  }

  engine::QuietLog quiet_;
  std::shared_ptr<ScriptedPeer> peer_ = ScriptedPeer::Create();
  std::unique_ptr<AsyncSocket> socket_;
  // Kept outside the socket and passed to each GetOneMsg call, so the socket itself knows no
  // message types.
  ReceiveTable table_;
  std::vector<std::string> cut_;
  std::vector<uint16_t> ids_;
};

struct StreamCase {
  const char* name;
  std::vector<std::string> reads;   // one chunk per update
  std::vector<std::string> cut;     // handler calls, in order
  std::vector<uint16_t> ids;        // frames consumed, in order
  NetState state;                   // after the last update
  int unread;                       // bytes left unread
  const char* logged;               // a log text that must appear, or null
};

class StreamCases : public StreamFixture, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamCases, CutsWhatIsComplete) {
  const StreamCase& c = GetParam();
  Open();
  // Starts after Open, so the texts searched for below can come only from the reads of the case.
  engine::LogCapture log;
  for (const std::string& chunk : c.reads) {
    // This exact text is a marker in the case table, not data: it makes the peer close instead of
    // sending the nine characters.
    if (chunk == "<close>") {
      peer_->DeliverClose();
    } else {
      peer_->Deliver(chunk);
    }
    // Pumping after every chunk makes a partial frame survive from one update to the next. In
    // frame_split_across_reads the first chunk is one byte, not even a whole length field.
    Pump();
  }
  EXPECT_EQ(cut_, c.cut);
  EXPECT_EQ(ids_, c.ids);
  EXPECT_EQ(socket_->NetState(), c.state);
  EXPECT_EQ(socket_->endPos() - socket_->startPos(), c.unread);
  if (c.logged) {
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }
}

const std::string kA = ServerFrame(1042, SessionBody(7));
const std::string kB = ServerFrame(1042, SessionBody(300));
// The explicit count of 4 is needed because the first byte is zero, which would otherwise end the
// literal and give an empty string. 0x0064 is a length of 100, so 50 bytes are still to come.
const std::string kHundred = std::string("\x00\x64\x04\x12", 4) + std::string(46, 'z');  // 50 of 100 bytes

// A frame whose length is known is consumed even when its id has no handler, its body does not
// decode (a lone 0x08 is a field tag without a value) or its handler throws, and the frame behind
// it is still cut. A length below 4 gives no start for the next frame, so the connection is
// dropped, the unread count falls to 0 and the good frame behind it is not cut.
INSTANTIATE_TEST_SUITE_P(
    Frames, StreamCases,
    ::testing::Values(
        StreamCase{"three_bytes", {kA.substr(0, 3)}, {}, {}, State_Connected, 3, nullptr},
        StreamCase{"partial_frame_waits", {kHundred}, {}, {}, State_Connected, 50, nullptr},
        StreamCase{"two_frames_in_one_read", {kA + kB}, {"1042:7", "1042:300"}, {1042, 1042}, State_Connected, 0,
                   nullptr},
        StreamCase{"frame_split_across_reads",
                   {kA.substr(0, 1), kA.substr(1, 4), kA.substr(5)},
                   {"1042:7"},
                   {1042},
                   State_Connected,
                   0,
                   nullptr},
        StreamCase{"empty_body_gives_defaults", {ServerFrame(1042, "")}, {"1042:0"}, {1042}, State_Connected, 0,
                   nullptr},
        StreamCase{"unknown_id_is_consumed", {ServerFrame(1046, "abc") + kA}, {"1042:7"}, {1046, 1042},
                   State_Connected, 0, "Can't analyze this data!    1046"},
        StreamCase{"undecodable_body_is_skipped", {ServerFrame(1042, "\x08") + kB}, {"1042:300"}, {1042, 1042},
                   State_Connected, 0, "does not decode"},
        StreamCase{"throwing_handler_is_skipped", {ServerFrame(1038, "") + kA}, {"1042:7"}, {1038, 1042},
                   State_Connected, 0, "handler failed"},
        StreamCase{"zero_byte_read_is_a_server_close", {"<close>"}, {}, {}, State_ServerClose, 0,
                   "Receive 0 Bytes"},
        StreamCase{"length_below_four_drops_the_connection", {std::string("\x00\x03\x04\x12", 4) + kA}, {}, {},
                   State_DisconRecvErr1, 0, "below its header"},
        StreamCase{"complete_frames_are_cut_after_a_close", {kA, "<close>"}, {"1042:7"}, {1042}, State_ServerClose, 0,
                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreamFixture, CompactionKeepsAPartialFrameByteForByte) {
  Open(100);
  peer_->Deliver(kA + kA + kA);  // cut in this update, leaving the read position past them
  Pump();
  ASSERT_EQ(ids_.size(), 3u);
  const int consumed = socket_->startPos();
  // Without consumed bytes in front there would be nothing to move, and the checks on compaction
  // would prove nothing.
  ASSERT_GT(consumed, 0);
  const std::string partial = ServerFrame(1200, std::string(56, 'q'));
  // The write position ends at consumed + take = 55 whatever the size of kA, just past 50, the
  // half of the capacity. The partial is 60 bytes long, so it stays incomplete until the second
  // delivery.
  const int take = 100 / 2 - consumed + 5;  // the write position passes the half mark
  peer_->Deliver(partial.substr(0, take));
  Pump();
  EXPECT_EQ(socket_->startPos(), 0);
  EXPECT_EQ(Unread(), partial.substr(0, take));
  // The rest completes the frame only if the moved bytes kept their order and the write position
  // moved with them.
  peer_->Deliver(partial.substr(take));
  Pump();
  EXPECT_EQ(ids_.back(), 1200);
  EXPECT_EQ(socket_->endPos() - socket_->startPos(), 0);
}

// The buffer starts small and grows to what comes: a frame longer than its start
// and a burst of frames longer than that are each taken and cut in one update,
// as a buffer of the whole capacity would.
TEST_F(StreamFixture, TheBufferGrowsForWhatALongerFrameOrBurstNeeds) {
  // The capacity is an upper bound, not the first allocation: the buffer begins at kStartSize.
  Open(1 << 20);
  ASSERT_EQ(socket_->size(), AsyncSocket::kStartSize);
  const std::string longer = ServerFrame(1300, std::string(AsyncSocket::kStartSize + 5000, 'p'));
  std::string burst;
  // 40 frames of 4004 bytes make 160160 bytes, far below the 1048576 allowed, so growth alone must
  // be enough to take them in one receive.
  for (int i = 0; i < 40; ++i) burst += ServerFrame(1301, std::string(4000, 'b'));
  const struct {
    const char* name;
    std::string bytes;
    size_t frames;
  } rows[] = {{"a longer frame", longer, 1}, {"a burst", burst, 40}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ids_.clear();
    // Seven bytes are the 4-byte header and 3 of the body, enough to announce the length while
    // leaving bytes that growth must carry over.
    peer_->Deliver(row.bytes.substr(0, 7));  // a partial first: it moves into the larger buffer
    Pump();
    peer_->Deliver(row.bytes.substr(7));
    Pump();
    EXPECT_EQ(ids_.size(), row.frames);
    EXPECT_EQ(socket_->endPos() - socket_->startPos(), 0);
    EXPECT_EQ(socket_->NetState(), State_Connected);
  }
  EXPECT_GE(socket_->size(), static_cast<int>(longer.size()));
  EXPECT_LE(socket_->size(), 1 << 20);
}

TEST_F(StreamFixture, AFullBufferIsCompactedInsteadOfReadAsAClose) {
  Open(64);
  // Stopping at 60 keeps 4 bytes free for the header of the filler frame, so its body size, 64 -
  // frames.size() - 4, cannot go below zero.
  std::string frames;
  while (frames.size() + kA.size() <= 60) frames += kA;
  frames += ServerFrame(1300, std::string(64 - frames.size() - 4, 'p'));  // fills the buffer exactly
  ASSERT_EQ(frames.size(), 64u);
  peer_->Deliver(frames);
  peer_->Deliver(kB);
  Pump();
  // Everything was cut, yet both positions stand at the end and no room is left to write. A
  // receive of zero bytes here would look just like a server close, so the second Pump has to make
  // room first.
  EXPECT_EQ(socket_->startPos(), 64);
  EXPECT_EQ(ids_.back(), 1300);
  Pump();
  EXPECT_EQ(socket_->NetState(), State_Connected);
  EXPECT_EQ(cut_.back(), "1042:300");
}

TEST_F(StreamFixture, SendsAWholeFrameThroughShortWrites) {
  Open();
  // The frame is 12 + 40 = 52 bytes, so at 5 bytes a call it takes at least 11 sends before
  // SendOneSocket may report success.
  peer_->maxSendPerCall = 5;
  PBTranslator t(1033, std::string(40, 'd'), 9, 0, nullptr);
  EXPECT_TRUE(socket_->SendOneSocket(t.mData));
  ASSERT_EQ(peer_->frames().size(), 1u);
  EXPECT_EQ(peer_->frames()[0].session, 9u);
  EXPECT_EQ(peer_->frames()[0].body, std::string(40, 'd'));
}

TEST_F(StreamFixture, SendFailuresDropTheConnection) {
  struct Case {
    const char* name;
    engine::SocketStatus status;
    bool writesNothing;
  } cases[] = {{"socket_error", engine::SocketStatus::SocketError, false},
               {"writes_nothing", engine::SocketStatus::Ok, true}};
  // A failed send closes the socket, so each case begins with a new peer and connection.
  for (const Case& c : cases) {
    peer_ = ScriptedPeer::Create();
    Open();
    peer_->failNextSend = c.status;
    peer_->nextSendWritesNothing = c.writesNothing;
    PBTranslator t(1033, "x", 0, 0, nullptr);
    EXPECT_FALSE(socket_->SendOneSocket(t.mData)) << c.name;
    EXPECT_EQ(socket_->NetState(), State_DisconSendErr1) << c.name;
    EXPECT_FALSE(socket_->HasSocket()) << c.name;
    // The second call finds no socket any more and must fail as well, without touching the old
    // one.
    EXPECT_FALSE(socket_->SendOneSocket(t.mData)) << c.name;
  }
}

TEST_F(StreamFixture, ReceiveErrorsNameTheirKind) {
  struct Case {
    engine::SocketStatus status;
    NetState state;
    const char* logged;
  } cases[] = {{engine::SocketStatus::SocketError, State_DisconRecvErr2, "socket exception ! error code is 104"},
               {engine::SocketStatus::SystemError, State_DisconRecvErr1, "please check the param"}};
  // A socket error and a system error end in different states, and the log of the first quotes the
  // error code given by the peer.
  for (const Case& c : cases) {
    peer_ = ScriptedPeer::Create();
    Open();
    engine::LogCapture log;
    peer_->DeliverError(c.status, 104, "connection reset");
    Pump();
    EXPECT_EQ(socket_->NetState(), c.state);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }
}

class ConnectFixture : public ::testing::Test {
 protected:
  engine::QuietLog quiet_;
  std::shared_ptr<ScriptedPeer> peer_ = ScriptedPeer::Create();
  // Must stay below peer_: members are initialized in the order of declaration, and this
  // initializer already calls peer_->Factory().
  AsyncSocket socket_{256, peer_->Factory()};
};

// Connect returns whether the connection is up, not whether an attempt began: false while pending,
// true once connected. The peer's count stays at 1 because neither repeat opens a socket.
TEST_F(ConnectFixture, NoSecondConnectWhileOneIsUnderWayOrDone) {
  EXPECT_FALSE(socket_.Connect("127.0.0.1", 1));
  EXPECT_EQ(socket_.NetState(), State_TryConnecting);
  EXPECT_FALSE(socket_.Connect("127.0.0.1", 1));
  EXPECT_EQ(peer_->connectsBegun(), 1);
  peer_->CompleteConnect(true);
  EXPECT_EQ(socket_.NetState(), State_Connected);
  EXPECT_TRUE(socket_.Connect("127.0.0.1", 1));
  EXPECT_EQ(peer_->connectsBegun(), 1);
}

TEST_F(ConnectFixture, ALateCompletionOfAnAbandonedConnectChangesNothing) {
  socket_.Connect("127.0.0.1", 1);
  socket_.Disconnect(NS_Null);  // given up after the time-out
  socket_.Connect("127.0.0.1", 1);
  ASSERT_EQ(peer_->socketsMade(), 2);
  // The second argument picks the socket by its order of creation: 0 is the abandoned one, 1 the
  // current one. The failure of socket 0 must not end the attempt made on socket 1.
  EXPECT_TRUE(peer_->CompleteConnect(false, 0));
  EXPECT_EQ(socket_.NetState(), State_TryConnecting);
  EXPECT_TRUE(peer_->CompleteConnect(true, 1));
  EXPECT_EQ(socket_.NetState(), State_Connected);
  // Two attempts but one established connection, so the serial is 1.
  EXPECT_EQ(socket_.ConnectionSerial(), 1u);
}

TEST_F(ConnectFixture, AFailedCompletionIsConnectFailed) {
  engine::LogCapture log;
  socket_.Connect("127.0.0.1", 1);
  peer_->CompleteConnect(false);
  EXPECT_EQ(socket_.NetState(), State_ConnectFailed);
  EXPECT_FALSE(log.Contains("Connect Callback Error"));  // written by the main thread, not the completion
  // The completion stores its error, and this call writes it out later.
  socket_.LogCompletion();
  EXPECT_TRUE(log.Contains("Connect Callback Error : connection refused"));
}

TEST_F(ConnectFixture, AConnectThatCannotStartIsConnectFailed) {
  engine::LogCapture log;
  peer_->connectMode = ScriptedPeer::ConnectMode::kCannotStart;
  EXPECT_FALSE(socket_.Connect("127.0.0.1", 1));
  EXPECT_EQ(socket_.NetState(), State_ConnectFailed);
  // Unlike a failed completion, this error is logged within Connect itself, so no LogCompletion is
  // needed.
  EXPECT_TRUE(log.Contains("Connect Error : network is unreachable"));
  EXPECT_FALSE(socket_.HasSocket());
}

TEST_F(ConnectFixture, PositionsReturnToZeroOnTheNextConnection) {
  peer_->connectMode = ScriptedPeer::ConnectMode::kSucceedAtOnce;
  socket_.Connect("127.0.0.1", 1);
  // The length 0x0020 announces 32 bytes, so 28 are missing when the connection ends.
  peer_->Deliver(std::string("\x00\x20\x04\x12", 4));  // a frame that never completes
  socket_.ReceiveMsg();
  EXPECT_EQ(socket_.endPos(), 4);
  socket_.Disconnect(State_ClientClose);
  EXPECT_EQ(socket_.endPos(), 4);  // a disconnect leaves the buffer alone
  socket_.Connect("127.0.0.1", 1);
  peer_->Deliver(kA);
  socket_.ReceiveMsg();
  EXPECT_EQ(socket_.startPos(), 0);
  // If the 4 old bytes had stayed, the end would be 4 higher and the new frame would be taken for
  // the body of the unfinished one.
  EXPECT_EQ(socket_.endPos(), static_cast<int>(kA.size()));
}

}  // namespace
