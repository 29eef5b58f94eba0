/*
 * Declares a view that holds a word, its colour and an underline flag; its font and redraw calls
 * have empty bodies and change nothing.
 */
#pragma once
// PROVISIONAL (replaced by the pay centre's)
#include <optional>
#include <string>
#include "platform_sdk/usercenter/uc_kit.h"
namespace platform_sdk {
class QMPaidRecordsCellColrLabel : public device::View {
 public:
  QMPaidRecordsCellColrLabel() : device::View({}, "QMPaidRecordsCellColrLabel") {}
  std::optional<std::string> colorText;
  RGBA textColor;
  bool underLine = false;
  void setTextFont(const std::optional<std::pair<std::string, float>>&) {}
  void setNeedsDisplay() {}
};
}
