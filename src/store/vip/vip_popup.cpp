/*
 * Fills two popups from server replies and sends what the player decides there. VipPopup takes the
 * role's VIP reply from its bundle, InitInfo indexes it by level in dInfos, and page turns draw
 * from that map with no further request. A claim leaves through onGetAward; the answer returns as
 * a VIP_VAWARD message, which marks the level claimed in the map and redraws it if it is on
 * screen. VipBuyInfoPopup draws a price reply and keeps its type and parameter, which OnBuy sends
 * back.
 */
#include "store/vip/vip_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/vip.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/cs_number.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "drop/module_drop.pb.h"
#include "engine/instantiate.h"
#include "inventory/award_select_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "store/vip/vip_award_choice.h"
#include "store/vip/vip_sprites.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "ui/overlay/toasts.h"

namespace {

using uikit::optional_parts::Show;

std::string Num1OfNum2(int64_t a, int64_t b) {
  return LanguageUtil::Get("Common_Num1OfNum2", {LanguageUtil::CompressNumber(a), LanguageUtil::CompressNumber(b)});
}

}  // namespace

// ---- VipDes

bool VipDes::InitDes(int num, int id, int value, bool isNewPrivilege) {
  // The old text goes before the key is looked up, so a reused line whose privilege has no text
  // ends up blank instead of showing the previous page's words.
  if (mDes) {
    mDes->set_text("");
    mDes->set_color(engine::Color::white());
  }
  // Set ahead of the text check, so a line that fails still counts as shown. The loop for the
  // black lines then offers the same line to the next privilege, or the last loop of
  // InitPrivileges clears it through EndDes.
  mShow = true;
  const std::string key = "Vip_Function" + std::to_string(id);
  if (!LanguageUtil::Instance().ContainsKey(key)) return false;
  std::string text = isNewPrivilege ? "[2e932e]" : "[000000]";
  // A space stands in for the missing tens digit, so " 9." takes two places before the separator
  // as "10." does.
  if (num < 10) text += " ";
  text += std::to_string(num) + LanguageUtil::Get("Common_Cn_Pause") +
          LanguageUtil::Get(key, {std::to_string(value)}) + "[-]";
  if (mDes) mDes->set_text(text);
  return true;
}

// Blanks the line but leaves its object active, so a later page can fill it again with InitDes
// alone.
void VipDes::EndDes() {
  if (mDes) mDes->set_text("");
  mShow = false;
}

// ---- VipPopup

VipPopup::VipPopup(const VipPopup& o)
    : PanelBase(o), IMsgHandler(o),
      buttonBack(o.buttonBack),
      buttonPreview(o.buttonPreview),
      buttonNext(o.buttonNext),
      buttonCharge(o.buttonCharge),
      buttonGet(o.buttonGet),
      mHaveget(o.mHaveget),
      VipUpLevelTip(o.VipUpLevelTip),
      expLabel(o.expLabel),
      currentV(o.currentV),
      mNewLevel(o.mNewLevel),
      btnChargeLabel(o.btnChargeLabel),
      fAward(o.fAward),
      vDes(o.vDes),
      mRoots(o.mRoots) {}

VipPopup::~VipPopup() {
  // Start registers a bare this, so it has to be taken off here. isInstance is asked first so that
  // Instance() is not called when no manager exists.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// A new Ref field of the prefab has to be added both here and in the copy constructor. vipDeses is
// in neither: each popup clones its own lines in InitPrivileges.
void VipPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(buttonBack);
  v.Visit(buttonPreview);
  v.Visit(buttonNext);
  v.Visit(buttonCharge);
  v.Visit(buttonGet);
  v.Visit(mHaveget);
  v.Visit(VipUpLevelTip);
  v.Visit(expLabel);
  v.Visit(currentV);
  v.Visit(mNewLevel);
  v.Visit(btnChargeLabel);
  v.VisitAll(fAward);
  v.Visit(vDes);
  v.Visit(mRoots);
}

void VipPopup::Awake() {
  PanelBase::Awake();
  // The highest level comes from the text table; a text that is not a number gives 15.
  Max_Count = textutil::TryParseInt32(LanguageUtil::Get("Vip_MaxLevel")).value_or(15);
}

void VipPopup::Start() {
  uikit::OnClick(buttonPreview.get(), this, &VipPopup::onPreview);
  uikit::OnClick(buttonNext.get(), this, &VipPopup::onNext);
  uikit::OnClick(buttonCharge.get(), this, &VipPopup::onEnterCharge);
  uikit::OnClick(buttonBack.get(), this, &VipPopup::onBackKey);
  uikit::OnClick(buttonGet.get(), this, &VipPopup::onGetAward);
  PanelBase::Start();
  if (btnChargeLabel) btnChargeLabel->set_text(LanguageUtil::Get("Vip_BuyBtn_Label"));
  // From here on claim answers reach HandleMessage; the destructor ends it.
  MsgManager::Instance().AddMsgHandler(MsgID::VIP_VAWARD, this);
}

// Picks the page to open on. The bundle may hold the reply under "vip" and a wanted level under
// "selectVip"; without the latter the choice is left to the popup.
void VipPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle && bundle->contains("vip") ? bundle->getValue<std::shared_ptr<module_core::PBMsgRoleVipRes>>("vip")
                                               : nullptr;
  if (res) roleRes = *res;
  const int32_t sel = bundle && bundle->contains("selectVip") ? bundle->getValue<int32_t>("selectVip") : OnSelectVip;
  // A level asked for by name wins over the search below, and without a reply there is nothing to
  // search.
  if (!res || sel != OnSelectVip) {
    InitInfo(sel);
    return;
  }
  // The first claimable level in the reply's order wins, as long as the player has reached it: at
  // level 5 with flag 1 on levels 2 and 4, level 2 opens.
  for (const auto& info : roleRes.vips_info()) {
    if (info.award_flag() == 1 && info.vip_lvl() <= roleRes.vip_lvl()) {
      InitInfo(info.vip_lvl());
      return;
    }
  }
  // With nothing to claim the marker is passed on, and InitInfo replaces it with the player's own
  // level.
  InitInfo(OnSelectVip);
}

// Draws the header, which is the same for all pages, then rebuilds dInfos before the first page is
// drawn, since setDropList reads its level from there.
void VipPopup::InitInfo(int32_t haveSelectVip) {
  if (roleRes.vip_lvl() < Max_Count) {
    if (VipUpLevelTip) {
      VipUpLevelTip->gameObject()->SetActive(true);
      // The tip names the experience still lacking: with 100 of 123456 it says 123356.
      VipUpLevelTip->set_text(LanguageUtil::Get(
          "Charge_AmountTip", {LanguageUtil::Get("Vip_Charge_Icon"),
                               std::to_string(roleRes.upgrade_exp() - roleRes.vip_exp())}));
    }
    if (expLabel) expLabel->set_text(Num1OfNum2(roleRes.vip_exp(), roleRes.upgrade_exp()));
  } else {
    // At the top level there is no next goal, so the current experience stands on both sides.
    if (expLabel) expLabel->set_text(Num1OfNum2(roleRes.vip_exp(), roleRes.vip_exp()));
    if (VipUpLevelTip) VipUpLevelTip->gameObject()->SetActive(false);
  }
  if (currentV) currentV->set_spriteNames(vip_sprites::Names(roleRes.vip_lvl()));
  dInfos.clear();
  for (const auto& info : roleRes.vips_info()) dInfos[info.vip_lvl()] = info;
  // The marker has to be resolved before it is stored, as the paging and the claim use
  // mSelectLevel as a real level.
  if (haveSelectVip == OnSelectVip) haveSelectVip = roleRes.vip_lvl();
  mVipLevel = mSelectLevel = haveSelectVip;
  setDropList(mVipLevel);
  onControlButton(mVipLevel);
  if (mNewLevel) mNewLevel->set_text(LanguageUtil::Get("Vip_Level", {std::to_string(mVipLevel)}));
}

void VipPopup::onControlButton(int32_t level) {
  // Level 0 is the lowest page. Upwards the nearer of two limits holds: twelve above the player's
  // level, or Max_Count. With Max_Count 15, own level 1 ends at 13 and own level 3 at 15.
  Show(buttonPreview, level > 0);
  Show(buttonNext, level < PlayerData::Instance().vipLevel + vipCheckRange && level < Max_Count);
}

// Has no lower limit of its own: onControlButton hides the button at level 0, and a caller in code
// has to stop there too.
void VipPopup::onPreview() {
  --mSelectLevel;
  onControlButton(mSelectLevel);
  if (mNewLevel) mNewLevel->set_text(LanguageUtil::Get("Vip_Level", {std::to_string(mSelectLevel)}));
  setDropList(mSelectLevel);
}

// Like onPreview it relies on the button being hidden at the upper limit.
void VipPopup::onNext() {
  ++mSelectLevel;
  onControlButton(mSelectLevel);
  if (mNewLevel) mNewLevel->set_text(LanguageUtil::Get("Vip_Level", {std::to_string(mSelectLevel)}));
  setDropList(mSelectLevel);
}

void VipPopup::setDropList(int32_t level) {
  auto it = dInfos.find(level);
  // A level the reply did not list has no reward state, so neither the button nor the claimed mark
  // may show.
  if (it == dInfos.end()) {
    Show(buttonGet, false);
    Show(mHaveget, false);
    return;
  }
  const module_core::PBMsgVipInfo& info = it->second;
  FillAwardCells(fAward, info.award_list());
  // Flag 2 is a claimed reward, 1 one that can be claimed, 0 one that cannot be claimed yet.
  switch (info.award_flag()) {
    case 2:
      Show(mHaveget, true);
      Show(buttonGet, false);
      break;
    case 1:
    case 0:
      Show(buttonGet, true);
      Show(mHaveget, false);
      // With flag 0 the button stays in sight, but its collider is off and it takes no clicks.
      if (buttonGet)
        if (auto* box = buttonGet->GetComponent<engine::BoxCollider>()) box->enabled = info.award_flag() == 1;
      break;
    default: engine::Debug::LogError("Error"); break;
  }
  // The list is copied out of the reply because InitPrivileges sorts it in place.
  InitPrivileges({info.privilege().begin(), info.privilege().end()}, level);
}

// Lays out a page's privileges in one column: those opened by the newest level first in green,
// then the others in black, both by descending priority. The lines are a fixed pool that all pages
// share.
void VipPopup::InitPrivileges(std::vector<module_core::PBMsgVipPrivilege> privileges, int32_t level) {
  // The pool is cloned on the first call, and the template is hidden only after that.
  if (vipDeses.empty() && vDes && mRoots) {
    for (int i = 0; i < AmountPerPage; ++i) {
      engine::GameObject* go = engine::Instantiate(vDes.get(), mRoots.get());
      go->SetActive(true);
      go->set_name("Line" + std::to_string(i + 1));
      go->transform()->set_localScale(engine::Vector3::one());
      vipDeses.emplace_back(go->GetComponent<VipDes>());
    }
    vDes->SetActive(false);
  }
  if (privileges.empty()) return;
  VipPrivilegeConfig* config = ProtoManager::Instance().getProto<VipPrivilegeConfig>();
  // Without a config, or for an id it does not know as the -1 checks below expect, the open level
  // is -1.
  auto openLevel = [config](int id) { return config ? config->GetPrivilegeOpenLevel(id) : -1; };
  auto priority = [config](int id) { return config ? config->GetPrivilegePriority(id) : -1; };
  // The newest level is the highest open level not above the page's. On page 4, privileges opening
  // at 1, 3 and 3 give 3.
  int32_t newest = -1;
  for (const auto& p : privileges) {
    const int32_t open = openLevel(p.privilege_id());
    if (open <= level) newest = std::max(newest, open);
  }
  // Selection sort by descending priority: the first of the highest goes first.
  for (size_t i = 0; i < privileges.size(); ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < privileges.size(); ++j)
      if (priority(privileges[j].privilege_id()) > priority(privileges[best].privilege_id())) best = j;
    std::swap(privileges[i], privileges[best]);
  }
  float y = starth;
  size_t index = 0;
  auto place = [&](VipDes* line) {
    line->transform()->set_localPosition({0, y, 0});
    y -= static_cast<float>(line->mDes ? line->mDes->height() : 20) + labelSpaceV;
    ++index;
  };
  // Privileges open from level 0 were not gained by any level, so when 0 is the newest this pass
  // is skipped and the next one writes them in black.
  if (newest != 0) {
    for (const auto& p : privileges) {
      // index is both the next free line and the number printed, less one; privileges beyond the
      // pool's size are dropped.
      if (index >= vipDeses.size() || openLevel(p.privilege_id()) != newest) continue;
      VipDes* line = vipDeses[index].get();
      if (!line) continue;
      line->InitDes(static_cast<int>(index) + 1, p.privilege_id(), p.privilege_value(), true);
      place(line);
    }
  }
  for (const auto& p : privileges) {
    const int32_t open = openLevel(p.privilege_id());
    // Leaves out what the config does not know and what the green pass has already written. With
    // newest at 0 nothing was written before, so the level 0 privileges must pass.
    if (index >= vipDeses.size() || open == -1 || (newest != 0 && open == newest)) continue;
    VipDes* line = vipDeses[index].get();
    // A privilege without text is not placed, so neither its line nor its number is used up.
    if (line && line->InitDes(static_cast<int>(index) + 1, p.privilege_id(), p.privilege_value(), false)) place(line);
  }
  // Lines left over from a longer page go back to the top and are blanked: after a page of three,
  // a page of two clears the third.
  for (size_t i = index; i < vipDeses.size(); ++i) {
    if (!vipDeses[i]) continue;
    vipDeses[i]->transform()->set_localPosition({0, starth, 0});
    if (vipDeses[i]->ShowIt()) vipDeses[i]->EndDes();
  }
}

std::vector<std::string> VipPopup::lines() const {
  std::vector<std::string> out;
  for (const auto& line : vipDeses)
    if (line && line->ShowIt() && line->mDes) out.push_back(line->mDes->text());
  return out;
}

void VipPopup::onGetAward() {
  auto it = dInfos.find(mSelectLevel);
  // The flag is tested again here, as this can be called without going through the button's
  // collider.
  if (it == dInfos.end() || it->second.award_flag() != 1) return;
  // A reward with alternatives sends nothing yet. The level is copied into the callback, so the
  // claim keeps it whatever page is shown by the time the player chooses.
  if (it->second.multi_award_list().drop_list_size() > 0) {
    PanelManager::Instance().ShowPopup(
        AwardSelectPopup::kPath,
        AwardSelectPopup::ChoiceBundle(std::make_shared<module_drop::PBMultiDropList>(it->second.multi_award_list()),
                                       VipAwardChoice(VipGridRow{mSelectLevel})));
    return;
  }
  NetManager::Instance().GameRequest().getVIPAward(mSelectLevel, 0);
}

void VipPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::VIP_VAWARD || !bundle) return;
  const int32_t level = bundle->getValue<int32_t>("level");
  auto it = dInfos.find(level);
  if (it == dInfos.end()) return;
  // The change is made in the stored reply, so paging away and back still shows the reward as
  // claimed. The page is redrawn only when that level is the one on screen.
  it->second.set_award_flag(2);
  if (level == mSelectLevel) setDropList(level);
}

void VipPopup::onEnterCharge() {
  // While charging is closed the player gets a toast and the popup stays open.
  if (!PlayerData::Instance().isChargeOpen) {
    ToastKey("Common_Error_Charge", 0.8f);
    return;
  }
  NetManager::Instance().GameRequest().EnterChargePage();
  PanelManager::Instance().ClosePopup(kPath, 0.1f);
}

bool VipPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}

// ---- VipBuyInfoPopup

VipBuyInfoPopup::VipBuyInfoPopup(const VipBuyInfoPopup& o)
    : PanelBase(o),
      _btnClose(o._btnClose),
      _btnBuy(o._btnBuy),
      _btnInfo(o._btnInfo),
      _mask(o._mask),
      _content(o._content),
      _buyBtnLabel(o._buyBtnLabel),
      _current(o._current),
      _currentAmount(o._currentAmount),
      _currentVip(o._currentVip),
      _next(o._next),
      _nextAmount(o._nextAmount),
      _nextVip(o._nextVip) {}

void VipBuyInfoPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_btnClose);
  v.Visit(_btnBuy);
  v.Visit(_btnInfo);
  v.Visit(_mask);
  v.Visit(_content);
  v.Visit(_buyBtnLabel);
  v.Visit(_current);
  v.Visit(_currentAmount);
  v.Visit(_currentVip);
  v.Visit(_next);
  v.Visit(_nextAmount);
  v.Visit(_nextVip);
}

void VipBuyInfoPopup::Show(const module_core::PBMsgVipBuyInfoRes& res) {
  auto bundle = std::make_shared<Bundle>();
  // The reply is copied into shared ownership, so the bundle does not depend on the caller's
  // message staying alive.
  bundle->setValue("res", std::make_shared<module_core::PBMsgVipBuyInfoRes>(res));
  PanelManager::Instance().ShowPopup(kPath, bundle);
}

void VipBuyInfoPopup::Start() {
  uikit::OnClick(_btnClose.get(), this, &VipBuyInfoPopup::Close);
  uikit::OnClick(_mask.get(), this, &VipBuyInfoPopup::Close);
  uikit::OnClick(_btnBuy.get(), this, &VipBuyInfoPopup::OnBuy);
  uikit::OnClick(_btnInfo.get(), this, &VipBuyInfoPopup::OnVipInfo);
  PanelBase::Start();
}

void VipBuyInfoPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle && bundle->contains("res") ? bundle->getValue<std::shared_ptr<module_core::PBMsgVipBuyInfoRes>>("res")
                                               : nullptr;
  if (!res) return;
  // Kept apart from the drawing, because OnBuy must repeat exactly these two values.
  mType = res->buy_type();
  mParam = res->param();
  setData(*res);
}

void VipBuyInfoPopup::setData(const module_core::PBMsgVipBuyInfoRes& res) {
  // Below 1 there is no higher level to advertise: the next level's half goes and the current one
  // moves to the middle.
  if (res.next_vip_lvl() < 1) {
    ::Show(_next, false);
    if (_current) _current->transform()->set_localPosition({});
  }
  // Purchases left decide between the two buttons: 1 of 3 used leaves 2 and offers the purchase,
  // while 3 of 3, or a maximum of -1, leads to the VIP screen instead.
  const int32_t left = res.max_buy_num() - res.cur_buy_num();
  ::Show(_btnBuy, left >= 1);
  ::Show(_btnInfo, left < 1);
  VipBuyConfig* configs = ProtoManager::Instance().getProto<VipBuyConfig>();
  const config::vip_buy_config* cfg = configs ? configs->getVipBuyConfigByModule(res.buy_type()) : nullptr;
  // Types without a row of their own share the row with module type -1.
  if (!cfg && configs) cfg = configs->getVipBuyConfigByModule(-1);
  const std::string title = cfg ? cfg->operationtitle() : std::string();
  if (_buyBtnLabel) _buyBtnLabel->set_text(title);
  // For these two types a negative maximum means the action is not available at this level, so
  // words replace the counts.
  const bool cannot = (res.buy_type() == 42 || res.buy_type() == 12) && res.max_buy_num() < 0;
  if (_currentAmount)
    _currentAmount->set_text(cannot ? LanguageUtil::Get("CantBuy")
                                    : LanguageUtil::Get("Vip_Buy_Info_CurrentInfo",
                                                        {title, std::to_string(res.cur_buy_num()),
                                                         std::to_string(res.max_buy_num())}));
  if (_currentVip) _currentVip->set_spriteNames(vip_sprites::Names(PlayerData::Instance().vipLevel));
  if (_nextAmount)
    _nextAmount->set_text(cannot ? LanguageUtil::Get("CanBuy")
                                 : LanguageUtil::Get("Vip_Buy_Info_NextInfo",
                                                     {title, std::to_string(res.next_vip_max_buy_num())}));
  if (_nextVip) _nextVip->set_spriteNames(vip_sprites::Names(res.next_vip_lvl()));
  if (!_content || !cfg) return;
  if (left >= 1) {
    // An empty price or gain list falls back to a default price and 0, since element 0 of an empty
    // list must not be read.
    const module_props::PBPropsInfo price =
        res.consume().props_list_size() > 0 ? res.consume().props_list(0) : module_props::PBPropsInfo();
    const int32_t gain = res.drop().props_list_size() > 0 ? res.drop().props_list(0).props_num() : 0;
    // The row's text takes the icon name, the price and the gain in that order: "{0} {1} for {2}"
    // becomes "icon_gold 20 for 2".
    _content->set_text(textutil::Format(cfg->hascontent(), {ConsumeIcon::getIconName(price.props_info_id()),
                                                            std::to_string(price.props_num()), std::to_string(gain)}));
  } else {
    // With none left the text depends on whether a higher level exists to raise the limit.
    _content->set_text(res.next_vip_lvl() >= 1 ? cfg->nonecontent() : cfg->unlockcontent());
  }
}

void VipBuyInfoPopup::OnBuy() {
  // The popup closes at once, without waiting for the server's answer.
  NetManager::Instance().GameRequest().vipBuy(static_cast<module_define::eVipPrivilegeKinds>(mType), mParam);
  Close();
}

void VipBuyInfoPopup::OnVipInfo() {
  // Asks for no particular level, so the VIP screen can choose its own page.
  NetManager::Instance().GameRequest().EnterVIPPage(VipPopup::OnSelectVip);
  Close();
}

void VipBuyInfoPopup::Close() { PanelManager::Instance().ClosePopup(gameObject()); }

bool VipBuyInfoPopup::onBackKey() {
  Close();
  return true;
}
