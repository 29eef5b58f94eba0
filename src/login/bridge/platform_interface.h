#pragma once
// The one object through which the game talks to the platform: the SDK's
// account and payment, statistics, the messenger share, photos and the other
// native services. A behaviour on the scene object "PlatFormInterface" that
// survives scene loads; the native side answers by sending that object named
// messages ("onLoginFinish", ...) with one text. It holds the values of the
// game configuration file "gameconfig/gameConfig.txt", the selected server,
// the platform user, and one pending callback per kind of native request.
//
//   PlatFormInterface::Instance()->Init(InitGame);   // start-up
//   bridge->logIn(onLogin);                          // the login screen
#include <functional>
#include <memory>
#include <string>

#include "core/callbacks.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "login/bridge/platform_state.h"
#include "login/bridge/platform_user.h"

class KeyValueLoader;

class PlatFormInterface : public engine::Behaviour {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  using StateFactory = std::function<std::unique_ptr<IPlatformState>()>;
  static constexpr const char* kObjectName = "PlatFormInterface";
  static constexpr const char* kConfigFile = "gameconfig/gameConfig.txt";
  // The SDK refuses a longer purchase custom info without a word.
  static constexpr int kMaxCustomInfo = 32;

  PlatFormInterface();
  PlatFormInterface(const PlatFormInterface&) = delete;
  PlatFormInterface& operator=(const PlatFormInterface&) = delete;

  // The one bridge; the first call makes its scene object.
  static PlatFormInterface* Instance();
  // The bridge if made (and not gone with its scene), else null.
  static PlatFormInterface* Existing();
  // What initPlatform makes as the platform state; null puts the phone's SDK back.
  static void SetPlatformStateFactory(StateFactory factory);

  // ---- start-up ----
  // Reads the configuration file, then runs onFinish, then initPlatform(null).
  void Init(FCallBack onFinish);
  void initOnceParam(FCallBack onFinish);
  void initPlatform(FCallBack callback);
  void deInit();

  // ---- values ----
  const std::string& get_gameId() const { return _gameId; }
  const std::string& getGameId() const { return _gameId; }
  const std::string& GetGameID() const { return _gameId; }
  const std::string& GetGameKey() const { return _gameKey; }
  const std::string& GetAppID() const { return _appID; }
  const std::string& GetAppKey() const { return _appKey; }
  const std::string& GetNotifyUrl() const { return _notifyUrl; }
  const std::string& getAdid() const { return _adid; }
  const std::string& getMac() const { return _mac; }
  const std::string& getVersion() const { return _version; }
  const std::string& getUpdateInforUrl() const { return _updateInforUrl; }
  const std::string& getServerListUrl() const { return _serverListUrl; }
  const std::string& getProductList() const { return _productList; }
  const std::string& getServerId() const { return serverId; }
  const std::string& getServerName() const { return serverName; }
  const std::string& getGameName() const { return _gameName; }
  const std::string& getLoginType() const { return loginType; }
  // The prefix of the fight results' digest, shared with the server ("FightDigestPrefix").
  const std::string& getFightDigestPrefix() const { return _fightDigestPrefix; }
  // Where the roles' uploaded photos are fetched from ("PhotoBaseURL"): the address
  // a photo's "fileId_<server>_<role>" name is appended to.
  const std::string& getPhotoBaseUrl() const { return _photoBaseUrl; }
  PlatformUser& getUser() { return mPlatformUser; }
  const std::string& get_getIsShowWXShare() const { return _isShowWX; }
  bool getBServerListUpdate() const { return _bUpdateServerList; }
  const std::string& getEServicePopup_WechatText() const { return _EServicePopup_WechatText; }
  const std::string& getEServicePopup_VIPQQGroup() const { return _EServicePopup_VIPQQGroup; }
  const std::string& getEServiceGMPage_WechatText() const { return _EServiceGMPage_WechatText; }
  const std::string& getEServicePopup_BBSText() const { return _EServicePopup_BbsText; }
  const std::string& getEServiceGMPage_TelText() const { return _EServiceGMPage_TelText; }
  const std::string& getEServiceInsertQuestionURL() const { return _EServiceInsertQuestionURL; }
  const std::string& getEServiceQueryQuestionURL() const { return _EServiceQueryQuestionURL; }
  const std::string& getEServiceQuerySingleQuestionURL() const { return _EServiceQuerySingleQuestionURL; }
  const std::string& get_ActivityUrl() const { return _ActivityUrl; }
  std::string get_gamePlatformCode() const;
  bool getBtnLogoutState() const { return _showLogoutBtn > 0; }
  bool getUseSdkBackHandler() const { return _useSDKBackHandler > 0; }
  // The own-account service's address of a method: "WP8PlatformURL" + method,
  // "" while the configuration names no service.
  std::string getWP8PlatformUrl(const std::string& method) const;
  // The own-account payment service: none in this edition.
  std::string getWP8ChargeUrl() const { return {}; }
  IPlatformState* platformState() const { return mPlatformState.get(); }
  bool platformInitComplete() const { return bPlatformInitComplete; }

  void setServerId(int sid);
  void setServerName(const std::string& sername);
  void setLoginType(const std::string& logintype);
  void ClearCallback();

  // ---- review and regional switches (whole-text equality; false when empty) ----
  bool isAppStoreShielding() const;
  bool isTaiwanShielding() const;
  bool isTancentQQorWeiXin() const;
  bool isTaiwanSpecial() const;

  // ---- account ----
  void logIn(FCallBack callback);
  void logOut(FCallBack callback);
  void onBindAccount();
  void enterUserCenter();
  void enterBBS();
  void enterFBUrl();
  void enterGuanWang();
  void enterFeedback() {}
  void initFriend() {}

  // ---- payment ----
  // customInfo = serverId:ios:uid:productId; false (an error shown, nothing
  // sent) when it is longer than the SDK takes.
  bool payment(const std::string& productId, const std::string& productName, const std::string& productDesc,
               const std::string& amount, const std::string& goodsNum);
  std::string customInfo(const std::string& productId) const;

  // ---- statistics ----
  void actionStatistic(int eventPId, int eventId, int eventStepId, const std::string& eventDesc);
  void enterGameStatistic();
  void createRoleStatistic();
  std::string EnterGameJson() const;
  std::string CreateRoleJson() const;
  std::string InitJson() const;

  // ---- gift code ----
  // The request coroutine for the caller to run; the answer is shown as a short toast.
  engine::Coroutine exchangeGift(std::string code);
  engine::Coroutine sendGetUrlData(std::string userName, std::string code, std::string gameId);
  std::string GiftCodeUrl(const std::string& userName, const std::string& code, const std::string& gameId) const;
  static std::string getNotifyText(const std::string& codeText);

  // ---- photos, share, screenshot ----
  std::string isExitFile(const std::string& id);
  void selectHeroPhoto(const std::string& id, TextCallback callback, const std::string& imageUrl);
  void deleteHeroPhoto(const std::string& id, TextCallback callback);
  void shareText(const std::string& type, const std::string& content);
  void shareImage(const std::string& type, TextCallback callback, const std::string& imagePath);
  void shareLink(const std::string& type, const std::string& title, const std::string& description,
                 const std::string& imageUrl, const std::string& linkUrl);
  void shareFaceBook(TextCallback callback, const std::string& imagePath);
  void getandSaveCurrentImage(TextCallback callback);
  std::string getDocPath(const std::string& imageName);
  void SavaThumbImage(const std::string& imageName);
  void checkUpdate();

  // ---- native callbacks (one text each, on the main thread) ----
  void onInitFinish(const std::string& msg);
  void onsdkInitFinish(const std::string& msg) { onInitFinish(msg); }
  void onLoginFinish(const std::string& msg);
  void onloginFinish(const std::string& msg) { onLoginFinish(msg); }
  void onSwitchAccountFinish(const std::string& msg);
  void onLogoutFinish(const std::string& msg);
  void onLeavePlatform(const std::string& msg);
  void onLoginCancel(const std::string& msg);
  void onLeaveLoginPlatform(const std::string& msg);
  void onLoginFailed(const std::string& msg);
  void onPayFinish(const std::string& msg);
  void onUserCenter(const std::string& msg);
  void onCheckFinish(const std::string& msg);
  void onExitFinish(const std::string& msg);
  void onShowKeyboard(const std::string& msg);
  void onHiddenKeyboard(const std::string& msg);
  void onSelectPhotoFinish(const std::string& msg);
  void onDeletePhotoFinish(const std::string& msg);
  void onShareWXFinish(const std::string& msg);
  void onGetandSaveCurrentImage(const std::string& msg);

  // ---- fields other parts read and set ----
  std::string serverId = "0";
  std::string serverName = "server";
  std::string loginType = "COMMON";
  std::string gatewayId;  // sent with a gift code; nothing sets it
  bool roleInited = true;
  bool loginHasRespond = false;
  bool hasUserCenter = true;
  std::string userName;
  std::string userType;

 private:
  void ApplyConfig(const KeyValueLoader& loader);
  static void RunAndClear(TextCallback& callback, const std::string& payload);

  std::string _gameName = "wqz";
  std::string _gameId = "70";
  std::string _gameKey = "0";
  std::string _appID = "0";
  std::string _appKey = "0";
  std::string _version = "1.0";
  std::string _platformCode = "0";
  std::string _notifyUrl;
  std::string _adid;
  bool _bUpdateServerList = false;
  std::string _updateInforUrl;
  std::string _serverListUrl;
  int _showLogoutBtn = 0;
  int _useSDKBackHandler = 0;
  std::string _isShowWX = "1";
  std::string _mac;
  std::string _productList;
  std::string _EServicePopup_WechatText;
  std::string _EServicePopup_VIPQQGroup;
  std::string _EServiceGMPage_WechatText;
  std::string _EServiceGMPage_TelText;
  std::string _EServicePopup_BbsText;
  std::string _EServiceInsertQuestionURL;
  std::string _EServiceQueryQuestionURL;
  std::string _EServiceQuerySingleQuestionURL;
  std::string _FBUrl;
  std::string _Guanwang;
  std::string _ActivityUrl;
  std::string _wp8PlatformUrl;
  std::string _fightDigestPrefix;
  std::string _photoBaseUrl;

  std::unique_ptr<IPlatformState> mPlatformState;
  PlatformUser mPlatformUser;
  bool bPlatformInitComplete = false;
  FCallBack onSDKInitCompleteCallback;
  FCallBack onLoginCallback;
  FCallBack onLogoutCallback;
  TextCallback selectCallback;
  TextCallback deleCallback;
  TextCallback shareCallBack;
  TextCallback mCallback;
};
