/*
 * Builds and refreshes bond bars and talent lists by cloning hidden templates. HeroJoinInfos finds
 * a team hero in PlayerData, takes its bond details from BondCalc, keeps them in mJoinDatas and
 * clones a bar for each; the bar colours itself and fills its card row through BondBars. A later
 * refresh copies just the active flags into the stored details and recolours the bars already
 * there, matching them by index. The talent list is a separate path, from config rows to stacked
 * text bars. BondPrefabs makes the templates that these steps clone.
 */
#include "team/bond_blocks.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "core/language_util.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/kit/grey_brighten.h"

namespace BondBars {

void Colour(bool active, uikit::UILabel* title, uikit::UILabel* des, const std::vector<uikit::UISprite*>& sprites) {
  if (title) title->set_color(active ? kGreen : engine::Color::grey());
  if (des) des->set_color(active ? kBlack : engine::Color::grey());
  // Null sprites are skipped, so callers can pass their fields unchecked. Saturation 1 gives full
  // colour and 0 gives grey.
  for (uikit::UISprite* s : sprites)
    if (s) GreyBrighten::SetSaturation(s, active ? 1.0f : 0.0f);
}

// The colour is decided per member, not per bar: a card can be in colour while its bond is still
// inactive.
void ShowMember(HeroJoinCard* card, const JoinDetailData& data, int32_t id) {
  if (card) card->SetValidStatus(BondCalc::MemberValid(data, id));
}

// Works slot by slot: the old card at index i serves member i where it can. The new row is
// gathered in `out`, so the old indexes in `cards` stay readable until the final move.
void FillMembers(engine::GameObject* tpl, engine::Transform* parent, const JoinDetailData& data,
                 std::vector<engine::Ref<HeroJoinCard>>& cards) {
  if (!tpl || !parent) {
    cards.clear();
    return;
  }
  const int n = static_cast<int>(data.mHeroOrItems.size());
  std::vector<engine::Ref<HeroJoinCard>> out;
  out.reserve(static_cast<size_t>(n));
  bool shown = false;
  for (int i = 0; i < n; ++i) {
    const int32_t id = data.mHeroOrItems[static_cast<size_t>(i)];
    HeroJoinCard* card = static_cast<size_t>(i) < cards.size() ? cards[static_cast<size_t>(i)].get() : nullptr;
    // A hero card shows any hero; an item card keeps the item it was made for.
    if (card && (card->isHero() != data.IsHeros || (!data.IsHeros && card->id() != id))) {
      engine::Object::Destroy(card->gameObject());
      card = nullptr;
    }
    if (!card) {
      // The template is switched on before the first copy so that the copies start active. A row
      // that reuses all its cards never touches it.
      if (!shown) tpl->SetActive(true);
      shown = true;
      engine::GameObject* go = engine::Instantiate(tpl, parent);
      // A card template 100 wide becomes 60 at this scale, which leaves a gap of 10 in the 70
      // step.
      go->transform()->set_localScale({0.6f, 0.6f, 0.6f});
      card = go->GetComponent<HeroJoinCard>();
      if (!card) continue;
    }
    // With three members the cards stand at -210, -140 and -70: the right end is fixed and longer
    // rows grow to the left. Reused cards are moved too, because a different n shifts every slot.
    card->transform()->set_localPosition({static_cast<float>(i - n) * kCardStep, 0, 0});
    if (data.IsHeros)
      card->SetHeroData(id);
    else
      card->SetEquipId(id);
    ShowMember(card, data, id);
    out.emplace_back(card);
  }
  // Old cards beyond the new member count have no slot left: going from five members to three
  // destroys those at indexes 3 and 4.
  for (size_t i = static_cast<size_t>(n); i < cards.size(); ++i)
    if (cards[i]) engine::Object::Destroy(cards[i]->gameObject());
  if (shown) tpl->SetActive(false);
  cards = std::move(out);
}

std::vector<engine::Ref<HeroJoinCard>> AddMembers(engine::GameObject* tpl, engine::Transform* parent,
                                                  const JoinDetailData& data) {
  std::vector<engine::Ref<HeroJoinCard>> out;
  FillMembers(tpl, parent, data, out);
  return out;
}

}  // namespace BondBars

// ---- TpDetailJoinBar

TpDetailJoinBar::TpDetailJoinBar(const TpDetailJoinBar& o)
    : MonoBase(o), mTransRoot(o.mTransRoot), mGoHeroJoinCard(o.mGoHeroJoinCard), mLabelTitle(o.mLabelTitle),
      mLabelDes(o.mLabelDes), mWidget(o.mWidget), mFrameWidget(o.mFrameWidget), mSpriteLeft(o.mSpriteLeft),
      mSpriteRight(o.mSpriteRight) {}

void TpDetailJoinBar::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTransRoot);
  v.Visit(mGoHeroJoinCard);
  v.Visit(mLabelTitle);
  v.Visit(mLabelDes);
  v.Visit(mWidget);
  v.Visit(mFrameWidget);
  v.Visit(mSpriteLeft);
  v.Visit(mSpriteRight);
  // Taken by reference so that the visitor gets the stored Ref itself and not a copy. A new Ref
  // field has to be added to this method to be visited.
  for (auto& c : HeroJoins) v.Visit(c);
}

void TpDetailJoinBar::Colour(const JoinDetailData& data) {
  BondBars::Colour(data.IsActive, mLabelTitle.get(), mLabelDes.get(), {mSpriteLeft.get(), mSpriteRight.get()});
}

float TpDetailJoinBar::onSetJoinInfo(const JoinDetailData& data) {
  Colour(data);
  if (mLabelTitle) mLabelTitle->set_text(data.mTitle);
  if (mLabelDes) mLabelDes->set_text(data.mDes);
  // Cards are appended in member order, which onRefershActive relies on to pair card i with member
  // i.
  for (auto& card : BondBars::AddMembers(mGoHeroJoinCard.get(), mTransRoot.get(), data)) HeroJoins.push_back(card);
  const int labelHeight = mLabelDes ? mLabelDes->height() : 0;
  return static_cast<float>(labelHeight + 20 + 180);
}

void TpDetailJoinBar::onRefershActive(const JoinDetailData& data) {
  Colour(data);
  // Stops at the shorter of the two lists, so a bar whose row was never built is simply left
  // without card updates.
  for (size_t i = 0; i < HeroJoins.size() && i < data.mHeroOrItems.size(); ++i)
    BondBars::ShowMember(HeroJoins[i].get(), data, data.mHeroOrItems[i]);
}

// ---- HeroJoinInfos

HeroJoinInfos::HeroJoinInfos(const HeroJoinInfos& o)
    : MonoBase(o), mWidget(o.mWidget), mLabelTitle(o.mLabelTitle), mTpJoinBar(o.mTpJoinBar) {}

void HeroJoinInfos::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mWidget);
  v.Visit(mLabelTitle);
  v.Visit(mTpJoinBar);
  for (auto& b : mJoinBars) v.Visit(b);
}

// Resolves team position to pack position to hero, then checks the config rows. With `setTitle` it
// also claims the block for its single fill, so a refresh must pass false or it would be turned
// away.
std::optional<HeroJoinInfos::Hero> HeroJoinInfos::Find(int teamPos, bool setTitle) {
  PlayerData& player = PlayerData::Instance();
  // Without a team the position is -1, which ends in the logged "can not find hero" branch below.
  const int pos = player.heroTeam ? player.heroTeam->getHeroPosAtTeamIndex(teamPos) : -1;
  const module_hero::PBHero* hero = player.getHeroPkgInfoAt(pos);
  if (!hero) {
    engine::Debug::LogError("can not find hero packPos : " + std::to_string(pos));
    return std::nullopt;
  }
  Hero out{hero->base_info().hero_id(), getHeroJoinIds(pos)};
  if (setTitle && mJoinDatas) return std::nullopt;  // filled once only
  // Marks the block as filled before the config checks. A hero whose row is missing therefore
  // still uses up the fill, while a missing pack hero returns earlier and leaves the block open
  // for another try.
  if (setTitle) mJoinDatas.emplace();
  const HeroConfigData* row = hero::HeroRow(out.heroId);
  if (!row) {
    engine::Debug::LogError("can not find heroId : " + std::to_string(out.heroId));
    return std::nullopt;
  }
  if (setTitle && mLabelTitle) {
    // Team position 0 is titled with the player's role name, the others with the hero's configured
    // name.
    const std::string name = teamPos == 0 ? player.roleName : row->heroName;
    mLabelTitle->set_text(LanguageUtil::Get("HeroSupPopup_Heros_Join", {name}));
  }
  auto* series = ProtoManager::Instance().getProto<HeroSeriesConfig>();
  if (!series || !series->getHeroSeriesConfigData(row->seriesId)) {
    engine::Debug::LogError("can not find seriesId : " + std::to_string(row->seriesId));
    return std::nullopt;
  }
  return out;
}

float HeroJoinInfos::SetContent(int teamPos) {
  const std::optional<Hero> hero = Find(teamPos, true);
  if (!hero) return 0;
  // No details become an empty list, so the block still counts as filled; it then has no bars and
  // a height of 60.
  mJoinDatas = BondCalc::HeroBondDetails(hero->heroId, hero->active).value_or(std::vector<JoinDetailData>{});
  return onSetDetails();
}

float HeroJoinInfos::onSetDetails() {
  if (!mTpJoinBar || !mJoinDatas) return 0;
  // Shown just while it is being cloned, as with the card template, and hidden again after the
  // loop.
  mTpJoinBar->gameObject()->SetActive(true);
  for (size_t i = 0; i < mJoinDatas->size(); ++i) {
    engine::GameObject* go = engine::Instantiate(mTpJoinBar->gameObject(), transform());
    go->set_name(mTpJoinBar->gameObject()->name() + std::to_string(i + 1));
    go->transform()->set_localScale(engine::Vector3::one());
    // mDisTance is negative, so bars go downwards: y is 0, -110, -220.
    go->transform()->set_localPosition({0, static_cast<float>(i) * mDisTance, 0});
    auto* bar = go->GetComponent<TpDetailJoinBar>();
    if (!bar) continue;
    // The height returned here is not used: bars are spaced by the fixed step, however long their
    // descriptions are.
    bar->onSetJoinInfo((*mJoinDatas)[i]);
    mJoinBars.emplace_back(bar);
  }
  mTpJoinBar->gameObject()->SetActive(false);
  // 110 per bar plus 60: three bars give 390, one gives 170.
  return static_cast<float>(110 * static_cast<int>(mJoinDatas->size()) + 60);
}

void HeroJoinInfos::RefresContent(int teamPos) {
  if (!mJoinDatas) {
    SetContent(teamPos);
    return;
  }
  // Looked up again because the hero at this position and its active bonds can differ from those
  // at the fill.
  const std::optional<Hero> hero = Find(teamPos, false);
  if (!hero) return;
  const auto fresh = BondCalc::HeroBondDetails(hero->heroId, hero->active);
  if (!fresh) return;
  // Old and new details are matched by index, not by bond id. Titles, texts and members stay as
  // first filled; IsActive alone is carried over.
  for (size_t i = 0; i < fresh->size(); ++i) {
    // More bonds than at the fill cannot be shown without building bars, so the loop logs and
    // stops; the entries before this one are already updated.
    if (i >= mJoinDatas->size()) {
      engine::Debug::LogError("Join refresh is Errow ");
      return;
    }
    (*mJoinDatas)[i].IsActive = (*fresh)[i].IsActive;
    if (i < mJoinBars.size() && mJoinBars[i]) mJoinBars[i]->onRefershActive((*mJoinDatas)[i]);
  }
}

// ---- the talent list

void TpDetailInfosBar::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mLabelTitle);
  v.Visit(mLabelDes);
  v.Visit(mWidget);
}

float TpDetailInfosBar::InitInfoBar(const std::string& title, const std::string& des) {
  if (mLabelTitle) mLabelTitle->set_text("【" + title + "】");
  if (mLabelDes) mLabelDes->set_text(des);
  return mLabelDes ? static_cast<float>(mLabelDes->height()) : 0.0f;
}

void TpDetailInfoTalent::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mWidget);
  v.Visit(mFramWidget);
  v.Visit(mNullWidget);
  v.Visit(mTpTalentBar);
  for (auto& b : mBars) v.Visit(b);
}

float TpDetailInfoTalent::SetTalentDetails(int seriesId, int evo) {
  std::vector<ItemDataCom> list;
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  auto* talents = ProtoManager::Instance().getProto<HeroTalentConfig>();
  const auto stages = heroes ? heroes->getHerosDataBySeriesId(seriesId) : std::nullopt;
  // If a table or the series is missing the list stays empty, and SetContent answers with its
  // empty height.
  if (stages && talents) {
    for (const HeroConfigData* stage : *stages) {
      if (!stage || stage->talentId == 0) continue;
      const HeroTalentConfigData* talent = talents->getHeroTalentData(stage->talentId);
      if (!talent) continue;
      // A stage equal to `evo` counts as reached. With evo 1, stage 0 gets the second tag and
      // stage 2 the first.
      const char* colour = stage->evolution > evo ? "[140500]" : "[00800f]";
      list.push_back({talent->talentName, colour + LanguageUtil::Get("HeroDetail_Talent_Lock",
                                                                      {talent->desc, std::to_string(stage->evolution)})});
    }
  }
  return SetContent(list);
}

float TpDetailInfoTalent::SetContent(const std::vector<ItemDataCom>& datas) {
  if (!mTpTalentBar) return 0;
  if (datas.empty()) {
    mTpTalentBar->gameObject()->SetActive(false);
    return 70.0f;
  }
  mTpTalentBar->gameObject()->SetActive(true);
  // `y` is the top of the next bar and falls by each bar's height plus 10. Heights 20 and 40 take
  // it from -10 to -40 and then -90.
  float y = -10.0f;
  for (const ItemDataCom& item : datas) {
    engine::GameObject* go = engine::Instantiate(mTpTalentBar->gameObject(), transform());
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition({0, y, 0});
    auto* bar = go->GetComponent<TpDetailInfosBar>();
    // A clone without the component counts as height 0, yet still moves the next one down by
    // mHeightDis.
    const float h = bar ? bar->InitInfoBar(item.name, item.desc) : 0.0f;
    if (bar) mBars.emplace_back(bar);
    y -= h + mHeightDis;
  }
  mTpTalentBar->gameObject()->SetActive(false);
  // `top` ends up negative, so subtracting it adds height: at -90 the inner widget becomes 110
  // high, the frame 180, and the result is 125.
  const int top = static_cast<int>(y);
  if (mWidget) mWidget->set_height(20 - top);
  if (mFramWidget) mFramWidget->set_height(90 - top);
  return static_cast<float>((mWidget ? mWidget->height() : 20 - top) + 15);
}

// ---- templates

namespace BondPrefabs {

using engine::GameObject;
using namespace prefab_kit;

GameObject* MemberCard(GameObject* parent) {
  GameObject* go = Tappable(Child("JoinCard", parent), 100, 120);
  auto* card = go->AddComponent<HeroJoinCard>();
  card->_heroName = Label("Name", go, {0, -70, 0}, OneLine(120, 12, 20));
  go->SetActive(false);
  return go;
}

TpDetailJoinBar* DetailBar(GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child("JoinBar", parent, pos);
  auto* bar = go->AddComponent<TpDetailJoinBar>();
  bar->mFrameWidget = Sprite("Frame", go, {0, -45, 0}, 540, 100, "bar_bg", 3);
  bar->mWidget = bar->mFrameWidget;
  bar->mSpriteLeft = Sprite("Left", go, {-262, -45, 0}, 16, 100, "bar_side", 4);
  bar->mSpriteRight = Sprite("Right", go, {262, -45, 0}, 16, 100, "bar_side", 4);
  bar->mLabelTitle = Label("Title", go, {-130, -15, 0}, OneLine(260, 6, 22));
  // The bond's text is written in dark ink (grey while inactive): ringed light, it reads on the bar.
  bar->mLabelDes = Label("Des", go, {-130, -50, 0}, LabelStyle{.width = 260, .fontSize = 18, .depth = 6, .ring = Ring::Light});
  // The row hangs from x = 260, so three cards stand at 50, 120 and 190 within the bar.
  GameObject* cards = Child("Cards", go, {260, -45, 0});
  bar->mTransRoot = cards->transform();
  // The card template is a child of the same object that receives its copies, so it has to stay
  // hidden to keep out of the row.
  bar->mGoHeroJoinCard = MemberCard(cards);
  go->SetActive(false);
  return bar;
}

HeroJoinInfos* JoinBlock(GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child("JoinInfos", parent, pos);
  auto* block = go->AddComponent<HeroJoinInfos>();
  block->mLabelTitle = Label("Title", go, {0, 22, 0}, OneLine(500, 6, 24));
  block->mWidget = block->mLabelTitle;
  block->mTpJoinBar = DetailBar(go, {});
  // The block starts hidden; whoever places it has to activate it, since SetContent does not.
  go->SetActive(false);
  return block;
}

TpDetailInfoTalent* TalentList(GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child("TalentList", parent, pos);
  auto* list = go->AddComponent<TpDetailInfoTalent>();
  list->mFramWidget = Sprite("Frame", go, {}, 540, 90, "bar_bg", 2);
  // The starting heights, 20 here and 90 for the frame, are the same bases that SetContent adds
  // the bars to.
  list->mWidget = Sprite("Inner", go, {}, 520, 20, "bar_inner", 3);
  GameObject* tpl = Child("TalentBar", go);
  auto* bar = tpl->AddComponent<TpDetailInfosBar>();
  bar->mLabelTitle = Label("Title", tpl, {-150, 0, 0}, OneLine(200, 6, 20));
  bar->mLabelDes = Label("Des", tpl, {90, 0, 0}, LabelStyle{.width = 300, .fontSize = 18, .depth = 6});
  bar->mWidget = bar->mLabelDes;
  // Just the row template is hidden; the list object itself stays active.
  tpl->SetActive(false);
  list->mTpTalentBar = bar;
  return list;
}

}  // namespace BondPrefabs
