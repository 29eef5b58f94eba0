/*
 * Fills two popups from the PlayerData singleton, which is read afresh on each refresh, so the
 * popups keep no copy of the role's figures. PlayerInfoPopup::Start registers for bus events and
 * wires the clicks, then setContent draws everything; later HandleMessage either repeats
 * setContent or redraws just the part an event concerns. Both popups look up the team's leading
 * hero through the helpers at the top, one for the avatar and the name's colour, the other to
 * choose between male and female names. Prefab references are mostly tested before use, so a
 * missing widget leaves its part undrawn. Clicks end in another panel, a toast or a network
 * request.
 */
#include "inventory/player_info_popup.h"

#include <algorithm>
#include <sstream>

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/random.h"
#include "login/notice/login_notice.h"
#include "handlers/chat_receive.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/settings/switch_mnager.h"
#include "widgets/colors/const_define.h"
#include "inventory/player_setting_popup.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_button.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/controls/ui_input_restrict.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

using Strings = std::vector<std::string>;

// The owned hero at the team's first position, and its config row.
const module_hero::PBHero* LeaderHero() {
  // A null result covers a team that isn't loaded yet, so callers must handle having no leader.
  const PlayerData& p = PlayerData::Instance();
  if (!p.heroTeam) return nullptr;
  return p.getHeroPkgInfoAt(p.heroTeam->getHeroPosAtTeamIndex(0));
}

const HeroConfigData* LeaderRow() {
  // Null when there is no leader or no hero table; callers then fall back to a default colour or
  // gender.
  const module_hero::PBHero* hero = LeaderHero();
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  return hero && heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
}

// Drops empty parts but trims no spaces: "a,,b," gives "a" and "b", while "a, b" gives "a" and "
// b".
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}

}  // namespace

// ---- NumericalValueBar

void NumericalValueBar::setValue(const std::string& value) {
  if (m_textValue) m_textValue->set_text(value);
}

void NumericalValueBar::SetTypeValue(int type, int64_t value) {
  // A negative value stands for a text rather than an amount: -1 shows the "Vip_Function17"
  // string, 250 shows "250". Either way the string overload still puts the result through the
  // "Common_Num" format.
  SetTypeValue(type, value < 0 ? LanguageUtil::Get("Vip_Function17") : std::to_string(value));
}

void NumericalValueBar::SetTypeValue(int type, const std::string& value) {
  if (m_icon) m_icon->set_spriteName(ConsumeIcon::getIconName(type));
  if (m_label) m_label->set_text(ConsumeIcon::getConsumeName(type));
  if (m_textValue) m_textValue->set_text(LanguageUtil::Get("Common_Num", Strings{value}));
}

// ---- PlayerInfoPopup

PlayerInfoPopup::PlayerInfoPopup(const PlayerInfoPopup& o)
    : PanelBase(o), IMsgHandler(o),
      m_name(o.m_name),
      m_textPower(o.m_textPower),
      m_face(o.m_face),
      mSpritesVipLevel(o.mSpritesVipLevel),
      m_buttonVip(o.m_buttonVip),
      m_vipPoint(o.m_vipPoint),
      m_changePhoto(o.m_changePhoto),
      m_textLevel(o.m_textLevel),
      m_textExperience(o.m_textExperience),
      m_experienceBar(o.m_experienceBar),
      m_labelGuildName(o.m_labelGuildName),
      m_friend(o.m_friend),
      m_moneyArray(o.m_moneyArray),
      m_textMaxTili(o.m_textMaxTili),
      m_Tili(o.m_Tili),
      m_btnSettings(o.m_btnSettings),
      m_btnLogout(o.m_btnLogout),
      m_btnNotice(o.m_btnNotice),
      m_btnQuitGuild(o.m_btnQuitGuild),
      m_btnChangeFace(o.m_btnChangeFace),
      m_btnRename(o.m_btnRename) {}

PlayerInfoPopup::~PlayerInfoPopup() {
  // Needed besides OnDestroy, which leaves the two photo events registered; the bus must not keep
  // a pointer to a handler that is gone. The isInstance() test comes first because the bus may
  // already have been torn down.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Lists each engine reference the popup holds, including m_heroImage, which is created at run time
// and isn't carried over by the copy constructor. A new reference field has to be added here too.
void PlayerInfoPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_name);
  v.Visit(m_textPower);
  v.Visit(m_face);
  v.Visit(mSpritesVipLevel);
  v.Visit(m_buttonVip);
  v.Visit(m_vipPoint);
  v.Visit(m_changePhoto);
  v.Visit(m_textLevel);
  v.Visit(m_textExperience);
  v.Visit(m_experienceBar);
  v.Visit(m_labelGuildName);
  v.Visit(m_btnQuitGuild);
  v.Visit(m_friend);
  for (auto& b : m_moneyArray) v.Visit(b);
  v.Visit(m_textMaxTili);
  v.Visit(m_Tili);
  v.Visit(m_btnSettings);
  v.Visit(m_btnLogout);
  v.Visit(m_btnNotice);
  v.Visit(m_btnChangeFace);
  v.Visit(m_btnRename);
  v.Visit(m_heroImage);
}

void PlayerInfoPopup::Start() {
  // These ids must match the cases in HandleMessage, where an id without a case is ignored.
  for (int id : {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::LOCALPHOTO_CHANGE, MsgID::VIP_NOTIFY, MsgID::GUILD_BASE_NOTIFY,
                 MsgID::PHOTOCHANGE_NOTIFY})
    MsgManager::Instance().AddMsgHandler(id, this);
  if (m_buttonVip) m_buttonVip->SetActive(false);
  uikit::OnClick(m_btnSettings.get(), this, &PlayerInfoPopup::onSettings);
  uikit::OnClick(m_buttonVip.get(), this, &PlayerInfoPopup::onEnterVip);
  uikit::OnClick(m_btnNotice.get(), this, &PlayerInfoPopup::onNotice);
  uikit::OnClick(m_btnLogout.get(), this, &PlayerInfoPopup::OnClickLogout);
  uikit::OnClick(m_btnQuitGuild.get(), this, &PlayerInfoPopup::OnClickQuitGuild);
  // m_face is a Transform, so the click goes on its game object. The face and the photo button
  // share one handler.
  uikit::OnClick(m_face ? m_face->gameObject() : nullptr, this, &PlayerInfoPopup::OnclickFace);
  uikit::OnClick(m_changePhoto.get(), this, &PlayerInfoPopup::OnclickFace);
  uikit::OnClick(m_btnChangeFace.get(), this, &PlayerInfoPopup::onChangeFace);
  uikit::OnClick(m_btnRename.get(), this, &PlayerInfoPopup::onRename);
  // Draws the first state straight away, since the events only report later changes.
  setContent();
  PanelBase::Start();
  if (engine::Transform* center = transform()->Find("Center")) {
    if (ScrollFrame* frame = ScrollFrame::Create(center)) {
      frame->OnButtonCloseClick(engine::Bind(this, &PlayerInfoPopup::onBack));
      frame->SetTitleKey("Label_Role_Info");
      // The role's card is taller than the template's frame: the frame holds all of it.
      frame->ResizeHeight(kFrameHeight);
      // Placed after the resize, at half the new height: 640 * 0.5 puts the button at y = 320,
      // level with the top edge if the frame is centred on its origin.
      if (frame->m_btnClose) frame->m_btnClose->transform()->set_localPosition({250, kFrameHeight * 0.5f, 0});
    }
  }
}

void PlayerInfoPopup::OnDestroy() {
  // The photo events stay registered until the bus next delivers one and drops this handler.
  alive_ = false;
  if (!MsgManager::isInstance()) return;
  for (int id : {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::VIP_NOTIFY, MsgID::GUILD_BASE_NOTIFY})
    MsgManager::Instance().RemoveMsgHandler(id, this);
}

void PlayerInfoPopup::setContent() {
  PlayerData& p = PlayerData::Instance();
  updateRoleAvatar();
  // Both the feature switch and the player's own flag must be on for the button to show.
  if (m_buttonVip) m_buttonVip->SetActive(SwitchMnager::Instance().IsShowVIP() && p.isVipOpen);
  if (m_vipPoint) m_vipPoint->SetActive(p.VipAwardNum > 0);
  // Without a leader the name takes colour 1.
  const HeroConfigData* leader = LeaderRow();
  if (m_name)
    m_name->set_text(ConstDefine::GetColoredString(
        LanguageUtil::Get("Text_Role_Content", Strings{p.roleName, std::to_string(p.roleId)}), leader ? leader->color : 1));
  if (m_friend) m_friend->set_text(LanguageUtil::Get("Common_Friend", Strings{std::to_string(p.FriendNum)}));
  if (m_textPower) m_textPower->set_text(LanguageUtil::Get("Text_Power", Strings{std::to_string(p.power)}));
  if (m_textLevel) m_textLevel->set_text(LanguageUtil::Get("Text_Level", Strings{std::to_string(p.level)}));
  if (mSpritesVipLevel) mSpritesVipLevel->set_spriteNames(SpritesNameTool::GetNumStrings(p.vipLevel));
  // Experience is held as a running total, so the level's starting total is subtracted from both
  // figures. With a start of 1000, exp 1250 and upgradeExp 1500, the label reads 250 of 500. If
  // the level has no config row, base stays 0 and the raw totals are shown.
  int64_t base = 0;
  if (auto* exps = ProtoManager::Instance().getProto<HeroExpConfig>())
    if (const HeroExpConfigData* row = exps->getExpConfigData(p.level)) base = row->roleExp;
  if (m_textExperience)
    m_textExperience->set_text(LanguageUtil::Get(
        "Common_Num1OfNum2", Strings{std::to_string(std::max<int64_t>(0, p.exp - base)), std::to_string(p.upgradeExp - base)}));
  // The bar gets the plain difference; only the label's current figure is held at 0 or above.
  if (m_experienceBar) m_experienceBar->setValue(p.exp - base, p.upgradeExp - base);
  UpdateMoneyInfo();
  UpdateGuildInfo();
}

void PlayerInfoPopup::updateRoleAvatar() {
  // The card is built once and reused, so repeated refreshes don't stack cards under m_face. If it
  // can't be created, the next call tries again.
  if (!m_heroImage && m_face) {
    if (HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
      // The local position and scale are reset after parenting, so that the card sits exactly on
      // m_face at its normal size.
      card->transform()->SetParent(m_face.get(), false);
      card->transform()->set_localPosition(engine::Vector3::zero());
      card->transform()->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
      m_heroImage = card;
    }
  }
  HeroCard* card = m_heroImage.get();
  if (!card) return;
  const PlayerData& p = PlayerData::Instance();
  const module_hero::PBHero* leader = LeaderHero();
  const int heroId = leader ? leader->base_info().hero_id() : 0;
  // The picture is chosen in order: the player's own photo, then a selected face, then the
  // leader's default look. With no own photo, cur_face_id 12 shows face 12 and cur_face_id 0 shows
  // the hero itself. heroId is 0 when there is no leader.
  if (p.checkSelfPhoto()) {
    card->setResPhotoName(p.getPathById(), heroId, true);
  } else if (p.cur_face_id > 0) {
    card->setHeroCard(heroId, p.cur_face_id);
  } else {
    card->set_heroId(heroId);
  }
}

void PlayerInfoPopup::UpdateGuildInfo() {
  if (!m_labelGuildName) return;
  const PlayerData& p = PlayerData::Instance();
  // guildBase is dereferenced only when InGuild() holds, so InGuild() has to imply that guildBase
  // is set.
  m_labelGuildName->set_text(p.InGuild() ? LanguageUtil::Get("Guild_Name_Info", Strings{p.guildBase->guild_name()})
                                         : LanguageUtil::Get("Guild_None"));
  if (m_btnQuitGuild) m_btnQuitGuild->SetActive(p.InGuild());
}

void PlayerInfoPopup::UpdateMoneyInfo() {
  const PlayerData& p = PlayerData::Instance();
  // Entries pair with m_moneyArray by index, so the bars in the prefab must follow this order:
  // gold first, soul value last.
  const std::pair<int, int64_t> bars[] = {{module_props::NUMERICAL_GOLD, p.gold},
                                          {module_props::NUMERICAL_HONOUR, p.honour},
                                          {module_props::NUMERICAL_SILVER, p.silver},
                                          {module_props::NUMERICAL_WEIWANG, p.weiwang},
                                          {module_props::NUMERICAL_XINJI_EXP, p.xinjiExp},
                                          {module_props::NUMERICAL_HERO_SOUL_X, p.soulValue}};
  // The 6 is the length of the table above and must change along with it. A shorter m_moneyArray
  // shows only the first currencies, and bars beyond the sixth aren't touched.
  for (size_t i = 0; i < m_moneyArray.size() && i < 6; ++i)
    if (m_moneyArray[i]) m_moneyArray[i]->SetTypeValue(bars[i].first, bars[i].second);
  if (m_Tili)
    m_Tili->set_text(LanguageUtil::Get("Common_Tili", Strings{std::to_string(p.energy), std::to_string(p.energyMax)}));
  if (!m_textMaxTili) return;
  // At full energy, or above it, there is nothing to wait for. The countdown is stopped before the
  // fixed text is set, so that a running one can't write over it.
  if (p.energy >= p.energyMax) {
    UILabelCountDown::Stop(m_textMaxTili->gameObject());
    m_textMaxTili->set_text(LanguageUtil::Get("Common_TiLiFull"));
    return;
  }
  // The refresh time is in milliseconds and the countdown takes whole seconds: 90,500 ms left
  // gives 90. A time already past gives 0 instead of a negative count.
  const int64_t left = std::max<int64_t>(0, (p.energyRefreshTime - TimeUtil::getUTCTimeNow()) / 1000);
  // The placeholders go in as the text's argument, so the string given to the countdown still
  // contains them for the remaining time.
  UILabelCountDown::Set(m_textMaxTili->gameObject(), static_cast<int>(left),
                        LanguageUtil::Get("Text_Tili_Refresh", Strings{"{hh}:{mm}:{ss}"}));
}

void PlayerInfoPopup::HandleMessage(int msgID, const BundlePtr&) {
  const PlayerData& p = PlayerData::Instance();
  switch (msgID) {
    // The base info event may touch any field, so everything is redrawn, guild and currencies
    // included.
    case MsgID::UPDATE_ROLE_BASE_INFO: setContent(); break;
    case MsgID::VIP_NOTIFY:
      if (m_vipPoint) m_vipPoint->SetActive(p.VipAwardNum > 0);
      break;
    case MsgID::GUILD_BASE_NOTIFY: UpdateGuildInfo(); break;
    case MsgID::PHOTOCHANGE_NOTIFY:
      // Changes only the picture on an existing card and keeps the hero it already shows.
      // LOCALPHOTO_CHANGE instead goes through the whole choice again and can create the card.
      if (p.checkSelfPhoto() && m_heroImage) m_heroImage->setResPhotoName(p.getPathById(), m_heroImage->heroId(), true);
      break;
    case MsgID::LOCALPHOTO_CHANGE: updateRoleAvatar(); break;
    default: break;
  }
}

void PlayerInfoPopup::onSettings(engine::GameObject*) { PanelManager::Instance().ShowPopup(PlayerSettingPopup::kPath, nullptr); }

void PlayerInfoPopup::onEnterVip(engine::GameObject*) { NetManager::Instance().GameRequest().EnterVIPPage(-9999); }

void PlayerInfoPopup::onNotice(engine::GameObject*) {
  // The callback captures nothing from the popup, so it can still run after the popup has closed.
  // No data means no panel opens.
  LoginNoticeLoader::Load([](const std::optional<LoginNoticeData>& data) {
    if (!data) return;
    auto bundle = std::make_shared<Bundle>();
    // The data arrives by reference, so the bundle gets its own copy, which outlives the callback.
    bundle->setValue("notice", std::make_shared<LoginNoticeData>(*data));
    PanelManager::Instance().ShowPopup("panels/LoginNoticePopup", bundle);
  });
}

void PlayerInfoPopup::OnClickLogout(engine::GameObject*) {
  // The session's data is cleared before the switch to the login panel.
  net::NetServices::hooks().ClearDataByLogout();
  net::NetServices::hooks().ChangeLoginPanel(net::EM_FROM_RETURN);
}

void PlayerInfoPopup::OnclickFace(engine::GameObject*) {
  // The click does nothing while the photo feature is closed.
  if (PlayerData::Instance().isPhotoDataOpen) PanelManager::Instance().ShowPopup("panels/ChangeFacePopup", nullptr);
}

void PlayerInfoPopup::onRename(engine::GameObject*) {
  ToastKey("Common_Unopened");
}

void PlayerInfoPopup::onChangeFace(engine::GameObject*) { ChatReceive::GetFaceData(); }

void PlayerInfoPopup::onCharge(engine::GameObject*) { NetManager::Instance().GameRequest().EnterChargePage(); }

void PlayerInfoPopup::ConfirmQuitGuild(engine::GameObject*) {
  constexpr int32_t kQuitGuild = 5;
  // The member named in the request is the player's own role, which makes this leaving rather than
  // removing somebody else.
  NetManager::Instance().GameRequest().GuildMemberManagerReq(kQuitGuild, PlayerData::Instance().roleId);
}

void PlayerInfoPopup::OnClickQuitGuild(engine::GameObject*) {
  // Membership may have ended since the button was last drawn, so it is tested again before
  // asking.
  if (!PlayerData::Instance().InGuild()) return;
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Guild_Quit_PlayerInfo"), true);
  // The alert's handler takes a bool while ConfirmQuitGuild has a click handler's signature; the
  // lambda bridges the two, and the null argument is fine because it is never read.
  alert->setOKHandler<bool>(
      engine::Bind(this, [](PlayerInfoPopup* self, bool) { self->ConfirmQuitGuild(nullptr); }),
      true);
  PanelManager::Instance().ShowAlert(alert);
}

void PlayerInfoPopup::onBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool PlayerInfoPopup::onBackKey() {
  // The back key takes the same path as the close button.
  onBack(nullptr);
  return true;
}

// ---- PlayerRenamePopup

void PlayerRenamePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(inputName);
  v.Visit(buttonRandom);
  v.Visit(buttonOK);
  v.Visit(buttonCancel);
}

void PlayerRenamePopup::Start() {
  const HeroConfigData* leader = LeaderRow();
  // Read once when the popup starts. With no leader the flag is false, so random names come from
  // the female list.
  mIsMale = leader && leader->gender == 1;
  uikit::OnClick(buttonRandom.get(), this, &PlayerRenamePopup::onRandom);
  uikit::OnClick(buttonOK.get(), this, &PlayerRenamePopup::onOK);
  uikit::OnClick(buttonCancel.get(), this, &PlayerRenamePopup::onBack);
  PanelBase::Start();
  if (inputName) {
    inputName->onValidate = UIInputRestrict().AddExcepts("%/\\*.+-").SetMaxUnicodeBytes(12).validator();
    // Typing re-evaluates the confirm button through this callback; the direct call below sets its
    // state before anything is typed.
    uikit::EventDelegate::Add(inputName->onChange, engine::Bind(this, &PlayerRenamePopup::onInputUpdate));
  }
  onInputUpdate();
}

void PlayerRenamePopup::onInputUpdate() {
  if (!buttonOK) return;
  // The button is enabled only while the field holds text, and a missing input field counts as
  // empty.
  if (auto* button = buttonOK->GetComponent<uikit::UIButton>())
    button->set_isEnabled(inputName && !inputName->value().empty());
}

// The name lists are read from the language texts on first use and then kept for the popup's
// lifetime. The caller passes the cache that belongs to its key, so male and female lists stay
// apart. If either list is empty the result is an empty string.
std::string PlayerRenamePopup::randomName(std::vector<std::string>& given, const char* key) {
  if (mLastNames.empty()) mLastNames = SplitList(LanguageUtil::Get("Name_Last"));
  if (given.empty()) given = SplitList(LanguageUtil::Get(key));
  if (mLastNames.empty() || given.empty()) return {};
  auto pick = [](const std::vector<std::string>& list) {
    // The index must stay below list.size(), so this relies on Range excluding its upper bound,
    // and on the emptiness test above.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  };
  // One last name and two given parts, drawn independently, so a part can repeat: "Li" with the
  // list "An,Bo" may give "LiAnBo" or "LiAnAn".
  std::string name = pick(mLastNames);
  name += pick(given);
  name += pick(given);
  return name;
}

std::string PlayerRenamePopup::getMaleName() { return randomName(mMaleNames, "Name_Male"); }
std::string PlayerRenamePopup::getFemaleName() { return randomName(mFemaleNames, "Name_Female"); }

void PlayerRenamePopup::onRandom(engine::GameObject*) {
  // If the lists are empty this clears the field, and the update that follows then disables the
  // confirm button.
  if (inputName) inputName->set_value(mIsMale ? getMaleName() : getFemaleName());
  onInputUpdate();
}

// Renaming is not open on the server: the confirm button only exists.
void PlayerRenamePopup::onOK(engine::GameObject*) {}

void PlayerRenamePopup::onBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool PlayerRenamePopup::onBackKey() {
  onBack(nullptr);
  return true;
}
