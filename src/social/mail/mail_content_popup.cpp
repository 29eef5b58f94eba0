/*
 * Shows the mail that PlayerData holds as current when the popup starts. Start sets the texts,
 * begins loading the picture and has Init lay out the attachments; the arrows then slide the
 * shared parent of the icons. Taking the attachments and leaving both end in OnBack, which tells
 * the mailbox to redraw and closes the popup. A loaded picture is held until OnDestroy gives it
 * back.
 */
#include "social/mail/mail_content_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/game_values.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "social/mail/mail_texts.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/overlay/item_tips.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

void MailContentPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mGetBtn);
  v.Visit(mContentLabel);
  v.Visit(mTittleLabel);
  v.Visit(BG_Girl);
  v.Visit(_proto);
  v.Visit(ItemRoot);
  v.Visit(DropItemPanel);
  v.Visit(ContentLabelPanel);
  v.Visit(background);
  v.Visit(mBack);
  v.Visit(mLeft);
  v.Visit(mRight);
}

void MailContentPopup::Start() {
  data = PlayerData::Instance().curMail;
  // With no current mail the static default instance stands in, so the popup opens with no
  // attachments instead of reading through null.
  const module_mail::PBMailInfo& mail = data ? data->maildetail() : module_mail::PBMailInfo::default_instance();
  std::string path;
  if (auto* table = ProtoManager::Instance().getProto<BackgroundTexConfig>()) {
    path = table->GetTexPath(kBackgroundBase + static_cast<int>(mail.mailtype()));
    if (path.empty()) path = table->GetTexPath(kDefaultBackground);
  }
  if (!path.empty() && BG_Girl) {
    // The load may finish after the popup is gone, so the callback holds a Ref, which then tests
    // false, and not a raw this.
    engine::Ref<MailContentPopup> self(this);
    TextureLoader::Load<int>(
        path,
        [self](engine::Texture2D* tex, int) {
          if (self) {
            self->loaded(tex, self->BG_Girl.get());
          } else if (tex) {
            TextureLoader::Unload(tex);  // the popup left before its picture came
          }
        },
        0);
  }
  if (mTittleLabel) mTittleLabel->set_text(mail_texts::Title(mail, true));
  if (mContentLabel) mContentLabel->set_text(mail_texts::Content(mail));
  if (mLeft) mLeft->SetActive(false);
  if (mRight) mRight->SetActive(false);
  uikit::OnClick(mGetBtn.get(), this, [](MailContentPopup* p, engine::GameObject* g) { p->OnGetHandle(g); });
  uikit::OnClick(mBack.get(), this, [](MailContentPopup* p, engine::GameObject* g) { p->OnBack(g); });
  uikit::OnClick(mLeft.get(), this, [](MailContentPopup* p) { p->OnLeft(true); });
  uikit::OnClick(mRight.get(), this, [](MailContentPopup* p) { p->OnLeft(false); });
  if (mGetBtn) mGetBtn->SetActive(false);
  if (background) background->SetActive(false);
  Init();
  PanelBase::Start();
}

void MailContentPopup::Init() {
  const module_mail::PBMailInfo& mail = data ? data->maildetail() : module_mail::PBMailInfo::default_instance();
  const auto& props = mail.props_list().props_list();
  const int n = props.size();
  if (mGetBtn) mGetBtn->SetActive(n > 0);
  if (background) background->SetActive(n > 0);
  if (mLeft) mLeft->SetActive(n > count);
  if (mRight) mRight->SetActive(n > count);
  if (ItemRoot) ItemRoot->set_localPosition({0, 0, 0});
  _comItemArray.clear();
  if (!_proto || !ItemRoot) return;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = engine::Instantiate(_proto.get(), ItemRoot.get());
    auto* item = go->GetComponent<ItemCtrlBase>();
    if (!item) continue;
    _comItemArray.emplace_back(item);
    engine::Ref<ItemCtrlBase> ref(item);
    // Reads the id when the tip asks for it, because the icon gets its id only further down; a
    // destroyed icon yields 0.
    TipManager::RegisterTipEvent(go, [ref] { return ref ? ref->itemId() : 0; },
                                 props[i].props_type() == 4 ? TipType::Hero : TipType::Item);
    go->transform()->set_localScale({0.8f, 0.8f, 0.8f});
    // Four icons stand at x -150, -50, 50 and 150; a fifth starts at 250 and is reached with the
    // arrows.
    go->transform()->set_localPosition({spaceX * static_cast<float>(i) - 150.0f, 0, 0});
    item->set_type(props[i].props_type());
    item->set_itemId(props[i].props_info_id());
    item->set_itemNum(props[i].props_num());
    item->set_isShowBundle(true);
    item->set_dragRoot(DropItemPanel.get());
    go->SetActive(true);
  }
}

void MailContentPopup::OnGetHandle(engine::GameObject* go) {
  // Without data nothing is requested. The popup closes right after the send and does not wait for
  // the result.
  if (data && NetManager::isInstance()) NetManager::Instance().GameRequest().GetMailAwards(data->maildetail());
  OnBack(go);
}

void MailContentPopup::OnBack(engine::GameObject*) {
  MsgManager::Instance().SendMsg(MsgID::MAIL_REFRESH, nullptr);
  PanelManager::Instance().ClosePopup(gameObject());
}

bool MailContentPopup::onBackKey() {
  OnBack(nullptr);
  return true;
}

void MailContentPopup::OnLeft(bool isleft) {
  if (!ItemRoot) return;
  const int n = data ? data->maildetail().props_list().props_list_size() : 0;
  if (n <= count) return;  // all icons show: nothing to scroll
  float x = ItemRoot->localPosition().x + (isleft ? -spaceX : spaceX);
  // Keeps the strip between 0 and the offset that shows the last four icons. With 6 icons the
  // lower end is 100 * (4 - 6) = -200, so a third step left stays at -200. With 3 icons that end
  // would be +100, which is why short strips return earlier.
  x = std::max(std::min(x, 0.0f), spaceX * static_cast<float>(count - n));
  TweenerPositionX::To(ItemRoot->gameObject(), 0.2f, x);
}

// Takes over the texture: with no widget to hold it, it is unloaded at once, otherwise OnDestroy
// unloads it.
void MailContentPopup::loaded(engine::Texture2D* tex, uikit::UITexture* uitexture) {
  if (!tex) return;
  if (!uitexture) {
    TextureLoader::Unload(tex);
    return;
  }
  uitexture->set_mainTexture(tex);
}

void MailContentPopup::OnDestroy() {
  if (BG_Girl && BG_Girl->mainTexture()) {
    if (auto* tex = dynamic_cast<engine::Texture2D*>(BG_Girl->mainTexture())) TextureLoader::Unload(tex);
  }
}
