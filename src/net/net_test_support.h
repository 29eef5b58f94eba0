#pragma once
// For tests that drive the network client: recording stand-ins for the screens,
// the platform bridge and the game hooks, and a fixture state that gives each
// test a fresh manager on a scripted socket, a frame clock and a fixed wall clock;
// and the server's messages written as text.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/error_config.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "net/net_game_receive.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "net/protocol_analytical.h"
#include "net/scripted_socket.h"

namespace net {

class RecordingUi final : public NetUi {
 public:
  bool ShowAlert(const Alert& alert) override {
    if (refuseAlerts) return false;
    alerts.push_back(alert);
    open = true;
    return true;
  }
  bool AlertExist() const override { return open; }
  void ShowToast(const Toast& toast) override { toasts.push_back(toast); }
  void ShowPopup(const std::string& path, const BundlePtr& bundle) override { popups.emplace_back(path, bundle); }
  void LoadingNet(bool show) override {
    masks.push_back(show);
    maskShown = show;
  }
  void LockBack(bool lock) override { backLocks += lock ? 1 : -1; }

  // The player answers the alert on screen.
  void Confirm() { Answer(&Alert::onOK); }
  void Cancel() { Answer(&Alert::onCancel); }
  void CloseAlert() { Answer(&Alert::onClose); }

  std::vector<Alert> alerts;
  std::vector<Toast> toasts;
  std::vector<std::pair<std::string, BundlePtr>> popups;
  std::vector<bool> masks;
  bool maskShown = false;
  bool open = false;
  int backLocks = 0;
  // The screen cannot show alerts (they are not recorded).
  bool refuseAlerts = false;

 private:
  void Answer(std::function<void()> Alert::*handler) {
    if (!open || alerts.empty()) return;
    open = false;
    std::function<void()> f = alerts.back().*handler;
    if (f) f();
  }
};

class RecordingBridge final : public PlatformBridge {
 public:
  struct Statistic {
    StatisticEvent eventPId;
    int eventId;
    StatisticEvent eventStepId;
    std::string desc;
  };
  void actionStatistic(StatisticEvent pid, int id, StatisticEvent step, const std::string& desc) override {
    statistics.push_back({pid, id, step, desc});
  }
  void logOut() override { ++logOuts; }
  std::string getMac() override { return mac; }
  std::string getAdid() override { return adid; }
  std::string getVersion() override { return version; }
  std::string getServerId() override { return serverId; }
  std::string gameId() override { return game; }
  std::string gamePlatformCode() override { return platformCode; }

  std::vector<Statistic> statistics;
  int logOuts = 0;
  std::string mac = "02:00:00:00:00:01";
  std::string adid = "ad-7f3c";
  std::string version = "1.4.2";
  std::string serverId = "12";
  std::string game = "3001";
  std::string platformCode = "ios_cn";
};

class RecordingHooks final : public GameHooks {
 public:
  void showAddEnergy(bool checkItem) override { calls.push_back(std::string("showAddEnergy:") + (checkItem ? "1" : "0")); }
  void ClearGuide() override { calls.push_back("ClearGuide"); }
  void ClearStory() override { calls.push_back("ClearStory"); }
  void ClearDataByLogout() override { calls.push_back("ClearDataByLogout"); }
  void ChangeLoginPanel(EMLoginFrom from) override { calls.push_back("ChangeLoginPanel:" + std::to_string(from)); }
  void SetChangeCatPanel(bool v) override { calls.push_back(std::string("ChangeCatPanel:") + (v ? "1" : "0")); }
  void SetWhereGoIsBoss(bool v) override { calls.push_back(std::string("WhereGoIsBoss:") + (v ? "1" : "0")); }
  std::vector<std::string> calls;
};

// Records the bus events of the given ids, in order.
class BusRecorder final : public IMsgHandler {
 public:
  explicit BusRecorder(std::vector<int> ids) : ids_(std::move(ids)) {
    for (int id : ids_) MsgManager::Instance().AddMsgHandler(id, this);
  }
  ~BusRecorder() override {
    if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  }
  void HandleMessage(int msgID, const BundlePtr& bundle) override { events.emplace_back(msgID, bundle); }
  std::vector<int> ids() const {
    std::vector<int> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }
  std::vector<std::pair<int, BundlePtr>> events;

 private:
  std::vector<int> ids_;
};

// Error-table rows a test names, served to the receive side in place of the config table.
class ErrorRows {
 public:
  // The rows must outlive the receive side's use of them.
  void Install(NetGameReceive& receive) {
    receive.SetErrorRowLookup([this](int32_t code) -> const ErrorConfigData* {
      auto it = rows_.find(code);
      return it == rows_.end() ? nullptr : &it->second;
    });
  }
  void Add(int32_t code, ErrorAlertType type, std::string title = "T", std::string content = "C") {
    ErrorConfigData row;
    row.errorCode = code;
    row.alertType = type;
    row.title = std::move(title);
    row.content = std::move(content);
    rows_[code] = row;
  }

 private:
  std::map<int32_t, ErrorConfigData> rows_;
};

// One test's world: player, clocks, services, a fresh manager on a scripted peer.
class NetTestWorld {
 public:
  NetTestWorld() {
    engine::WallClock::SetFixedUtcMs(kStartMs);
    TimeUtil::Reset();
    WQTime::Clear();
    WQTime::Continue();
    MsgManager::clearInstance();
    LanguageUtil::clearInstance();
    LanguageUtil::Instance().Init("Error_ToastFormat={0}: {1}\n");
    MainState::g_isIconInited = true;
    MainState::g_isProtoInited = true;
    MainState::g_isLogin = EM_LOGOUT;
    MainState::last_username.clear();
    MainState::last_userId = 0;
    NetServices::SetUi(ui);
    NetServices::SetBridge(bridge);
    NetServices::SetHooks(hooks);
    NetManager::clearInstance();
    manager().SetSocketFactory(peer->Factory());
    manager().chooseIP = "127.0.0.1";
    manager().choosePort = 20000;
  }
  ~NetTestWorld() {
    NetManager::clearInstance();
    NetServices::Reset();
    WQTime::Clear();
    WQTime::Continue();
    MsgManager::clearInstance();
    LanguageUtil::clearInstance();
    TimeUtil::Reset();
    MainState::g_isLogin = EM_LOGOUT;
    engine::WallClock::UseRealClock();
  }
  NetTestWorld(const NetTestWorld&) = delete;
  NetTestWorld& operator=(const NetTestWorld&) = delete;

  static NetManager& manager() { return NetManager::Instance(); }

  // One frame of dt seconds: the wall clock moves with it, then the frame's
  // behaviours (the named timers) run, then the bus and the network update as
  // Main.Update orders them.
  void Frame(float dt = kFrame) {
    engine::WallClock::AdvanceMs(static_cast<int64_t>(dt * 1000));
    player.StepFrame(dt);
    MsgManager::Instance().Update(dt);
    manager().Update(dt);
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Connects the manager now (the peer completes the connect inside the call).
  void ConnectNow() {
    peer->connectMode = ScriptedPeer::ConnectMode::kManual;
    manager().Connect();
    peer->CompleteConnect(true);
    // The connect's own mask comes down in the next update; start the records after it.
    manager().Update(0);
    ui->masks.clear();
  }

  static constexpr int64_t kStartMs = 1'700'000'000'000;
  static constexpr float kFrame = 0.25f;  // exact in binary, so wait times add up exactly

  engine::QuietLog quiet;
  std::shared_ptr<ScriptedPeer> peer = ScriptedPeer::Create();
  std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
  std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
  std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
  engine::Player player;
};

// Decodes `text` as the type the receive table holds for `id` and dispatches
// its encoding as one frame body, at once.
inline void DispatchText(uint16_t id, const std::string& text) {
  const ProtocolAnalytical* entry = NetManager::Instance().receiveTable().Find(id);
  ASSERT_NE(entry, nullptr) << "no row for " << id;
  const google::protobuf::Descriptor* type =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(entry->TypeName());
  ASSERT_NE(type, nullptr) << entry->TypeName();
  std::unique_ptr<google::protobuf::Message> message(
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.get())) << id << ": " << text;
  const std::string body = message->SerializeAsString();
  NetManager::Instance().receiveTable().Dispatch(id, reinterpret_cast<const uint8_t*>(body.data()), 0,
                                                 static_cast<int>(body.size()));
}

// The peer sends `text`, parsed as Message, as a frame of `id`; false (a test
// failure) when the text does not parse.
template <class Message>
bool DeliverText(ScriptedPeer& peer, uint16_t id, const std::string& text) {
  Message m;
  if (!google::protobuf::TextFormat::ParseFromString(text, &m)) {
    ADD_FAILURE() << "not a " << Message::descriptor()->full_name() << ": " << text;
    return false;
  }
  peer.DeliverFrame(id, m.SerializeAsString());
  return true;
}

// The frames the client has sent the peer since `seen` of them (the client's
// pending sends go out first); `seen` moves past them.
inline std::vector<ClientFrame> SentSince(ScriptedPeer& peer, size_t& seen) {
  NetManager::Instance().Update(0);
  const auto frames = peer.frames();
  std::vector<ClientFrame> out(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end());
  seen = frames.size();
  return out;
}

}  // namespace net
