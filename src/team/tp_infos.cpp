/*
 * Shows the values, skills, talents and bonds of the hero at one team position and opens the
 * popups that lead on from there. InitInfos stores the position and redraws, and the later
 * refreshes and taps work from that stored position. Each redraw turns the team position into a
 * pack position and reads the hero from the player data, so no hero is kept between calls. Red
 * dots arrive separately through onRefreshStatus, and a pet change arrives as a message that
 * matters only at position 0.
 */
#include "team/tp_infos.h"

#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "guide/tutorial/guide_manager.h"
#include "hero/hero_common.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "team/tp_equip.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

constexpr int kBattleTeam = 1;

using uikit::optional_parts::SetText;

// While a tutorial runs its step waits for this tap.
void GuideNext() {
  if (GuideManager* guide = GuideManager::Instance(); guide && guide->IsGuiding())
    MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
}

}  // namespace

// The shown position and the two icon paths are left out on purpose of ownership: a copy starts at
// position -1 with empty paths, so it never releases an icon hold that belongs to the source.
TpInfos::TpInfos(const TpInfos& o)
    : HeroTeamBase(o), IMsgHandler(o),
      mLabelAtcCaption(o.mLabelAtcCaption),
      mLabelAtc(o.mLabelAtc),
      mLabelwDef(o.mLabelwDef),
      mLabelfDef(o.mLabelfDef),
      mLabelHp(o.mLabelHp),
      mLabelLevel(o.mLabelLevel),
      mBtnBuZhen(o.mBtnBuZhen),
      mBtnUpgrade(o.mBtnUpgrade),
      mBtnChange(o.mBtnChange),
      mBtnBooks(o.mBtnBooks),
      mBtnEvo(o.mBtnEvo),
      mRedDotEvo(o.mRedDotEvo),
      mRedDotUpgrade(o.mRedDotUpgrade),
      mTeamJoins(o.mTeamJoins),
      mLabelBattle(o.mLabelBattle),
      mLabelZz(o.mLabelZz),
      mLabelCommonTitle(o.mLabelCommonTitle),
      mLabelCommonDes(o.mLabelCommonDes),
      mLabelSpeTitle(o.mLabelSpeTitle),
      mLabelSpeDes(o.mLabelSpeDes),
      mTexCommon(o.mTexCommon),
      mTexSpecil(o.mTexSpecil),
      mTransTalent(o.mTransTalent),
      mTransDragRoot(o.mTransDragRoot),
      mTeamTalent(o.mTeamTalent),
      mBtnHeros(o.mBtnHeros),
      mPetInfo(o.mPetInfo),
      mStartPos(o.mStartPos) {}

// Every engine::Ref member is passed on here. A new one needs a line both here and in the copy
// constructor.
void TpInfos::VisitRefs(engine::RefVisitor& v) {
  HeroTeamBase::VisitRefs(v);
  for (auto* r : {&mLabelAtcCaption, &mLabelAtc, &mLabelwDef, &mLabelfDef, &mLabelHp, &mLabelLevel}) v.Visit(*r);
  for (auto* r : {&mBtnBuZhen, &mBtnUpgrade, &mBtnChange, &mBtnBooks, &mBtnEvo, &mRedDotEvo, &mRedDotUpgrade}) v.Visit(*r);
  v.Visit(mTeamJoins);
  for (auto* r : {&mLabelBattle, &mLabelZz, &mLabelCommonTitle, &mLabelCommonDes, &mLabelSpeTitle, &mLabelSpeDes}) v.Visit(*r);
  v.Visit(mTexCommon);
  v.Visit(mTexSpecil);
  v.Visit(mTransTalent);
  v.Visit(mTransDragRoot);
  v.Visit(mTeamTalent);
  v.Visit(mBtnHeros);
  v.Visit(mPetInfo);
}

void TpInfos::Start() {
  uikit::OnClick(mBtnBuZhen.get(), this, &TpInfos::onClickBuZhen);
  uikit::OnClick(mBtnUpgrade.get(), this, &TpInfos::onClickUpgrade);
  uikit::OnClick(mBtnChange.get(), this, &TpInfos::onClickChange);
  uikit::OnClick(mBtnBooks.get(), this, &TpInfos::onClickBooks);
  uikit::OnClick(mBtnEvo.get(), this, &TpInfos::onHeroEvolution);
  uikit::OnClick(mBtnHeros.get(), this, &TpInfos::onClickHeros);
  MsgManager::Instance().AddMsgHandler(MsgID::PET_CHANGE_NOTIFY, this);
}

void TpInfos::OnDestroy() {
  // The manager is asked for only while it exists, since at shutdown it may be gone before this
  // page.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  // The skill icons show the shared icon atlas: only their holds are given back.
  if (!IconAtlas::isInstance()) return;
  // An empty path means the slot holds no icon, so there is nothing to give back.
  for (const std::string* path : {&mIconPath1, &mIconPath2})
    if (!path->empty()) IconAtlas::Instance().releaseItem(*path);
}

void TpInfos::HandleMessage(int msgId, const BundlePtr&) {
  // A change that comes while another position is shown is not lost: InitInfos(0) refreshes the
  // slot when the leader comes back.
  if (msgId == MsgID::PET_CHANGE_NOTIFY && mTeamPos == 0 && mPetInfo) mPetInfo->onRefreshPetInfo();
}

// The argument true takes in inactive panels as well, so a list hidden now has its depth when it
// appears. A page at depth 10 puts its lists at 12.
void TpInfos::setDepth(int mainDepth) {
  // Its scrolling lists (the bonds) are its drag panels, above the page.
  for (uikit::UIPanel* list : gameObject()->GetComponentsInChildren<uikit::UIPanel>(true)) list->set_depth(mainDepth + 2);
}

void TpInfos::InitInfos(int teamPos) {
  // Compared before mTeamPos is overwritten. A refresh of the same position keeps the player's
  // scroll; a move from 1 to 2 goes back to the start, and so does the first call, because
  // mTeamPos begins at -1.
  if (teamPos != mTeamPos && mTransDragRoot) mTransDragRoot->set_localPosition(mStartPos);
  mTeamPos = teamPos;
  onRefreshInfos();
  if (!mPetInfo) return;
  engine::GameObject* pet = mPetInfo->gameObject();
  if (teamPos == 0) {
    if (!pet->activeSelf()) pet->SetActive(true);
    mPetInfo->onRefreshPetInfo();
  } else {
    pet->SetActive(false);
  }
}

void TpInfos::onRefreshInfos() {
  const PlayerData& p = PlayerData::Instance();
  const int packPos = PackPosAt(mTeamPos);
  const module_hero::PBHero* hero = p.getHeroPkgInfoAt(packPos);
  // Pack position 1 is the hero that cannot be changed. The button is set before the return below,
  // so it is right even when the place has no hero.
  if (mBtnChange) mBtnChange->SetActive(packPos != 1);
  if (!hero) return;
  // The row may be null. The fight values come from the hero's own record and still show; the
  // aptitude goes blank, the caption falls back to type 0, and talents and skills are left alone.
  const HeroConfigData* row = hero::HeroRow(hero->base_info().hero_id());
  const auto& f = hero->fight_info();
  SetText(mLabelAtcCaption, hero::AtkCaption(row ? row->atkType : 0));
  SetText(mLabelAtc, std::to_string(f.atk()));
  SetText(mLabelwDef, std::to_string(f.wuli_def()));
  SetText(mLabelfDef, std::to_string(f.fashu_def()));
  SetText(mLabelHp, std::to_string(f.hp()));
  SetText(mLabelLevel, std::to_string(hero->base_info().hero_level()));
  SetText(mLabelBattle, std::to_string(f.power()));
  SetText(mLabelZz, row ? std::to_string(row->aptitude) : "");
  if (row && mTeamTalent) {
    const float h = mTeamTalent->SetTalentDetails(row->seriesId, row->evolution);
    if (mTeamJoins && mTransTalent) {
      engine::Transform* joins = mTeamJoins->transform();
      const engine::Vector3 at = joins->localPosition();
      // The bonds sit under the talents, so they move with the returned height h; x and z stay. A
      // height of 255 puts them 210 below mTransTalent, and 70 puts them 25 below.
      joins->set_localPosition({at.x, mTransTalent->localPosition().y - h + 45, at.z});
    }
  }
  if (mTeamJoins) mTeamJoins->SetContent(hero->base_info().hero_id(), packPos);
  if (row && !row->skillIds.empty()) SetSkillContent(row->skillIds[0], 0);
  if (row && row->skillIds.size() >= 2) SetSkillContent(row->skillIds[1], 1);
}

// Index 0 fills the first slot and any other value the second. The matching path member goes along
// with the texture, and OnDestroy later releases the icons those members name.
void TpInfos::SetSkillContent(int skillId, int index) {
  const bool first = index == 0;
  hero::FillSkillSlot(skillId, first ? mLabelCommonTitle : mLabelSpeTitle, first ? mLabelCommonDes : mLabelSpeDes,
                      (first ? mTexCommon : mTexSpecil).get(), first ? mIconPath1 : mIconPath2);
}

void TpInfos::onRefreshStatus(const TeamPosStatus& status) {
  // A key that is absent counts as false, so its dot is switched off and not left as it was.
  auto flag = [&status](const char* key) {
    auto it = status.mDicHeroInfos.find(key);
    return it != status.mDicHeroInfos.end() && it->second;
  };
  if (mRedDotUpgrade) mRedDotUpgrade->SetActive(flag("canUp"));
  if (mRedDotEvo) mRedDotEvo->SetActive(flag("canEvo"));
}

void TpInfos::onClickBuZhen(engine::GameObject*) {
  // Sent before the popup is requested. Of the taps handled here, this one and onHeroEvolution
  // move a tutorial on.
  GuideNext();
  PanelManager::Instance().ShowPopup("panels/BuZhenPopup", nullptr);
}

void TpInfos::onHeroEvolution(engine::GameObject*) {
  GuideNext();
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mTeamPos);
  PanelManager::Instance().ShowPopup("panels/HeroEvolutionPopup", bundle);
}

void TpInfos::onClickHeros(engine::GameObject*) {
  PanelManager::Instance().ShowPopup("panels/partner/PartnerPopup", nullptr);
}

void TpInfos::onClickUpgrade(engine::GameObject*) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mTeamPos);
  PanelManager::Instance().ShowPopup("panels/HeroUpPopup", bundle);
}

void TpInfos::onClickChange(engine::GameObject*) {
  // The button is hidden for pack position 1, but the handler can still be called directly, so the
  // refusal is repeated here.
  if (mTeamPos == 0 || PackPosAt(mTeamPos) == 1) {
    ToastText(LanguageUtil::Get("HeroTeamPopup_canChange"), 0.8f);
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  // This popup reads different keys from the others: "hero" carries the team number, not a hero
  // id, and the position goes under "teamIndex", not "teamPos".
  bundle->setValue("hero", kBattleTeam);
  bundle->setValue("teamIndex", mTeamPos);
  PanelManager::Instance().ShowPopup("panels/partner/PartnerChangePopup", bundle);
}

// The result has three values: -1 when nothing is worn, 0 when every worn piece has reached the
// role's level, 1 when a piece can still go up.
int TpInfos::onCheckCanUp() const { return team_tabs::CanUpAll(mTeamPos); }

void TpInfos::onClickUp(engine::GameObject*) { team_tabs::UpAll(mTeamPos); }

void TpInfos::onClickResonate(engine::GameObject*) { team_tabs::Resonate(mTeamPos); }

void TpInfos::onClickBooks(engine::GameObject*) {
  auto* manager = gameObject()->GetComponentInParent<TpManager>();
  // The upgrade tab belongs to the manager above this page in the hierarchy; without one the tap
  // does nothing.
  if (!manager) return;
  manager->onInitBasePart(tpType::tPheroUpgrade, mTeamPos);
  manager->onRefreshStatus(RedDotManager::Instance().getStatusByTeam(mTeamPos));
}
