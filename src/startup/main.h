#pragma once
// The start-up object. It initialises the client over several frames (wake:
// clock, reminders, texts, prefab pool; start: the platform; then the game:
// UI root, audio, settings, the login screen, the config tables) and then,
// once per frame, handles the back key and drives the bus, the panel manager
// and the network client, in that order. It also reacts to the application
// being paused, resumed and quit, and clears the per-login state on logout.
//
// The platform bridge is reached through `Main::Hooks` (its defaults call the
// bridge), so that tests can stand in for it; so are the tips, the tutorial's
// config (their defaults reach the item tip and the tutorial manager), the
// fights (their default hands the fight start and end to the fight
// presentation's entry) and the customer-service texts (their default reads
// them with EServiceConfigLoader).
#include <functional>
#include <memory>
#include <string>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/object.h"
#include "engine/text_asset.h"
#include "net/net_services.h"

class Main : public engine::Behaviour, public IMsgHandler {
 public:
  struct Hooks {
    // The platform bridge: reads the game configuration, then calls `initGame`
    // (in a later frame) and starts the platform SDK.
    std::function<void(Main& main, std::function<void()> initGame)> platformInit;
    // Whether the platform SDK takes the back key, and its exit handling.
    std::function<bool()> useSdkBackHandler;
    std::function<void()> sdkDeInit;
    // Hides the item tip, if one is up.
    std::function<void()> hideTips;
    // Loads the customer-service configuration and calls back when done.
    std::function<void(std::function<void()> done)> loadServiceConfig;
    // The tutorial reads its config once the tables are ready.
    std::function<void()> initGuideConfig;
    // The fights' start and end (FIGHT_START, FIGHT_END).
    std::function<void(int msgID, const BundlePtr& bundle)> fight;
  };

  explicit Main(engine::Ref<engine::TextAsset> language = nullptr);
  ~Main() override;

  static Hooks& hooks();
  // Every hook back to its default (tests).
  static void ResetHooks();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool ispause) override;
  void OnApplicationQuit() override;

  void InitGame();
  static void ClearDataByLogout();
  // Opens the login screen ("panels/LoginPanel") with the reason under "FromWhere".
  static void ChangeLoginPanel(net::EMLoginFrom fromWhere);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  static void onQuitOK(int param);
  // The services and screens the wake installs (again: a later install replaces the earlier),
  // for what lists every screen the client registers before a run.
  static void InstallServices();

  engine::Ref<engine::TextAsset> language;

  // Where start-up is (tests and the client's log).
  bool gameInited() const { return gameInited_; }
  int reVerifyRuns() const { return reVerifyRuns_; }

 private:
  void init();
  void onback();
  engine::Coroutine InitConfig();
  engine::Coroutine reVerifyTime();

  bool gameInited_ = false;
  bool registered_ = false;
  int reVerifyRuns_ = 0;
};
