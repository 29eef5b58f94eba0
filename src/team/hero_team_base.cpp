/*
 * Creates the tabs of a screen on demand, one for each kind, and switches between them. A request
 * goes through Show to Made, which copies a template that Template loads from its prefab if none
 * was given. Tabs stay alive once made and are hidden by a zero scale, so returning to one needs
 * no new copy. The current tab receives the team position and the status updates.
 */
#include "team/hero_team_base.h"

#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "uikit/ui_panel.h"

void TpManager::VisitRefs(engine::RefVisitor& v) {
  MonoBase::VisitRefs(v);
  for (auto& t : mTemplates) v.Visit(t);
  for (auto& t : mTabs) v.Visit(t);
  v.Visit(mCurrent);
}

HeroTeamBase* TpManager::Template(size_t kind) {
  // A kind with neither template nor path gives null, which callers take as a tab that shows
  // nothing.
  if (mTemplates[kind] || mTemplatePaths[kind].empty()) return mTemplates[kind].get();
  // Has to be asked before Load, after which the prefab would count as loaded whoever built it.
  mBuiltHere[kind] = !engine::Resources::IsPrefabLoaded(mTemplatePaths[kind]);
  auto* root = engine::Resources::Load<engine::GameObject>(mTemplatePaths[kind]);
  HeroTeamBase* tpl = root ? root->GetComponent<HeroTeamBase>() : nullptr;
  if (!tpl) {
    engine::Debug::LogError("TpManager: no tab template at " + mTemplatePaths[kind]);
    mTemplatePaths[kind].clear();  // tried once: the tab stays empty without asking the files again
  }
  mTemplates[kind] = tpl;
  return tpl;
}

HeroTeamBase* TpManager::Made(tpType type) {
  const auto i = static_cast<size_t>(type);
  if (i >= mTabs.size()) return nullptr;
  if (!mTabs[i]) {
    HeroTeamBase* tpl = Template(i);
    if (!tpl) return nullptr;
    HeroTeamBase* made = engine::Instantiate(tpl, transform());
    made->gameObject()->SetActive(true);
    made->transform()->set_localPosition(engine::Vector3::zero());
    // Above the panel the screen draws in, at the depth the screen was opened at.
    const uikit::UIPanel* main = uikit::UIPanel::Find(transform());
    made->setDepth(main ? main->depth() : mMainDepth);
    mTabs[i] = made;
    // A tab is made once a screen: the template built for it would only be held.
    const std::string& path = mTemplatePaths[i];
    // Unloads only a prefab this manager built and whose objects are not shared. The reference is
    // dropped only if the unload succeeds.
    if (mBuiltHere[i] && !path.empty() && !engine::Resources::PrefabSharesObjects(path) &&
        engine::Resources::UnloadPrefab(path))
      mTemplates[i] = nullptr;
    mBuiltHere[i] = false;
  }
  return mTabs[i].get();
}

HeroTeamBase* TpManager::Show(tpType type) {
  const auto i = static_cast<size_t>(type);
  if (i >= mTabs.size()) return nullptr;
  HeroTeamBase* tab = Made(type);
  if (tab) tab->transform()->set_localScale(engine::Vector3::one());
  // Also set when no tab could be made, so current() is then null.
  mCurrent = tab;
  return tab;
}

void TpManager::onPrepare(tpType type) {
  HeroTeamBase* tab = Made(type);
  // The shown tab keeps its scale, so preparing it again does not hide it.
  if (tab && tab != mCurrent.get()) tab->transform()->set_localScale(engine::Vector3::zero());
}

bool TpManager::onPrepareTemplate(tpType type) {
  const auto i = static_cast<size_t>(type);
  if (i >= mTabs.size() || mTabs[i] || mTemplates[i] || mTemplatePaths[i].empty()) return false;
  // One an earlier screen built is only looked up.
  const bool built = engine::Resources::IsPrefabLoaded(mTemplatePaths[i]);
  Template(i);
  return !built;
}

void TpManager::onInitPackPos(int teamPos, bool force) {
  // The same position is not filled in twice unless forced.
  if (!force && teamPos == mTeamPos) return;
  mTeamPos = teamPos;
  // With no tab shown yet, the hero information tab is the default.
  HeroTeamBase* tab = mCurrent ? mCurrent.get() : Show(tpType::tPheroInfos);
  if (tab) tab->InitInfos(teamPos);
}

void TpManager::onInitBasePart(tpType type, int teamPos) {
  mTeamPos = teamPos;
  if (mCurrent && mCurrent->mType == type) return;
  // The old tab is hidden before the new one is made, so if that fails nothing stays on screen.
  if (mCurrent) mCurrent->transform()->set_localScale(engine::Vector3::zero());
  mCurrent = nullptr;
  if (HeroTeamBase* tab = Show(type)) tab->InitInfos(teamPos);
}

void TpManager::onRefreshStatus(const TeamPosStatus& status) {
  if (mCurrent) mCurrent->onRefreshStatus(status);
}

int PackPosAt(int teamPos) {
  const PlayerData& p = PlayerData::Instance();
  return p.heroTeam ? p.heroTeam->getHeroPosAtTeamIndex(teamPos) : -1;
}
