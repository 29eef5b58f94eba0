/*
 * Shows login notices as a vertical stack of rows cloned from one template, and lets the login
 * continue once the popup is closed. LoginNoticePopup::initialize reads the parsed notices from
 * the bundle key "notice" and fills a row for each through setContent, which may start a picture
 * download. When a picture arrives, the row reports its new height through onHeightChanged and
 * onResize stacks the rows again. The OK button, the frame's close button and the back key meet in
 * onBack, which publishes the closed state and sends the message.
 */
#include "login/screens/login_notice_popup.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "engine/www.h"
#include "login/notice/login_notice.h"
#include "login/screens/screen_parts.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"

void LoginNoticeItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(textContent);
  v.Visit(image);
  v.Visit(buttonGo);
  v.Visit(bottomLine);
  v.Visit(mTex);
}

void LoginNoticeItem::Start() {
  uikit::OnClick(buttonGo, this, [](LoginNoticeItem* self) { engine::Application::OpenURL(self->mUrl); });
}

// The row owns the texture that loadImage created, so it has to be destroyed with the row.
void LoginNoticeItem::OnDestroy() {
  if (mTex) engine::Object::Destroy(mTex.get());
  mTex = {};
}

void LoginNoticeItem::setContent(const std::string& content, const std::string& imgpath, const std::string& url,
                                 bool seperator) {
  if (textContent) textContent->set_text(content);
  if (buttonGo) {
    buttonGo->SetActive(!url.empty());
    const float text = textContent ? textContent->printedSize().y : 0;
    // The button hangs below the text: with an offset of -30 and text 40 high it sits at -70.
    // loadImage moves it again if a taller picture arrives.
    buttonGo->transform()->set_localPosition({buttonOffset.x, buttonOffset.y - text, buttonOffset.z});
  }
  mSeperator = seperator;
  login_screens::Show(bottomLine, seperator);
  // Hidden until loadImage has a decoded picture, so height() counts the text alone in the
  // meantime.
  if (image) image->gameObject()->SetActive(false);
  mUrl = url;
  if (!imgpath.empty()) StartCoroutine(loadImage(imgpath));
}

// The path is taken by value because the coroutine goes on after setContent has returned, when a
// reference could dangle.
engine::Coroutine LoginNoticeItem::loadImage(std::string imgpath) {
  std::shared_ptr<engine::WWW> www = engine::WWW::Get(imgpath);
  co_await www;
  if (!www->error().empty()) {
    engine::Debug::LogWarning("notice picture " + imgpath + ": " + www->error());
    www->Dispose();
    co_return;
  }
  // The 2x2 size is just a start; decoding gives the texture the picture's own size, which is read
  // below.
  auto* tex = engine::Texture2D::Create(2, 2);
  const bool picture = tex->LoadImage(www->bytes());
  www->Dispose();
  // The image widget is checked again after the wait. No one owns the new texture yet, so giving
  // up here must destroy it.
  if (!picture || !image) {
    engine::Object::Destroy(tex);
    co_return;
  }
  image->set_mainTexture(tex);
  // The old texture goes after the widget has been given the new one, so the widget is not left
  // pointing at a destroyed texture.
  if (mTex) engine::Object::Destroy(mTex.get());
  mTex = tex;
  image->SetDimensions(tex->width(), tex->height());
  image->gameObject()->SetActive(true);
  const engine::Vector3 offset = mUrl.empty() ? engine::Vector3::zero() : buttonOffset;
  const float text = textContent ? textContent->printedSize().y : 0;
  if (buttonGo)
    buttonGo->transform()->set_localPosition(
        {offset.x, offset.y - std::max(text, static_cast<float>(tex->height())), offset.z});
  // Called through a local copy, so the running function survives if the field is reassigned
  // during the call.
  LoginNoticeItemDelegate changed = onHeightChanged;
  if (changed) changed(this);
}

// The taller of text and shown picture, plus spacing that depends on the separator: a 300 high
// picture over shorter text with a spacing of 70 gives 370.
float LoginNoticeItem::height() const {
  float h = textContent ? textContent->printedSize().y : 0;
  if (image && image->mainTexture() && image->gameObject()->activeSelf())
    h = std::max(h, static_cast<float>(image->mainTexture()->height()));
  return h + (mSeperator ? heightOffsetWithLines : heightOffsetWithoutLines);
}

void LoginNoticePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(buttonOK);
  v.Visit(noticePrefab);
  v.VisitAll(mNotices);
}

void LoginNoticePopup::Start() {
  if (noticePrefab) noticePrefab->gameObject()->SetActive(false);
  uikit::OnClick(buttonOK, this, &LoginNoticePopup::onBack);
  PanelBase::Start();
  if (engine::Transform* offset = transform()->Find("Offset")) {
    if (ScrollFrame* frame = ScrollFrame::Create(offset)) {
      frame->OnButtonCloseClick([this](engine::GameObject*) { onBack(); });
      frame->SetTitleText(LanguageUtil::Get("LoginNotice"));
    }
  }
}

void LoginNoticePopup::initialize(const BundlePtr& bundle) {
  auto data = bundle ? bundle->getValue<std::shared_ptr<LoginNoticeData>>("notice") : nullptr;
  if (!data) return;
  mNotices.clear();
  const size_t n = data->items.size();
  for (size_t i = 0; i < n && noticePrefab; ++i) {
    const LoginNoticeDataItem& item = data->items[i];
    // An entry with no text, picture or link gets no row.
    if (item.content.empty() && item.imagepath.empty() && item.url.empty()) continue;
    engine::Transform* templ = noticePrefab->transform();
    engine::GameObject* go = engine::Instantiate(noticePrefab->gameObject(), templ->parent());
    // Numbered by rows made, not by items read: if item 0 is skipped, item 1 becomes notice_0.
    go->set_name("notice_" + std::to_string(mNotices.size()));
    go->transform()->set_localRotation(templ->localRotation());
    go->transform()->set_localScale(templ->localScale());
    // The copy may carry the hidden state that Start gives the template.
    go->SetActive(true);
    auto* row = go->GetComponent<LoginNoticeItem>();
    row->setContent(item.content, item.imagepath, item.url, i + 1 < n);
    row->onHeightChanged = [this](LoginNoticeItem* d) { onResize(d); };
    mNotices.emplace_back(row);
  }
  onResize(nullptr);
}

// Restacks from the top, since one changed height moves the rows after it. Heights of 370 and 90
// put three rows at 0, -370 and -460. The argument is not used, so initialize can pass null.
void LoginNoticePopup::onResize(LoginNoticeItem*) {
  float y = 0;
  for (const auto& row : mNotices) {
    if (!row) continue;
    row->transform()->set_localPosition({0, y, 0});
    y -= row->height();
  }
}

void LoginNoticePopup::onBack() {
  // The close is queued: a second tap before it happens is the same close.
  if (mClosed) return;
  mClosed = true;
  PanelManager::Instance().ClosePopup(gameObject(), 0.1f);
  // Set before the message goes out: the login panel answers it with TryLoginPlatform, which
  // returns early unless the status is em_closed.
  LoginNoticeLoader::status = LoginNoticeLoader::em_closed;
  MsgManager::Instance().SendMsg(MsgID::NOTICE_BE_CLOSED);
}

bool LoginNoticePopup::onBackKey() {
  onBack();
  return true;
}
