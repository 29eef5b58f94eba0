#pragma once
// For the bridge's tests: a UI scene (toasts and popups) on folders of the
// test's own, a fresh native stand-in, bridge, plugin tool and HTTP client,
// and an HTTP peer on 127.0.0.1 for the loopback tests.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "core/language_util.h"
#include "core/main_state.h"
#include "device/native/native_stand_in.h"
#include "engine/application.h"
#include "engine/native_messages.h"
#include "engine/player_prefs.h"
#include "engine/test_support.h"
#include "engine/www.h"
#include "login/bridge/address_config.h"
#include "login/bridge/bridge_hooks.h"
#include "login/bridge/bridge_net_services.h"
#include "login/bridge/http_client.h"
#include "login/bridge/platform_interface.h"
#include "login/bridge/plugin_tool.h"
#include "net/net_services.h"
#include "core/media/http_transport.h"
#include "tools/httpserver/http_server.h"
#include "ui/overlay/toast.h"
#include "ui/ui_test_support.h"

namespace bridgetest {

// What the bridge asked of the screens and the game above it.
class RecordingHooks : public BridgeHooks, public net::GameHooks {
 public:
  bool SetLoginPanelBtnStatus() override {
    ++btnStatus;
    return loginPanelShown;
  }
  void VoiceInit() override { ++voiceInits; }
  void RegisterVoiceUser(const std::string& gameId, const std::string& userId) override {
    voiceUsers.push_back(gameId + "/" + userId);
  }
  void ShowKeyboard(float height) override { keyboard.push_back(height); }
  void HideKeyboard() override { keyboard.push_back(-1); }
  BridgePlayerValues PlayerValues() override { return player; }

  void showAddEnergy(bool) override {}
  void ClearGuide() override {}
  void ClearStory() override {}
  void ClearDataByLogout() override { ++clears; }
  void ChangeLoginPanel(net::EMLoginFrom from) override { loginPanels.push_back(from); }
  void SetChangeCatPanel(bool) override {}

  bool loginPanelShown = false;
  int btnStatus = 0;
  int voiceInits = 0;
  std::vector<std::string> voiceUsers;
  std::vector<float> keyboard;
  BridgePlayerValues player;
  int clears = 0;
  std::vector<net::EMLoginFrom> loginPanels;
};

// How many entries of that kind contain `text`.
inline int CountLogged(const engine::LogCapture& log, engine::LogType type, const std::string& text) {
  int n = 0;
  for (const auto& e : log.entries())
    if (e.type == type && e.message.find(text) != std::string::npos) ++n;
  return n;
}

// The bus events of one id, counted.
class BusCounter {
 public:
  explicit BusCounter(int id) : id_(id), handler_([this](int, const BundlePtr&) { ++count; }) {
    MsgManager::Instance().AddMsgHandler(id_, &handler_);
  }
  ~BusCounter() {
    if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(id_, &handler_);
  }
  int count = 0;

 private:
  int id_;
  FuncMsgHandler handler_;
};

class BridgeTest : public uitest::UIFramework {
 protected:
  BridgeTest() {
    ResetBridgeWorld();
    engine::PlayerPrefs::DeleteAll();
    hooks = std::make_shared<RecordingHooks>();
    BridgeServices::SetHooks(hooks);
    net::NetServices::SetHooks(hooks);
    InstallHttpTransport();
  }
  ~BridgeTest() override {
    BridgeServices::SetHooks(nullptr);
    net::NetServices::Reset();
    ResetBridgeWorld();
  }
  static void ResetBridgeWorld() {
    device::NativeStandIn::Shared().Reset();
    ResetBridgeStatics();
    engine::NativeMessages::Clear();
    LanguageUtil::clearInstance();
    MainState::g_isLogin = EM_LOGOUT;
  }

  // A packaged file under the data folder's "Raw", or a downloaded one under the documents' "Data/Raw".
  void WriteRaw(const std::string& name, const std::string& text, bool downloaded = false) {
    std::filesystem::path file = (downloaded ? folders.documents() / "Data" / "Raw" : folders.data() / "Raw") / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Frames (with a moment of real time between them for a peer) until `done`; false when it never is.
  bool RunUntil(const std::function<bool()>& done, float dt = 0.1f, int maxFrames = 3000) {
    auto check = [&done] {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    };
    return player.RunUntil(check, dt, maxFrames) >= 0;
  }
  std::string LastToast() {
    for (const auto& t : ToastManager::Instance().toasts())
      if (t) return t->textContent()->text();
    return {};
  }
  void LanguageTable(const std::string& text) { LanguageUtil::Instance().Init(text); }

  engine::ScopedAppFolders folders;
  engine::QuietLog quiet;
  device::NativeStandIn& native = device::NativeStandIn::Shared();
  std::shared_ptr<RecordingHooks> hooks;
};

// The HTTP peer for a test, started on a free port.
class Peer {
 public:
  Peer() : server_(Options()) { started_ = server_.Start(&error_); }
  httpserver::HttpServer* operator->() { return &server_; }
  httpserver::HttpServer& get() { return server_; }
  bool started() const { return started_; }
  const std::string& error() const { return error_; }

 private:
  static httpserver::HttpServer::Options Options() {
    httpserver::HttpServer::Options o;
    o.lifetimeSeconds = 60;
    return o;
  }
  httpserver::HttpServer server_;
  bool started_ = false;
  std::string error_;
};

}  // namespace bridgetest
