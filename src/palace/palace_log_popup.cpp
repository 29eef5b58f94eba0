/*
 * Shows the palace log as rows and lets the player answer an entry. PanelLogPopup requests the log
 * when it opens and builds its rows when PALACE_LOG_RES arrives, reading the entries from the host
 * player's stored log and not from the message. Each row is a LogRankItem that keeps a copy of its
 * entry and the link id, which its revenge and share buttons send to the server. PalaceLogList
 * fills the same kind of row from a list it is given, and reuses its rows by index.
 */
#include "palace/palace_log_popup.h"

#include <cstdlib>

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/palace.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "palace/palace_player_popup.h"
#include "player/palace/palace_struggle.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/ui_sprites.h"

namespace {
using uikit::optional_parts::SetText;
using uikit::optional_parts::Show;
}  // namespace

void LogRankItem::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&_LabelName, &_LabelLevel, &_LabelRobState, &_RevengeTime, &_naughty}) v.Visit(*r);
  for (auto* r : {&_iconRoot, &_ToRevenge, &_ToShare, &_month}) v.Visit(*r);
  v.Visit(_vipLevel);
}

void LogRankItem::Start() {
  uikit::OnClick(_ToRevenge, this, [](LogRankItem* self, engine::GameObject*) { self->onRevenge(); });
  uikit::OnClick(_ToShare, this, [](LogRankItem* self, engine::GameObject*) { self->onShare(); });
}

void LogRankItem::InitInfo(int32_t, const module_palace::PBPalaceOperaLog& data) {
  // A copy, because the entry belongs to a list that the callers here drop after filling the rows,
  // while the buttons need it later.
  mLogData = std::make_shared<module_palace::PBPalaceOperaLog>(data);
  const module_define::PBRoleDisplay& who = data.role_display();
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(who.face_id()) : nullptr;
  if (!hero) return;
  if (_LabelName) {
    _LabelName->set_text(who.role_name());
    _LabelName->set_color(ConstDefine::GetColor(hero->color));
  }
  SetText(_LabelLevel, LanguageUtil::Get("Palace_Log_RoleLevel", {std::to_string(who.role_lvl())}));
  if (_naughty) {
    // An id of 0 means the entry has no curse, and the line is hidden.
    _naughty->gameObject()->SetActive(data.curse_debuff_id() > 0);
    if (data.curse_debuff_id() > 0) {
      NaughtyConfig* t = ProtoManager::Instance().getProto<NaughtyConfig>();
      const config::naughty_config* row = t ? t->getNaughtyConfig(data.curse_debuff_id()) : nullptr;
      if (!row) return;
      _naughty->set_text(LanguageUtil::Get("Palace_Log_NaughtyType",
                                           {ConsumeIcon::getIconNameByItem(row->naughtyitem()), row->normaltitle()}));
    }
  }
  // The text already speaks of a loss, so the sign of the gain is dropped: -250 is shown as 250.
  SetText(_LabelRobState, data.success() ? LanguageUtil::Get("Palace_LogItem_LossXinji", {std::to_string(std::abs(data.gain()))})
                                         : LanguageUtil::Get("Palace_LogItem_Lose"));
  m_iLinkId = data.link_id();
  Show(_month, who.is_month_active() > 0);
  if (_vipLevel) _vipLevel->set_spriteNames(PanelPalacePlayerPopup::getVipLevel(who.vip_lvl()));
  if (_iconRoot)
    if (CardBase* card = CardCreater::CreateHeroCard(hero->heroId, false)) {
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
      card->transform()->SetParent(_iconRoot->transform(), false);
      card->transform()->set_localPosition({0, 0, 0});
      card->transform()->set_localScale(engine::Vector3::one());
    }
  // Revenge and sharing are offered only for a rob that succeeded and has not been avenged yet.
  const bool open = !data.has_revenged() && data.success();
  Show(_ToRevenge, open);
  Show(_ToShare, open);
  // The entry's time is in seconds and the clock in milliseconds. The time is widened before it is
  // multiplied, since 1,700,000,000 times 1000 does not fit in 32 bits.
  const int64_t ageMs = TimeUtil::getUTCTimeNow() - int64_t{data.time()} * 1000;
  // Both divisions round down, and days are tested first. An age of 90,000,000 ms is 1 day and 25
  // hours and is shown as 1 day; 5,400,000 ms is shown as 1 hour. Under an hour both are 0, and
  // the "just now" text is used, as it is for a negative age when the local clock is behind.
  const int64_t days = ageMs / 86'400'000, hours = ageMs / 3'600'000;
  if (days > 0)
    SetText(_RevengeTime, LanguageUtil::Get("Palace_LogItem_Day", {std::to_string(days)}));
  else if (hours > 0)
    SetText(_RevengeTime, LanguageUtil::Get("Palace_LogItem_Hour", {std::to_string(hours)}));
  else
    SetText(_RevengeTime, LanguageUtil::Get("Palace_LogItem_Just"));
}

void LogRankItem::onRevenge() {
  if (!mLogData) return;
  NetManager::Instance().GameRequest().SendPalaceRevengeReq(m_iLinkId);
  // The row has no reference to its panel, so it closes the popup by path. Sharing leaves it open.
  PanelManager::Instance().ClosePopup(PanelLogPopup::kPath);
}

void LogRankItem::onShare() {
  if (mLogData) NetManager::Instance().GameRequest().Palaceshare(m_iLinkId);
}

void PalaceLogList::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoItem);
  v.Visit(mRankRoot);
}

void PalaceLogList::onInitItemData(std::vector<module_palace::PBPalaceOperaLog> list) {
  // The list is taken by value, so sorting it newest first does not reorder the caller's.
  mItemTotalNum = static_cast<int32_t>(list.size());
  // Entries of the same time keep their order rather than replacing one another.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.time() > b.time(); });
  for (int32_t i = 0; i < mItemTotalNum; ++i) {
    engine::Ref<LogRankItem>& row = mDicRankItems[i];
    // An object is made only for an empty slot; a row made earlier for this index keeps its place
    // and is just filled again.
    if (!row && mGoItem && mRankRoot) {
      engine::GameObject* go = engine::Instantiate(mGoItem.get(), mRankRoot->transform());
      go->SetActive(true);
      go->transform()->set_localScale(engine::Vector3::one());
      go->transform()->set_localPosition({0, -50.0f - static_cast<float>(i * mDistance), 0});
      row = go->GetComponent<LogRankItem>();
    }
    if (row) row->InitInfo(i, list[static_cast<size_t>(i)]);
  }
}

void PanelLogPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_ListRoot, &_btnKnownState, &_itemProto, &m_ItemRoot}) v.Visit(*r);
}

void PanelLogPopup::Start() {
  uikit::OnClick(_btnKnownState, this, [](PanelLogPopup* self, engine::GameObject*) { self->onClose(); });
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  MsgManager::Instance().AddMsgHandler(MsgID::PALACE_LOG_RES, this);
  if (engine::Transform* center = transform()->Find("Center"))
    if (ScrollFrame* frame = ScrollFrame::Create(center)) {
      frame->SetButtonCloseKey("Palacelogbutton");
      frame->OnButtonCloseClick(engine::Bind(this, [](PanelLogPopup* self, engine::GameObject*) { self->onClose(); }));
      frame->SetTitleKey("Palace_Dynamic");
    }
  // The height of the row template's collider becomes the distance between rows; without a
  // collider mPitch keeps its default.
  if (_itemProto)
    if (auto* box = _itemProto->GetComponent<engine::BoxCollider>()) mPitch = box->size.y;
  PanelBase::Start();
}

// Only sends the request; the list is filled when the reply is announced.
void PanelLogPopup::initialize(const BundlePtr&) { NetManager::Instance().GameRequest().SendPalaceGetLogReq(); }

void PanelLogPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::PALACE_LOG_RES) FillShowItems();
}

void PanelLogPopup::FillShowItems() {
  // The old rows go first, so a second reply replaces the list instead of adding to it, and a
  // missing log leaves it empty.
  for (auto& row : mItems)
    if (row) engine::Object::Destroy(row.get());
  mItems.clear();
  const C_PSHost& host = CPalaceStruggleManager::Instance().HostPlayer();
  if (!host.PlayerLog || !_itemProto || !m_ItemRoot) return;
  const std::vector<module_palace::PBPalaceOperaLog> log = host.SortedLog();
  for (size_t i = 0; i < log.size(); ++i) {
    engine::GameObject* row = engine::Instantiate(_itemProto.get(), m_ItemRoot->transform());
    row->set_name("LogItem" + std::to_string(i));
    row->SetActive(true);
    if (auto* item = row->GetComponent<LogRankItem>()) item->InitInfo(static_cast<int32_t>(i), log[i]);
    // Rows run downwards from 0, one pitch apart: with a pitch of 120, row 3 stands at y -360.
    row->transform()->set_localPosition({0, -static_cast<float>(i) * mPitch, 0});
    row->transform()->set_localScale(engine::Vector3::one());
    mItems.emplace_back(row);
  }
  // The template is hidden once the copies are made; they were activated on their own and stay
  // visible.
  _itemProto->SetActive(false);
}

// The known-state button, the frame's close button and the back key all end here.
void PanelLogPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

bool PanelLogPopup::onBackKey() {
  onClose();
  return true;
}
