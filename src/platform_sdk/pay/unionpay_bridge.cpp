/*
 * Starts the UnionPay plugin with a trade number and passes its result to the delegate, if one is
 * set.
 */
#include "platform_sdk/pay/unionpay_bridge.h"

#include "device/device_identity.h"
#include "device/pay_kits.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

VXUPPayModel::VXUPPayModel() : self_(std::make_shared<VXUPPayModel*>(this)) {}

VXUPPayModel::~VXUPPayModel() = default;

void VXUPPayModel::vxRunUPPayWithTN(const std::string& tradeNumber) {
  SdkLog("orientation : " + std::to_string(device::DeviceIdentity::Current().interfaceOrientation));
  // `self_` is the only lasting owner of this pointer, so once the model is destroyed `lock` fails
  // and the result is dropped.
  std::weak_ptr<VXUPPayModel*> self = self_;
  device::UnionPayPlugin::startPay(tradeNumber, "00", [self](const std::string& result) {
    if (auto model = self.lock()) (*model)->UPPayPluginResult(result);
  });
}

void VXUPPayModel::UPPayPluginResult(const std::string& result) {
  if (vxDelegate) vxDelegate->vxUPPayPluginResult(result);
}

}  // namespace platform_sdk
