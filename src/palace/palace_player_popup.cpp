/*
 * Runs the palace screen, which shows either the player's own palaces or someone else's on the
 * same set of buttons. bFlagFrom picks the view: E_PALACE_TARGET_TYPE_NONE is the own palace,
 * other values say how a target was reached. The data sits in the shared CPalaceStruggleManager;
 * requests go out from here, and PALACE_INNER_FLUSH_DATA leads to EntryPanel, which fills and
 * shows the matching view. Searching for a target first covers the screen with a mask and sends
 * the request once it is covered; EntryPanel fades the mask out again. Info tiles are made once
 * per palace id and reused.
 */
#include "palace/palace_player_popup.h"

#include <algorithm>
#include <cstdlib>

#include "campaign/stage_info_popup.h"
#include "config/proto_manager.h"
#include "config/tables/active_battle.h"
#include "config/tables/audio_effect.h"
#include "config/tables/chat.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/module_unlock.h"
#include "config/tables/palace.h"
#include "config/tables/stage_battle.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "hud/money_bar.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "palace/palace_target_popup.h"
#include "palace/module_palace.pb.h"
#include "palace/palace_fight.h"
#include "palace/palace_tiles.h"
#include "player/activity/active_data.h"
#include "player/model/player_data.h"
#include "player/palace/palace_struggle.h"
#include "props/module_props.pb.h"
#include "protocol/wire.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/render/render_queue_fixer.h"
#include "widgets/render/ui_sprites.h"
#include "ui/overlay/toasts.h"

using namespace module_palace;

namespace {

// Used both to check that the activity is open and to find its row in the battle list.
constexpr int32_t kSecretActive = 38;
constexpr int32_t kPalaceSecretKey = 20818;
// One of this item is passed to the stage popup as the cost of the secret stage.
constexpr int32_t kHeroTeamToken = 4;
// Row of the chat face table whose prefab serves as the animation shown while the view changes.
constexpr int32_t kPanelChangeFace = 70408;
// The own view uses palace ids 1 to 3, a target's view 1 to 5; both are limited further by the
// number of buttons.
constexpr int32_t kHostSlots = 3;
constexpr int32_t kSlots = 5;

using net_access::Request;
// Without an audio manager the sound is skipped, here and in Music.
void Talk(int id) {
  if (AudioManager* a = AudioManager::Instance()) a->PlayTalkSound(id);
}
void Music(const std::string& name) {
  if (AudioManager* a = AudioManager::Instance()) a->PlayMusic(name);
}
using uikit::optional_parts::Show;
using uikit::optional_parts::SetText;
// Gives the object around a label, so that a whole line can be hidden or moved and not just its
// text. Null when the label or its parent is missing, which callers test for.
engine::GameObject* ParentOf(const engine::Ref<uikit::UILabel>& label) {
  return label && label->transform()->parent() ? label->transform()->parent()->gameObject() : nullptr;
}
// Null when the table is not available, so callers test the result before reading a title from it.
const config::naughty_config* Trick(int32_t id) {
  NaughtyConfig* t = ProtoManager::Instance().getProto<NaughtyConfig>();
  return t ? t->getNaughtyConfig(id) : nullptr;
}

}  // namespace

// ---- The log's lines

std::string palace_log_text::Content(std::vector<PBPalaceOperaLog> log, const std::string& prefix, size_t count,
                                     const std::string& emptyKey) {
  // Makes one line per entry, up to count. The language key is the prefix plus the kind of event:
  // with "Palace_Mini" a blessing uses "Palace_MiniBlessLog".
  if (log.empty()) return LanguageUtil::Get(emptyKey);
  // Works on its own copy of the log, so the caller's order is untouched. The stable sort keeps
  // entries with the same time in the order they came.
  std::stable_sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return a.time() > b.time(); });
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  std::string text;
  for (size_t i = 0; i < log.size() && i < count; ++i) {
    const PBPalaceOperaLog& e = log[i];
    // The hero used as the actor's face gives the colour of the name. An entry whose hero is not
    // in the table gets no line but still uses up one of the count places.
    const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(e.role_display().face_id()) : nullptr;
    if (hero) {
      const std::string colour = ConstDefine::GetColorString(hero->color);
      const std::string& name = e.role_display().role_name();
      // The texts carry the direction of the change, so only the size is passed: -300 and 300 both
      // read 300.
      const std::string gain = std::to_string(std::abs(e.gain()));
      // Ids from 1 up name a trick; 0 means the robbery came without one and selects the shorter
      // text.
      const bool withTrick = e.curse_debuff_id() >= 1;
      const config::naughty_config* trick = Trick(e.curse_debuff_id());
      std::string line;
      switch (e.opera_type()) {
        case E_PALACE_OPERA_TYPE_BLESS: line = LanguageUtil::Get(prefix + "BlessLog", {colour, name, gain}); break;
        case E_PALACE_OPERA_TYPE_CURSE:
          if (!trick) return {};
          line = LanguageUtil::Get(prefix + "NaughtyLog", {colour, name, trick->normaltitle(), trick->passivedes()});
          break;
        case E_PALACE_OPERA_TYPE_PLUNDER:
          if (withTrick && !trick) return {};
          if (e.success())
            line = withTrick ? LanguageUtil::Get(prefix + "RobAfterNaughtyLog",
                                                 {colour, name, trick->normaltitle(), trick->naughtydes(), gain})
                             : LanguageUtil::Get(prefix + "RobLog", {colour, name, gain});
          else
            line = withTrick ? LanguageUtil::Get(prefix + "RobLoseAfterNaughtyLog", {colour, name, trick->normaltitle()})
                             : LanguageUtil::Get(prefix + "RobLoseLog", {colour, name, gain});
          break;
        default: break;
      }
      text += line;
      if (i + 1 < count) text += "\n";
    }
  }
  return text;
}

// ---- Entry

void PanelPalacePlayerPopup::EnterPalace(int32_t type, const BundlePtr& bundle) {
  // Decides how the palace is entered. The level check comes first for all types, so no request is
  // sent while the module is still locked; without a table row the fallback level applies.
  ModuleUnlockConfig* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  const config::DBModuleUnlock* row = unlocks ? unlocks->GetModuleUnlock("Palace") : nullptr;
  const int32_t openLevel = row ? row->openlevel() : ModuleUnlockConfig::kFallbackOpenLevel;
  // Reaching the level is enough: with an open level of 20, level 20 passes and 19 gets the toast.
  if (!PlayerData::isInstance() || PlayerData::Instance().level < openLevel) {
    ToastKey("Palace_PlayerLevelNotEnough", ToastStay::Medium);
    return;
  }
  // A link or a friend's palace only sends a request here and opens nothing, because initialize
  // expects the target's data to be there already.
  if (type == E_PALACE_TARGET_TYPE_HELP_LINEK) {
    if (!bundle || !bundle->contains("LinkData")) return;
    auto link = bundle->getValue<std::shared_ptr<PalaceLinkData>>("LinkData");
    if (link) Request().PalaceEnterLink(link->LinkGuid, link->OwnerId, link->LinkId);
    return;
  }
  if (type == E_PALACE_TARGET_TYPE_FRIEND) {
    if (bundle && bundle->contains("RoleId")) Request().PalaceEnterFriend(bundle->getValue<int>("RoleId"));
    return;
  }
  // Opened without a bundle, so initialize finds no "From" and leaves bFlagFrom as it is.
  PanelManager::Instance().ShowPopup(kPath, nullptr);
}

// The references are grouped by type because each braced list has to hold pointers of a single
// type; a new field goes into the group of its own type.
void PanelPalacePlayerPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.VisitAll(mBtnPalaces);
  for (auto* r : {&_btnClose, &_moneyBar, &PanelChangeRoot, &HaremAnimRoot, &HostPalaceTopRoot, &HostPalaceInfoRoot,
                  &HostPalaceBottomRoot, &buttonLog, &buttonXinji, &HostMiniLogShow, &HostPalaceInfo, &_btnSearchTarget,
                  &_btnSecret, &TargetPalaceTopRoot, &TargetPalaceInfoRoot, &TargetPalaceBottomRoot,
                  &_targetPlayerHeadImage, &_labelAttackPlayerYueka, &TargetPalaceInfo, &_btnSearchNextTarget,
                  &_btnReturnToOwnPalace, &PanelChangeMask})
    v.Visit(*r);
  for (auto* r : {&HostMiniLogContent, &_labelAttackPlayerName, &_labelAttackPlayerPower, &_labelInterByMeLogBless,
                  &_labelInterByMeLogRob, &_labelInterInfoTitle, &_labelSearchNextConsume, &_labelRobTimer})
    v.Visit(*r);
  v.Visit(_labelAttackPlayerVip);
}

void PanelPalacePlayerPopup::Awake() {
  // Made in the tap's frame: the palace module's descriptors are built on the worker before the
  // first request in the next frame would build them.
  protocol::BuildDescriptorsAhead({&module_palace::PBMsgEnterPalaceReq::default_instance()});
}

void PanelPalacePlayerPopup::Start() {
  if (_moneyBar) {
    mMoneyBar = NewMoneyBar::Create(_moneyBar->transform());
    if (mMoneyBar) {
      mMoneyBar->SetMoneyCells(MCType::xinji, MCType::silver, MCType::gold);
      mMoneyBar->ShowBar();
    }
  }
  MsgManager& bus = MsgManager::Instance();
  for (int id : {MsgID::PALACE_REFRESH_PLUNDER_CD, MsgID::PALACE_LOG_NOTIFY, MsgID::PALACE_INNER_FLUSH_DATA,
                 MsgID::UPDATE_ROLE_BASE_INFO, MsgID::PALACE_LOG_RES, MsgID::PALACE_PLUNDERPLAYER_WIN})
    bus.AddMsgHandler(id, this);
  // Both views start hidden; EntryPanel shows one of them after filling it.
  for (auto* r : {&HostPalaceTopRoot, &HostPalaceInfoRoot, &HostPalaceBottomRoot, &TargetPalaceTopRoot,
                  &TargetPalaceInfoRoot, &TargetPalaceBottomRoot})
    Show(*r, false);
  // Closing and returning share one handler, which decides from bFlagFrom whether to go back to
  // the own palace or close the screen.
  uikit::OnClick(_btnClose, this, &PanelPalacePlayerPopup::onClickBack);
  uikit::OnClick(_btnReturnToOwnPalace, this, &PanelPalacePlayerPopup::onClickBack);
  uikit::OnClick(buttonLog, this, &PanelPalacePlayerPopup::onEnterLog);
  uikit::OnClick(buttonXinji, this, &PanelPalacePlayerPopup::onEnterXinji);
  uikit::OnClick(_btnSearchTarget, this, &PanelPalacePlayerPopup::onSearchTargetPlayer);
  uikit::OnClick(_btnSearchNextTarget, this, &PanelPalacePlayerPopup::onSearchNext);
  uikit::OnClick(_btnSecret, this, &PanelPalacePlayerPopup::onClickSecret);
  // The tap is taken by the object around the timer label, not by the label itself.
  if (_labelRobTimer && _labelRobTimer->transform()->parent())
    uikit::UIEventListener::Get(_labelRobTimer->transform()->parent()->gameObject())->onClick =
        engine::Bind(this, [](PanelPalacePlayerPopup* self, engine::GameObject*) { self->onOver(); });
  for (size_t i = 0; i < mBtnPalaces.size(); ++i) {
    if (!mBtnPalaces[i]) continue;
    // Buttons count from 0 and palaces from 1, so button 0 stands for palace 1. The slot is
    // captured by value, while bFlagFrom is read at the tap, so one listener serves both views.
    const int32_t slot = static_cast<int32_t>(i) + 1;
    uikit::UIEventListener::Get(mBtnPalaces[i].get())->onClick =
        engine::Bind(this, [slot](PanelPalacePlayerPopup* self, engine::GameObject*) {
          if (self->bFlagFrom == E_PALACE_TARGET_TYPE_NONE)
            self->onEntryHostPalace(slot);
          else
            self->onEntryTargetPalace(slot);
        });
  }
  PanelBase::Start();
  Music("audio/music/hougong");
}

void PanelPalacePlayerPopup::initialize(const BundlePtr& bundle) {
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  // Both pointers refer to players held by the manager; the screen does not own them and must not
  // delete them.
  HostPlayer = &m.HostPlayer();
  TargetPlayer = &m.TargetPlayer();
  LoadPanelChangeAnim();
  // Read before the tests below, which depend on the mode; without the key the previous value
  // stays.
  if (bundle && bundle->contains("From")) bFlagFrom = bundle->getValue<int>("From");
  if (bFlagFrom == E_PALACE_TARGET_TYPE_NONE) Talk(CPalaceStruggleManager::AUDIO_PALACE_SELF);
  // A link or a friend's palace is loaded before the screen opens.
  if (bFlagFrom == E_PALACE_TARGET_TYPE_HELP_LINEK || bFlagFrom == E_PALACE_TARGET_TYPE_FRIEND)
    HandleMessage(MsgID::PALACE_INNER_FLUSH_DATA, nullptr);
  // Sent in every mode, since a target's view also uses the host's data: the search price and the
  // robbery countdown.
  Request().GetHostPlayerInfo();
}

void PanelPalacePlayerPopup::LoadPanelChangeAnim() {
  // InstGoList doubles as the mark that the animation exists, so a second initialize does not add
  // another copy.
  if (!InstGoList.empty() || !HaremAnimRoot) return;
  ChatFaceConfig* faces = ProtoManager::Instance().getProto<ChatFaceConfig>();
  const ChatFaceConfigData* face = faces ? faces->getFaceData(kPanelChangeFace) : nullptr;
  if (!face) return;
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("face_Ani/" + face->FacePrefabName);
  if (!prefab) return;
  engine::GameObject* anim = engine::Instantiate(prefab, HaremAnimRoot->transform());
  anim->transform()->set_localScale({0.7f, 0.7f, 0.7f});
  anim->transform()->set_localPosition({0, 0, 0});
  InstGoList.emplace_back(anim);
}

void PanelPalacePlayerPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::PALACE_INNER_FLUSH_DATA:
      // The message can switch the view, so the mode has to be taken over before EntryPanel
      // chooses what to fill.
      if (bundle && bundle->contains("From")) bFlagFrom = bundle->getValue<int>("From");
      EntryPanel();
      RegisterRefreshTen();
      RefreshMoneyBar();
      break;
    case MsgID::PALACE_REFRESH_PLUNDER_CD: setPlunderCdInfo(); break;
    case MsgID::PALACE_LOG_NOTIFY:
    case MsgID::PALACE_LOG_RES: MiniLogShow(); break;
    // Changes just this line to the text for a used-up robbery, without filling the whole view
    // again.
    case MsgID::PALACE_PLUNDERPLAYER_WIN: SetText(_labelInterByMeLogRob, LanguageUtil::Get("Palace_TargetPlayerInterLogRobZero")); break;
    case MsgID::UPDATE_ROLE_BASE_INFO:
      // While C_DelayRefresh is set this message leaves the old balance on display; a later one,
      // or the next data flush, brings it up to date.
      if (!CPalaceStruggleManager::Instance().C_DelayRefresh) RefreshMoneyBar();
      break;
    default: break;
  }
}

void PanelPalacePlayerPopup::RefreshMoneyBar() {
  if (mMoneyBar) mMoneyBar->UpdateNumericalValue();
}

bool PanelPalacePlayerPopup::onBackKey() {
  // The key counts as handled in either case, whether onClickBack returns to the own palace or
  // closes the screen.
  onClickBack();
  return true;
}

// Fills the view first, then switches the roots, and only then fades the mask, so the change takes
// place behind the cover that CoverThen put up.
void PanelPalacePlayerPopup::EntryPanel() {
  if (bFlagFrom != E_PALACE_TARGET_TYPE_NONE)
    FillTargetShowData();
  else
    FillPalaceMainShowData();
  const bool host = bFlagFrom == E_PALACE_TARGET_TYPE_NONE;
  for (auto* r : {&HostPalaceTopRoot, &HostPalaceInfoRoot, &HostPalaceBottomRoot}) Show(*r, host);
  for (auto* r : {&TargetPalaceTopRoot, &TargetPalaceInfoRoot, &TargetPalaceBottomRoot}) Show(*r, !host);
  MiniLogShow();
  if (PanelChangeMask) {
    uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(PanelChangeMask.get(), 0.2f, 0.0f);
    // The cover's root is switched off only when the fade has finished; doing it at once would cut
    // the fade short.
    if (fade) uikit::EventDelegate::Set(fade->onFinished, engine::Bind(PanelChangeRoot.get(), [](engine::GameObject* g) { g->SetActive(false); }));
  }
}

// Both fills start from here, so a button left on by the previous view or target does not remain
// when its palace is not open now.
void PanelPalacePlayerPopup::DeactiveThePalaceButton() {
  for (auto& b : mBtnPalaces) Show(b, false);
  Show(mEffectGoldPalace, false);
}

// The index is a palace id, counted from 1; one without a button is ignored. Only the first slot
// has a special look, used for a special NPC's palace.
void PanelPalacePlayerPopup::ActiveThePalaceButton(int32_t index, bool special) {
  if (index < 1 || index > static_cast<int32_t>(mBtnPalaces.size()) || !mBtnPalaces[static_cast<size_t>(index - 1)]) return;
  engine::GameObject* button = mBtnPalaces[static_cast<size_t>(index - 1)].get();
  button->SetActive(true);
  if (index != 1) return;
  // The sprite is set in both cases because the same button is used again: after a special target
  // it has to return to the ordinary look.
  if (auto* sprite = button->GetComponentInChildren<uikit::UISprite>())
    sprite->set_spriteName(special ? "frame_jianzhu_8" : "frame_jianzhu_1");
  if (!mEffectGoldPalace) {
    // The gold room's glow, made once; there is no effect without its path.
    auto* effects = ProtoManager::Instance().getProto<UIEffectConfig>();
    const std::string url = effects ? effects->GetEffecetUrl(kGoldPalaceEffect) : std::string();
    auto* prefab = url.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(url);
    if (prefab) {
      engine::GameObject* effect = engine::Instantiate(prefab, button->transform());
      effect->transform()->set_localPosition({0, 65, 0});
      effect->transform()->set_localScale(engine::Vector3::one());
      effect->transform()->set_localRotation(engine::Quaternion::identity());
      if (auto* fixer = effect->GetComponent<RenderQueueFixerInUIForParticle>()) fixer->set_depth(-1);
      mEffectGoldPalace = effect;
    }
  }
  // Once made, the glow is kept and only shown or hidden, so switching between targets does not
  // load it again.
  Show(mEffectGoldPalace, special);
}

// Returns the tile recorded for the id or makes one from proto. dic finds a tile by id, while made
// lists the tiles to destroy, so the two are cleared together. An entry whose object is gone
// counts as missing and is replaced. Without a prototype or root the result is null and the caller
// skips that palace.
engine::GameObject* PanelPalacePlayerPopup::Tile(std::map<int32_t, engine::Ref<engine::GameObject>>& dic,
                                                 std::vector<engine::Ref<engine::GameObject>>& made,
                                                 engine::GameObject* proto, engine::GameObject* root, int32_t id) {
  auto it = dic.find(id);
  if (it != dic.end() && it->second) return it->second.get();
  if (!proto || !root) return nullptr;
  engine::GameObject* tile = engine::Instantiate(proto, root->transform());
  tile->set_name(proto->name() + std::to_string(id));
  made.emplace_back(tile);
  dic[id] = tile;
  return tile;
}

// Only looks up: an id without a tile gives null and nothing is created. targetTile does the same
// for the other view.
engine::GameObject* PanelPalacePlayerPopup::hostTile(int32_t id) const {
  auto it = HostPalaceInfoDic.find(id);
  return it == HostPalaceInfoDic.end() ? nullptr : it->second.get();
}

engine::GameObject* PanelPalacePlayerPopup::targetTile(int32_t id) const {
  auto it = TargetPalaceInfoDic.find(id);
  return it == TargetPalaceInfoDic.end() ? nullptr : it->second.get();
}

void PanelPalacePlayerPopup::FillPalaceMainShowData() {
  // An empty set of palaces leaves the view as it is, before any button has been switched off.
  if (!HostPlayer || HostPlayer->m_dTotalPalaces.empty()) return;
  DeactiveThePalaceButton();
  // The ids held, not 1..n: a gap in the ids leaves its slot empty.
  for (int32_t id : HostPlayer->PalaceIds()) {
    // The id minus one is used as an index below, so it must be at least 1 and within both the
    // slot limit and the button list.
    if (id < 1 || id > kHostSlots || id > static_cast<int32_t>(mBtnPalaces.size())) continue;
    CPalace* palace = HostPlayer->GetPalaceAccordingPalaceID(id);
    // A palace that could be opened keeps its button here, because tapping it starts the
    // assignment. The target's view hides it in that state.
    if (palace->IdentityAndProduceInfo().m_ePalaceState != e_Locked) ActiveThePalaceButton(id, false);
    engine::GameObject* tile = Tile(HostPalaceInfoDic, InstMainPanelGoList, HostPalaceInfo.get(), HostPalaceInfoRoot.get(), id);
    if (!tile) continue;
    tile->transform()->set_localScale(engine::Vector3::one());
    // The tile is laid over its button by copying the local position, which only lines up while
    // the buttons' parent and the info root share the same origin and scale.
    if (mBtnPalaces[static_cast<size_t>(id - 1)])
      tile->transform()->set_localPosition(mBtnPalaces[static_cast<size_t>(id - 1)]->transform()->localPosition());
    if (auto* room = tile->GetComponent<RoomInfo>()) room->setData(palace);
    tile->SetActive(true);
  }
}

// Gives the sprite names in reading order, the label and then one per digit: level 12 gives
// txt_vip_label, txt_vip_1 and txt_vip_2.
std::vector<std::string> PanelPalacePlayerPopup::getVipLevel(int32_t level) {
  std::vector<std::string> names{"txt_vip_label"};
  for (char c : std::to_string(level)) names.push_back(std::string("txt_vip_") + c);
  return names;
}

void PanelPalacePlayerPopup::FillTargetShowData() {
  // HostPlayer is needed as well, for the search price at the end.
  if (!TargetPlayer || !HostPlayer || TargetPlayer->m_dTotalPalaces.empty()) return;
  const C_PSPlayerInfo& info = TargetPlayer->PlayerInfo;
  // Has to run before the offer to rob the player further down, which passes mCd on to its popup.
  setPlunderCdInfo();
  if (_targetPlayerHeadImage) {
    // The previous target's cards are removed before setData adds new ones. Counting down keeps
    // the remaining indices valid even if a child leaves the list at once.
    if (engine::Transform* root = _targetPlayerHeadImage->transform()->Find("CardRoot"))
      for (int i = root->childCount() - 1; i >= 0; --i) engine::Object::Destroy(root->GetChild(i)->gameObject());
    engine::Resources::UnloadUnusedAssets();
    if (auto* head = _targetPlayerHeadImage->GetComponent<TargetPlayerHead>()) head->setData(info);
  }
  if (_labelAttackPlayerName) {
    _labelAttackPlayerName->set_text(LanguageUtil::Get("Palace_TargetPlayerNameAndLevel",
                                                       {info.m_sRoleName, std::to_string(info.m_iPlayerLevel)}));
    _labelAttackPlayerName->set_color(palace_colors::TargetColor(info.m_iRoleID, info.m_mainHeroId, info.m_TargetType));
  }
  Show(_labelAttackPlayerYueka, info.m_IsMonth);
  if (_labelAttackPlayerVip) _labelAttackPlayerVip->set_spriteNames(getVipLevel(info.m_VipLevel));
  const int32_t t = info.m_iPlayerBattlePowerValue;
  const int32_t mine = PlayerData::isInstance() ? PlayerData::Instance().power : 0;
  // Only a strictly higher power gets the first text: 5001 against 5000 does, 5000 against 5000
  // does not.
  SetText(_labelAttackPlayerPower, LanguageUtil::Get(t > mine ? "Palace_TargetPowerComparisionWeixian"
                                                             : "Palace_TargetPowerComparision",
                                                     {std::to_string(t), std::to_string(mine)}));
  // A special NPC cannot be blessed here, so that line is hidden and the robbery line moves up
  // from -35 to 0. Both are set for ordinary targets too, because the view is reused from one
  // target to the next.
  const bool special = info.m_TargetType == E_TARGET_TYPE_SPECIAL_NPC;
  if (engine::GameObject* bless = ParentOf(_labelInterByMeLogBless)) bless->SetActive(!special);
  if (engine::GameObject* rob = ParentOf(_labelInterByMeLogRob))
    rob->transform()->set_localPosition(special ? engine::Vector3(0, 0, 0) : engine::Vector3(0, -35, 0));
  SetText(_labelInterInfoTitle,
          LanguageUtil::Get(special ? "Palace_TargetPalaceInfoTitleSpecial" : "Palace_TargetPalaceInfoTitle"));
  SetText(_labelInterByMeLogBless, LanguageUtil::Get(TargetPlayer->OnePalaceHasBeenBlessed()
                                                         ? "Palace_TargetPlayerInterLogBlessZero"
                                                         : "Palace_TargetPlayerInterLogBless"));
  // The "Zero" texts are chosen once one palace has been robbed, or blessed for the line above;
  // PALACE_PLUNDERPLAYER_WIN sets the same robbery text.
  SetText(_labelInterByMeLogRob, LanguageUtil::Get(TargetPlayer->OnePalaceHasBeenRobed()
                                                       ? "Palace_TargetPlayerInterLogRobZero"
                                                       : "Palace_TargetPlayerInterLogRob"));
  // A revenge or a link whose palaces offer nothing to rob offers the player instead, once a visit.
  const bool offerKind = bFlagFrom == E_PALACE_TARGET_TYPE_REVENGE || bFlagFrom == E_PALACE_TARGET_TYPE_HELP_LINEK;
  // One failed check of the three is enough for the offer. The flag keeps a refresh of the same
  // target from opening the popup again; searching for the next target or going back clears it.
  if (!mIsShowPlunderPlayer && !TargetPlayer->OnePalaceHasBeenRobed() && offerKind &&
      (!TargetPlayer->CheckInProduce() || !TargetPlayer->CheckRobNum() || !TargetPlayer->CheckAvoid())) {
    mIsShowPlunderPlayer = true;
    PanelManager::Instance().ShowPopup(PalaceCfmPlunderPlayer::kPath, PalaceCfmPlunderPlayer::TargetBundle(bFlagFrom, mCd));
  }
  DeactiveThePalaceButton();
  for (int32_t id : TargetPlayer->PalaceIds()) {
    if (id < 1 || id > kSlots || id > static_cast<int32_t>(mBtnPalaces.size())) continue;
    CPalace* palace = TargetPlayer->GetPalaceAccordingPalaceID(id);
    const E_PALACE_STATE state = palace->IdentityAndProduceInfo().m_ePalaceState;
    // Unlike the own view, a palace that is merely ready to be opened gets no button, as there is
    // nothing the visitor could do with it.
    if (state != e_Locked && state != e_CouldBeOpen) ActiveThePalaceButton(id, special);
    engine::GameObject* tile =
        Tile(TargetPalaceInfoDic, InstTargetPanelGoList, TargetPalaceInfo.get(), TargetPalaceInfoRoot.get(), id);
    if (!tile) continue;
    tile->transform()->set_localScale(engine::Vector3::one());
    if (mBtnPalaces[static_cast<size_t>(id - 1)])
      tile->transform()->set_localPosition(mBtnPalaces[static_cast<size_t>(id - 1)]->transform()->localPosition());
    if (auto* room = tile->GetComponent<TargetRoomInfo>()) room->setData(palace, bFlagFrom);
    tile->SetActive(true);
  }
  // Until the price has arrived the label shows 2500; onSearchNext does nothing in that state, so
  // the placeholder is never charged.
  SetText(_labelSearchNextConsume,
          HostPlayer->SearchConsume ? std::to_string(HostPlayer->SearchConsume->props_num()) : std::string("2500"));
}

// What a tap does depends on the room's state: one ready to open starts an assignment, an open or
// producing one leads to the serve popup, and other states do nothing.
void PanelPalacePlayerPopup::onEntryHostPalace(int32_t slot) {
  CPalace* palace = HostPlayer ? HostPlayer->GetPalaceAccordingPalaceID(slot) : nullptr;
  if (!palace) return;
  switch (palace->IdentityAndProduceInfo().m_ePalaceState) {
    case e_CouldBeOpen: C_PSHost::RequireWhichHaremCouldBeAssign(slot); break;
    case e_Opened:
    case e_InProduce:
    case e_ProduceCmp: {
      auto b = std::make_shared<Bundle>();
      // In the own palace both ids are the same slot.
      b->setValue("SelfPalaceID", slot);
      b->setValue("TargetPalaceID", slot);
      PanelManager::Instance().ShowPopup("panels/palace/PalaceServePopup", b);
      break;
    }
    default: break;
  }
}

void PanelPalacePlayerPopup::onEntryTargetPalace(int32_t slot) {
  CPalace* palace = TargetPlayer ? TargetPlayer->GetPalaceAccordingPalaceID(slot) : nullptr;
  if (!palace) return;
  // These checks are about robbing, so a friend's palace skips them and opens straight away. The
  // first one that fails picks the message: a shielded palace with nothing left to rob reports the
  // shield.
  if (bFlagFrom != E_PALACE_TARGET_TYPE_FRIEND) {
    auto shortToast = [](const char* key) {
      auto toast = ToastData::ToastMedium(LanguageUtil::Get(key));
      toast->duration = 1.0f;
      PanelManager::Instance().ShowToast(toast);
    };
    const C_IdentityAndProduceInfoOfPalace& info = palace->IdentityAndProduceInfo();
    if (palace->m_bUseShield) return shortToast("Palace_TargetAvoidTip");
    if (info.m_iCurrCouldBeenRobXinjiValue <= 0) return shortToast("Palace_CantPlunder");
    if (palace->PalaceIfTnteractedByme().m_bIfRobedByMe) return shortToast("Palace_Plundered");
    if (info.m_ePalaceState == e_CouldBeOpen || info.m_ePalaceState == e_Opened) return ToastKey("Palace_NotInProduce", ToastStay::Medium);
  }
  auto b = std::make_shared<Bundle>();
  b->setValue("SelfPalaceID", slot);
  b->setValue("From", bFlagFrom);
  // The key is present only when a countdown exists, so the reader has to check for it.
  if (mCd) b->setValue("CD", mCd);
  PanelManager::Instance().ShowPopup(PanelTargetPopup::kPath, b);
}

// Covers the screen and then runs the given step, when the fade ends or at once if there is no
// mask or tween. Requests are sent this way so that their answer cannot redraw the view while it
// is still visible. EntryPanel takes the cover away again.
void PanelPalacePlayerPopup::CoverThen(std::function<void()> then) {
  Show(PanelChangeRoot, true);
  if (!PanelChangeMask) {
    then();
    return;
  }
  uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(PanelChangeMask.get(), 0.2f, 0.95f);
  if (!fade) {
    then();
    return;
  }
  // The step hangs on the end of the fade, so the fade has to run once and start without delay.
  fade->style = uikit::UITweener::Style::Once;
  fade->delay = 0;
  uikit::EventDelegate::Set(fade->onFinished, std::move(then));
}

// Asks for the current target and costs nothing here, unlike onSearchNext, which needs silver for
// another one.
void PanelPalacePlayerPopup::onSearchTargetPlayer() {
  Talk(CPalaceStruggleManager::AUDIO_PALACE_GOTARGET);
  CoverThen([] { Request().SendCurrentTargetReq(); });
  if (AudioManager* a = AudioManager::Instance()) a->PlayAudio(8090);
}

void PanelPalacePlayerPopup::onSearchNext() {
  if (!HostPlayer || !HostPlayer->SearchConsume) return;
  // Checked before the screen is covered, since without a request no answer would come to uncover
  // it. An exact amount is enough: 2500 silver pays a price of 2500. The alert's OK button leads
  // to buying silver.
  if (PlayerData::Instance().silver < HostPlayer->SearchConsume->props_num()) {
    auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Common_Error_TongQian"), false);
    alert->alertMode = AlertMode::none;
    alert->labelOK = LanguageUtil::Get("Hero_EvolutiontoZC");
    alert->focusOK = true;
    alert->setOKHandler<int>([](int) { Request().RequestBuyMoneyInfo(true); }, 0);
    PanelManager::Instance().ShowAlert(alert);
    return;
  }
  // The next target may make the offer to rob the player again, so its once-per-visit mark is
  // cleared.
  mIsShowPlunderPlayer = false;
  if (AudioManager* a = AudioManager::Instance()) a->PlayOneShortSound(CPalaceStruggleManager::AUDIO_PALACE_SEARCHNEXT);
  CoverThen([] { Request().GetAttackTargetInfo(); });
}

void PanelPalacePlayerPopup::onClickBack() {
  // Explore and revenge return to the own palace within the same screen; from the own palace, a
  // link or a friend's palace the screen closes.
  if (bFlagFrom == E_PALACE_TARGET_TYPE_EXPLORE || bFlagFrom == E_PALACE_TARGET_TYPE_REVENGE) {
    mIsShowPlunderPlayer = false;
    // A revenge goes back to the log, opened again on top of the own palace.
    if (bFlagFrom == E_PALACE_TARGET_TYPE_REVENGE) PanelManager::Instance().ShowPopup("panels/palace/PalaceLogPopup", nullptr);
    // The tiles belong to the target being left and are destroyed in reverse order of their
    // making. List and dictionary are emptied together, so Tile makes new ones for the next
    // target; the host's tiles are kept.
    for (auto it = InstTargetPanelGoList.rbegin(); it != InstTargetPanelGoList.rend(); ++it)
      if (*it) engine::Object::Destroy(it->get());
    InstTargetPanelGoList.clear();
    TargetPalaceInfoDic.clear();
    engine::Resources::UnloadUnusedAssets();
    // Must be reset before EntryPanel, which picks the view from it.
    bFlagFrom = E_PALACE_TARGET_TYPE_NONE;
    EntryPanel();
    Music("audio/music/hougong");
    return;
  }
  PanelManager::Instance().ClosePopup(kPath);
  PanelManager::Instance().ClosePopup("panels/palace/PalaceLogPopup");
  // The menu music comes back only if the main menu is the scene underneath; another scene is left
  // to its own music.
  if (PanelManager::Instance().GetCurrentScenePath() == "panels/MainMenuPanel") Music("audio/music/ui");
}

void PanelPalacePlayerPopup::onEnterLog() { PanelManager::Instance().ShowPopup("panels/palace/PalaceLogPopup", nullptr); }

void PanelPalacePlayerPopup::onEnterXinji() {
  auto b = std::make_shared<Bundle>();
  b->setValue("teamPos", 0);
  b->setValue("type", kHeroTeamToken);
  PanelManager::Instance().ShowPopup("panels/HeroTeamPopup", b);
}

void PanelPalacePlayerPopup::onOver() {
  // Clearing the countdown is offered only with this flag set, the same one that selects the
  // "Palace_PlunderCDOver" text.
  if (HostPlayer && HostPlayer->PlayerInfo.m_iRobOverFlow) Request().PalaceGetClearCDConsume();
}

// Opens the stage popup for the palace's secret stage; while the activity is closed or has no
// battle row the tap does nothing.
void PanelPalacePlayerPopup::onClickSecret() {
  if (!ActiveData::Instance().getActive(kSecretActive)) return;
  ActiveBattleListConfig* list = ProtoManager::Instance().getProto<ActiveBattleListConfig>();
  const ActiveBattleListData* row = list ? list->getActiveBattleData(kSecretActive) : nullptr;
  if (!row) return;
  auto b = std::make_shared<Bundle>();
  b->setValue("BattleType", static_cast<int>(BattleType::Activity));
  b->setValue("BattleId", row->battle1.BattleId);
  auto key = std::make_shared<module_props::PBPropsInfo>();
  key->set_props_info_id(kPalaceSecretKey);
  key->set_props_num(1);
  b->setValue("BattleConsume", key);
  // The lambda is wrapped in the popup's own FightCall type, so the bundle holds a type the reader
  // can name, not the lambda's unnamed one. The battle starts only when the popup calls it.
  b->setValue("fightCall", GateInfoPopup::FightCall([](int battleId) { Request().ActiveEnterBattle(battleId); }));
  PanelManager::Instance().ShowPopup(GateInfoPopup::kPath, b);
}

void PanelPalacePlayerPopup::MiniLogShow() {
  // Hidden first, so that a target's view, or a log not yet loaded, shows no preview.
  Show(HostMiniLogShow, false);
  if (bFlagFrom != E_PALACE_TARGET_TYPE_NONE || !HostPlayer) return;
  if (!HostPlayer->PlayerLog) {
    // Without a log it is requested and nothing is shown; PALACE_LOG_RES then runs this method
    // again.
    Request().SendPalaceGetLogReq();
    return;
  }
  Show(HostMiniLogShow, true);
  SetText(HostMiniLogContent, palace_log_text::Content(HostPlayer->SortedLog(), "Palace_Mini", 2, "Palace_NoPalaceLog"));
}

// Shows the time left until the next robbery and starts the countdown. It runs for both views and
// again when PALACE_REFRESH_PLUNDER_CD comes.
void PanelPalacePlayerPopup::setPlunderCdInfo() {
  if (!_labelRobTimer || !HostPlayer) return;
  engine::GameObject* line = ParentOf(_labelRobTimer);
  const int32_t robTimer = HostPlayer->PlayerInfo.m_iRobTimer;
  // The timer is an end time in seconds, the clock is in milliseconds. It is widened to 64 bits
  // before the multiplication, which would overflow 32 bits. An end of 1700000100 at a clock of
  // 1700000040500 leaves 59500 ms, so 59 seconds; less than a full second counts as over.
  const int64_t seconds = (int64_t{robTimer} * 1000 - TimeUtil::getUTCTimeNow()) / 1000;
  if (seconds <= 0 || robTimer <= 0) {
    if (line) line->SetActive(false);
    return;
  }
  if (line) line->SetActive(true);
  const std::string key = HostPlayer->PlayerInfo.m_iRobOverFlow ? "Palace_PlunderCDOver" : "Palace_PlunderCD";
  // Holds its own copy of the key, so the countdown can go on using it after this method has
  // returned.
  auto text = [key](int s) { return LanguageUtil::Get(key, {LanguageUtil::FormatTime(s, "{hh}:{mm}:{ss}")}); };
  _labelRobTimer->set_text(text(static_cast<int>(seconds)));
  mCd = UILabelCountDown::Set(_labelRobTimer->gameObject(), static_cast<int>(seconds));
  if (!mCd) return;
  engine::Ref<uikit::UILabel> label = _labelRobTimer;
  // Captures the label and the text function but not the panel, so a tick does not touch the
  // panel; the label is tested each time.
  mCd->onCountDown = [label, text](UILabelCountDown* cd) {
    if (label && cd) label->set_text(text(cd->curSecs()));
  };
  // At zero the server is asked for the new state instead of the line being hidden here.
  mCd->onFinish = [](UILabelCountDown*) { Request().PalaceRefreshPlunderCd(); };
}

// Plans one refresh of the host's data for a fixed time of day. Each data flush calls this, so the
// delay is worked out again from the current time.
void PanelPalacePlayerPopup::RegisterRefreshTen() {
  const DateTime now = TimeUtil::getDateTimeNow();
  // Subtracting the date leaves the time since midnight: one hour before the refresh time the
  // delay is 3600000 ms.
  const int64_t delay = kRefreshTimeOfDayMs - (now - now.Date());
  // Once today's time has passed the timer is removed; it is not set for tomorrow but waits for a
  // flush that comes before the refresh time.
  if (delay <= 0) {
    WQTime::Unregister(kRefreshTimer);
    return;
  }
  // The handler uses no member of the panel; the game object is passed along with the timer.
  WQTime::Register(kRefreshTimer, delay, [] { Request().GetHostPlayerInfo(); }, gameObject());
}

// Destroys the transition animation and the host's tiles, newest first, skipping those already
// gone. The dictionary points at the same tiles, so it is cleared with the list.
void PanelPalacePlayerPopup::OnDestroy() {
  for (auto* list : {&InstGoList, &InstMainPanelGoList})
    for (auto it = list->rbegin(); it != list->rend(); ++it)
      if (*it) engine::Object::Destroy(it->get());
  InstGoList.clear();
  InstMainPanelGoList.clear();
  HostPalaceInfoDic.clear();
  engine::Resources::UnloadUnusedAssets();
}
