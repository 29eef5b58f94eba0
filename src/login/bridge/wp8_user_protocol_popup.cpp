/*
 * Shows a downloaded agreement text and reports the player's decision once through a callback.
 * initialize takes the callback out of the bundle and starts the load coroutine, while Start
 * builds the frame and wires the buttons. Every way out goes through Answer, which calls the
 * callback before it closes the popup.
 */
#include "login/bridge/wp8_user_protocol_popup.h"

#include "core/media/timed_download.h"
#include "engine/bound_call.h"
#include "login/bridge/address_config.h"
#include "login/bridge/bridge_hooks.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

void WP8UserProtocolPopup::Start() {
  engine::Transform* center = transform()->Find("Center");
  // The frame goes around the "Center" child, or around the popup itself when there is no such
  // child.
  m_ScrollFrame = BridgeServices::hooks().CreateScrollFrame(center ? center->gameObject() : gameObject());
  auto accept = engine::Bind(this, &WP8UserProtocolPopup::onAccept);
  if (m_ScrollFrame) m_ScrollFrame->OnButtonCloseClick(accept);
  if (_buttonAccept) uikit::UIEventListener::Get(_buttonAccept.get())->onClick = [accept](engine::GameObject*) { accept(); };
  PanelBase::Start();
}

BundlePtr WP8UserProtocolPopup::AnswerBundle(Finish onFinish) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("on_finish", std::move(onFinish));
  return bundle;
}

void WP8UserProtocolPopup::initialize(const BundlePtr& bundle) {
  // Without a bundle the callback stays empty; Answer then skips it and still closes the popup.
  mOnFinish = bundle ? bundle->getValue<Finish>("on_finish") : Finish();
  StartCoroutine(load(this));
}

// Each text line ends in a newline and gets another before it if text is already there: "T\nA\nB"
// gives the title "T" and the content "A\n\nB\n". The first line is the title even when it is
// empty, and title may be null.
std::string WP8UserProtocolPopup::ContentText(const std::string& file, std::string* title) {
  std::string content;
  size_t start = 0;
  bool first = true;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    // A last line without a newline runs to the end of the file; start then passes the size and
    // the loop ends.
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    if (first) {
      if (title) *title = line;
      first = false;
      continue;
    }
    if (!content.empty()) content += "\n";
    content += line + "\n";
  }
  return content;
}

engine::Coroutine WP8UserProtocolPopup::load(WP8UserProtocolPopup* self) {
  // The popup's own text: it is not at rest until the text has come.
  auto request =
      TimedDownload::Get(AddressConfig::GetResPath(kAgreement, true), 0, TimedDownload::Waited::ByScreen);
  co_await request;
  // A failed request leaves the title and the content label as they were.
  if (request->succeeded()) {
    std::string title;
    const std::string content = ContentText(request->text(), &title);
    if (self->m_ScrollFrame) self->m_ScrollFrame->SetTitleText(title);
    if (self->_content) self->_content->set_text(content);
  }
  request->Dispose();
}

void WP8UserProtocolPopup::Answer(bool accepted) {
  if (mAnswered) return;
  // Set before the callback runs, so a second press, or one made from inside the callback, cannot
  // answer again.
  mAnswered = true;
  if (mOnFinish) mOnFinish(accepted);
  PanelManager::Instance().ClosePopup(gameObject());
}

void WP8UserProtocolPopup::onAccept() { Answer(true); }

bool WP8UserProtocolPopup::onBackKey() {
  Answer(false);
  return true;
}
