#pragma once
// The UI side of the network client's needs: its alerts become alert boxes,
// its toasts toasts, its popups popups, its wait sign the masks' network sign
// and its back-key lock a lock of the back-key chain.
#include "net/net_services.h"

class UiNetBridge : public net::NetUi {
 public:
  // Installs the bridge as the network client's UI.
  static void Install();

  // False when the panel manager failed to show it, or dropped it behind another.
  bool ShowAlert(const net::Alert& alert) override;
  bool AlertExist() const override;
  void ShowToast(const net::Toast& toast) override;
  void ShowPopup(const std::string& path, const BundlePtr& bundle) override;
  void LoadingNet(bool show) override;
  void LockBack(bool lock) override;
};
