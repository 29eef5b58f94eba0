/*
 * Runs the partner popup: tab switching, the hero page with its groups of hero items, and the
 * reactions to bag and soul-combine messages. A tab choice goes through SetTabIndex to each page's
 * SetVisiable, which scales the page and builds it the first time it is shown. The hero page's
 * InitPage reads PlayerData, sorts heroes into battle team, support team and idle, resizes the
 * item lists, lays out each group and finally stacks the groups by height. Taps on items come back
 * to the page through ClickPartnerItem. Messages rerun the fill on pages already built, and one
 * reveal callback is shared by all popups.
 */
#include "hero/partner_popup.h"

#include <algorithm>

#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/time.h"
#include "hero/hero_common.h"
#include "hero/partner_fragment_page.h"
#include "hero/partner_hero_join.h"
#include "hud/screen_opener.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

using uikit::optional_parts::SetText;

using uikit::optional_parts::Show;

// Holds the one reveal callback behind a function-local static, so it is constructed on first use
// and can be installed from start-up code whatever the order of static initialization. It stays
// empty until SetObtainCardReveal runs, so callers test it before calling.
PartnerPopup::ObtainCardReveal& Reveal() {
  static PartnerPopup::ObtainCardReveal reveal;
  return reveal;
}

}  // namespace

// ---- PageBase

engine::Transform* PageBase::Trans() {
  // Awake stores the same transform. The lookup here covers a call that comes before Awake has
  // run.
  if (!mTrans) mTrans = transform();
  return mTrans.get();
}

// Hiding sets the scale to zero and leaves the game object as it is, so a hidden page can still be
// refilled. InitPage runs from here only on the first showing, and mInited is set after it
// returns. Hiding a page that was never shown builds nothing, which is why the message handlers
// ask inited() before they refresh.
void PageBase::SetVisiable(bool flag) {
  const float s = flag ? 1.0f : 0.0f;
  Trans()->set_localScale({s, s, s});
  if (flag && !mInited) {
    gameObject()->SetActive(true);
    InitPage();
    mInited = true;
  }
}

// ---- PartnerItem

PartnerItem::PartnerItem() {
  // SendMessage finds its targets by name, so the strings must match what senders use.
  RegisterMethod("OnDrag", &PartnerItem::OnDrag);
  RegisterMethod("OnPress", &PartnerItem::OnPress);
}

PartnerItem::PartnerItem(const PartnerItem& o)
    : MonoBase(o), m_cardParent(o.m_cardParent), m_dragGo(o.m_dragGo), m_filledGo(o.m_filledGo),
      m_emptybg(o.m_emptybg), m_emptyGo(o.m_emptyGo), m_onTeamGo(o.m_onTeamGo), m_levelLabel(o.m_levelLabel),
      m_nameLabel(o.m_nameLabel), m_powerLabel(o.m_powerLabel), m_aptitudeLabel(o.m_aptitudeLabel),
      m_descLabel(o.m_descLabel), m_heroOrt(o.m_heroOrt), m_emptyIcon(o.m_emptyIcon), mHeroCard(o.mHeroCard),
      mHeroPos(o.mHeroPos), mTeamIndex(o.mTeamIndex), mHeroState(o.mHeroState), mLocked(o.mLocked),
      mUnlockLv(o.mUnlockLv) {
  // Registration is bound to the object, so the copy constructor repeats it. ClickPartnerItem is
  // not in the list above: a copied item has no tap handler until CreatePartnerItem binds one.
  RegisterMethod("OnDrag", &PartnerItem::OnDrag);
  RegisterMethod("OnPress", &PartnerItem::OnPress);
}

// Members are listed by hand here and in the copy constructor, so a new Ref member has to be added
// to both.
void PartnerItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_cardParent);
  for (auto* r : {&m_dragGo, &m_filledGo, &m_emptybg, &m_emptyGo, &m_onTeamGo}) v.Visit(*r);
  for (auto* r : {&m_levelLabel, &m_nameLabel, &m_powerLabel, &m_aptitudeLabel, &m_descLabel}) v.Visit(*r);
  v.Visit(m_heroOrt);
  v.Visit(m_emptyIcon);
  v.Visit(mHeroCard);
}

void PartnerItem::Start() { uikit::OnClick(gameObject(), this, &PartnerItem::OnClickItem); }

// Must run before SetHero, which reads mLocked and mUnlockLv when it draws an item without a hero
// and then sets the filled and empty objects itself. An item is locked while the player's level is
// below the level its position asks for: at level 15 a position that unlocks at 20 is locked, at
// level 20 it is open.
void PartnerItem::SetTeamIndex(int index, HeroStatus state) {
  mTeamIndex = index;
  mHeroState = state;
  PlayerData& p = PlayerData::Instance();
  int unlock = 100;
  switch (state) {
    // Support positions follow the battle positions in the unlock table, so support index 1 is
    // looked up as position 7.
    case HeroStatus::SupportTeam: unlock = p.UnlockLevelByPos(index + 6); break;
    case HeroStatus::Team: unlock = p.UnlockLevelByPos(index); break;
    // Idle heroes have no unlock level, so this returns before the comparison and leaves mLocked
    // and mUnlockLv as they were.
    case HeroStatus::Idle:
      Show(m_filledGo, true);
      Show(m_emptyGo, false);
      return;
    default: break;
  }
  mLocked = p.level < unlock;
  mUnlockLv = unlock;
  Show(m_filledGo, !mLocked);
  Show(m_emptyGo, mLocked);
}

// Called from SetHero only while the item has no card. Later heroes reuse the card through
// set_heroId. If creation fails, mHeroCard stays empty and the rest of the item is still filled
// in.
void PartnerItem::CreateHeroCard() {
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (!card) return;
  if (m_cardParent) card->transform()->SetParent(m_cardParent.get(), false);
  card->transform()->set_localPosition(engine::Vector3::zero());
  card->transform()->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
  mHeroCard = card;
}

void PartnerItem::SetHeroPos(int packPos) { SetHero(PlayerData::Instance().getHeroPkgInfoAt(packPos)); }

// Fills the item from a hero, or draws it as empty or locked when hero is null. The null path does
// not touch mHeroPos: an item that showed pack position 12 still reports 12 afterwards, so a
// caller reusing an item for an open position calls Clear first.
void PartnerItem::SetHero(const module_hero::PBHero* hero) {
  Show(m_emptybg, hero == nullptr);
  if (hero) {
    mHeroPos = hero->pack_pos();
    Show(m_emptyGo, false);
    Show(m_filledGo, true);
    const HeroConfigData* row = hero::HeroRow(hero->base_info().hero_id());
    if (!row) return;
    if (m_heroOrt) m_heroOrt->SetData(row);
    if (!mHeroCard) CreateHeroCard();
    if (mHeroCard) mHeroCard->set_heroId(row->heroId);
    const std::string name = hero::ShownName(mHeroPos, *row);
    if (m_nameLabel) {
      // The evolution form of the name is used only above zero; a hero with evolution 0 shows the
      // bare name.
      m_nameLabel->set_text(row->evolution > 0
                                ? LanguageUtil::Get("Hero_Name_Evolution", {name, std::to_string(row->evolution)})
                                : name);
      m_nameLabel->set_color(ConstDefine::GetColor(row->color));
    }
    SetText(m_levelLabel, std::to_string(hero->base_info().hero_level()));
    SetText(m_aptitudeLabel, LanguageUtil::Get("HeroInfo_Aptitude", {std::to_string(row->aptitude)}));
    SetText(m_powerLabel, LanguageUtil::Get("Arena_Power", {std::to_string(hero->fight_info().power())}));
    return;
  }
  Show(m_filledGo, false);
  Show(m_emptyGo, true);
  // A locked position tells the level that opens it and hides the call to add a hero. An open one
  // clears that text and shows the call instead. Both branches set every part they share, because
  // the same item may have been drawn the other way before.
  if (mLocked) {
    SetText(m_descLabel, LanguageUtil::Get("HeroDetail_Fate", {std::to_string(mUnlockLv)}));
    Show(m_onTeamGo, false);
    if (m_emptyIcon) {
      m_emptyIcon->set_spriteName("icon_suo");
      m_emptyIcon->set_width(64);
      m_emptyIcon->set_height(44);
    }
  } else {
    SetText(m_descLabel, "");
    Show(m_onTeamGo, true);
    if (auto* label = m_onTeamGo ? m_onTeamGo->GetComponent<uikit::UILabel>() : nullptr)
      label->set_text(LanguageUtil::Get("Hero_Move_Team"));
    if (m_emptyIcon) {
      m_emptyIcon->set_spriteName("icon_huang_jiahao");
      m_emptyIcon->set_width(62);
      m_emptyIcon->set_height(62);
    }
  }
}

// A locked item answers with a toast and never reaches the handler, so ClickTeamItem only sees
// taps on unlocked items.
void PartnerItem::OnClickItem(engine::GameObject*) {
  if (mLocked) {
    ToastText(LanguageUtil::Get("Battle_StageUnlockLevel", {std::to_string(mUnlockLv)}));
    return;
  }
  if (ClickPartnerItem.get()) ClickPartnerItem.get()(this);
}

// Passes the drag on to m_dragGo, so a drag that begins on an item still reaches that object.
// OnPress does the same for presses.
void PartnerItem::OnDrag(engine::Vector2 delta) {
  if (m_dragGo) m_dragGo->SendMessage("OnDrag", delta);
}

void PartnerItem::OnPress(bool pressed) {
  if (m_dragGo) m_dragGo->SendMessage("OnPress", pressed);
}

// ---- PartnerGroup

void PartnerGroup::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_numLabel);
  v.Visit(m_num);
  v.Visit(m_itemRoot);
  v.Visit(m_frame);
}

namespace {

// A null text is written as an empty string, so both setters can be given null to blank their
// label. The x is the caller's, and only the y depends on whether there is text.
void PlaceCaption(const engine::Ref<uikit::UILabel>& label, float x, const std::string* text) {
  if (!label) return;
  label->set_text(text ? *text : std::string());
  const bool empty = !text || text->empty();
  label->transform()->set_localPosition({x, empty ? -30.0f : 0.0f, 0});
}

}  // namespace

void PartnerGroup::set_NumLabel(const std::string* text) { PlaceCaption(m_numLabel, kTitleLeft, text); }

// The title must be set before the count, because the count's place is measured from it. Without a
// title the count stays at -269 + 12 = -257. With a title printed 100 wide it moves to -269 + 100
// + 12 = -157. Only x changes in that second step, so the y chosen by PlaceCaption holds.
void PartnerGroup::set_NumString(const std::string* text) {
  PlaceCaption(m_num, kTitleLeft + kCountGap, text);
  if (!m_num || !m_numLabel || m_numLabel->text().empty()) return;
  // The count follows the title's printed end, whatever its length: never printed on it.
  m_numLabel->ProcessText();
  engine::Vector3 at = m_num->transform()->localPosition();
  at.x = kTitleLeft + m_numLabel->printedSize().x + kCountGap;
  m_num->transform()->set_localPosition(at);
}

// Places the items in two columns and works out the group's height, which RearrangePosition needs
// later. With the default sizes a cell is 290 by 155. Five items take 5 / 2 + 5 % 2 = 3 rows, so
// the height is 3 * 5 + 3 * 155 = 480. An empty list gives 15.
void PartnerGroup::SetPartnerItemList(const std::vector<engine::Ref<PartnerItem>>& items) {
  const int n = static_cast<int>(items.size());
  if (m_itemRoot) m_itemRoot->set_localPosition({0, -2 * mSpace, 0});
  const engine::Vector2 cell{mSpace + mWidht, mSpace + mHeight};
  const std::vector<engine::Vector3> pos = PositionCalc::calcMutiLinePos(2, n, cell);
  for (int i = 0; i < n && i < static_cast<int>(pos.size()); ++i) {
    // An empty entry is skipped but keeps its cell, so the items after it do not move up.
    if (!items[static_cast<size_t>(i)]) continue;
    engine::Transform* t = items[static_cast<size_t>(i)]->transform();
    // The parent is set before position and scale, since both are local to it.
    if (m_itemRoot) t->SetParent(m_itemRoot.get(), false);
    t->set_localPosition(pos[static_cast<size_t>(i)]);
    t->set_localScale(engine::Vector3::one());
  }
  mGroupHeight = 3 * mSpace + static_cast<float>(n / 2 + n % 2) * (mSpace + mHeight);
  if (m_frame) m_frame->set_height(static_cast<int>(mGroupHeight));
}

// ---- PagePartner

PagePartner::PagePartner(const PagePartner& o)
    : PageBase(o), m_partnerItem(o.m_partnerItem), m_parnterGroup(o.m_parnterGroup), m_groupParent(o.m_groupParent),
      m_heroPackSize(o.m_heroPackSize), m_TeamLabel(o.m_TeamLabel), m_TeamNumLabel(o.m_TeamNumLabel),
      m_btnMelt(o.m_btnMelt), mGroupSpace(o.mGroupSpace) {}

// The groups and item lists built at run time are visited too, though the copy constructor leaves
// them and mLastFill out: a copied page starts without them and builds its own.
void PagePartner::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_partnerItem);
  v.Visit(m_parnterGroup);
  v.Visit(m_groupParent);
  for (auto* r : {&m_heroPackSize, &m_TeamLabel, &m_TeamNumLabel}) v.Visit(*r);
  v.Visit(m_btnMelt);
  for (auto* r : {&mTeamGroup, &mSupportGroup, &mIdleGroup}) v.Visit(*r);
  for (auto* list : {&mTeamList, &mSupportList, &mIdleList})
    for (auto& item : *list) v.Visit(item);
}

void PagePartner::Start() {
  if (m_btnMelt)
    uikit::UIEventListener::Get(m_btnMelt.get())->onClick = [](engine::GameObject*) {
      PanelManager::Instance().ChangePanel("panels/SmithyPanel", nullptr);
    };
}

// Earlier times come first. The values are compared rather than subtracted, so a large difference
// cannot overflow the int result. Like the other two comparers it returns a negative number when a
// goes before b.
int PagePartner::heroSortByTime(const module_hero::PBHero& a, const module_hero::PBHero& b) {
  const auto x = a.base_info().get_time(), y = b.base_info().get_time();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Higher levels come first, and equal levels fall back to the time order.
int PagePartner::heroSortByLevel(const module_hero::PBHero& a, const module_hero::PBHero& b) {
  const int x = a.base_info().hero_level(), y = b.base_info().hero_level();
  if (x != y) return x > y ? -1 : 1;
  return heroSortByTime(a, b);
}

// Higher colours come first, then level, then time: a colour 4 hero at level 10 stands before a
// colour 3 hero at level 50. A hero without a config row counts as colour 0. Heroes equal in all
// three keep their bag order, because InitPage uses a stable sort.
int PagePartner::heroSortByColor(const module_hero::PBHero& a, const module_hero::PBHero& b) {
  const HeroConfigData* ra = hero::HeroRow(a.base_info().hero_id());
  const HeroConfigData* rb = hero::HeroRow(b.base_info().hero_id());
  const int x = ra ? ra->color : 0, y = rb ? rb->color : 0;
  if (x != y) return x > y ? -1 : 1;
  return heroSortByLevel(a, b);
}

// Returns an empty list when no template is set. Resize can then leave a list shorter than asked
// for, which is why the loops in InitPage check the list's size as well as their own count.
std::vector<engine::Ref<PartnerItem>> PagePartner::CreatePartnerItem(int count) {
  std::vector<engine::Ref<PartnerItem>> out;
  if (!m_partnerItem) return out;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::Instantiate(m_partnerItem->gameObject(), nullptr);
    go->SetActive(true);
    auto* item = go->GetComponent<PartnerItem>();
    // Each clone is bound here because the handler is not copied from the template.
    item->ClickPartnerItem = engine::Bind(this, &PagePartner::ClickTeamItem);
    out.emplace_back(item);
  }
  return out;
}

// Keeps the leading items and only adds or removes at the end: going from 7 to 5 destroys the
// sixth and seventh. Callers refill all the remaining items, since a kept one may still show
// another hero.
void PagePartner::Resize(std::vector<engine::Ref<PartnerItem>>& list, int n) {
  const int size = static_cast<int>(list.size());
  if (n > size) {
    for (auto& item : CreatePartnerItem(n - size)) list.push_back(item);
  } else if (n < size) {
    // The game objects are destroyed before the list shrinks, because dropping a Ref does not
    // remove the object from the scene.
    for (int i = n; i < size; ++i)
      if (list[static_cast<size_t>(i)]) engine::Object::Destroy(list[static_cast<size_t>(i)]->gameObject());
    list.resize(static_cast<size_t>(n));
  }
  // Named by place, so that a tap can name its item.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->gameObject()->set_name("Item" + std::to_string(i + 1));
}

// Returns null when no group template is set, so callers test the group before each use.
PartnerGroup* PagePartner::NewGroup(const char* name, engine::Vector3 pos) {
  if (!m_parnterGroup) return nullptr;
  engine::GameObject* go = engine::Instantiate(m_parnterGroup->gameObject(), m_groupParent.get());
  go->set_name(name);
  go->SetActive(true);
  go->transform()->set_localPosition(pos);
  go->transform()->set_localScale(engine::Vector3::one());
  return go->GetComponent<PartnerGroup>();
}

// Takes a snapshot of the player values the fill depends on, for ShowsFill to compare. A value
// that InitPage starts to read belongs here too; otherwise a change to it within one frame would
// be taken for a repeat and not be drawn.
PagePartner::FillInputs PagePartner::ReadFillInputs() {
  PlayerData& p = PlayerData::Instance();
  FillInputs in;
  in.frame = engine::Time::frameCount();
  for (const auto& [pos, hero] : p.heroPackage) {
    if (!hero) continue;
    const auto& base = hero->base_info();
    // Five numbers per hero go into one flat list, so comparing two snapshots is a plain vector
    // comparison that also notices heroes added, removed or moved.
    in.heroes.insert(in.heroes.end(), {pos, base.hero_id(), base.hero_level(), hero->fight_info().power(),
                                       static_cast<int64_t>(base.get_time())});
  }
  if (p.heroTeam) {
    in.team = p.heroTeam->GetTeamHeroList();
    const auto& poses = p.heroTeam->GetTeamHeroPoses();
    in.poses.assign(poses.begin(), poses.end());
  }
  if (p.heroSupportTeam) in.support = p.heroSupportTeam->GetSupportHeroTeamList();
  in.level = p.level;
  in.packLimit = p.heroPackageLimit;
  in.roleName = p.roleName;
  return in;
}

// The frame number is among the compared values, so a call in a later frame never matches and
// fills again even from equal player data.
bool PagePartner::ShowsFill(const FillInputs& inputs) const {
  if (!mLastFill || !(*mLastFill == inputs)) return false;
  // A list scrolled away since is brought back by a fill.
  if (m_groupParent && m_groupParent->localPosition().y > 10) return false;
  for (const auto* list : {&mTeamList, &mSupportList, &mIdleList})
    for (const auto& item : *list)
      if (!item) return false;
  return true;
}

// Can be called again at any time after the first showing: groups are created once and items are
// reused. For each group the order is resize, lay out, then fill, and the stacking comes last.
void PagePartner::InitPage() {
  FillInputs inputs = ReadFillInputs();
  if (ShowsFill(inputs)) return;
  // The snapshot is moved away here, so the code below reads PlayerData directly.
  mLastFill = std::move(inputs);
  if (m_groupParent && m_groupParent->localPosition().y > 10) m_groupParent->set_localPosition(engine::Vector3::zero());
  PlayerData& p = PlayerData::Instance();
  std::vector<const module_hero::PBHero*> heroes;
  for (const auto& [pos, hero] : p.heroPackage)
    if (hero) heroes.push_back(hero.get());
  const std::vector<int> team = p.heroTeam ? p.heroTeam->GetTeamHeroList() : std::vector<int>{};
  const std::vector<int> support = p.heroSupportTeam ? p.heroSupportTeam->GetSupportHeroTeamList() : std::vector<int>{};
  // The shown count leaves one hero out: 21 heroes with a limit of 100 read as 20 of 100.
  SetText(m_heroPackSize, LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(static_cast<int>(heroes.size()) - 1),
                                                                 std::to_string(p.heroPackageLimit)}));
  // Team and support lists hold pack positions, so a hero is idle when its pack position is in
  // neither.
  auto in = [](const std::vector<int>& list, int pos) { return std::find(list.begin(), list.end(), pos) != list.end(); };
  std::vector<const module_hero::PBHero*> idle;
  for (const module_hero::PBHero* h : heroes)
    if (!in(team, h->pack_pos()) && !in(support, h->pack_pos())) idle.push_back(h);

  // The battle team: its heroes by position, under the page's own caption.
  const int n = static_cast<int>(team.size());
  // The open positions no hero holds follow the team's heroes, so that a tap can fill one.
  std::vector<int> open;
  if (p.heroTeam) {
    // An entry below 1 marks a position nobody holds. Positions the player's level has not reached
    // are left out, so the page shows no locked team items.
    const auto& poses = p.heroTeam->GetTeamHeroPoses();
    for (int i = 0; i < HeroTeam::team_heros; ++i)
      if (poses[static_cast<size_t>(i)] < 1 && p.level >= p.UnlockLevelByPos(i)) open.push_back(i);
  }
  if (!mTeamGroup) {
    mTeamGroup = NewGroup("TeamGroup", {0, 30, 0});
    if (mTeamGroup) mTeamGroup->set_NumLabel(nullptr);
    SetText(m_TeamLabel, LanguageUtil::Get("Hero_In_Team"));
  }
  // Heroes come first and open positions after them: three heroes with position 4 open make four
  // items, and the fourth carries team index 4.
  Resize(mTeamList, n + static_cast<int>(open.size()));
  if (mTeamGroup) mTeamGroup->SetPartnerItemList(mTeamList);
  for (int j = 0; j < n && j < static_cast<int>(mTeamList.size()); ++j) {
    // Each hero keeps its own team position: behind a gap it is not its place in the list.
    const int teamPos = p.heroTeam ? p.heroTeam->getTeamIndex(team[static_cast<size_t>(j)]) : j;
    // With positions 0 and 2 held, the second hero is at place 1 in the list but keeps team index
    // 2, which a tap passes on. The place in the list is used only when the team does not report
    // an index.
    mTeamList[static_cast<size_t>(j)]->SetTeamIndex(teamPos < 0 ? j : teamPos, HeroStatus::Team);
    mTeamList[static_cast<size_t>(j)]->SetHero(p.getHeroPkgInfoAt(team[static_cast<size_t>(j)]));
  }
  for (size_t k = 0; k < open.size() && static_cast<size_t>(n) + k < mTeamList.size(); ++k) {
    PartnerItem* item = mTeamList[static_cast<size_t>(n) + k].get();
    // Drops the pack position left from an earlier hero. Otherwise ClickTeamItem would take the
    // open position for a held one and not offer the choice of a hero.
    item->Clear();
    item->SetTeamIndex(open[k], HeroStatus::Team);
    item->SetHero(nullptr);
  }
  if (mTeamGroup) mTeamGroup->set_NumString(nullptr);
  // Counts the heroes placed, not the open positions that are also listed.
  SetText(m_TeamNumLabel,
          LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(n), std::to_string(p.UnlockArmCount())}));

  // The support team: never locked, no team index.
  const int s = static_cast<int>(support.size());
  // An empty support team hides its group and leaves the old items in it. RearrangePosition passes
  // over a hidden group, so it takes no room.
  if (s <= 0) {
    if (mSupportGroup) mSupportGroup->gameObject()->SetActive(false);
  } else {
    if (!mSupportGroup) {
      mSupportGroup = NewGroup("SupportGroup", engine::Vector3::zero());
      const std::string title = LanguageUtil::Get("Hero_In_Support");
      // The title is set once, on creation, and so is in place before set_NumString measures it
      // further down.
      if (mSupportGroup) mSupportGroup->set_NumLabel(&title);
    }
    if (mSupportGroup) mSupportGroup->gameObject()->SetActive(true);
    Resize(mSupportList, s);
    if (mSupportGroup) mSupportGroup->SetPartnerItemList(mSupportList);
    // These items never go through SetTeamIndex, so their state stays as created. ClickTeamItem
    // treats Idle and SupportTeam alike, so a tap opens the hero's details either way.
    for (int k = 0; k < s && k < static_cast<int>(mSupportList.size()); ++k) mSupportList[static_cast<size_t>(k)]->SetHero(p.getHeroPkgInfoAt(support[static_cast<size_t>(k)]));
    const std::string count =
        LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(s), std::to_string(p.UnlockSupportCount())});
    if (mSupportGroup) mSupportGroup->set_NumString(&count);
  }

  // The idle heroes, best first.
  std::stable_sort(idle.begin(), idle.end(),
            [](const module_hero::PBHero* a, const module_hero::PBHero* b) { return heroSortByColor(*a, *b) < 0; });
  const int m = static_cast<int>(idle.size());
  if (m <= 0) {
    if (mIdleGroup) mIdleGroup->gameObject()->SetActive(false);
  } else {
    if (!mIdleGroup) {
      mIdleGroup = NewGroup("IdleGroup", engine::Vector3::zero());
      const std::string empty;
      // The idle count is part of the title, so the separate count label is blanked once and not
      // touched again.
      if (mIdleGroup) mIdleGroup->set_NumString(&empty);
    }
    if (mIdleGroup) {
      const std::string title = LanguageUtil::Get("Hero_In_Idle", {std::to_string(m)});
      // Unlike the support title, this one contains the number of heroes and has to be written on
      // every fill.
      mIdleGroup->set_NumLabel(&title);
      mIdleGroup->gameObject()->SetActive(true);
    }
    Resize(mIdleList, m);
    if (mIdleGroup) mIdleGroup->SetPartnerItemList(mIdleList);
    for (int k = 0; k < m && k < static_cast<int>(mIdleList.size()); ++k) {
      // For an idle hero the index is only its place in the sorted list.
      mIdleList[static_cast<size_t>(k)]->SetTeamIndex(k, HeroStatus::Idle);
      mIdleList[static_cast<size_t>(k)]->SetHero(idle[static_cast<size_t>(k)]);
    }
  }
  // Has to follow all three groups, since it uses their new heights and whether they are active.
  RearrangePosition();
}

// Hangs each visible group below the one before it, starting from the first, which stays where it
// is. With the team group at y 30, a height of 480 and the default space of -40, the next group
// goes to 30 - 40 - 480 = -490. Going in order matters, because each step reads the position just
// set.
void PagePartner::RearrangePosition() {
  std::vector<PartnerGroup*> groups;
  if (mTeamGroup) groups.push_back(mTeamGroup.get());
  if (mSupportGroup && mSupportGroup->gameObject()->activeSelf()) groups.push_back(mSupportGroup.get());
  if (mIdleGroup && mIdleGroup->gameObject()->activeSelf()) groups.push_back(mIdleGroup.get());
  for (size_t i = 1; i < groups.size(); ++i) {
    const engine::Vector3 prev = groups[i - 1]->transform()->localPosition();
    groups[i]->transform()->set_localPosition({prev.x, prev.y + mGroupSpace - groups[i - 1]->GroupHeight(), prev.z});
  }
}

// An item without a hero is valid only as an open battle position. Anything else without a pack
// position is logged and ignored, so the switch below always has a hero to pass on.
void PagePartner::ClickTeamItem(PartnerItem* item) {
  if (!item) return;
  if (item->HeroPos() <= 0 && item->GetHeroState() == HeroStatus::Team && item->TeamIndex() >= 0) {
    // An open team position: choose the hero that goes there.
    auto bundle = std::make_shared<Bundle>();
    // The "hero" key carries the status value of the team, not a hero id.
    bundle->setValue("hero", static_cast<int>(HeroStatus::Team));
    bundle->setValue("teamIndex", item->TeamIndex());
    PanelManager::Instance().ShowPopup("panels/partner/PartnerChangePopup", bundle);
    return;
  }
  if (item->HeroPos() <= 0) {
    engine::Debug::LogError("PartnerItem heroPos is invalid.");
    return;
  }
  switch (item->GetHeroState()) {
    case HeroStatus::Idle:
    case HeroStatus::SupportTeam: {
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("packpos", item->HeroPos());
      bundle->setValue("btntype", 1);
      PanelManager::Instance().ShowPopup("panels/HeroDetailInfoPopup", bundle);
      break;
    }
    case HeroStatus::Team: {
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("teamPos", item->TeamIndex());
      bundle->setValue("type", 1);
      // The team screen is addressed by team position rather than pack position, and this popup is
      // closed once it has been asked for.
      hud::OpenHeroTeam(bundle);
      PanelManager::Instance().ClosePopup(std::string(PartnerPopup::kPath));
      break;
    }
    default: break;
  }
}

// ---- PartnerPopup

PartnerPopup::PartnerPopup(const PartnerPopup& o)
    : PanelBase(o), IMsgHandler(o), m_closeBtn(o.m_closeBtn), m_partnerPartner(o.m_partnerPartner),
      m_partnerFragment(o.m_partnerFragment), m_partnerLot(o.m_partnerLot), m_partnerSet(o.m_partnerSet),
      m_tabPartner(o.m_tabPartner), m_tabFragment(o.m_tabFragment), m_tabLot(o.m_tabLot), m_tabSet(o.m_tabSet) {}

PartnerPopup::~PartnerPopup() = default;

// mRedDotFragment is visited but not copied: Start looks it up under the fragment tab of each
// popup.
void PartnerPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_closeBtn);
  v.Visit(m_partnerPartner);
  v.Visit(m_partnerFragment);
  v.Visit(m_partnerLot);
  v.Visit(m_partnerSet);
  for (auto* r : {&m_tabPartner, &m_tabFragment, &m_tabLot, &m_tabSet}) v.Visit(*r);
  v.Visit(mRedDotFragment);
}

// Replaces the callback for every popup, since it is not kept per instance.
void PartnerPopup::SetObtainCardReveal(ObtainCardReveal reveal) { Reveal() = std::move(reveal); }

void PartnerPopup::Start() {
  mTextureId = -1;
  if (m_tabFragment)
    if (engine::Transform* dot = m_tabFragment->transform()->Find("RedDot")) {
      mRedDotFragment = dot->gameObject();
      // The dot's first state is read directly here; later changes arrive as MAINMENU_HEROS_DOT.
      mRedDotFragment->SetActive(RedDotManager::Instance().getSoulCombineState());
    }
  PanelBase::Start();
  AddMsgHandler();
  uikit::OnClick(m_closeBtn.get(), this, &PartnerPopup::onCloseClick);
  auto tab = [this](const engine::Ref<UIRadioButton>& button, TabIndex index) {
    // The index is captured by value, because the click comes long after this helper has returned.
    if (button) uikit::OnClick(button->gameObject(), this, [index](PartnerPopup* self) { self->SetTabIndex(index); });
  };
  tab(m_tabPartner, TabIndex::Partner);
  tab(m_tabFragment, TabIndex::Fragment);
  tab(m_tabLot, TabIndex::Lot);
  tab(m_tabSet, TabIndex::Set);
}

void PartnerPopup::onCloseClick(engine::GameObject*) { onBackKey(); }

// Undoes the registration made in Start, so that no message reaches a destroyed popup. The manager
// is asked for only if it still exists.
void PartnerPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Opens on the tab given under "index", or on the hero page when the bundle is null or lacks the
// key.
void PartnerPopup::initialize(const BundlePtr& bundle) {
  TabIndex index = TabIndex::Partner;
  if (bundle && bundle->contains("index")) index = static_cast<TabIndex>(bundle->getValue<int>("index"));
  SetTabIndex(index);
  const std::pair<UIRadioButton*, TabIndex> tabs[] = {{m_tabPartner.get(), TabIndex::Partner},
                                                      {m_tabFragment.get(), TabIndex::Fragment},
                                                      {m_tabLot.get(), TabIndex::Lot},
                                                      {m_tabSet.get(), TabIndex::Set}};
  // SetTabIndex changes only the pages, so the buttons are matched to the tab here. This matters
  // when the popup opens on a tab nobody tapped.
  for (const auto& [button, t] : tabs)
    if (button) button->set_isChecked(mIndex == t);
}

// Choosing the current tab again does nothing. mIndex starts as None, so the first real choice
// always passes and sets the scale of all four pages, hiding the ones not chosen.
void PartnerPopup::SetTabIndex(TabIndex index) {
  if (index == mIndex) return;
  mIndex = index;
  if (m_partnerLot) m_partnerLot->SetVisiable(index == TabIndex::Lot);
  if (m_partnerPartner) m_partnerPartner->SetVisiable(index == TabIndex::Partner);
  if (m_partnerFragment) m_partnerFragment->SetVisiable(index == TabIndex::Fragment);
  if (m_partnerSet) m_partnerSet->SetVisiable(index == TabIndex::Set);
}

bool PartnerPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// Each id registered here has its own case in HandleMessage; a new message needs both.
void PartnerPopup::AddMsgHandler() {
  for (int id : {MsgID::SOUL_COMBINE_FINISHED, MsgID::HERO_BAG_UPDATE, MsgID::PACK_UPDATE, MsgID::MAINMENU_HEROS_DOT})
    MsgManager::Instance().AddMsgHandler(id, this);
}

void PartnerPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::SOUL_COMBINE_FINISHED: {
      // Runs before the bundle is checked, so the fragments are refreshed even when the reply
      // carries no data.
      if (m_partnerFragment) m_partnerFragment->RefreshData();
      if (!bundle) return;
      auto res = bundle->getValue<std::shared_ptr<module_hero::PBMsgHeroComposeRes>>("res");
      if (!res) return;
      // The reply names only a pack position, so the hero must already be in the bag at this
      // point. If it is not, the error is logged and no reveal is played.
      const module_hero::PBHero* hero = PlayerData::Instance().getHeroPkgInfoAt(res->hero_pos());
      if (!hero) {
        engine::Debug::LogError(" the heroPos is Errow : " + std::to_string(res->hero_pos()));
        return;
      }
      const int heroId = hero->base_info().hero_id();
      if (Reveal()) {
        Reveal()(heroId, &PartnerPopup::onSoulCombineCall);
      } else {
        engine::Debug::LogWarning("PartnerPopup: no card reveal installed for hero " + std::to_string(heroId));
      }
      // A hero page not shown yet is built from the bag when it first shows.
      if (m_partnerPartner && m_partnerPartner->inited()) m_partnerPartner->InitPage();
      break;
    }
    case MsgID::PACK_UPDATE:
      if (m_partnerFragment) m_partnerFragment->RefreshData();
      break;
    case MsgID::HERO_BAG_UPDATE:
      // A bag update and a combine reply in the same frame both come to InitPage; the second one
      // stops at ShowsFill if nothing has changed.
      if (m_partnerPartner && m_partnerPartner->inited()) m_partnerPartner->InitPage();
      if (m_partnerFragment && m_partnerFragment->gameObject()->activeSelf() && m_partnerFragment->inited())
        m_partnerFragment->RefreshData();
      break;
    case MsgID::MAINMENU_HEROS_DOT:
      if (!bundle || !mRedDotFragment) return;
      mRedDotFragment->SetActive(bundle->getValue<bool>("mainmenu"));
      break;
    default: break;
  }
}

// Given to the reveal as its closing callback. It is static and uses no member, so it does not
// depend on the popup that started the reveal still existing. It changes to the main menu and
// passes along a callback that shows the popup again, where initialize reads the index and selects
// the fragment tab.
void PartnerPopup::onSoulCombineCall() {
  // The main menu runs this when it opens: back to the fragment tab.
  static const FCallBack reopen = [] {
    auto b = std::make_shared<Bundle>();
    b->setValue("index", static_cast<int>(TabIndex::Fragment));
    PanelManager::Instance().ShowPopup(kPath, b);
  };
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("callback", reopen);
  PanelManager::Instance().ChangePanel("panels/MainMenuPanel", bundle);
}
