/*
 * Shows a popup listing the heroes that are in neither the team nor the support team, so that one
 * can be put into a given place. Opening data names the target and the place; the heroes are then
 * sorted, filtered and turned into rows copied from a prototype. A tap on a row sends the matching
 * request but leaves the popup open. It closes when a team or support team update arrives, or
 * through its close button or the back key. Rows pass drags and presses on to the scrolled area
 * above them.
 */
#include "hero/partner_change_popup.h"

#include <algorithm>

#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guide/tutorial/guide_keys.h"
#include "hero/hero_common.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "uikit/optional_parts.h"

namespace {

using uikit::optional_parts::SetText;

// The scrolled area: two levels up from a row.
engine::GameObject* ScrollArea(engine::Transform* row) {
  // CreateItems puts rows under m_itemParent, so the area is that object's parent. With fewer than
  // two levels above the row the result is null and the callers drop the gesture.
  engine::Transform* up = row->parent() ? row->parent()->parent() : nullptr;
  return up ? up->gameObject() : nullptr;
}

}  // namespace

// ---- PartnerChangeItem

PartnerChangeItem::PartnerChangeItem() {
  // Registered by name, since these gestures travel as messages: the row itself forwards them with
  // SendMessage under the same names.
  RegisterMethod("OnDrag", &PartnerChangeItem::OnDrag);
  RegisterMethod("OnPress", &PartnerChangeItem::OnPress);
}

PartnerChangeItem::PartnerChangeItem(const PartnerChangeItem& o)
    : MonoBase(o), m_itemParent(o.m_itemParent), m_nameLabel(o.m_nameLabel), m_powerLabel(o.m_powerLabel),
      m_aptituteLabel(o.m_aptituteLabel), m_hpLabel(o.m_hpLabel), m_atkLabel(o.m_atkLabel),
      m_atkTypeLabel(o.m_atkTypeLabel), m_wDefLabel(o.m_wDefLabel), m_fDefLabel(o.m_fDefLabel),
      m_levelLabel(o.m_levelLabel), m_tagSprite(o.m_tagSprite), mHeroOrientation(o.mHeroOrientation),
      mHeroCard(o.mHeroCard), mHero(o.mHero), mHasHero(o.mHasHero) {
  // Copying does not run the default constructor, so the names are registered here too. The click
  // callback is not in the list above; CreateItems binds it for each row.
  RegisterMethod("OnDrag", &PartnerChangeItem::OnDrag);
  RegisterMethod("OnPress", &PartnerChangeItem::OnPress);
}

void PartnerChangeItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_itemParent);
  // A new reference field has to be added here and, if copies need it, to the copy constructor's
  // list as well.
  for (auto* r : {&m_nameLabel, &m_powerLabel, &m_aptituteLabel, &m_hpLabel, &m_atkLabel, &m_atkTypeLabel, &m_wDefLabel,
                  &m_fDefLabel, &m_levelLabel})
    v.Visit(*r);
  v.Visit(m_tagSprite);
  v.Visit(mHeroOrientation);
  v.Visit(mHeroCard);
}

void PartnerChangeItem::Start() { uikit::OnClick(gameObject(), this, &PartnerChangeItem::OnClickItem); }

// Stores the hero first, then fills the row. Without a config row the hero is still remembered,
// but the card and labels stay as they were. Fight values and level come from the hero's own data;
// aptitude, evolution, colour and attack type from the config.
void PartnerChangeItem::SetHero(const module_hero::PBHero& hero) {
  mHero = hero;
  mHasHero = true;
  const HeroConfigData* row = hero::HeroRow(hero.base_info().hero_id());
  if (!row) return;
  if (!mHeroCard) {
    // A card that cannot be created does not stop the row: the labels below are filled all the
    // same.
    if (HeroCard* c = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
      if (m_itemParent) c->transform()->SetParent(m_itemParent.get(), false);
      c->transform()->set_localPosition(engine::Vector3::zero());
      c->transform()->set_localScale(engine::Vector3::one());
      c->set_heroId(row->heroId);
      UIWidgetDepthFixer::setBaseDepth(c->gameObject(), 10);
      mHeroCard = c;
    }
  }
  std::string name = hero::ShownName(hero.pack_pos(), *row);
  // An evolution of 3 turns "Li" into "Li+3"; at 0 the name stays bare.
  if (row->evolution > 0) name += "+" + std::to_string(row->evolution);
  if (m_nameLabel) {
    m_nameLabel->set_text(name);
    m_nameLabel->set_color(ConstDefine::GetColor(row->color));
  }
  SetText(m_atkTypeLabel, hero::AtkCaption(row->atkType));
  const auto& f = hero.fight_info();
  SetText(m_powerLabel, std::to_string(f.power()));
  SetText(m_aptituteLabel, std::to_string(row->aptitude));
  SetText(m_hpLabel, std::to_string(f.hp()));
  SetText(m_atkLabel, std::to_string(f.atk()));
  SetText(m_wDefLabel, std::to_string(f.wuli_def()));
  SetText(m_fDefLabel, std::to_string(f.fashu_def()));
  SetText(m_levelLabel, std::to_string(hero.base_info().hero_level()));
  if (mHeroOrientation) mHeroOrientation->SetData(row);
}

// Idle hides the tag and clears its sprite. Of the remaining states only Team has its own picture;
// any other gets the support one.
void PartnerChangeItem::SetTag(HeroStatus state) {
  if (!m_tagSprite) return;
  if (state == HeroStatus::Idle) {
    m_tagSprite->gameObject()->SetActive(false);
    m_tagSprite->set_spriteName("");
    return;
  }
  m_tagSprite->gameObject()->SetActive(true);
  m_tagSprite->set_spriteName(state == HeroStatus::Team ? "txt_yishangzhen" : "txt_yihouyuan");
}

void PartnerChangeItem::OnClickItem(engine::GameObject*) {
  if (ClickPartnerChangeItem.get()) ClickPartnerChangeItem.get()(this);
}

// A finger that lands on a row reaches the row and not the list behind it, so the movement is
// handed up for the list to scroll.
void PartnerChangeItem::OnDrag(engine::Vector2 delta) {
  if (engine::GameObject* area = ScrollArea(transform())) area->SendMessage("OnDrag", delta);
}

// Both press and release are forwarded, so that the scrolled area learns where a drag starts and
// when it ends.
void PartnerChangeItem::OnPress(bool pressed) {
  if (engine::GameObject* area = ScrollArea(transform())) area->SendMessage("OnPress", pressed);
}

// ---- PartnerChangePopup

PartnerChangePopup::PartnerChangePopup(const PartnerChangePopup& o)
    : PanelBase(o), IMsgHandler(o), m_itemParent(o.m_itemParent), m_itemProto(o.m_itemProto), m_rectRoot(o.m_rectRoot),
      m_distance(o.m_distance) {}

PartnerChangePopup::~PartnerChangePopup() = default;

void PartnerChangePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_itemParent);
  v.Visit(m_itemProto);
  v.Visit(m_rectRoot);
  for (auto& item : mItems) v.Visit(item);
}

void PartnerChangePopup::Start() {
  PanelBase::Start();
  if (m_rectRoot)
    if (RectFrame* frame = RectFrame::Create(m_rectRoot.get())) {
      // The close button takes the same way out as the back key and the update messages.
      frame->OnButtonCloseClick(engine::Bind(this, [](PartnerChangePopup* self) { self->onBackKey(); }));
      frame->SetTitleKey("PartnerChange_Title");
      // The frame takes the popup's size, its close button the top corner above
      // the list, so that the list (which takes the taps it covers) leaves it reachable.
      frame->ResizeWidth(kFrameWidth);
      frame->ResizeHeight(kFrameHeight);
      // For a frame centred on its origin, half its size less 35 on each axis puts the button 35
      // inside the top right corner.
      if (frame->m_btnClose)
        frame->m_btnClose->transform()->set_localPosition({kFrameWidth * 0.5f - 35, kFrameHeight * 0.5f - 35, 0});
    }
  // Both updates are watched, because the popup may have been opened for either team.
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_HERO_TEAM, this);
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_HERO_SUPPORTTEAM, this);
}

void PartnerChangePopup::OnDestroy() {
  // The check keeps Instance() from being called when the manager no longer exists, as can happen
  // while the program shuts down.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Earlier heroes come first. Comparing instead of subtracting keeps the result at -1, 0 or 1
// however far apart the times are.
int PartnerChangePopup::heroSortByTime(const module_hero::PBHero& a, const module_hero::PBHero& b) {
  const auto x = a.base_info().get_time(), y = b.base_info().get_time();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Higher levels come first: 30 against 20 gives -1. Equal levels are decided by time.
int PartnerChangePopup::heroSortByLevel(const module_hero::PBHero& a, const module_hero::PBHero& b) {
  const int x = a.base_info().hero_level(), y = b.base_info().hero_level();
  if (x != y) return x > y ? -1 : 1;
  return heroSortByTime(a, b);
}

// Higher aptitude comes first, then level, then time. Aptitude 12 at level 5 precedes 11 at level
// 40, but between two heroes of aptitude 12 the one at level 40 leads. A hero without a config row
// counts as aptitude 0.
int PartnerChangePopup::heroSortByAptitude(const module_hero::PBHero& a, const module_hero::PBHero& b) {
  const HeroConfigData* ra = hero::HeroRow(a.base_info().hero_id());
  const HeroConfigData* rb = hero::HeroRow(b.base_info().hero_id());
  const int x = ra ? ra->aptitude : 0, y = rb ? rb->aptitude : 0;
  if (x != y) return x > y ? -1 : 1;
  return heroSortByLevel(a, b);
}

// The bundle's "hero" is a HeroStatus stored as an int; "teamIndex" may be absent and then becomes
// -1, meaning no place. A null bundle leaves both members unchanged, and the list is built anyway.
void PartnerChangePopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mHeroState = static_cast<HeroStatus>(bundle->getValue<int>("hero"));
    mTeamIndex = bundle->contains("teamIndex") ? bundle->getValue<int>("teamIndex") : -1;
  }
  std::vector<module_hero::PBHero> heroes;
  // Empty package entries are skipped. The heroes are copied, so sorting does not disturb the
  // player's data.
  for (const auto& [pos, hero] : PlayerData::Instance().heroPackage)
    if (hero) heroes.push_back(*hero);
  // The three-way result becomes a strict "less than", as the sort requires: equal heroes must
  // give false both ways. Being stable, it leaves full ties in package order.
  std::stable_sort(heroes.begin(), heroes.end(), [](const module_hero::PBHero& a, const module_hero::PBHero& b) {
    return heroSortByAptitude(a, b) < 0;
  });
  CreateItems(heroes);
}

void PartnerChangePopup::CreateItems(const std::vector<module_hero::PBHero>& heroes) {
  const PlayerData& p = PlayerData::Instance();
  // A team that is not there yet counts as empty, so it excludes no hero. Both lists are matched
  // by pack position, not by hero id.
  const std::vector<int> team = p.heroTeam ? p.heroTeam->GetTeamHeroList() : std::vector<int>{};
  const std::vector<int> support = p.heroSupportTeam ? p.heroSupportTeam->GetSupportHeroTeamList() : std::vector<int>{};
  auto in = [](const std::vector<int>& list, int pos) { return std::find(list.begin(), list.end(), pos) != list.end(); };
  if (!m_itemProto) return;
  // Counts the rows made, not the heroes visited, so heroes left out leave no gap in the list.
  int c = 0;
  for (const module_hero::PBHero& hero : heroes) {
    if (in(team, hero.pack_pos()) || in(support, hero.pack_pos())) continue;
    engine::GameObject* go = engine::Instantiate(m_itemProto.get(), m_itemParent.get());
    // Makes the copy visible even if the prototype itself is kept inactive.
    go->SetActive(true);
    auto* item = go->GetComponent<PartnerChangeItem>();
    if (!item) continue;
    item->SetHero(hero);
    item->ClickPartnerChangeItem = engine::Bind(this, &PartnerChangePopup::OnClickItem);
    // Uses the count before it is raised, while the names below use it afterwards. With a spacing
    // of -100, say, the first row stands at 0 as "Row1" and the third at -200 as "Row3".
    go->transform()->set_localPosition({0, m_distance * static_cast<float>(c), 0});
    go->transform()->set_localScale(engine::Vector3::one());
    ++c;
    go->set_name("Row" + std::to_string(c));
    ButtonBase::Creat(go, "partnerchange_" + std::to_string(c));
    mItems.emplace_back(item);
  }
}

void PartnerChangePopup::OnClickItem(PartnerChangeItem* item) {
  if (!item) return;
  if (mTeamIndex < 0) engine::Debug::LogError("Holy shit.");
  NetGameRequest& request = NetManager::Instance().GameRequest();
  // The state given on opening chooses the request, which carries the hero's position and the
  // target place. Nothing is changed locally here; the popup waits for the update message.
  switch (mHeroState) {
    case HeroStatus::SupportTeam: request.HeroSetSupportTeam(item->HeroPos(), mTeamIndex); break;
    case HeroStatus::Team: request.HeroSetTeam(item->HeroPos(), mTeamIndex); break;
    default: engine::Debug::LogError("Only can set hero to team or support team."); break;
  }
  TriggerSender::SendTrigger(eGuideTrigger::hero_support_avilabe);
}

void PartnerChangePopup::HandleMessage(int msgID, const BundlePtr&) {
  // Either update closes the popup, even one it did not ask for: the rows were chosen from the
  // teams as they stood on opening and are not rebuilt.
  if (msgID == MsgID::UPDATE_HERO_TEAM || msgID == MsgID::UPDATE_HERO_SUPPORTTEAM) onBackKey();
}

// The common exit for the back key, the close button and the team updates, so work needed on each
// of these ways out belongs here.
bool PartnerChangePopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
