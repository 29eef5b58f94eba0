/*
 * Shows a guild's pending applications as rows cloned from a hidden template and sends on the
 * accept or refuse the player taps. initialize fills the rows from the bundle; a tap runs from the
 * row's callback to OnClickApplicant, which only sends a request. The list and the member count
 * change later, when the reply comes through HandleMessage to RearrangePosition. Accepted replies
 * are counted, and Close uses that count to decide whether to announce a changed member list.
 */
#include "guild/manage/guild_applicant_manage_popup.h"

#include <string>

#include "config/proto_manager.h"
#include "config/tables/guild.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guild/guild_constant.h"
#include "guild/guild_shapes.h"
#include "guild/guild_widgets.h"
#include "player/model/config_tables.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

using namespace guild_shapes;

// ---- A row

void GuildApplicantItem::VisitRefs(engine::RefVisitor& v) {
  // Each Ref member is handed to the visitor by name, so a Ref added to the class needs its own
  // line here.
  v.Visit(m_faceTex);
  v.Visit(m_labelLevel);
  v.Visit(m_labelName);
  v.Visit(m_btnAccept);
  v.Visit(m_btnRefuse);
}

void GuildApplicantItem::Start() {
  uikit::OnClick(m_btnAccept, this, [](GuildApplicantItem* self) {
    // An unfilled row reports role id -1, which OnClickApplicant turns away, so no request goes
    // out for it.
    if (self->callback) self->callback(self->RoleId(), GuildConstant::GUILD_JOIN_ACCEPT);
  });
  uikit::OnClick(m_btnRefuse, this, [](GuildApplicantItem* self) {
    if (self->callback) self->callback(self->RoleId(), GuildConstant::GUILD_JOIN_REFUSE);
  });
}

void GuildApplicantItem::SetApplication(const module_guild::PBGuildApplication& app) {
  mGuildApply = app;
  if (m_labelLevel) m_labelLevel->set_text(LanguageUtil::Get("Common_LevelShort", {app.role_level()}));
  if (m_labelName) m_labelName->set_text(app.role_name());
  if (m_faceTex) m_faceTex->SetFaceId(app.role_display().face_id());
}

// ---- The list

GuildApplicantManagePopup::~GuildApplicantManagePopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildApplicantManagePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_btnClose);
  v.Visit(m_applicantItemProto);
  v.Visit(m_itemRoot);
  v.Visit(m_labelMemberNum);
  for (auto& r : mApplicantItems) v.Visit(r);
}

void GuildApplicantManagePopup::Start() {
  if (m_applicantItemProto) m_applicantItemProto->gameObject()->SetActive(false);
  PanelBase::Start();
  uikit::OnClick(m_btnClose, this, &GuildApplicantManagePopup::Close);
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_APPLICANT_MANAGE_RES, this);
}

void GuildApplicantManagePopup::initialize(const BundlePtr& bundle) {
  auto res = Res<module_guild::PBMsgGetGuildApplicationRes>(bundle);
  if (!res) {
    engine::Debug::LogError("GuildApplicantManagePopup : bundle must contain res.");
    return;
  }
  if (bundle->contains("memberNum")) mMemberNum = bundle->getValue<int>("memberNum");
  // A missing key or level row keeps the present maximum, which starts at 1.
  if (bundle->contains("guildLevel")) {
    GuildConfig* levels = ConfigTable<GuildConfig>();
    if (const GuildData* row = levels ? levels->GetGuildData(bundle->getValue<int>("guildLevel")) : nullptr)
      mMemberNumMax = row->guildMember;
  }
  // A second call rebuilds the list, so the old row objects are destroyed before their refs are
  // dropped.
  for (auto& r : mApplicantItems)
    if (r) engine::Object::Destroy(r->gameObject());
  mApplicantItems.clear();
  if (m_applicantItemProto) {
    // Clones take the template's active state, so it is switched on for the loop and off again
    // afterwards. A failed clone breaks out rather than returns, so the template still ends
    // hidden.
    m_applicantItemProto->gameObject()->SetActive(true);
    const auto& apps = res->application_list().application_list();
    for (int i = 0; i < apps.size(); ++i) {
      engine::GameObject* go = engine::Instantiate(m_applicantItemProto->gameObject(), m_itemRoot.get());
      auto* row = go ? go->GetComponent<GuildApplicantItem>() : nullptr;
      if (!row) break;
      go->set_name("GuildApplicantItem_" + std::to_string(i));
      go->transform()->set_localScale(engine::Vector3::one());
      // kRowStep is -100, so rows 0, 1 and 2 sit at y 0, -100 and -200.
      go->transform()->set_localPosition({0, kRowStep * static_cast<float>(i), 0});
      row->SetApplication(apps.Get(i));
      row->callback = engine::Bind(this, [](GuildApplicantManagePopup* self, int roleId, int handleType) {
        self->OnClickApplicant(roleId, handleType);
      });
      mApplicantItems.emplace_back(row);
    }
    m_applicantItemProto->gameObject()->SetActive(false);
  }
  RefreshCount();
}

void GuildApplicantManagePopup::RefreshCount() {
  if (m_labelMemberNum) m_labelMemberNum->set_text(LanguageUtil::Get("Common_Num1_Num2", {mMemberNum, mMemberNumMax}));
}

void GuildApplicantManagePopup::OnClickApplicant(int roleId, int handleType) {
  // Role id 0 passes; only negative ids are refused. The row stays in the list until a reply names
  // its role id.
  if (roleId < 0) {
    engine::Debug::LogError("Handle guild applicant role id error : " + std::to_string(roleId));
    return;
  }
  if (NetGameRequest* r = Requests()) r->HandleGuildApplicationReq(roleId, handleType);
}

void GuildApplicantManagePopup::RearrangePosition(const module_guild::PBMsgHandleGuildApplicationRes& res) {
  if (res.handle_type() == GuildConstant::GUILD_JOIN_ACCEPT) {
    ++mMemberNum;
    ++mAcceptCount;
    RefreshCount();
  }
  // The index moves on only when a row is kept, as an erase shifts the next row into place i. With
  // rows A, B, C and B handled, C becomes index 1 and moves from y -200 to -100.
  for (size_t i = 0; i < mApplicantItems.size();) {
    GuildApplicantItem* row = mApplicantItems[i].get();
    if (row && row->RoleId() == res.role_id()) {
      engine::Object::Destroy(row->gameObject());
      mApplicantItems.erase(mApplicantItems.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (row) row->transform()->set_localPosition({0, kRowStep * static_cast<float>(i), 0});
    ++i;
  }
}

void GuildApplicantManagePopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::GUILD_APPLICANT_MANAGE_RES) return;
  if (auto res = Res<module_guild::PBMsgHandleGuildApplicationRes>(bundle)) RearrangePosition(*res);
}

// The close button and the back key both come here, so the message goes out either way, before the
// popup is closed.
void GuildApplicantManagePopup::Close() {
  // The member lists below are redrawn when someone joined.
  if (mAcceptCount > 0) MsgManager::Instance().SendMsg(MsgID::GUILD_REFRESH_MEMBER_LIST, nullptr);
  PanelManager::Instance().ClosePopup(gameObject());
}

bool GuildApplicantManagePopup::onBackKey() {
  Close();
  return true;
}
