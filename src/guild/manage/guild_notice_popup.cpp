/*
 * Runs the popup in which a guild notice is typed, checked and sent. The guild's brief arrives in
 * a bundle; its current notice becomes the field's default text, and each change of the field
 * redraws a coloured character count. OK sends text that passes the checks and closes at once,
 * without waiting for the reply. The buttons and the back key all leave through Close, which gives
 * the portrait back before the popup is closed.
 */
#include "guild/manage/guild_notice_popup.h"

#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "guild/guild_constant.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_input_restrict.h"
#include "ui/overlay/toasts.h"

BundlePtr GuildModifyNoticePopup::BriefBundle(std::shared_ptr<module_guild::PBGuildBriefInfo> brief) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("guildBriefInfo", std::move(brief));
  return bundle;
}

void GuildModifyNoticePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_guildNotice);
  v.Visit(m_labelCharacter);
  for (auto* r : {&m_btnClose, &m_btnQuite, &m_btnOk}) v.Visit(*r);
  v.Visit(_tex);
  v.Visit(mLoaded);
}

void GuildModifyNoticePopup::Start() {
  if (m_guildNotice) {
    m_guildNotice->onValidate = UIInputRestrict().SetMaxUnicodeBytes(kWidthUnits).validator();
    m_guildNotice->characterLimit = GUILD_LENGTH;
    uikit::EventDelegate::Add(m_guildNotice->onChange, engine::Bind(this, &GuildModifyNoticePopup::RefreshCount));
  }
  PanelBase::Start();
  uikit::OnClick(m_btnOk, this, &GuildModifyNoticePopup::OnClickOk);
  uikit::OnClick(m_btnClose, this, &GuildModifyNoticePopup::Close);
  uikit::OnClick(m_btnQuite, this, &GuildModifyNoticePopup::Close);
}

void GuildModifyNoticePopup::initialize(const BundlePtr& bundle) {
  if (!bundle || !bundle->contains("guildBriefInfo")) {
    engine::Debug::LogError("GuildModifyNoticePopup : bundle is null.");
    return;
  }
  mBriefInfo = bundle->getValue<std::shared_ptr<module_guild::PBGuildBriefInfo>>("guildBriefInfo");
  RefreshContents();
  // The load can finish after the popup is destroyed, so the callback holds a Ref it can test
  // instead of a bare this.
  engine::Ref<GuildModifyNoticePopup> self(this);
  TextureLoader::Load<int>(
      kPortrait,
      [self](engine::Texture2D* tex, int) {
        if (!tex) return;
        // a texture that comes after the popup is gone is released
        if (!self || !self->_tex) {
          TextureLoader::Unload(tex);
          return;
        }
        self->_tex->set_mainTexture(tex);
        self->_tex->SetDimensions(tex->width(), tex->height());
        self->mLoaded = tex;
      },
      0);
}

void GuildModifyNoticePopup::RefreshContents() {
  if (!mBriefInfo || !m_guildNotice) return;
  const std::string& notice = mBriefInfo->guild_brief();
  // The current notice, or a hint when there is none, is only the default text. The value itself
  // starts empty, so OK sends nothing until something is typed.
  m_guildNotice->set_defaultText(notice.empty() ? LanguageUtil::Get("Guild_Modify_Notice_Tip") : notice);
  m_guildNotice->set_value("");
  RefreshCount();
}

void GuildModifyNoticePopup::RefreshCount() {
  if (!m_labelCharacter || !m_guildNotice) return;
  const int count = guild_text::Characters(m_guildNotice->value());
  m_labelCharacter->set_text(LanguageUtil::Get("Common_Num1_Num2", {count, GUILD_LENGTH}));
  // Exactly 20 characters still count as green; 21 turn the label red, and OnClickOk refuses them.
  m_labelCharacter->set_color(count > GUILD_LENGTH ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1});
}

void GuildModifyNoticePopup::OnClickOk() {
  if (!m_guildNotice) return;
  const std::string text = m_guildNotice->value();
  // Text equal to the default is the present notice or the hint, so there is nothing to send and
  // the popup stays open.
  if (text.empty() || text == m_guildNotice->defaultText()) return;
  if (guild_text::Characters(text) > GUILD_LENGTH) {
    ToastKey("Guild_Notice_Too_Long");
    return;
  }
  if (NetManager::isInstance()) NetManager::Instance().GameRequest().ModifyGuildBriefReq(text);
  Close();
}

void GuildModifyNoticePopup::Close() {
  // mLoaded is cleared along with the unload, so a second Close does not release the texture
  // twice.
  if (mLoaded) TextureLoader::Unload(mLoaded.get());
  mLoaded = nullptr;
  if (_tex) _tex->set_mainTexture(nullptr);
  PanelManager::Instance().ClosePopup(gameObject());
}

bool GuildModifyNoticePopup::onBackKey() {
  Close();
  return true;
}
