#pragma once
// The gift-code page: one field and one button. A code with a Chinese
// character is an easter-egg code for the game server; any other goes to the
// platform's gift-code service as a routine of the page, which ends when the
// page goes. Line feeds never reach the code.
#include <string>

#include "activity/hall/award_template_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"

class AwardTemolateExchange : public AwardTemplateBase {
 public:
  AwardTemolateExchange() = default;
  AwardTemolateExchange(const AwardTemolateExchange& o)
      : AwardTemplateBase(o), _buttonExchange(o._buttonExchange), _inputExchangeCode(o._inputExchangeCode),
        _labelExchangeCode(o._labelExchangeCode) {}

  engine::Ref<engine::GameObject> _buttonExchange;
  engine::Ref<uikit::UIInput> _inputExchangeCode;
  engine::Ref<uikit::UILabel> _labelExchangeCode;

  void setData(const AwardClass& /*info*/) override {}
  void onExchange();
  void onChangeInput();
  // A UTF-16 unit in U+4E00..U+9FBB.
  static bool isChaneseText(const std::string& strText);
  static std::string WithoutLineFeeds(std::string text);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};
