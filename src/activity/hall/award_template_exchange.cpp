/*
 * Cleans what the player types into the code field and sends it on a click, by one of two routes.
 * Start binds the button to onExchange and the field's change event to onChangeInput. onExchange
 * cleans the value once more itself, so it does not depend on the change event having run.
 */
#include "activity/hall/award_template_exchange.h"

#include <algorithm>

#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "login/bridge/platform_interface.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_event_listener.h"
#include "utf16/utf16.h"

void AwardTemolateExchange::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_buttonExchange);
  v.Visit(_inputExchangeCode);
  v.Visit(_labelExchangeCode);
}

void AwardTemolateExchange::Start() {
  if (_buttonExchange)
    uikit::UIEventListener::Get(_buttonExchange.get())->onClick =
        engine::Bind(this, &AwardTemolateExchange::onExchange);
  if (_inputExchangeCode)
    uikit::EventDelegate::Add(_inputExchangeCode->onChange, engine::Bind(this, &AwardTemolateExchange::onChangeInput));
}

// Removes '\n' wherever it stands, so "AB\nCD" becomes "ABCD"; other white space stays.
std::string AwardTemolateExchange::WithoutLineFeeds(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  return text;
}

// The value is what gets sent, so it loses its line feeds as well as the label.
void AwardTemolateExchange::onChangeInput() {
  if (_inputExchangeCode) {
    const std::string clean = WithoutLineFeeds(_inputExchangeCode->value());
    // Written back only when it differs, so if the write raises onChange again, the nested run
    // finds nothing left to change.
    if (clean != _inputExchangeCode->value()) _inputExchangeCode->set_value(clean);
  }
  if (_labelExchangeCode) {
    const std::string clean = WithoutLineFeeds(_labelExchangeCode->text());
    if (clean != _labelExchangeCode->text()) _labelExchangeCode->set_text(clean);
  }
}

bool AwardTemolateExchange::isChaneseText(const std::string& strText) {
  // The test is on UTF-16 units, not on the bytes of the string. One hit is enough: "a1中" is true
  // because 中 is U+4E2D.
  for (char16_t unit : utf16::Widen(strText))
    if (unit >= 0x4E00 && unit <= 0x9FBB) return true;
  return false;
}

void AwardTemolateExchange::onExchange() {
  if (!_inputExchangeCode) return;
  const std::string code = WithoutLineFeeds(_inputExchangeCode->value());
  // An empty field, or one that held nothing but line feeds, sends no request.
  if (code.empty()) return;
  if (isChaneseText(code)) {
    NetManager::Instance().GameRequest().ColourfulEggReq(code);
    engine::Debug::Log("this is a colourfull egg exchange code!!!");
    engine::Debug::Log("exchange click!");
    return;
  }
  if (PlatFormInterface* bridge = PlatFormInterface::Instance()) StartCoroutine(bridge->exchangeGift(code));
  engine::Debug::Log("exchange click!");
}
