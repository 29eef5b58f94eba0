#include "team/tp_infos.h"

#include "config/tables/hero.h"
#include "hero/hero_common.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

constexpr int kBattleTeam = 1;

void SetText(const engine::Ref<uikit::UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

int PackPosAt(int teamPos) {
  const PlayerData& p = PlayerData::Instance();
  return p.heroTeam ? p.heroTeam->getHeroPosAtTeamIndex(teamPos) : -1;
}

}  // namespace

TpInfos::TpInfos(const TpInfos& o)
    : HeroTeamBase(o),
      mLabelAtcCaption(o.mLabelAtcCaption),
      mLabelAtc(o.mLabelAtc),
      mLabelwDef(o.mLabelwDef),
      mLabelfDef(o.mLabelfDef),
      mLabelHp(o.mLabelHp),
      mLabelLevel(o.mLabelLevel),
      mBtnBuZhen(o.mBtnBuZhen),
      mBtnUpgrade(o.mBtnUpgrade),
      mBtnChange(o.mBtnChange),
      mRedDotUpgrade(o.mRedDotUpgrade),
      mTeamJoins(o.mTeamJoins) {}

void TpInfos::VisitRefs(engine::RefVisitor& v) {
  HeroTeamBase::VisitRefs(v);
  for (auto* r : {&mLabelAtcCaption, &mLabelAtc, &mLabelwDef, &mLabelfDef, &mLabelHp, &mLabelLevel}) v.Visit(*r);
  for (auto* r : {&mBtnBuZhen, &mBtnUpgrade, &mBtnChange, &mRedDotUpgrade}) v.Visit(*r);
  v.Visit(mTeamJoins);
}

void TpInfos::Start() {
  hero::OnClick(mBtnBuZhen.get(), this, &TpInfos::onClickBuZhen);
  hero::OnClick(mBtnUpgrade.get(), this, &TpInfos::onClickUpgrade);
  hero::OnClick(mBtnChange.get(), this, &TpInfos::onClickChange);
}

void TpInfos::setDepth(int mainDepth) { UIWidgetDepthFixer::setBaseDepth(gameObject(), mainDepth + 1); }

void TpInfos::InitInfos(int teamPos) {
  mTeamPos = teamPos;
  onRefreshInfos();
}

void TpInfos::onRefreshInfos() {
  const PlayerData& p = PlayerData::Instance();
  const int packPos = PackPosAt(mTeamPos);
  const module_hero::PBHero* hero = p.getHeroPkgInfoAt(packPos);
  if (mBtnChange) mBtnChange->SetActive(packPos != 1);
  if (!hero) return;
  const HeroConfigData* row = hero::HeroRow(hero->base_info().hero_id());
  const auto& f = hero->fight_info();
  SetText(mLabelAtcCaption, hero::AtkCaption(row ? row->atkType : 0));
  SetText(mLabelAtc, std::to_string(f.atk()));
  SetText(mLabelwDef, std::to_string(f.wuli_def()));
  SetText(mLabelfDef, std::to_string(f.fashu_def()));
  SetText(mLabelHp, std::to_string(f.hp()));
  SetText(mLabelLevel, std::to_string(hero->base_info().hero_level()));
  if (mTeamJoins) mTeamJoins->SetContent(hero->base_info().hero_id(), packPos);
}

void TpInfos::onRefreshStatus(const TeamPosStatus& status) {
  if (!mRedDotUpgrade) return;
  bool any = false;
  for (const auto& [key, flag] : status.mDicHeroInfos) any = any || flag;
  mRedDotUpgrade->SetActive(any);
}

void TpInfos::onClickBuZhen(engine::GameObject*) { PanelManager::Instance().ShowPopup("panels/BuZhenPopup", nullptr); }

void TpInfos::onClickUpgrade(engine::GameObject*) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mTeamPos);
  PanelManager::Instance().ShowPopup("panels/HeroUpPopup", bundle);
}

void TpInfos::onClickChange(engine::GameObject*) {
  if (PackPosAt(mTeamPos) == 1) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("hero", kBattleTeam);
  bundle->setValue("teamIndex", mTeamPos);
  PanelManager::Instance().ShowPopup("panels/partner/PartnerChangePopup", bundle);
}
