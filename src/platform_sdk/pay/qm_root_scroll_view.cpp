#include "platform_sdk/pay/qm_root_scroll_view.h"

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

QMRootScrollView::QMRootScrollView(device::NativeRect frame) : QMScrollView(frame) {}

void QMRootScrollView::touchesBegan() {
  EndEditing();
  Pass("began");
}

void QMRootScrollView::RunPayment(int style) {
  if (vxDelegate) vxDelegate->vxRunPaymentWithViewStyle(style);
  else SdkWarn("a pay page without its pay centre asks for style " + std::to_string(style));
}

PayCenterPageMakers& PayPageMakers() {
  static PayCenterPageMakers makers;
  return makers;
}

}  // namespace platform_sdk
