#pragma once
// The login root: the full-screen page the login manager presents over the
// game when no account logs in by itself (`QMLoginViewCtr`), and the first
// view a player without a saved account sees on it (`QMFastLoginView`): a
// guest account at one tap, after a warning that guest data can be lost; the
// account login; and a close button out of the SDK.
#include <memory>
#include <string>

#include "device/native_views.h"
#include "platform_sdk/account/view_stack.h"

namespace platform_sdk {

inline constexpr const char* kGuestWarning =
    "亲爱的玩家，您正在使用游客模式进行游戏，游客模式下无法保障游戏数据的安全，删除游戏，更换设备等都有可能被清除，"
    "强烈建议您莅临用户中心绑定账号和手机号（账号绑定会继续游戏进度）。祝您游戏愉快~";

class QMLoginViewCtr : public device::ViewController {
 public:
  QMLoginViewCtr();
  void viewDidLoad();
  void initizalBackgroundImageView();
  void viewWillAppear();
  void touchesBegan();
  void willRotateToInterfaceOrientation();
  bool shouldAutorotate() const { return true; }
  // UIKit's masks: 24 the landscape pair, 2 portrait.
  int supportedInterfaceOrientations() const;
  bool shouldAutorotateToInterfaceOrientation(int orientation) const;

  bool bePresented = false;
  std::shared_ptr<device::ImageView> backgroundImageView;
};

class QMFastLoginView : public QMView {
 public:
  // Loaded from "QMFastLoginView_Portrait" on a portrait phone, else "QMFastLoginView".
  static std::shared_ptr<QMFastLoginView> Load(bool portraitPhone, device::NativeRect rootBounds);
  explicit QMFastLoginView(device::NativeRect frame);
  void awakeFromNib();
  void closeButtonClick();
  void fastLoginBtnClick();
  void alertViewClickedButtonAtIndex(int index);
  void registAndLoginBtnClick();

  std::shared_ptr<device::Button> closeButton, fastLoginBtn, registAndLoginBtn;
  std::string layoutName;
};

}  // namespace platform_sdk
