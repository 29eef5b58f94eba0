/*
 * Registers two factories in the shared `PayPageMakers()`, replacing whatever makers were set
 * there. No page is built here: each call of a factory makes a new page, owned by the pointer it
 * returns.
 */
#include "platform_sdk/pay/channel_pages.h"

#include <memory>

#include "platform_sdk/pay/amount_pages.h"
#include "platform_sdk/pay/paid_records_view.h"
#include "platform_sdk/pay/qm_one_card_view.h"
#include "platform_sdk/pay/qm_root_scroll_view.h"
#include "platform_sdk/pay/rechargeable_card_view.h"

namespace platform_sdk {

void InstallChannelPages() {
  PayPageMakers().payPage = [](int index) -> std::shared_ptr<VXPayPageView> {
    switch (index) {
      case kPayStyleAlipay:
        return std::make_shared<AlipayView>();
      case kPayStyleRechargeableCard:
        return std::make_shared<RechargeableCardView>();
      case kPayStyleUnionpay:
        return std::make_shared<UnionpayPayView>();
      case kPayStyleOneCard:
        return std::make_shared<QMOneCardView>();
      case kPayStyleMO9:
        return std::make_shared<MO9PayView>();
      // An index outside the five channels gives a null pointer, so callers must check before use.
      default:
        return nullptr;
    }
  };
  PayPageMakers().recordsPage = [] { return std::make_shared<PaidRecordsView>(); };
}

}  // namespace platform_sdk
