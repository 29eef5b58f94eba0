/*
 * Keeps one game connection alive and moves requests and replies over it. A request is encoded,
 * wrapped in a translator and put in a queue whose front is written first; what cannot be written
 * stays there until Update has a connection again. Update runs once per frame and drives
 * time-outs, reconnecting, reading and the queue. A request with a ReceiveId also becomes the
 * awaited one, which shows the loading mask, raises an alert and may be sent again on a new
 * connection. Alerts hand control back through callbacks that may run much later, so these check
 * the state again.
 */
#include "net/net_manager.h"

#include <algorithm>

#include "core/language_util.h"
#include "core/main_state.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/wq_time.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "net/net_game_receive.h"
#include "net/net_game_request.h"
#include "net/net_services.h"
#include "protocol/wire.h"

NetManager::NetManager() : NetManager(engine::TcpSocket::Factory()) {}

// NetGameReceive gets a reference to a manager still being built. weak_from_this() is empty until
// a shared_ptr owns the object, so Guarded called from here would return its function unguarded.
NetManager::NetManager(engine::SocketFactory factory, int receiveBufferSize)
    : mAsyncSocket(receiveBufferSize, std::move(factory)) {
  mAsyncSocket.onConnectBegun = [this] { EnableLoadingNet(0); };
  mGameReceive = std::make_unique<NetGameReceive>();
  mGameReceive->Initialize(*this);
}

// A pending time check means the timers are held. WQTime outlives this object, and no later Update
// could end the check.
NetManager::~NetManager() {
  if (verifyPending_) WQTime::Continue();
}

// Created on first use, then the same object for the life of the manager.
NetGameRequest& NetManager::GameRequest() {
  if (!mGameRequest) mGameRequest = std::make_unique<NetGameRequest>(*this);
  return *mGameRequest;
}

// Wraps a callback for an alert button, which may be pressed after the manager is gone. The weak
// pointer does not prolong its life; lock() does so only while f runs.
std::function<void()> NetManager::Guarded(std::function<void()> f) {
  std::weak_ptr<NetManager> self = weak_from_this();
  if (self.expired()) return f;  // not owned by a shared pointer: lives as long as its owner says
  return [self, f = std::move(f)] {
    if (auto alive = self.lock()) f();
  };
}

void NetManager::Update() { Update(engine::Time::deltaTime()); }

// The order matters: the lost connection and the time check come before the early returns, so they
// are handled in every state. Reading comes before writing, so a reply can end the wait before
// more is sent.
void NetManager::Update(float deltaTime) {
  mAsyncSocket.LogCompletion();
  // Whoever waits for an answer on the connection that went hears of it.
  const bool connected = SockState() == State_Connected;
  // True only in the frame where the connection goes, so listeners get one message per loss.
  if (wasConnected_ && !connected) {
    awaited_.clear();  // a new connection answers only what is written on it
    MsgManager::Instance().SendMsg(MsgID::NET_CONNECTION_LOST);
  }
  wasConnected_ = connected;
  // Must run even while disconnected, since a lost connection is one of the ways to end the check.
  UpdateTimeVerify(deltaTime);
  // An awaited request has its own alert, so the connect-failed alert is used only when nothing is
  // awaited and requests are still queued.
  if (waitTranslators) {
    onReceiveTimeOut(waitTranslators, deltaTime);
  } else if (SockState() == State_ConnectFailed && !mProtocolTranslators.empty()) {
    OnConnectFailed();
    return;
  }

  if (SockState() == State_TryConnecting) {
    reConnectTimer += deltaTime;
    // While connecting, nothing below runs: no reading, no retry, no queue.
    if (reConnectTimer <= AsyncSocket::ConnectTimeOut) {
      EnableLoadingNet(0);
      return;
    }
    engine::Debug::Log("connecting timeout");
    // Ending the attempt with NS_Null hides that it timed out, so lastConnectTimedOut_ keeps this
    // for the report and the cooldown in Connect.
    mAsyncSocket.Disconnect(NS_Null);
    lastConnectTimedOut_ = true;
    DisableLoadingNet(0);
    TryConnect();
    return;
  }

  // Holds back reading, automatic reconnecting and the queue until both are ready.
  // SendPBTranslator does not pass here and can write or connect earlier.
  if (!MainState::g_isIconInited || !MainState::g_isProtoInited) return;

  if (SockState() != State_Connected) {
    // Stays offline when nothing needs a connection. bStopRetry also holds back queued requests,
    // but not an awaited one.
    if (!waitTranslators && (mProtocolTranslators.empty() || bStopRetry)) {
      if (_isLoadingNet) DisableLoadingNet(0);
      return;
    }
    // After a failure, wait a little before trying again rather than every frame.
    if (retryCooldown_ > 0 && (IsNetFailure(SockState()) || lastConnectTimedOut_)) {
      retryCooldown_ -= deltaTime;
      return;
    }
    Connect();
    return;
  }

  mAsyncSocket.ReceiveMsg();
  uint16_t id = 0;
  // Reads all complete messages of this frame, not just one.
  while (mAsyncSocket.GetOneMsg(mProtocolAnalyticals, id)) {
    // New entries go to the back, so the first match is the oldest. If two requests await 11026,
    // the first such reply removes the earlier one.
    const auto answered = std::find_if(awaited_.begin(), awaited_.end(), [id](const Awaited& a) { return a.receiveId == id; });
    if (answered != awaited_.end()) awaited_.erase(answered);
    if (waitTranslators && waitTranslators->ReceiveId == id) {
      DisableLoadingNet(0);
      waitTranslators.reset();
    }
  }
  if (_isLoadingNet && !waitTranslators) DisableLoadingNet(0);
  // Applies only when the request was written on another connection than the present one. The flag
  // is cleared before sending, so one alert leads to one resend.
  if (waitTranslators && waitTranslators->resendOnReconnect && SockState() == State_Connected &&
      waitTranslators->writtenOnConnection != mAsyncSocket.ConnectionSerial()) {
    waitTranslators->resendOnReconnect = false;
    SendPBTranslator(waitTranslators);
    return;
  }
  // Writes at most one queued request per frame, which keeps their order.
  if (!mProtocolTranslators.empty()) SendPBTranslator(mProtocolTranslators.front());
}

// A null instance sends an empty body. A false result means either that the request was refused,
// which is logged, or that it is queued and will be written later, so callers must not simply send
// it again.
bool NetManager::SendPbNetMessage(uint16_t msgID, const google::protobuf::Message* instance, uint16_t receiveId,
                                  FCallBack callback) {
  std::string body;
  if (instance) {
    std::optional<std::string> encoded = protocol::Encode(*instance);
    if (!encoded) {
      engine::Debug::LogError("Request " + std::to_string(msgID) + " not sent: its message cannot be encoded");
      return false;
    }
    body = std::move(*encoded);
  }
  // Takes the session id of this moment; a request that waits in the queue keeps it even if a new
  // one arrives.
  auto translator = std::make_shared<PBTranslator>(msgID, body, sessionId, receiveId, std::move(callback));
  if (!translator->valid()) {
    engine::Debug::LogError("Request " + std::to_string(msgID) + " not sent: body of " + std::to_string(body.size()) +
                            " bytes does not fit a frame");
    return false;
  }
  // Serial 0 is reserved for "no request" by TakeErrorAnswer and ErrorAnswers.
  translator->serial = ++lastSerial_;
  return SendPBTranslator(translator);
}

// Queues pbmsg and then writes the front of the queue, which may be an older request. With A
// waiting and B passed in, A is written now and B in a later call. The result tells whether a
// frame was written.
bool NetManager::SendPBTranslator(const PBTranslatorPtr& pbmsg) {
  if (!pbmsg) return false;
  // Update passes in the front itself, which must not be queued twice.
  if (mProtocolTranslators.empty() || mProtocolTranslators.front() != pbmsg) mProtocolTranslators.push_back(pbmsg);
  PBTranslatorPtr head = mProtocolTranslators.front();
  // The wait begins even if the write fails below, so the mask and the alert also cover the time
  // without a connection.
  if (head->ReceiveId != 0 && waitTranslators != head) waitTranslators = head;
  // The request stays at the front when this fails, so nothing is lost or overtaken.
  if (SockState() != State_Connected || !mAsyncSocket.SendOneSocket(head->mData)) {
    Connect();
    return false;
  }
  if (head == waitTranslators) head->RequireReceive = true;
  head->writtenOnConnection = mAsyncSocket.ConnectionSerial();
  if (head->ReceiveId != 0 && head->serial != 0) {
    // Written again after a reconnect: it is answered in its new place.
    std::erase_if(awaited_, [&head](const Awaited& a) { return a.serial == head->serial; });
    // The list is bounded: when it is full, the oldest entry makes room.
    if (awaited_.size() == kMaxAwaited) awaited_.pop_front();
    awaited_.push_back({head->serial, head->ReceiveId});
  }
  // Removed before the callback runs, because a callback that sends another request would
  // otherwise find this one in front and write it again.
  mProtocolTranslators.pop_front();
  if (head->MsgSendFinish) head->MsgSendFinish();
  return true;
}

// Usually returns false even when all is well, since connecting finishes later; true means the
// connection is already up.
bool NetManager::Connect() {
  if (chooseIP.empty()) return false;
  const NetState before = SockState();
  // Only a fresh attempt resets the timer and the cooldown. Repeated calls during an attempt leave
  // reConnectTimer alone, or it would never time out.
  const bool starts = before != State_Initialized && before != State_Connected && before != State_TryConnecting;
  if (starts) {
    // Only a connection that broke or could not be made is worth a report.
    if (IsNetFailure(before) || lastConnectTimedOut_) {
      net::NetServices::bridge().actionStatistic(net::StatisticEvent::EVENT_STARTUNITY, 0,
                                                 net::StatisticEvent::STARTUNITY_STEP_LOGIN_NET_ERROR,
                                                 "Login_Net_Error : " + NetStateName(before));
      retryCooldown_ = kRetryInterval;
    } else {
      retryCooldown_ = 0;
    }
    lastConnectTimedOut_ = false;
    mAsyncSocket.Connect(chooseIP, choosePort);
    reConnectTimer = 0;
  } else {
    mAsyncSocket.Connect(chooseIP, choosePort);
  }
  return mAsyncSocket.IsConnected() && SockState() == State_Connected;
}

// The argument is ignored; the socket always ends in State_ClientClose.
void NetManager::DisConnect(NetState) {
  if (mAsyncSocket.IsConnected()) mAsyncSocket.Disconnect(State_ClientClose);
}

// Drops the queued and awaited requests before closing, so that Update finds no reason to connect
// again.
void NetManager::Clear() {
  mProtocolTranslators.clear();
  awaited_.clear();
  engine::Debug::Log("mProtocolTranslators.Clear");
  ClearReceive();
  DisConnect();
}

// An error reply does not name its request, so it is credited to the oldest one still awaited.
// Returns 0 when there is none.
uint64_t NetManager::TakeErrorAnswer() {
  if (awaited_.empty()) return 0;
  const uint64_t serial = awaited_.front().serial;
  awaited_.pop_front();
  return serial;
}

// Serial 0 matches nothing, so a caller without a request of its own never claims an error.
bool ErrorAnswers(const BundlePtr& errorBundle, uint64_t serial) {
  return serial != 0 && errorBundle && errorBundle->getValue<uint64_t>(NetManager::kErrorAnswers) == serial;
}

void NetManager::ClearReceive() {
  engine::Debug::Log("ClearReceive.waitTranslators = null");
  waitTranslators.reset();
  DisableLoadingNet(0);
  reConnectTimer = 0;
}

// Each flag bit is one holder of the mask. Flag 0 shows it without holding it.
void NetManager::EnableLoadingNet(uint32_t flag) {
  _waitorFlag |= flag;
  if (!_isLoadingNet) {
    _isLoadingNet = true;
    net::NetServices::ui().LoadingNet(true);
  }
}

// The mask goes only when no bit is left. After EnableLoadingNet(1), DisableLoadingNet(0) changes
// nothing and DisableLoadingNet(1) hides it.
void NetManager::DisableLoadingNet(uint32_t flag) {
  _waitorFlag &= ~flag;
  if (_isLoadingNet && _waitorFlag == 0) {
    _isLoadingNet = false;
    net::NetServices::ui().LoadingNet(false);
  }
}

// Called each frame while a reply is awaited: first the mask, then an alert. Both buttons run the
// same handler, so closing the alert also keeps trying.
void NetManager::onReceiveTimeOut(const PBTranslatorPtr& translator, float deltaTime) {
  if (translator->waitTimer >= kWaitAlertDelay) {
    DisableLoadingNet(0);
    PBTranslatorPtr t = translator;
    auto handler = Guarded([this, t] {
      net::NetServices::ui().LockBack(false);
      // Restarts the wait; otherwise the next frame would raise the alert again.
      t->waitTimer = 0;
      if (SockState() != State_Connected) {
        Connect();
        // Written on a connection that is gone: send it again once a new one is up.
        if (t->RequireReceive) t->resendOnReconnect = true;
      } else if (waitTranslators == t && t->RequireReceive) {
        if (t->writtenOnConnection != mAsyncSocket.ConnectionSerial()) {
          SendPBTranslator(t);
        } else {
          // The reply is lost on this connection, which must never apply the request
          // twice: a new connection takes it once.
          mAsyncSocket.Disconnect(State_ClientClose);
          Connect();
          t->resendOnReconnect = true;
        }
      }
    });
    // The back key is locked only if the alert was really shown, since the handler is what unlocks
    // it.
    if (showNetErrorAlertData(true, SockState(), "", handler, handler)) net::NetServices::ui().LockBack(true);
  } else if (!_isLoadingNet && translator->waitTimer >= kWaitMaskDelay) {
    EnableLoadingNet(0);
  }
  translator->waitTimer += deltaTime;
}

void NetManager::OnConnectFailed() {
  auto confirm = Guarded([this] {
    // The state may have changed while the alert was open.
    if (SockState() == State_ConnectFailed) Connect();
    bStopRetry = false;
  });
  auto close = Guarded([this] {
    // Leaves State_ConnectFailed, or Update would show the same alert again in the next frame.
    mAsyncSocket.SetNetState(NS_Null);
    bStopRetry = true;
    DisableLoadingNet(0);
    dealWithUnsentProto();
  });
  showNetErrorAlertData(false, SockState(), LanguageUtil::Get("Common_Reconnect"), confirm, close);
}

// All or nothing: one queued request with a ReceiveId keeps the whole queue, including those that
// expect no reply.
void NetManager::dealWithUnsentProto() {
  for (const PBTranslatorPtr& t : mProtocolTranslators) {
    if (t->ReceiveId != 0) return;
  }
  mProtocolTranslators.clear();
}

// A closed connection is opened again at once, while the remaining states, such as a timed-out
// attempt, ask the player first.
void NetManager::TryConnect() {
  switch (SockState()) {
    case State_Connected:
    case State_TryConnecting:
      return;
    case State_ClientClose:
    case State_ServerClose:
      Connect();
      return;
    default:
      break;
  }
  auto confirm = Guarded([this] {
    // Listeners of this event read "error" from the bundle: give them one to read.
    MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR, std::make_shared<Bundle>());
    if (SockState() != State_Connected) Connect();
  });
  auto close = Guarded([this] {
    reConnectTimer = 0;
    bStopRetry = true;
  });
  showNetErrorAlertData(false, SockState(), LanguageUtil::Get("Common_Reconnect"), confirm, close);
}

// Returns true only if an alert was shown. It may be called every frame, as an open alert makes it
// return false before anything changes.
bool NetManager::showNetErrorAlertData(bool isWaitResult, NetState state, const std::string& labelOk,
                                       std::function<void()> callback, std::function<void()> closeHandle) {
  std::string key;
  if (isWaitResult) {
    key = "Conmon_Reconnect_Content";
  } else {
    if (state == State_Connected || state == State_TryConnecting) return false;
    // The state's name doubles as the language key, so renaming one changes which text is looked
    // up.
    key = NetStateName(state);
  }
  net::NetUi& ui = net::NetServices::ui();
  if (ui.AlertExist()) return false;
  DisableLoadingNet(0);
  net::Alert alert;
  alert.title = LanguageUtil::Get("Conmon_Disconnect_Title");
  alert.content = LanguageUtil::Get(key);
  alert.containsCancel = false;
  alert.alertMode = net::Alert::kNone;
  alert.focusOK = true;
  if (!labelOk.empty()) alert.labelOK = labelOk;
  alert.onOK = std::move(callback);
  alert.onClose = std::move(closeHandle);
  return ui.ShowAlert(alert);
}

// Only starts the clock; the caller stops WQTime itself.
void NetManager::BeginTimeVerify() {
  verifyPending_ = true;
  verifyTimer_ = 0;
}

// Does not restart the timers; whoever ends the check does that.
void NetManager::EndTimeVerify() {
  verifyPending_ = false;
  verifyTimer_ = 0;
}

void NetManager::UpdateTimeVerify(float deltaTime) {
  if (!verifyPending_) return;
  const NetState state = SockState();
  // An attempt to connect counts as under way, so only a lost connection ends the check before its
  // time-out.
  const bool underWay = state == State_Connected || state == State_TryConnecting || state == State_Initialized;
  verifyTimer_ += deltaTime;
  if (underWay && verifyTimer_ <= kTimeVerifyTimeOut) return;
  engine::Debug::LogWarning(underWay ? "time verify: no reply from the server, timers continue"
                                     : "time verify: connection lost, timers continue");
  // Cleared before the timers continue, so the destructor does not release them a second time.
  EndTimeVerify();
  WQTime::Continue();
}
