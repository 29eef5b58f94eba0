#pragma once
// The UnionPay hand-off (`VXUPPayModel`): a trade number from the payment
// service goes to the phone's UnionPay plugin in mode "00"; the plugin's
// result ("success", "fail" or "cancel") goes back, unchanged, to the
// model's delegate. A result that arrives after the model has gone is dropped.
#include <memory>
#include <string>

namespace platform_sdk {

class VXUPPayDelegate {
 public:
  virtual ~VXUPPayDelegate() = default;
  virtual void vxUPPayPluginResult(const std::string& result) = 0;
};

class VXUPPayModel {
 public:
  VXUPPayModel();
  ~VXUPPayModel();
  VXUPPayModel(const VXUPPayModel&) = delete;
  VXUPPayModel& operator=(const VXUPPayModel&) = delete;

  VXUPPayDelegate* vxDelegate = nullptr;  // not owned

  void vxRunUPPayWithTN(const std::string& tradeNumber);
  // The plugin's callback.
  void UPPayPluginResult(const std::string& result);

 private:
  std::shared_ptr<VXUPPayModel*> self_;
};

}  // namespace platform_sdk
