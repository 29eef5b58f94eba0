// The server's error notice: what the player sees for an error code, then the
// server-error event and the end of any wait for a reply.
#include "config/error_config.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "net/net_game_receive.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_services.h"

namespace {

// Labels and button actions are left to the caller; what it does not set keeps the Alert defaults.
net::Alert NoticeAlert(std::string title, std::string content, bool containsCancel) {
  net::Alert alert;
  alert.title = std::move(title);
  alert.content = std::move(content);
  alert.containsCancel = containsCancel;
  alert.alertMode = net::Alert::kNone;
  return alert;
}

// Parameters for a popup that reads one number under the given key, such as Index = 1 for the pack
// popup.
BundlePtr OneInt(const char* key, int32_t value) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue(key, value);
  return bundle;
}

}  // namespace

// Used by the expired-login alert, from its OK button and from its closing when the connection is
// down. The connection goes first, then the player's data, and the login panel opens last, over a
// cleared state.
void NetGameReceive::ReturnToLogin() {
  manager_->DisConnect();
  net::NetServices::hooks().ClearDataByLogout();
  net::NetServices::hooks().ChangeLoginPanel(net::EM_FROM_DISCONNECT);
}

// Picks a row for the code, shows it according to its alert type, then posts ON_SERVER_ERROR and
// ends the wait. No path returns early, so listeners hear of every notice, including those that
// show nothing.
void NetGameReceive::OnErrorNotice(uint16_t, const std::shared_ptr<module_core::PBMsgCommonErrorCode>& pbErr) {
  const int32_t code = pbErr->err_code();
  engine::Debug::LogWarning("error code from server : " + std::to_string(code));
  // The frame names no request: it answers the oldest awaited one, if any (taken
  // before a notice that clears the queue).
  const uint64_t answers = manager_->TakeErrorAnswer();
  // Whatever the code, an error during login ends the attempt and takes back its loading
  // indicator; outside login neither is touched.
  if (MainState::g_isLogin == EM_LOGINING) {
    manager_->DisableLoadingNet(1);
    MainState::g_isLogin = EM_LOGOUT;
  }

  net::NetUi& ui = net::NetServices::ui();
  const ErrorConfigData* row = nullptr;
  // This code does not depend on the error table: its row is built here, so the alert appears even
  // when no table has been installed.
  if (code == kLoginInvalidCode) {
    net::NetServices::bridge().logOut();
    net::NetServices::bridge().actionStatistic(net::StatisticEvent::EVENT_STARTUNITY, 0,
                                               net::StatisticEvent::STARTUNITY_STEP_LOGINGAME_FAIL,
                                               "Script_NetGameReceive_1811");
    // The row lives in a member because the pointer taken below is used after this block. It is
    // made once and refilled on later notices.
    if (!loginInvalidRow_) loginInvalidRow_ = std::make_unique<ErrorConfigData>();
    loginInvalidRow_->errorCode = code;
    loginInvalidRow_->alertType = ErrorAlertType::LoseEfficacy;
    loginInvalidRow_->title.clear();
    loginInvalidRow_->content = LanguageUtil::Get("Game_Login_Error");
    row = loginInvalidRow_.get();
  } else if (errorRows_) {
    // A null result means the table has no such code; the same toast then covers a missing row and
    // a missing lookup.
    row = errorRows_(code);
  }

  if (!row) {
    ui.ShowToast({"unknown error : " + std::to_string(code), net::ToastLength::Long});
  } else {
    // The lambdas below run after this method has returned. They refer to the request object held
    // by the manager, not to a local one.
    NetGameRequest& request = manager_->GameRequest();
    switch (row->alertType) {
      case ErrorAlertType::NoEliteTimes:
        // Nothing is shown from here; this event goes out ahead of ON_SERVER_ERROR.
        MsgManager::Instance().SendMsg(MsgID::BATTLE_NO_ELITE_TIMES, nullptr);
        break;
      case ErrorAlertType::BagOverflow: {
        net::Alert alert = NoticeAlert(row->title, row->content, true);
        alert.labelOK = LanguageUtil::Get("Bag_Buy");
        alert.labelCancel = LanguageUtil::Get("Hero_toBag");
        alert.focusOK = true;
        alert.onOK = manager_->Guarded([&request] { request.BagBuyInfo(module_define::E_PLAYER_PACK); });
        // The cancel actions reach the UI through NetServices and do not use the manager, so they
        // are not wrapped in Guarded as the OK actions are.
        alert.onCancel = [] { net::NetServices::ui().ShowPopup("panels/PackPopup", OneInt("Index", 1)); };
        ui.ShowAlert(alert);
        break;
      }
      case ErrorAlertType::InsufficientEnergy:
        net::NetServices::hooks().showAddEnergy(true);
        break;
      case ErrorAlertType::InsufficientSilver: {
        // Silver and gold alerts show fixed language texts; the title and content of the row are
        // not used.
        net::Alert alert = NoticeAlert("", LanguageUtil::Get("Common_Error_TongQian"), true);
        alert.labelOK = LanguageUtil::Get("Hero_EvolutiontoZC");
        alert.focusOK = true;
        alert.onOK = manager_->Guarded([&request] { request.RequestBuyMoneyInfo(true); });
        alert.onCancel = [] {};
        ui.ShowAlert(alert);
        break;
      }
      case ErrorAlertType::InsufficientGold: {
        net::Alert alert = NoticeAlert("", LanguageUtil::Get("DrawCard_NotEnough_Diamond"), true);
        alert.labelOK = LanguageUtil::Get("Alert_Chongzhi");
        alert.labelCancel = LanguageUtil::Get("Alert_toGet");
        alert.focusOK = true;
        alert.onOK = manager_->Guarded([&request] { request.EnterChargePage(); });
        alert.onCancel = [] { net::NetServices::ui().ShowPopup("panels/ItemCollectPopup", OneInt("item_id", 3)); };
        ui.ShowAlert(alert);
        MsgManager::Instance().SendMsg(MsgID::FAIRTEMPLE_ACTIVE_RESETDICE, nullptr);
        break;
      }
      case ErrorAlertType::LoseEfficacy: {
        net::NetServices::hooks().ClearGuide();
        net::NetServices::hooks().ClearStory();
        // The row's title is dropped here. OK returns to login in any case, while closing does so
        // only without a live connection.
        net::Alert alert = NoticeAlert("", row->content, false);
        alert.onOK = manager_->Guarded([this] { ReturnToLogin(); });
        // The connection is judged when the alert closes: it may drop while the alert is up.
        alert.onClose = manager_->Guarded([this] {
          if (!manager_->socket().HasSocket() || manager_->SockState() != State_Connected) ReturnToLogin();
        });
        ui.ShowAlert(alert);
        break;
      }
      case ErrorAlertType::FatalNoTitle:
        // Despite its name this type keeps the connection and the send queue; the next one shows
        // the same toast and then clears both.
        ui.ShowToast({row->content, net::ToastLength::Short});
        break;
      case ErrorAlertType::CommonNoTitle:
        ui.ShowToast({row->content, net::ToastLength::Short});
        // Comes after the lookup of the answered request above, since clearing empties the queue
        // that lookup depends on.
        manager_->Clear();
        break;
      case ErrorAlertType::Common:
        ui.ShowToast({LanguageUtil::Get("Error_ToastFormat", std::vector<std::string>{row->title, row->content}),
                      net::ToastLength::Short});
        break;
      // Types without a display, and numbers outside the enumeration, show nothing but still reach
      // the event below.
      default:
        break;
    }
  }

  // Also after an unknown code: the sender learns of the failure and stops waiting,
  // rather than its request being sent again by the wait alert.
  auto bundle = std::make_shared<Bundle>();
  // Stored as a shared pointer, so listeners must ask for that same type under "error", and the
  // message lives as long as the bundle.
  bundle->setValue("error", pbErr);
  // Zero means that no request was waiting. The key is then left out, so a listener can test for
  // its presence instead of comparing with 0.
  if (answers) bundle->setValue(NetManager::kErrorAnswers, answers);
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR, bundle);
  manager_->ClearReceive();
}
