/*
 * Feeds error notices to a NetManager in a NetTestWorld and checks what the player sees, which bus
 * events follow and what becomes of the connection, the send queue and the wait for a reply.
 * ErrorNoticeTest replaces the error table with rows the tests add, and Notice sends a code as a
 * frame through the scripted peer, so decoding and dispatch take part. Where no connection is up,
 * the tests call OnErrorNotice directly. The last test uses a written config pack instead of the
 * added rows.
 */
#include <gtest/gtest.h>

#include <map>

#include "config/config_test_support.h"
#include "config/error_config.h"
#include "config/wrapper_registry.h"
#include "config_rows/error_config.pb.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "net/net_game_receive.h"
#include "net/net_game_request.h"
#include "net/net_test_support.h"

namespace {

using module_core::PBMsgCommonErrorCode;
using net::ScriptedPeer;

class ErrorNoticeTest : public ::testing::Test {
 protected:
  // The rows are installed before the connection opens, so no notice can arrive without a table to
  // look in.
  void SetUp() override {
    rows_.Install(nm().GameReceive());
    world_.ConnectNow();
  }
  void AddRow(int32_t code, ErrorAlertType type, std::string title = "T", std::string content = "C") {
    rows_.Add(code, type, std::move(title), std::move(content));
  }
  // Needs a live connection: the frame is only queued at the peer, and it is the following Frame
  // that receives and handles it.
  void Notice(int32_t code) {
    PBMsgCommonErrorCode err;
    err.set_err_code(code);
    world_.peer->DeliverFrame(1039, err.SerializeAsString());
    world_.Frame();
  }
  NetManager& nm() { return world_.manager(); }
  net::RecordingUi& ui() { return *world_.ui; }
  // Puts the duration in front of each text, so one comparison covers both, as in "short:Full".
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (const auto& t : world_.ui->toasts) {
      const char* kind = t.length == net::ToastLength::Short ? "short:" : t.length == net::ToastLength::Long ? "long:" : "medium:";
      out.push_back(kind + t.content);
    }
    return out;
  }

  net::NetTestWorld world_;
  net::ErrorRows rows_;
};

// One alert type with everything it is expected to cause; empty fields mean that the effect must
// be absent.
struct DisplayCase {
  const char* name;
  ErrorAlertType type;
  std::vector<std::string> toasts;
  std::string alertContent;  // empty: no alert
  std::string labelOK;
  std::string labelCancel;
  std::vector<int> events;  // bus events posted, in order
  std::vector<std::string> hooks;
  bool staysConnected;
};

class ErrorDisplay : public ErrorNoticeTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(ErrorDisplay, ShowsTheRowByItsType) {
  const DisplayCase& c = GetParam();
  // Code, title and content stay the same for every case, so the differences in the table come
  // from the alert type alone.
  AddRow(-300, c.type, "Bag", "Full");
  // Records three events in one list, which makes the order checkable: a type's own event comes
  // before ON_SERVER_ERROR.
  net::BusRecorder bus({MsgID::ON_SERVER_ERROR, MsgID::BATTLE_NO_ELITE_TIMES, MsgID::FAIRTEMPLE_ACTIVE_RESETDICE});
  engine::LogCapture log;
  Notice(-300);
  EXPECT_TRUE(log.Contains("error code from server : -300"));
  EXPECT_EQ(Toasts(), c.toasts);
  // An empty content stands for no alert at all, so a shown alert needs a text in its case.
  if (c.alertContent.empty()) {
    EXPECT_TRUE(ui().alerts.empty());
  } else {
    ASSERT_EQ(ui().alerts.size(), 1u);
    EXPECT_EQ(ui().alerts[0].content, c.alertContent);
    EXPECT_EQ(ui().alerts[0].labelOK, c.labelOK);
    EXPECT_EQ(ui().alerts[0].labelCancel, c.labelCancel);
    EXPECT_EQ(ui().alerts[0].alertMode, net::Alert::kNone);
  }
  EXPECT_EQ(bus.ids(), c.events);
  EXPECT_EQ(world_.hooks->calls, c.hooks);
  EXPECT_EQ(nm().SockState() == State_Connected, c.staysConnected);
  // ON_SERVER_ERROR is the last event for every type, and it carries the decoded message itself,
  // not just the code.
  ASSERT_FALSE(bus.events.empty());
  auto err = bus.events.back().second->getValue<std::shared_ptr<PBMsgCommonErrorCode>>("error");
  ASSERT_TRUE(err);
  EXPECT_EQ(err->err_code(), -300);
}

const int kErr = MsgID::ON_SERVER_ERROR;

// Texts from the language table appear here as their keys, which shows that silver and gold ignore
// the row's "Full". CommonNoTitle is the one type that loses the connection. A type of -4 lies
// outside the enumeration and must behave like None: nothing shown, event still posted.
INSTANTIATE_TEST_SUITE_P(
    Types, ErrorDisplay,
    ::testing::Values(
        DisplayCase{"NoEliteTimes", ErrorAlertType::NoEliteTimes, {}, "", "", "", {MsgID::BATTLE_NO_ELITE_TIMES, kErr}, {}, true},
        DisplayCase{"BagOverflow", ErrorAlertType::BagOverflow, {}, "Full", "Bag_Buy", "Hero_toBag", {kErr}, {}, true},
        DisplayCase{"InsufficientEnergy", ErrorAlertType::InsufficientEnergy, {}, "", "", "", {kErr}, {"showAddEnergy:1"}, true},
        DisplayCase{"InsufficientEndurance", ErrorAlertType::InsufficientEndurance, {}, "", "", "", {kErr}, {}, true},
        DisplayCase{"InsufficientSilver", ErrorAlertType::InsufficientSilver, {}, "Common_Error_TongQian", "Hero_EvolutiontoZC", "", {kErr}, {}, true},
        DisplayCase{"InsufficientGold", ErrorAlertType::InsufficientGold, {}, "DrawCard_NotEnough_Diamond", "Alert_Chongzhi", "Alert_toGet", {MsgID::FAIRTEMPLE_ACTIVE_RESETDICE, kErr}, {}, true},
        DisplayCase{"LoseEfficacy", ErrorAlertType::LoseEfficacy, {}, "Full", "", "", {kErr}, {"ClearGuide", "ClearStory"}, true},
        DisplayCase{"FatalNoTitle", ErrorAlertType::FatalNoTitle, {"short:Full"}, "", "", "", {kErr}, {}, true},
        DisplayCase{"CommonNoTitle", ErrorAlertType::CommonNoTitle, {"short:Full"}, "", "", "", {kErr}, {}, false},
        DisplayCase{"Common", ErrorAlertType::Common, {"short:Bag: Full"}, "", "", "", {kErr}, {}, true},
        DisplayCase{"None", ErrorAlertType::None, {}, "", "", "", {kErr}, {}, true},
        DisplayCase{"OutsideTheEnumeration", static_cast<ErrorAlertType>(-4), {}, "", "", "", {kErr}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorNoticeTest, TheInvalidLoginCodeLogsOutAndReturnsToLogin) {
  MainState::g_isLogin = EM_LOGINING;
  // Raises the loading indicator by the same 1 that the notice takes back, so it must be gone
  // afterwards.
  nm().EnableLoadingNet(1);
  net::BusRecorder bus({MsgID::ON_SERVER_ERROR});
  // No row was added for this code: the alert comes from the row the handler builds itself.
  Notice(-1811);
  EXPECT_EQ(MainState::g_isLogin, EM_LOGOUT);
  EXPECT_FALSE(nm().isLoadingNet());
  EXPECT_EQ(world_.bridge->logOuts, 1);
  ASSERT_EQ(world_.bridge->statistics.size(), 1u);
  EXPECT_EQ(world_.bridge->statistics[0].eventStepId, net::StatisticEvent::STARTUNITY_STEP_LOGINGAME_FAIL);
  EXPECT_EQ(world_.bridge->statistics[0].desc, "Script_NetGameReceive_1811");
  ASSERT_EQ(ui().alerts.size(), 1u);
  EXPECT_EQ(ui().alerts[0].title, "");
  EXPECT_EQ(ui().alerts[0].content, "Game_Login_Error");
  EXPECT_FALSE(ui().alerts[0].containsCancel);
  EXPECT_EQ(bus.events.size(), 1u);
  // Until OK is pressed only the guide and story are cleared; the press adds the logout steps and
  // closes the connection from the client side.
  ui().Confirm();
  EXPECT_EQ(world_.hooks->calls,
            (std::vector<std::string>{"ClearGuide", "ClearStory", "ClearDataByLogout", "ChangeLoginPanel:3"}));
  EXPECT_EQ(nm().SockState(), State_ClientClose);
}

// Closing the expired-login alert returns to login only if the connection is
// down at the moment it closes, whatever it was when the alert appeared.
TEST_F(ErrorNoticeTest, ClosingTheExpiredLoginAlertLooksAtTheConnectionThen) {
  struct Case {
    const char* name;
    bool connectedWhenShown;
    bool connectedWhenClosed;
    bool returnsToLogin;
  } cases[] = {
      {"connected_throughout", true, true, false},
      {"drops_while_shown", true, false, true},
      {"down_throughout", false, false, true},
      {"back_up_before_closing", false, true, false},
  };
  AddRow(-5, ErrorAlertType::LoseEfficacy, "", "Expired");
  PBMsgCommonErrorCode err;
  err.set_err_code(-5);
  // Brings the connection to the wanted state and does nothing if it is already there. A close by
  // the peer is noticed only when a Frame receives it.
  const auto setConnected = [this](bool connected) {
    if (connected == (nm().SockState() == State_Connected)) return;
    if (connected) {
      world_.ConnectNow();
    } else {
      world_.peer->DeliverClose();
      world_.Frame();
    }
  };
  for (const Case& c : cases) {
    setConnected(c.connectedWhenShown);
    // Cleared after the connection is set up, so the lists hold only what this case causes.
    ui().alerts.clear();
    world_.hooks->calls.clear();
    // Called directly because two of the four cases start without a connection, where no frame
    // could arrive.
    nm().GameReceive().OnErrorNotice(1039, std::make_shared<PBMsgCommonErrorCode>(err));
    setConnected(c.connectedWhenClosed);
    ASSERT_EQ(nm().SockState() == State_Connected, c.connectedWhenClosed) << c.name;
    ASSERT_EQ(ui().alerts.size(), 1u) << c.name;
    ui().CloseAlert();
    // The whole list is compared, so a drop or reconnect that called a hook on its own would fail
    // the case too.
    std::vector<std::string> expected{"ClearGuide", "ClearStory"};
    if (c.returnsToLogin) expected.insert(expected.end(), {"ClearDataByLogout", "ChangeLoginPanel:3"});
    EXPECT_EQ(world_.hooks->calls, expected) << c.name;
  }
}

// Type -2 empties the send queue: requests queued behind a connect in flight are
// dropped and nothing is written once it completes; other types keep them.
TEST_F(ErrorNoticeTest, OnlyTheClearingTypeEmptiesTheSendQueue) {
  // Both types show the same kind of toast; the difference lies in the queue, which ends at 0 for
  // one and stays at 2 for the other.
  struct Case {
    const char* name;
    ErrorAlertType type;
    size_t queuedAfter;
  } cases[] = {
      {"CommonNoTitle", ErrorAlertType::CommonNoTitle, 0},
      {"FatalNoTitle", ErrorAlertType::FatalNoTitle, 2},
  };
  for (const Case& c : cases) {
    // Both cases use code -300, so the second pass relies on this row replacing the first.
    AddRow(-300, c.type);
    // The connection must be down, or the requests would be written instead of staying in the
    // queue. The first case comes connected from SetUp, the second from the completed connect of
    // the pass before.
    if (nm().SockState() == State_Connected) {
      world_.peer->DeliverClose();
      world_.Frame();
    }
    ASSERT_NE(nm().SockState(), State_Connected) << c.name;
    module_core::PBDebugCommandReq req;
    req.set_command("a");
    nm().SendPbNetMessage(1033, req, 0);
    nm().SendPbNetMessage(1033, req, 0);
    ASSERT_EQ(nm().sendQueue().size(), 2u) << c.name;
    // Empties the record of written frames, so the count at the end covers only what goes out once
    // the connect completes.
    world_.peer->ClearWritten();
    PBMsgCommonErrorCode err;
    err.set_err_code(-300);
    nm().GameReceive().OnErrorNotice(1039, std::make_shared<PBMsgCommonErrorCode>(err));
    EXPECT_EQ(nm().sendQueue().size(), c.queuedAfter) << c.name;
    world_.peer->CompleteConnect(true);
    // A few updates give the queue time to drain: two frames are written when it was kept, none
    // when it was cleared.
    world_.Frames(4);
    EXPECT_EQ(world_.peer->frames().size(), c.queuedAfter) << c.name;
    EXPECT_TRUE(nm().sendQueue().empty()) << c.name;
  }
}

TEST_F(ErrorNoticeTest, AnUnknownCodeToastsAndStillReleasesTheWait) {
  net::BusRecorder bus({MsgID::ON_SERVER_ERROR});
  PBMsgCommonErrorCode none;
  // The third argument names the reply to wait for, which is what sets the wait checked on the
  // next line.
  nm().SendPbNetMessage(1033, none, 5124);
  ASSERT_TRUE(nm().waitTranslator());
  Notice(-42);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"long:unknown error : -42"});
  EXPECT_TRUE(ui().alerts.empty());
  EXPECT_EQ(bus.events.size(), 1u);
  EXPECT_FALSE(nm().waitTranslator());
  // Keeps the updates running after the refusal, since a wait still in force would show its alert
  // only after some time.
  world_.Frames(30);
  EXPECT_TRUE(ui().alerts.empty());  // no wait alert re-sends the refused request
}

// Replies and errors settle awaited requests from the oldest on. The first and third share request
// and reply ids, so their serials alone tell them apart.
TEST_F(ErrorNoticeTest, AnErrorNamesTheOldestWrittenRequestStillAwaitingItsReply) {
  net::BusRecorder bus({MsgID::ON_SERVER_ERROR});
  PBMsgCommonErrorCode none;
  auto answers = [&bus](size_t i) { return bus.events.at(i).second->getValue<uint64_t>(NetManager::kErrorAnswers); };
  nm().SendPbNetMessage(1033, none, 5124);
  const uint64_t first = nm().lastRequestSerial();
  nm().SendPbNetMessage(1035, none);  // names no reply: never the one an error answers
  nm().SendPbNetMessage(1037, none, 5126);
  const uint64_t second = nm().lastRequestSerial();
  nm().SendPbNetMessage(1033, none, 5124);
  const uint64_t third = nm().lastRequestSerial();
  // All four must be written before an error arrives, as the matching looks at written requests.
  world_.Frames(2);
  ASSERT_EQ(world_.peer->frames().size(), 4u);
  EXPECT_TRUE(first && second && third && first != second && second != third);

  Notice(-42);  // the first is refused; the others still await theirs
  ASSERT_EQ(bus.events.size(), 1u);
  EXPECT_EQ(answers(0), first);
  EXPECT_TRUE(ErrorAnswers(bus.events[0].second, first));
  EXPECT_FALSE(ErrorAnswers(bus.events[0].second, second));
  // Serial 0 stands for no request, so it must not match even when the event names one.
  EXPECT_FALSE(ErrorAnswers(bus.events[0].second, 0));
  // The second is answered by its reply; the error after it is the third's.
  world_.peer->DeliverFrame(5126, "");
  // Handles the reply before the next error, so the second request is settled and the third is the
  // oldest left.
  world_.Frame();
  Notice(-42);
  EXPECT_EQ(answers(1), third);
  // Nothing awaits: an error names no request.
  Notice(-42);
  EXPECT_FALSE(bus.events.at(2).second->contains(NetManager::kErrorAnswers));

  // A lost connection answers nothing written on it.
  nm().SendPbNetMessage(1033, none, 5124);
  // Written first and lost afterwards: the request must be forgotten with its connection, or the
  // error on the new one would be matched to it.
  world_.Frames(2);
  world_.peer->DeliverClose();
  world_.Frames(2);
  world_.ConnectNow();
  Notice(-42);
  EXPECT_FALSE(bus.events.back().second->contains(NetManager::kErrorAnswers));
}

TEST_F(ErrorNoticeTest, EachNoticePostsItsOwnEvent) {
  AddRow(-3, ErrorAlertType::FatalNoTitle);
  AddRow(-8, ErrorAlertType::InsufficientEndurance);
  net::BusRecorder bus({MsgID::ON_SERVER_ERROR});
  PBMsgCommonErrorCode a, b;
  a.set_err_code(-3);
  b.set_err_code(-8);
  // Both frames arrive in a single read and are handled in one update. If the events shared one
  // message object, both would show -8.
  world_.peer->Deliver(net::ServerFrame(1039, a.SerializeAsString()) + net::ServerFrame(1039, b.SerializeAsString()));
  world_.Frame();
  ASSERT_EQ(bus.events.size(), 2u);
  EXPECT_EQ(bus.events[0].second->getValue<std::shared_ptr<PBMsgCommonErrorCode>>("error")->err_code(), -3);
  EXPECT_EQ(bus.events[1].second->getValue<std::shared_ptr<PBMsgCommonErrorCode>>("error")->err_code(), -8);
}

// Opens each alert through a notice, presses one button and checks the request, the popup and the
// hook that follow.
TEST_F(ErrorNoticeTest, AlertButtonsSendTheirRequestsAndOpenTheirPopups) {
  struct Case {
    const char* name;
    ErrorAlertType type;
    bool confirm;
    uint16_t sentId;            // 0: nothing sent
    std::string popup;          // empty: none
    std::string popupKey;
    int popupValue;
    std::string hook;           // empty: none
  } cases[] = {
      {"bag_confirm", ErrorAlertType::BagOverflow, true, 2592, "", "", 0, ""},
      {"bag_cancel", ErrorAlertType::BagOverflow, false, 0, "panels/PackPopup", "Index", 1, ""},
      {"silver_confirm", ErrorAlertType::InsufficientSilver, true, 2576, "", "", 0, "ChangeCatPanel:1"},
      {"silver_cancel", ErrorAlertType::InsufficientSilver, false, 0, "", "", 0, ""},
      {"gold_confirm", ErrorAlertType::InsufficientGold, true, 12033, "", "", 0, ""},
      {"gold_cancel", ErrorAlertType::InsufficientGold, false, 0, "panels/ItemCollectPopup", "item_id", 3, ""},
  };
  int code = -1000;
  for (const Case& c : cases) {
    // Each case gets a code of its own, from -1001 down to -1006, so no row added earlier can
    // answer for it.
    --code;
    AddRow(code, c.type);
    // What earlier cases wrote, opened or called is dropped here, so the checks below see a single
    // press.
    world_.peer->ClearWritten();
    ui().popups.clear();
    world_.hooks->calls.clear();
    Notice(code);
    ASSERT_FALSE(ui().alerts.empty()) << c.name;
    if (c.confirm) {
      ui().Confirm();
    } else {
      ui().Cancel();
    }
    // No Frame runs between the press and this reading, so the request has to be written during
    // the press itself.
    const auto frames = world_.peer->frames();
    if (c.sentId) {
      ASSERT_EQ(frames.size(), 1u) << c.name;
      EXPECT_EQ(frames[0].id, c.sentId) << c.name;
    } else {
      EXPECT_TRUE(frames.empty()) << c.name;
    }
    if (c.popup.empty()) {
      EXPECT_TRUE(ui().popups.empty()) << c.name;
    } else {
      ASSERT_EQ(ui().popups.size(), 1u) << c.name;
      EXPECT_EQ(ui().popups[0].first, c.popup) << c.name;
      EXPECT_EQ(ui().popups[0].second->getValue<int>(c.popupKey), c.popupValue) << c.name;
    }
    if (!c.hook.empty()) {
      // Confirming the silver alert has two effects, a request to the server and this call on the
      // client.
      EXPECT_EQ(world_.hooks->calls, std::vector<std::string>{c.hook}) << c.name;
    }
  }
}

// Looks at the body of the request, where the button test checks just its id. The first 0x08 is
// the tag, (1 << 3) | 0, and the second is the value 8.
TEST_F(ErrorNoticeTest, TheBagRequestAsksForThePlayerPack) {
  AddRow(-10, ErrorAlertType::BagOverflow);
  Notice(-10);
  world_.peer->ClearWritten();
  ui().Confirm();
  ASSERT_EQ(world_.peer->frames().size(), 1u);
  // shop_type = E_PLAYER_PACK (8): field 1, varint.
  EXPECT_EQ(world_.peer->frames()[0].body, std::string("\x08\x08", 2));
}

}  // namespace

namespace {

// Takes the path the other tests bypass: a row is packed into a config file, read by the
// ErrorConfig step and then found by the notice handler.
TEST(ErrorNoticeTableTest, RowsComeFromTheErrorConfigTable) {
  net::NetTestWorld world;
  ConfigTestFolders folders;
  config_pack::PackBuilder builder;
  config::error_config row;
  row.set_errorcode(-2);
  // This number, not the error code above it, selects the display: a toast followed by the
  // clearing that drops the connection.
  row.set_alerttype(-2);
  row.set_content("Kicked");
  builder.Add(ConfigFile::error_config, row);
  folders.WritePack(builder);
  ConfigTestFolders::ReadAllSteps({{9, "ErrorConfig", &RegisterConfigWrapper<ErrorConfig>::Create}}, false);
  // Without a completed read every code would be unknown, and the toasts below would fail for the
  // wrong reason.
  ASSERT_TRUE(MainState::g_isProtoInited);
  world.ConnectNow();
  for (int32_t code : {-3, -2}) {  // -2 disconnects, so it comes last
    module_core::PBMsgCommonErrorCode err;
    err.set_err_code(code);
    world.peer->DeliverFrame(1039, err.SerializeAsString());
    world.Frame();
  }
  ASSERT_EQ(world.ui->toasts.size(), 2u);
  // Code -3 is not in the pack, which shows that a loaded table still leads to the long toast for
  // a code it lacks.
  EXPECT_EQ(world.ui->toasts[0].content, "unknown error : -3");
  EXPECT_EQ(world.ui->toasts[0].length, net::ToastLength::Long);
  EXPECT_EQ(world.ui->toasts[1].content, "Kicked");
  EXPECT_EQ(world.ui->toasts[1].length, net::ToastLength::Short);
  EXPECT_NE(world.manager().SockState(), State_Connected);
}

}  // namespace
