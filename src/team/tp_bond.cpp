/*
 * Shows a hero's bonds as a column of bars, each with a title, a text and a row of member cards.
 * SetContent asks BondCalc for the bonds and hands them to onSetDetails, which fills one bar per
 * bond. TeamJoins builds the templates once; bars are copied from them when the column grows, then
 * kept and hidden when a hero has fewer bonds.
 */
#include "team/tp_bond.h"

#include "engine/instantiate.h"
#include "engine/transform.h"
#include "team/bond_blocks.h"
#include "prefab_kit/prefab_kit.h"

// ---- TpTeamJoinBar

TpTeamJoinBar::TpTeamJoinBar(const TpTeamJoinBar& o)
    : MonoBase(o), mTransRoot(o.mTransRoot), mGoHeroJoinCard(o.mGoHeroJoinCard), mLabelTitle(o.mLabelTitle),
      mLabelDes(o.mLabelDes), mSpriteLeft(o.mSpriteLeft), mWidget(o.mWidget), mFrameWidget(o.mFrameWidget) {}

// The card row and its cards are visited although the copy constructor leaves them out: a copied
// bar starts with neither and makes its own when first filled.
void TpTeamJoinBar::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTransRoot);
  v.Visit(mGoHeroJoinCard);
  v.Visit(mLabelTitle);
  v.Visit(mLabelDes);
  v.Visit(mSpriteLeft);
  v.Visit(mWidget);
  v.Visit(mFrameWidget);
  for (auto& c : mGoJoins) v.Visit(c);
  v.Visit(mRoot);
}

float TpTeamJoinBar::onSetJoinInfo(const JoinDetailData& data) {
  BondBars::Colour(data.IsActive, mLabelTitle.get(), mLabelDes.get(), {mSpriteLeft.get()});
  if (mLabelTitle) mLabelTitle->set_text(data.mTitle);
  if (mLabelDes) mLabelDes->set_text(data.mDes);
  if (mTransRoot) {
    if (!mRoot) {
      // The card row is a copy of the (empty) row template, made once.
      engine::GameObject* row = engine::Instantiate(mTransRoot->gameObject(), mTransRoot->parent());
      row->transform()->set_localScale(engine::Vector3::one());
      row->transform()->set_localPosition(mTransRoot->localPosition());
      mRoot = row->transform();
    }
    // The next hero's members take the cards already in the row.
    BondBars::FillMembers(mGoHeroJoinCard.get(), mRoot.get(), data, mGoJoins);
  }
  return mFrameWidget ? static_cast<float>(mFrameWidget->height()) : 0.0f;
}

// ---- TpTeamJoins

TpTeamJoins::TpTeamJoins(const TpTeamJoins& o) : MonoBase(o), mTpJoinBar(o.mTpJoinBar), mWidgetBg(o.mWidgetBg) {}

void TpTeamJoins::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTpJoinBar);
  v.Visit(mWidgetBg);
  for (auto& b : mListTalents) v.Visit(b);
}

// The old data goes before the lookup is checked, so after a failed lookup joinDatas is empty
// while the bars still show the hero before. A hero found with no bonds goes on and has all bars
// hidden.
void TpTeamJoins::SetContent(int hId, int heroPos) {
  const auto details = BondCalc::HeroBondDetails(hId, BondCalc::ActiveJoinIds(heroPos));
  mJoinDatas.clear();
  if (!details) return;
  mJoinDatas = *details;
  onSetDetails();
}

void TpTeamJoins::onSetDetails() {
  if (!mTpJoinBar) return;
  engine::GameObject* tpl = mTpJoinBar->gameObject();
  // A copy takes over the template's active state, so the template is switched on while bars are
  // made and put away at the end.
  if (!tpl->activeSelf()) tpl->SetActive(true);
  // Bars are matched to bonds by index. After a hero with three bonds, one with a single bond
  // refills bar 0 and leaves bars 1 and 2 to the loop below.
  for (size_t i = 0; i < mJoinDatas.size(); ++i) {
    TpTeamJoinBar* bar = i < mListTalents.size() ? mListTalents[i].get() : nullptr;
    if (bar) {
      if (!bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(true);
    } else {
      engine::GameObject* go = engine::Instantiate(tpl, transform());
      go->set_name(tpl->name() + std::to_string(i + 1));
      go->transform()->set_localScale(engine::Vector3::one());
      // The place depends on the index alone, so a reused bar needs no new position.
      go->transform()->set_localPosition({0, static_cast<float>(i) * mDisHeight, 0});
      bar = go->GetComponent<TpTeamJoinBar>();
      if (!bar) continue;
      mListTalents.emplace_back(bar);
    }
    bar->onSetJoinInfo(mJoinDatas[i]);
  }
  for (size_t i = mJoinDatas.size(); i < mListTalents.size(); ++i)
    if (mListTalents[i]) mListTalents[i]->gameObject()->SetActive(false);
  // The cast drops the half: three bonds give 401.5 and so 401, no bonds give 71.
  if (mWidgetBg) mWidgetBg->set_height(static_cast<int>(71.5f + 110.0f * static_cast<float>(mJoinDatas.size())));
  tpl->SetActive(false);
}

namespace BondPrefabs {

using engine::GameObject;
using namespace prefab_kit;

TpTeamJoins* TeamJoins(GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child("TeamJoins", parent, pos);
  auto* joins = go->AddComponent<TpTeamJoins>();
  joins->mWidgetBg = Sprite("Background", go, {0, 5, 0}, 540, 71, "bar_bg", 2);
  // With the pivot at the top, the background grows downwards as bars are added and its upper edge
  // stays in place.
  joins->mWidgetBg->set_pivot(uikit::Pivot::Top);
  GameObject* tpl = Child("JoinBar", go);
  auto* bar = tpl->AddComponent<TpTeamJoinBar>();
  bar->mFrameWidget = Sprite("Frame", tpl, {0, -45, 0}, 520, 100, "bar_inner", 3);
  bar->mWidget = bar->mFrameWidget;
  bar->mSpriteLeft = Sprite("Left", tpl, {-252, -45, 0}, 16, 100, "bar_side", 4);
  bar->mLabelTitle = Label("Title", tpl, {-120, -15, 0}, OneLine(250, 6, 20));
  bar->mLabelDes = Label("Des", tpl, {-120, -50, 0}, LabelStyle{.width = 250, .fontSize = 16, .depth = 6});
  GameObject* cards = Child("Cards", tpl, {250, -45, 0});
  bar->mTransRoot = cards->transform();
  // The card template lives beside the row template, which stays empty.
  bar->mGoHeroJoinCard = MemberCard(tpl);
  tpl->SetActive(false);
  joins->mTpJoinBar = bar;
  return joins;
}

}  // namespace BondPrefabs
