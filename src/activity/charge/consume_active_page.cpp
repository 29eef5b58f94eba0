/*
 * Fills a page of spending goals and keeps it in step with the server. The page registers for the
 * two replies and then asks for the activity; the enter reply writes the period texts and builds
 * the rows, each handing its claim click back to the page through a bound callback. A claim
 * changes nothing by itself: the row takes its new state, and the rows are laid out again, when
 * the reply names its goal. The page holds its rows twice, by goal id to find the claimed one and
 * in creation order for layout, so a new row has to go into both.
 */
#include "activity/charge/consume_active_page.h"

#include "activity/charge/page_parts.h"
#include "activity/widgets/show_if.h"
#include "config/tables/award.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "hud/hud_services.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "palace/module_palace.pb.h"
#include "player/model/config_tables.h"
#include "ui/data_textures/data_textures.h"
#include "ui/panel_manager.h"

using activity_ui::SetActive;
using engine::GameObject;
using module_active_yy::PBXiaohaoGoalInfo;

namespace {

constexpr const char* kHall = "panels/AwardPopup";
constexpr const char* kStages = "panels/HeDengPanel";
constexpr const char* kNotice = "panels/SevenDayNoticePopup";
constexpr int kEliteStages = 1;

}  // namespace

std::string AwardTemplateConsumeActive::ExplainText(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // A text of blanks alone leaves here, so the search for the last character below is sure to find
  // one.
  if (first == std::string::npos) return "";
  // For " ab " the first kept index is 1 and the last is 2, which gives a length of 2 - 1 + 1 = 2.
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test stops a backslash at the very end from reading past the text. Such a
    // backslash is copied as it stands, as is one before any other letter.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      // Passes over the n as well; the loop's own step only leaves the backslash behind.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// ---- A goal row

void AwardTemplateConsumeActiveItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemRoot);
  v.Visit(_title1);
  v.Visit(_amount);
  v.Visit(_icon);
  v.Visit(_btnGet);
  v.Visit(_btnGoto);
  v.Visit(_already);
  v.Visit(_item);
  v.Visit(_labelGoto);
  v.Visit(_labelGet);
  for (auto& go : mItems) v.Visit(go);
}

void AwardTemplateConsumeActiveItem::Start() {
  uikit::OnClick(_btnGet.get(), this, &AwardTemplateConsumeActiveItem::onGet);
  uikit::OnClick(_btnGoto.get(), this, &AwardTemplateConsumeActiveItem::mOnGoto);
}

void AwardTemplateConsumeActiveItem::onGet() {
  // The callback is empty until SetData has stored one, which it does not do for a row without a
  // config row.
  if (mOnGet) mOnGet(this);
}

void AwardTemplateConsumeActiveItem::SetData(int /*awardId*/, const AwardConsumeActiveConfigData* cifg,
                                             const PBXiaohaoGoalInfo& info, OnChargeClick onGet) {
  // Leaves before the callback, goal id and status are stored, so the row keeps goal type -1 and
  // item id 0. CreateItem sets the status of such a row itself.
  if (!cifg) return;
  mGoalType = cifg->GoalType;
  mOnGet = std::move(onGet);
  // The row's item id is the server's goal id; the page sends it back when the goal is claimed.
  mItemId = info.goal_id();
  if (_amount)
    _amount->set_text(LanguageUtil::Get("Common_Num1_Num2",
                                        {std::to_string(info.cur_value()), std::to_string(info.need_value())}));
  if (_title1) _title1->set_text(textutil::Format(cifg->TaskConditions, {info.need_value()}));
  if (_labelGoto) _labelGoto->set_text(cifg->BtnLabelGo);
  if (_labelGet) _labelGet->set_text(cifg->BtnLabelGet);
  set_Status(info.status());
  mItems = charge_pages::ShowRewards(_item.get(), _itemRoot.get(), info.reward());
}

// Shows one of three objects: go while the goal is under way, get once it is complete, the mark
// after the claim. Any other status hides all three. The stored status is also what layOut groups
// the rows by.
void AwardTemplateConsumeActiveItem::set_Status(int status) {
  mStatus = status;
  SetActive(_btnGoto.get(), status == module_active_yy::GOAL_ING);
  SetActive(_btnGet.get(), status == module_active_yy::GOAL_COMPLETE);
  SetActive(_already.get(), status == module_active_yy::GOAL_END);
}

void AwardTemplateConsumeActiveItem::mOnGoto() {
  NetGameRequest& request = NetManager::Instance().GameRequest();
  switch (mGoalType) {
    case module_active_yy::XIAOHAO_DUOBAO: request.PlunderEnter(0); break;
    case module_active_yy::XIAOHAO_JINGJI: request.EnterArena(); break;
    case module_active_yy::XIAOHAO_JINGYING: {
      // The story goals below open the same panel without a bundle, so the battleType entry is
      // what sets this call apart.
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("battleType", kEliteStages);
      PanelManager::Instance().ChangePanel(kStages, bundle);
      break;
    }
    case module_active_yy::XIAOHAO_JUQING: PanelManager::Instance().ChangePanel(kStages, nullptr); break;
    case module_active_yy::XIAOHAO_YINLIANG_ZHAOMU:
      request.shopGetInfo(module_shop::SHOP_TYPE_COMMON, ShopPopupTab::NormalDrawCard);
      break;
    case module_active_yy::XIAOHAO_YUANBAO_ZHAOMU:
    case module_active_yy::XIAOHAO_YUANBAO:
      request.shopGetInfo(module_shop::SHOP_TYPE_COMMON, ShopPopupTab::HardDrawCard);
      break;
    case module_active_yy::XIAOHAO_XINWU_BAOXIANG:
    case module_active_yy::XIAOHAO_BAOSHI_BAOXIANG:
      request.shopGetInfo(module_shop::SHOP_TYPE_COMMON, ShopPopupTab::Normal);
      break;
    case module_active_yy::XIAOHAO_ZHAOCAI: request.RequestBuyMoneyInfo(true); break;
    case module_active_yy::XIAOHAO_XINJI_LUEDUO:
      HudServices::features().EnterPalace(module_palace::E_PALACE_TARGET_TYPE_NONE, nullptr);
      break;
    default: break;
  }
  // Reached from every case, the default included, so a goal type with no destination still closes
  // the hall.
  PanelManager::Instance().ClosePopup(kHall);
}

// ---- The page

void AwardTemplateConsumeActive::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_talk);
  v.Visit(_activeTime);
  v.Visit(_endTime);
  v.Visit(_role);
  v.Visit(_tabDaily);
  v.Visit(_tabAmount);
  v.Visit(_contentRoot);
  v.Visit(_panel);
  v.Visit(_contentPanel2);
  v.Visit(consumeActiveItem);
  v.Visit(explainBtn);
  v.Visit(explainBtnLabel);
  // Both containers hold references of their own to the rows, so both are walked.
  for (auto& [k, row] : dic) v.Visit(row);
  for (auto& row : itemList) v.Visit(row);
}

void AwardTemplateConsumeActive::Start() {
  uikit::OnClick(explainBtn.get(), this, &AwardTemplateConsumeActive::OnExplain);
  if (explainBtnLabel) explainBtnLabel->set_text(LanguageUtil::Get("Active_Explain"));
}

void AwardTemplateConsumeActive::setData(const AwardClass& info) {
  itemList.clear();
  // Goal states in the order they are shown. A goal whose state is not in this list gets no row
  // when the page is built and no new place in layOut.
  listSequence = {1, 0, 2};
  mAwardId = info.awardId;
  charge_pages::LoadRole(_role.get(), info.awardMainTexture);
  auto* table = ConfigTable<AwardConsumeActiveConfig>();
  confData = table ? table->getAwardData(mAwardId) : nullptr;
  if (confData && _talk) _talk->set_text(confData->ConsumeDesc);
  // The handlers are in place before the request goes out, so the reply finds them registered.
  MsgManager::Instance().AddMsgHandler(MsgID::CONSUME_ACTIVE_ENTER, this);
  MsgManager::Instance().AddMsgHandler(MsgID::CONSUME_ACTIVE_GET, this);
  NetManager::Instance().GameRequest().CusumeActiveEnter(mAwardId);
}

void AwardTemplateConsumeActive::setPanelDepth(int mainDepth) {
  // For a main depth of 10 this panel gets 8 and the content panel 9: the content lies above the
  // page, and both stay below the main depth.
  if (_panel) _panel->set_depth(mainDepth - 2);
  if (_contentPanel2) _contentPanel2->set_depth(mainDepth - 1);
}

void AwardTemplateConsumeActive::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::CONSUME_ACTIVE_ENTER) {
    std::string start;
    std::string end;
    // A missing entry gives a null activity; both period labels are then written with empty text.
    const auto active = bundle && bundle->contains("consumeAct")
                            ? bundle->getValue<std::shared_ptr<module_active_yy::PBXiaohaoActive>>("consumeAct")
                            : nullptr;
    if (active) {
      // Both ends must be at least 1 for either to count as set: a start of 0 beside a real end
      // marks both lines as unset.
      const bool set = active->begin_time() >= 1 && active->end_time() >= 1;
      const std::string pattern = set ? LanguageUtil::Get("Consume_Active_Format") : "";
      start = charge_pages::PeriodText("Consume_Active_StartTime", active->begin_time(), pattern, set);
      end = charge_pages::PeriodText("Consume_Active_EndTime", active->end_time(), pattern, set);
      // Rows are built only while the content root has no children, so a second enter reply renews
      // the period texts but leaves the rows alone.
      if (_contentRoot && _contentRoot->transform()->childCount() == 0) {
        // One pass over the goals for each state gives the order without sorting, and k runs on
        // across the passes. Goals with states 0, 1, 1 get the places 2, 0, 1.
        int k = 0;
        for (int s : listSequence)
          for (const PBXiaohaoGoalInfo& goal : active->goal_info())
            if (goal.status() == s) CreateItem(goal, k++);
      }
    }
    if (_activeTime) _activeTime->set_text(start);
    if (_endTime) _endTime->set_text(end);
  } else if (msgID == MsgID::CONSUME_ACTIVE_GET) {
    if (!bundle || !bundle->contains("getRewardRes")) return;
    const auto res = bundle->getValue<std::shared_ptr<module_active_yy::PBMsgXiaohaoActiveGetRewardRes>>("getRewardRes");
    if (!res) return;
    auto it = dic.find(res->goal_id());
    if (it == dic.end() || !it->second) return;
    // Has to come before layOut, which places the rows by the status they hold.
    it->second->set_Status(module_active_yy::GOAL_END);
    layOut();
  }
}

// Moves the existing rows and keeps their creation order within each state. If rows A, B, C hold
// states 1, 0, 2 and A is claimed, B moves up to 0, A goes to -150 and C stays at -300.
void AwardTemplateConsumeActive::layOut() {
  int f = 0;
  for (int s : listSequence)
    for (auto& row : itemList)
      if (row && row->Status() == s) row->transform()->set_localPosition({0, -kRowPitch * static_cast<float>(f++), 0});
}

void AwardTemplateConsumeActive::CreateItem(const PBXiaohaoGoalInfo& goalItemInfo, int index) {
  if (!consumeActiveItem || !_contentRoot) return;
  auto* table = ConfigTable<AwardConsumeActiveConfig>();
  // Looked up by activity and goal type; the page's own texts come from a lookup by activity
  // alone.
  const AwardConsumeActiveConfigData* cfg = table ? table->getAwardData(mAwardId, goalItemInfo.goal_type()) : nullptr;
  GameObject* copy = engine::Instantiate(consumeActiveItem.get(), _contentRoot->transform());
  copy->SetActive(true);
  copy->transform()->set_localScale(engine::Vector3::one());
  copy->transform()->set_localPosition({0, -kRowPitch * static_cast<float>(index), 0});
  auto* row = copy->GetComponent<AwardTemplateConsumeActiveItem>();
  if (!row) return;
  row->SetData(mAwardId, cfg, goalItemInfo, engine::Bind(this, &AwardTemplateConsumeActive::OnGet));
  // A goal without a config row still holds its place and state.
  if (!cfg) row->set_Status(goalItemInfo.status());
  // The map keeps one row per goal id: a second goal with the same id would take over the entry,
  // while both rows stay in itemList.
  dic[goalItemInfo.goal_id()] = row;
  itemList.emplace_back(row);
}

void AwardTemplateConsumeActive::OnGet(AwardTemplateConsumeActiveItem* item) {
  // Only asks for the reward. The row keeps its get button until the server's answer reaches
  // HandleMessage.
  if (item) NetManager::Instance().GameRequest().ConsumeActiveGet(mAwardId, item->ItemId());
}

void AwardTemplateConsumeActive::OnExplain() {
  if (!confData) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("notice", ExplainText(confData->ExplainContent));
  bundle->setValue("title", confData->ExplainTitle);
  PanelManager::Instance().ShowPopup(kNotice, bundle);
}
