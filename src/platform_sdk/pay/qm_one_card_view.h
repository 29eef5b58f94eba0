#pragma once
// The game card page (`QMOneCardView`): the player pays with one of the
// maker's prepaid game cards, a card number and a password, and gives no
// amount. Unlike the phone card page it checks its own input: confirm ends
// any editing, then asks the pay centre for style 3 when both fields hold
// text, else shows "请输入卡号或密码". The number takes at most 16
// characters and the password 9; a change past that is refused with
// "超过了最大字数不能输入了". Card numbers and passwords are never logged.
#include <cstddef>
#include <memory>

#include "platform_sdk/pay/page_kit.h"

namespace platform_sdk {

class QMOneCardView : public QMCardPayPage {
 public:
  static constexpr size_t kCardNoLimit = 16;
  static constexpr size_t kCardPwdLimit = 9;

  explicit QMOneCardView(device::NativeRect frame = {});

  std::shared_ptr<device::View> cardAccTextFieldBgView, cardPwdTextFieldBgView;

  void confirmButtonTapped() override;
  void layoutSubviews() override;
};

}  // namespace platform_sdk
