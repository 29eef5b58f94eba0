#pragma once
// The single way the client talks to the game server: it owns the socket and the
// receive table, queues outgoing frames, waits for the reply of the few requests
// that name one, connects on demand, and raises the net-wait mask and the network
// alerts. Main.Update calls Update once per frame after the bus and the panels.
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "bundle/bundle.h"
#include "core/callbacks.h"
#include "core/singleton.h"
#include "engine/socket.h"
#include "net/async_socket.h"
#include "net/net_state.h"
#include "net/pb_translator.h"
#include "net/protocol_analytical.h"

namespace google::protobuf {
class Message;
}
class NetGameRequest;
class NetGameReceive;

class NetManager : public Singleton<NetManager>, public std::enable_shared_from_this<NetManager> {
 public:
  static constexpr int kReceiveBufferSize = 1 << 20;
  static constexpr float kWaitMaskDelay = 1.0f;
  static constexpr float kWaitAlertDelay = 6.0f;
  // Shortest pause between connects that the update starts by itself after a failure.
  static constexpr float kRetryInterval = 1.0f;
  // How long the named timers stay stopped waiting for the server's time.
  static constexpr float kTimeVerifyTimeOut = 6.0f;
  static constexpr int kDefaultPort = 20000;

  NetManager();
  explicit NetManager(engine::SocketFactory factory, int receiveBufferSize = kReceiveBufferSize);
  ~NetManager();

  NetGameRequest& GameRequest();
  NetGameReceive& GameReceive() { return *mGameReceive; }

  // One frame, with Time::deltaTime.
  void Update();
  void Update(float deltaTime);

  bool SendPbNetMessage(uint16_t msgID, const google::protobuf::Message* instance, uint16_t receiveId = 0,
                        FCallBack callback = nullptr);
  bool SendPbNetMessage(uint16_t msgID, const google::protobuf::Message& instance) {
    return SendPbNetMessage(msgID, &instance, 0, nullptr);
  }
  bool SendPbNetMessage(uint16_t msgID, const google::protobuf::Message& instance, FCallBack callback) {
    return SendPbNetMessage(msgID, &instance, 0, std::move(callback));
  }
  bool SendPbNetMessage(uint16_t msgID, const google::protobuf::Message& instance, uint16_t receiveId) {
    return SendPbNetMessage(msgID, &instance, receiveId, nullptr);
  }
  bool SendPbNetMessage(uint16_t msgID, const google::protobuf::Message& instance, uint16_t receiveId,
                        FCallBack callback) {
    return SendPbNetMessage(msgID, &instance, receiveId, std::move(callback));
  }
  bool SendPBTranslator(const PBTranslatorPtr& pbmsg);
  // The number of the last request SendPbNetMessage made (0 before any). A request
  // whose refusal matters is sent with its reply's id: the server answers those in
  // the order they were written, with their reply or with an error frame, which
  // names no request. The server-error event carries, under kErrorAnswers, the
  // number of the oldest written one still unanswered.
  uint64_t lastRequestSerial() const { return lastSerial_; }
  // Called by the error notice: the request that error answers (0: none), which
  // stops being awaited.
  uint64_t TakeErrorAnswer();
  static constexpr const char* kErrorAnswers = "answers";

  bool Connect();
  // Closes a connected socket with State_ClientClose; the argument is not used.
  void DisConnect(NetState state = State_ClientClose);
  void Clear();
  void ClearReceive();
  NetState SockState() const { return mAsyncSocket.NetState(); }

  void EnableLoadingNet(uint32_t flag);
  void DisableLoadingNet(uint32_t flag);

  // Adds a row to the receive table (net/protocol_analytical.h).
  template <class T>
  bool Register(uint16_t protocolId, MsgCallBackWithT<T> callback) {
    return mProtocolAnalyticals.Register<T>(protocolId, callback);
  }
  template <class T, class F>
    requires(!std::convertible_to<F, MsgCallBackWithT<T>>)
  bool Register(uint16_t protocolId, F&& callback) {
    return mProtocolAnalyticals.Register<T>(protocolId, std::forward<F>(callback));
  }
  const ReceiveTable& receiveTable() const { return mProtocolAnalyticals; }

  // Shows the network alert; true when it was shown.
  bool showNetErrorAlertData(bool isWaitResult, NetState state, const std::string& labelOk,
                             std::function<void()> callback, std::function<void()> closeHandle);

  // The named timers are stopped while the server's time is asked for; they go on
  // with its reply, or when the connection is lost or the reply does not come.
  void BeginTimeVerify();
  void EndTimeVerify();
  bool timeVerifyPending() const { return verifyPending_; }

  // Wraps a handler (of an alert that may outlive the manager) so that it does
  // nothing once this manager is gone.
  std::function<void()> Guarded(std::function<void()> f);

  // For tests: the socket used by the next connect.
  void SetSocketFactory(engine::SocketFactory factory) { mAsyncSocket.SetFactory(std::move(factory)); }
  AsyncSocket& socket() { return mAsyncSocket; }
  const std::deque<PBTranslatorPtr>& sendQueue() const { return mProtocolTranslators; }
  const PBTranslatorPtr& waitTranslator() const { return waitTranslators; }
  bool isLoadingNet() const { return _isLoadingNet; }
  uint32_t waitorFlag() const { return _waitorFlag; }
  bool stopRetry() const { return bStopRetry; }
  float reconnectTimer() const { return reConnectTimer; }

  uint64_t sessionId = 0;
  std::string chooseIP;
  int choosePort = kDefaultPort;

 private:
  void onReceiveTimeOut(const PBTranslatorPtr& translator, float deltaTime);
  void OnConnectFailed();
  void TryConnect();
  void dealWithUnsentProto();
  void UpdateTimeVerify(float deltaTime);

  AsyncSocket mAsyncSocket;
  ReceiveTable mProtocolAnalyticals;
  std::deque<PBTranslatorPtr> mProtocolTranslators;
  std::unique_ptr<NetGameRequest> mGameRequest;
  std::unique_ptr<NetGameReceive> mGameReceive;
  float reConnectTimer = 0;
  PBTranslatorPtr waitTranslators;
  bool bStopRetry = false;
  uint32_t _waitorFlag = 0;
  bool _isLoadingNet = false;
  // Time left before the update may connect by itself again after a failed attempt.
  float retryCooldown_ = 0;
  // The last connect ended in the 6 s time-out.
  bool lastConnectTimedOut_ = false;
  bool wasConnected_ = false;  // for the connection-lost event
  bool verifyPending_ = false;
  float verifyTimer_ = 0;
  uint64_t lastSerial_ = 0;
  // Written requests that name a reply, oldest first, until answered or the connection goes.
  struct Awaited {
    uint64_t serial;
    uint16_t receiveId;
  };
  std::deque<Awaited> awaited_;
  static constexpr size_t kMaxAwaited = 64;
};

// True when a server-error event answers the request numbered `serial` (0 never matches).
bool ErrorAnswers(const BundlePtr& errorBundle, uint64_t serial);
