#pragma once
// What the network client asks of the screens, the platform bridge and the game
// around it. The subsystems that own these implement the interfaces and install
// them at start-up; until then the quiet defaults below answer (no alert on
// screen, empty texts) and nothing is shown.
#include <functional>
#include <memory>
#include <string>

#include "bundle/bundle.h"

namespace net {

// An alert to show; the handlers are called when the player confirms, cancels or closes it.
struct Alert {
  enum Mode { kQueue = 0, kNone = 1 };
  std::string title;
  std::string content;
  bool containsCancel = false;
  std::string labelOK;
  std::string labelCancel;
  bool focusOK = false;
  Mode alertMode = kQueue;
  std::function<void()> onOK;
  std::function<void()> onCancel;
  std::function<void()> onClose;
};

enum class ToastLength { Short, Medium, Long };

struct Toast {
  std::string content;
  ToastLength length = ToastLength::Short;
};

class NetUi {
 public:
  virtual ~NetUi() = default;
  // True when the alert is on screen or queued to be shown; false when it could not be.
  virtual bool ShowAlert(const Alert& alert) = 0;
  virtual bool AlertExist() const = 0;
  virtual void ShowToast(const Toast& toast) = 0;
  virtual void ShowPopup(const std::string& path, const BundlePtr& bundle) = 0;
  // The net-wait overlay.
  virtual void LoadingNet(bool show) = 0;
  // One lock per call with true, released by a call with false; the back key is swallowed while locked.
  virtual void LockBack(bool lock) = 0;
};

// The statistics steps the client reports.
enum class StatisticEvent {
  EVENT_STARTUNITY,
  STARTUNITY_STEP_LOGIN_NET_ERROR,
  STARTUNITY_STEP_LOGIN_SERVER_NOT_RESPOND,
  STARTUNITY_STEP_LOGINGAME_FAIL,
  STARTUNITY_STEP_CREATEROLE_COMPLETE,
  STARTUNITY_STEP_LOGINGAME_FINISH,
  STARTUNITY_STEP_FIRSTBATTLE_BEGIN,
};

class PlatformBridge {
 public:
  virtual ~PlatformBridge() = default;
  virtual void actionStatistic(StatisticEvent eventPId, int eventId, StatisticEvent eventStepId,
                               const std::string& eventDesc) = 0;
  virtual void logOut() = 0;
  virtual std::string getMac() = 0;
  virtual std::string getAdid() = 0;
  virtual std::string getVersion() = 0;
  virtual std::string getServerId() = 0;
  virtual std::string gameId() = 0;
  virtual std::string gamePlatformCode() = 0;
};

// Login screen values for LoginPanel.ChangeLoginPanel.
enum EMLoginFrom { EM_FROM_COMMON = 0, EM_FROM_RETURN = 1, EM_FROM_SWITCH = 2, EM_FROM_DISCONNECT = 3, EM_FROM_LOGOUT = 4 };

class GameHooks {
 public:
  virtual ~GameHooks() = default;
  // PlayerEnergyData.showAddEnergy
  virtual void showAddEnergy(bool checkItem) = 0;
  // GuideManager.ClearGuide and StoryManager.ClearStory
  virtual void ClearGuide() = 0;
  virtual void ClearStory() = 0;
  // Main.ClearDataByLogout
  virtual void ClearDataByLogout() = 0;
  // LoginPanel.ChangeLoginPanel
  virtual void ChangeLoginPanel(EMLoginFrom fromWhere) = 0;
  // PlayerData.ChangeCatPanel
  virtual void SetChangeCatPanel(bool value) = 0;
  // WhereGoInfo.IsBoss: whether the emperor-trip fight asked for is the boss.
  // Quiet until the trip's data is installed.
  virtual void SetWhereGoIsBoss(bool) {}
};

// The installed implementations (quiet defaults until something is installed).
class NetServices {
 public:
  static NetUi& ui();
  static PlatformBridge& bridge();
  static GameHooks& hooks();
  // Null puts the default back.
  static void SetUi(std::shared_ptr<NetUi> ui);
  static void SetBridge(std::shared_ptr<PlatformBridge> bridge);
  static void SetHooks(std::shared_ptr<GameHooks> hooks);
  static void Reset();
};

}  // namespace net
