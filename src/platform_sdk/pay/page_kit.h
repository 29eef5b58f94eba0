#pragma once
// What the pay centre's channel pages share: a picture of the SDK's bundle
// (none when the bundle lacks it), an ink named by its red, green and blue,
// the one-line size of a text in a font, the base of the five pay pages and
// that of the two card pages.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "device/native_views.h"
#include "platform_sdk/pay/qm_root_scroll_view.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// The picture's name when the SDK's bundle has it, else "" (the view stays empty).
std::string SdkImage(const std::string& image);
// A label's ink: "rgb(r,g,b)" on 0 to 255, with ",a" when it is not opaque.
std::string Ink(int r, int g, int b, float alpha = 1);
// The size the text needs on one line in the system font of that size, within the limit.
NativeSize FittedSize(const std::string& text, float fontSize, NativeSize limit);
// A label of any number of lines at (x, y), at its fitting size within the width.
void PlaceFitted(device::Label& label, float x, float y, float widthLimit);
// A device counts as a tablet only when it reports the pad idiom.
inline bool IsPad() { return !IsPhone(); }
// Portrait and upside-down portrait hold the phone upright.
bool HeldUpright();

// A plain label of a page: clear background, the ink and size given.
std::shared_ptr<device::Label> MakePageLabel(const std::string& name, const std::string& text, float fontSize,
                                             const std::string& ink, int lines = 1);

// What the five pay pages share: the title strip ("亲爱的：" and the account
// name the pay centre puts in `titleLabel2`), the exchange note, the
// instruction, the confirm button and the payment texts the centre hands
// over. The note shows its built-in text until the first exchange-ratio
// reply, then what a yuan buys at that ratio.
class QMPayChannelPage : public VXPayPageView {
 public:
  struct Texts {
    std::string kind, ratio, note, instruction, buttonTitle;
    float noteFont = 14, instructionFont = 14;
    int tab = 0;  // the page's tab, which names its confirm button ("payConfirm1")
  };
  explicit QMPayChannelPage(const Texts& texts);

  std::shared_ptr<device::ImageView> titleIMV;
  std::shared_ptr<device::Label> titleLabel1, unitConversionLabel, infoLabel;
  std::shared_ptr<device::Button> confirmButton;
  std::optional<std::string> productName = "钻石";
  std::string ratio;
  // Said after the ratio in the note (the prepaid card's face value rule).
  std::string noteTail;

  // No goods line shows on these pages.
  void configChargeGoodsLabelWithValue(const std::string&) override {}
  // The note tells what the ratio buys; the product name and the second figure are kept.
  void configUnitConversionLabelWithRatio1(const std::string& ratio1, const std::string& ratio2,
                                           const std::optional<std::string>& name) override;
  // Keeps the name and lays the page out at once.
  void setGameName(const std::optional<std::string>& name) override;
  // The layout pass: the pay centre's size for the page is in its frame.
  virtual void layoutSubviews() = 0;
  virtual void confirmButtonTapped() = 0;

 protected:
  // The strip at (m, t, width, height), each label fitted to its text, the second right of the first.
  void PlaceTitleStrip(float m, float t, float width, float height) const;
  // Puts each view that has no container yet into the page, in this order.
  void AddMissing(std::initializer_list<std::shared_ptr<device::View>> views);
};

// The two card pages: a card number and a masked password, never
// logged. Beginning or ending to edit a field takes its text into
// `cardNoString` or `cardPwdString` and makes it the page's active field
// (none when it ends); return in the number moves to the password, in the
// password closes the keyboard. `vxReset` empties the fields and keeps the strings.
class QMCardPayPage : public QMPayChannelPage {
 public:
  QMCardPayPage(const Texts& texts, const std::string& numberCaption, const std::string& passwordCaption,
                float fieldFont);
  ~QMCardPayPage() override;

  std::shared_ptr<device::Label> leftAccLabel, leftPwdLabel;
  std::shared_ptr<device::TextField> cardAccTextField, cardPwdTextField;

  // The card pages' layout values: strip and row heights, margin, top, gap
  // (5 on a phone held sideways) and the button's base height.
  struct Metrics {
    bool pad = false, upright = true;
    float h1 = 30, h2 = 30, m = 26, t = 10, g = 10, hb = 40;
  };
  static Metrics LayoutMetrics(float padButton, float phoneButton);

  void vxReset() override;
};

}  // namespace platform_sdk
