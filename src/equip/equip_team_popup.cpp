/*
 * Shows the equipment of one team position, with mTeamPos as the state that decides what is drawn.
 * Opening, stepping to another position and the registered messages all lead to Refresh, which
 * reads the player data anew instead of patching single labels. Strengthening only sends a
 * request, so its outcome becomes visible when a message arrives.
 */
#include "equip/equip_team_popup.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "equip/equip_change_popup.h"
#include "equip/equip_jing_lian.h"
#include "equip/equip_upgrate.h"
#include "equip/equip_widgets.h"
#include "equip/jewel_inlay_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "ui/overlay/toasts.h"

namespace {

// An id added here gets a redraw without further code, because HandleMessage refreshes on every id
// it receives.
constexpr int kEvents[] = {MsgID::EQUIP_CHANGE_REFRESH, MsgID::TP_EQUIP_REFRESH, MsgID::EQUIP_UPGRATE_All,
                           MsgID::PACK_UPDATE, MsgID::TEAM_TOKEN_REFRESH};

}  // namespace

// Copies the widget references but not mTeamPos, so a copy starts at position 0 until initialize
// sets another. A new reference field has to be added here as well as in VisitRefs.
EquipTeamPopup::EquipTeamPopup(const EquipTeamPopup& o)
    : PanelBase(o), IMsgHandler(o),
      mLabelHero(o.mLabelHero),
      mEquips(o.mEquips),
      mJewels(o.mJewels),
      mBtnPrev(o.mBtnPrev),
      mBtnNext(o.mBtnNext),
      mBtnOneKey(o.mBtnOneKey),
      mBtnResonate(o.mBtnResonate),
      mBtnCompose(o.mBtnCompose),
      mBtnSmithy(o.mBtnSmithy),
      mBtnClose(o.mBtnClose) {}

EquipTeamPopup::~EquipTeamPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void EquipTeamPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mLabelHero);
  for (auto& e : mEquips) v.Visit(e);
  for (auto& j : mJewels) v.Visit(j);
  for (auto* r : {&mBtnPrev, &mBtnNext, &mBtnOneKey, &mBtnResonate, &mBtnCompose, &mBtnSmithy, &mBtnClose}) v.Visit(*r);
}

void EquipTeamPopup::Start() {
  uikit::OnClick(mBtnPrev.get(), this, [](EquipTeamPopup* self) { self->Step(-1); });
  uikit::OnClick(mBtnNext.get(), this, [](EquipTeamPopup* self) { self->Step(1); });
  uikit::OnClick(mBtnOneKey.get(), this, [](EquipTeamPopup* self) { self->OnOneKey(); });
  uikit::OnClick(mBtnResonate.get(), this, [](EquipTeamPopup* self) { self->OnResonate(); });
  uikit::OnClick(mBtnCompose.get(), this, [](EquipTeamPopup*) {
    PanelManager::Instance().ShowPopup("panels/JewelComposePopup", nullptr);
  });
  uikit::OnClick(mBtnSmithy.get(), this, [](EquipTeamPopup* self) {
    // Closed first: closing a full-screen popup shows the HUD again, which the
    // furnace hides as it comes.
    self->Close();
    PanelManager::Instance().ChangePanel("panels/SmithyPanel", nullptr);
  });
  uikit::OnClick(mBtnClose.get(), this, [](EquipTeamPopup* self) { self->Close(); });
  for (int id : kEvents) MsgManager::Instance().AddMsgHandler(id, this);
  PanelBase::Start();
}

void EquipTeamPopup::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

// Without a bundle, or without "teamPos" in it, the position stays as it was and the screen is
// still filled.
void EquipTeamPopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("teamPos")) mTeamPos = bundle->getValue<int>("teamPos");
  Refresh();
}

void EquipTeamPopup::Refresh() {
  const PlayerData& player = PlayerData::Instance();
  // Missing team data gives -1, in the negative range that Step reads as a position without a
  // hero. A null hero or a missing config row leads to an empty name below.
  const int heroPos = player.heroTeam ? player.heroTeam->getHeroPosAtTeamIndex(mTeamPos) : -1;
  const module_hero::PBHero* hero = player.getHeroPkgInfoAt(heroPos);
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  const HeroConfigData* row = hero && heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
  if (mLabelHero) {
    mLabelHero->set_text(row ? row->heroName : std::string());
    if (row) mLabelHero->set_color(ConstDefine::GetColor(row->color));
  }
  // The widgets take slot numbers counted from 1 while the arrays count from 0: mEquips[0] shows
  // slot 1.
  for (size_t i = 0; i < mEquips.size(); ++i)
    if (mEquips[i]) mEquips[i]->onInitEquip(mTeamPos, static_cast<int>(i) + 1);
  for (size_t i = 0; i < mJewels.size(); ++i)
    if (mJewels[i]) mJewels[i]->onInitEquip(mTeamPos, static_cast<int>(i) + 1);
}

// Looks in the direction of step for the next position that holds a hero, passing over empty ones.
// With steps of 1 or -1 the walk ends before it returns to its start, so a lone hero stays on
// screen without a redraw.
void EquipTeamPopup::Step(int step) {
  const PlayerData& player = PlayerData::Instance();
  if (!player.heroTeam) return;
  for (int moves = 1; moves < EquipTeam::team_Equips; ++moves) {
    // The % operator keeps the sign of the dividend, hence the second addition and modulo. With a
    // size of 6, position 0 and step -1 give (-1 + 6) % 6 = 5.
    const int pos = ((mTeamPos + step * moves) % EquipTeam::team_Equips + EquipTeam::team_Equips) % EquipTeam::team_Equips;
    if (player.heroTeam->getHeroPosAtTeamIndex(pos) >= 0) {
      mTeamPos = pos;
      Refresh();
      return;
    }
  }
}

void EquipTeamPopup::OnOneKey() { NetManager::Instance().GameRequest().EquipUpAll(mTeamPos); }

void EquipTeamPopup::OnResonate() {
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  const EquipTeam::Slots* slots = team ? team->getEquipPosAtTeamIndex(mTeamPos) : nullptr;
  // Resonance needs at least four entries: three bring the toast, and so does missing team data.
  if (!slots || slots->props_list_size() <= 3) {
    ToastKey("Equip_Unhave_All");
    return;
  }
  PanelManager::Instance().ShowPopup(EquipResonatePopup::kPath, EquipResonatePopup::TeamBundle(mTeamPos));
}

void EquipTeamPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::EQUIP_UPGRATE_All) {
    // The bundle is handed on unchanged because EquipsUpPopup reads the position and the old
    // levels from it.
    PanelManager::Instance().ShowPopup(EquipsUpPopup::kPath, bundle);
    Refresh();
    return;
  }
  Refresh();
}

void EquipTeamPopup::Close() { PanelManager::Instance().ClosePopup(kPath); }

bool EquipTeamPopup::onBackKey() {
  Close();
  return true;
}
