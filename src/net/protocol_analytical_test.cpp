/*
 * Checks the receive table by serializing messages, dispatching their bytes and comparing what the
 * handlers recorded. Handlers that capture locals exercise the std::function path, while
 * KeepWhenAsked exercises the plain pointer path, and both must follow the same reuse rule. The
 * last test reads the rows a NetManager sets up for itself.
 */
#include "net/protocol_analytical.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/module_core.pb.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "net/net_manager.h"
#include "net/scripted_socket.h"
#include "protocol/message_ids.h"

namespace {

TEST(ReceiveTableTest, TheFirstRegistrationOfAnIdWins) {
  ReceiveTable table;
  std::vector<std::string> calls;
  EXPECT_TRUE(table.Register<module_core::PBMsgPlayerSessionIDNotify>(
      1282, [&](uint16_t, const auto& m) { calls.push_back("first:" + std::to_string(m->session_id())); }));
  // The refused registration uses another message type, so a wrongly replaced row would show in
  // both the recorded call and TypeName().
  EXPECT_FALSE(table.Register<module_core::PBMsgTimeVerifyRes>(
      1282, [&](uint16_t, const auto&) { calls.push_back("second"); }));
  module_core::PBMsgPlayerSessionIDNotify m;
  m.set_session_id(5);
  const std::string body = m.SerializeAsString();
  table.Dispatch(1282, reinterpret_cast<const uint8_t*>(body.data()), 0, static_cast<int>(body.size()));
  EXPECT_EQ(calls, std::vector<std::string>{"first:5"});
  EXPECT_EQ(table.Find(1282)->TypeName(), "module_core.PBMsgPlayerSessionIDNotify");
}

TEST(ReceiveTableTest, OneTypeCanServeTwoIdsAndItsHandlerTellsThemApart) {
  ReceiveTable table;
  std::vector<uint16_t> seen;
  // The capture makes this lambda unconvertible to a function pointer, so it takes the
  // std::function overload. Each row stores its own copy, and both copies append to the same
  // vector.
  auto handler = [&](uint16_t id, const std::shared_ptr<module_core::PBMsgTimeVerifyRes>&) { seen.push_back(id); };
  table.Register<module_core::PBMsgTimeVerifyRes>(1054, handler);
  table.Register<module_core::PBMsgTimeVerifyRes>(1061, handler);
  // Zero bytes are a valid encoding of a message with no fields set, so the handler still runs.
  table.Dispatch(1061, nullptr, 0, 0);
  table.Dispatch(1054, nullptr, 0, 0);
  EXPECT_EQ(seen, (std::vector<uint16_t>{1061, 1054}));
}

// A message no handler kept is decoded into again, with nothing left of the last frame;
// one a handler kept stays as it was, and the next frame gets a message of its own.
TEST(ReceiveTableTest, AMessageIsReusedOnlyWhenNoHandlerKeptIt) {
  ReceiveTable table;
  std::shared_ptr<module_core::PBDebugCommandReq> kept;
  const module_core::PBDebugCommandReq* last = nullptr;
  std::vector<std::string> seen;
  table.Register<module_core::PBDebugCommandReq>(1033, [&](uint16_t, const auto& m) {
    seen.push_back(m->command());
    // Copying the pointer raises the use count to 2, which stops the row from taking the message
    // back.
    if (m->command() == "keep") kept = m;
    // A raw pointer records the address without counting as keeping the message.
    last = m.get();
  });
  auto deliver = [&](const std::string& command) {
    module_core::PBDebugCommandReq m;
    // With the command left unset the body is empty, so a leftover "one" from the previous frame
    // would show up in seen.
    if (!command.empty()) m.set_command(command);
    const std::string body = m.SerializeAsString();
    table.Dispatch(1033, reinterpret_cast<const uint8_t*>(body.data()), 0, static_cast<int>(body.size()));
    return last;
  };
  const auto* first = deliver("one");
  EXPECT_EQ(deliver(""), first) << "not kept: the same message again";
  EXPECT_EQ(deliver("keep"), first);
  // The kept pointer still owns the first message, so a new one cannot be allocated at the same
  // address and the inequality below is reliable.
  const auto* afterKeep = deliver("two");
  EXPECT_NE(afterKeep, first) << "kept by the handler: a new message";
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->command(), "keep");
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "", "keep", "two"}));
}

// What a plain function handler saw: it is kept as a pointer, not in a std::function.
std::vector<std::string> gFunctionSeen;
// These are globals because a handler passed as a plain function has no captures to reach a test's
// locals.
std::shared_ptr<module_core::PBDebugCommandReq> gFunctionKept;
const module_core::PBDebugCommandReq* gFunctionLast = nullptr;

void KeepWhenAsked(uint16_t id, const std::shared_ptr<module_core::PBDebugCommandReq>& m) {
  gFunctionSeen.push_back(std::to_string(id) + ":" + m->command());
  if (m->command() == "keep") gFunctionKept = m;
  gFunctionLast = m.get();
}

TEST(ReceiveTableTest, AFunctionHandlerGetsItsTypeAndTheSameReuseRule) {
  // The globals outlive a single run of the test, so they are reset before use.
  gFunctionSeen.clear();
  gFunctionKept.reset();
  ReceiveTable table;
  ASSERT_TRUE(table.Register<module_core::PBDebugCommandReq>(1033, KeepWhenAsked));
  auto deliver = [&](const std::string& command) {
    module_core::PBDebugCommandReq m;
    m.set_command(command);
    const std::string body = m.SerializeAsString();
    table.Dispatch(1033, reinterpret_cast<const uint8_t*>(body.data()), 0, static_cast<int>(body.size()));
    return gFunctionLast;
  };
  const auto* first = deliver("one");
  EXPECT_EQ(deliver("keep"), first);
  EXPECT_NE(deliver("two"), first) << "kept by the handler: a new message";
  ASSERT_TRUE(gFunctionKept);
  EXPECT_EQ(gFunctionKept->command(), "keep");
  EXPECT_EQ(gFunctionSeen, (std::vector<std::string>{"1033:one", "1033:keep", "1033:two"}));
  EXPECT_EQ(table.Find(1033)->TypeName(), "module_core.PBDebugCommandReq");
  // Frees the kept message here instead of at program exit.
  gFunctionKept.reset();
}

TEST(ReceiveTableTest, ARowWithoutAHandlerDecodesAndCallsNothing) {
  engine::LogCapture log;
  ReceiveTable table;
  // nullptr converts to the function pointer type, so the constraint rules out the generic
  // overload and this picks the pointer one.
  EXPECT_TRUE(table.Register<module_core::PBMsgTimeVerifyRes>(1068, nullptr));
  // A row with a null handler still occupies its id, so a real handler can't take it over
  // afterwards.
  EXPECT_FALSE(table.Register<module_core::PBMsgTimeVerifyRes>(1068, [](uint16_t, const auto&) {}));
  table.Dispatch(1068, nullptr, 0, 0);
  // The byte 0x08 is the tag of field 1 as a varint, with no value after it, so decoding fails on
  // truncated input.
  const std::string bad = "\x08";
  table.Dispatch(1068, reinterpret_cast<const uint8_t*>(bad.data()), 0, static_cast<int>(bad.size()));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Frame 1068 dropped: its body does not decode as "
                                                   "module_core.PBMsgTimeVerifyRes"));
}

TEST(ReceiveTableTest, TheManagersOwnRowsDecodeToTheTypesOfTheirIds) {
  engine::QuietLog quiet;
  // Only the table is read, so the peer is never told to complete a connect. The factory itself
  // refers to the peer weakly.
  NetManager manager(net::ScriptedPeer::Create()->Factory(), 1024);
  const ReceiveTable& table = manager.receiveTable();
  for (uint16_t id : {1038, 1039, 1042, 1068}) {
    const ProtocolAnalytical* entry = table.Find(id);
    // ASSERT stops the test here, since the comparison below dereferences both pointers.
    ASSERT_TRUE(entry) << id;
    const protocol::MsgIdInfo* info = protocol::FindMsgId(id);
    ASSERT_TRUE(info) << id;
    EXPECT_EQ(entry->TypeName(), info->type_name) << id;
  }
  // Together with the loop this shows that the manager registers these four ids and no others by
  // itself.
  EXPECT_EQ(table.size(), 4u);
}

}  // namespace
