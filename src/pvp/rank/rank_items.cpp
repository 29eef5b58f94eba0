/*
 * Fills ranking rows from one rank entry and fits the ranking screen's areas to the device height.
 * onSetRanks is the way in: it paints the shared parts, keeps the entry and then calls the kind's
 * InitInfo, which fills its own labels and ends in ShowCardAndName. rDisplay points into the
 * message that rInfo owns, so the two are replaced together. A tap goes through OnClick to onRole,
 * which the list sets after filling the row.
 */
#include "pvp/rank/rank_items.h"

#include <algorithm>

#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "player/model/config_tables.h"
#include "pvp/arena/arena_panel.h"
#include "pvp/pvp_widgets.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/render/ui_sprites.h"
#include "ui/overlay/toasts.h"

namespace {

// Null when the hero table or the row is missing, so callers check before they take the colour.
const HeroConfigData* RankedHeroRow(int heroId) {
  auto* heroes = ConfigTable<HeroConfig>();
  return heroes ? heroes->getHeroConfigData(heroId) : nullptr;
}

void SetText(const engine::Ref<uikit::UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

}  // namespace

// A height of 1048 gives 88 / 176 = 0.5; below 960 the result stays 0 and above 1136 it stays 1.
float RankScreenFit(float fixedScreenHeight) { return std::clamp((fixedScreenHeight - 960.0f) / 176.0f, 0.0f, 1.0f); }

// ---- The base

RanksItemBase::RanksItemBase(const RanksItemBase& o)
    : engine::Behaviour(o), canClick(o.canClick), mWidgetBg(o.mWidgetBg), mItemRoot(o.mItemRoot),
      mLabelRankHou(o.mLabelRankHou), mGoDragPanel(o.mGoDragPanel), mGoMonthCard(o.mGoMonthCard),
      mSpritesVip(o.mSpritesVip) {}

// mVipPart and mCard are visited but not copied by the copy constructor: a row finds or makes them
// for itself when it is filled.
void RanksItemBase::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mWidgetBg);
  v.Visit(mItemRoot);
  v.Visit(mLabelRankHou);
  v.Visit(mGoDragPanel);
  v.Visit(mGoMonthCard);
  v.Visit(mSpritesVip);
  v.Visit(mVipPart);
  v.Visit(mCard);
}

// Without a set panel the target is the grandparent. In the ranking list that is the part carrying
// the UIDragableObject, since a row hangs under "Rows" and "Rows" under the part. Start looks it
// up once, so the row must have its parent by then.
engine::Ref<engine::GameObject> RanksItemBase::dragTarget() const {
  if (mGoDragPanel) return mGoDragPanel;
  engine::Transform* up = transform()->parent();
  up = up ? up->parent() : nullptr;
  return engine::Ref<engine::GameObject>(up ? up->gameObject() : nullptr);
}

void RanksItemBase::Start() {
  auto* listener = uikit::UIEventListener::Get(gameObject());
  listener->onClick = engine::Bind(this, [](RanksItemBase* self, engine::GameObject*) { self->OnClick(); });
  pvp::ForwardTouches(gameObject(), dragTarget());
}

int RanksItemBase::GetIdByFaceId(bool isNpc, int faceId) {
  return ArenaPanel::GetIdByFaceId(isNpc ? module_define::E_ARENA_NPC : module_define::E_ARENA_ROLE, faceId);
}

// num is this row's rank and selfNum the player's own. The same row can be filled again, so what
// is found or made once is kept between calls.
void RanksItemBase::onSetRanks(int num, int selfNum, const BundlePtr& bundle) {
  if (!mVipPart && mSpritesVip && mSpritesVip->transform()->parent())
    mVipPart = mSpritesVip->transform()->parent()->gameObject();
  if (mLabelRankHou) mLabelRankHou->gameObject()->SetActive(true);
  if (mWidgetBg) {
    // The own rank is tested first: a player ranked 2 sees _COLOR_SELF on that row, not
    // _COLOR_TOP_2. A rank below 1 that isn't the player's leaves the colour as it was.
    if (num == selfNum)
      mWidgetBg->set_color(ConstDefine::_COLOR_SELF);
    else if (num == 1)
      mWidgetBg->set_color(ConstDefine::_COLOR_TOP_1);
    else if (num == 2)
      mWidgetBg->set_color(ConstDefine::_COLOR_TOP_2);
    else if (num == 3)
      mWidgetBg->set_color(ConstDefine::_COLOR_TOP_3);
    else if (num >= 4)
      mWidgetBg->set_color(ConstDefine::_COLOR_COMMON);
  }
  SetText(mLabelRankHou, LanguageUtil::Get("Ranks_Rank", {num}));
  rInfo = bundle ? bundle->getValue<std::shared_ptr<module_rank::PBS2CRankInfo>>("data") : nullptr;
  // Cleared before the early returns, because the message it pointed into may have just been
  // released.
  rDisplay = nullptr;
  if (!rInfo) return;
  if (!rInfo->has_role_display()) {
    engine::Debug::LogError(" PBRoleDisplay is null ");
    return;
  }
  rDisplay = &rInfo->role_display();
  mRoleId = rDisplay->role_id();
  m_IsNpc = rDisplay->is_npc();
  pvp::Show(mGoMonthCard, rDisplay->is_month_active() != 0);
  if (mSpritesVip) {
    const bool vip = rDisplay->vip_lvl() > 0;
    pvp::Show(mVipPart, vip);
    if (vip) mSpritesVip->set_spriteNames(SpritesNameTool::GetNumStrings(rDisplay->vip_lvl()));
  }
  // Comes last, as the kinds read rDisplay and rInfo without checking them for null.
  InitInfo(num, bundle);
}

// With nameFirst the name is written before the hero lookup and shows even if the hero row is
// missing; without it a missing row leaves both text and colour unchanged. guildColour takes the
// colour from the card instead and needs no hero row. NPC rows ignore the flags.
void RanksItemBase::ShowCardAndName(uikit::UILabel* name, bool nameFirst, bool guildColour, bool nameWithoutHero) {
  if (rDisplay == nullptr) return;
  // Made on the first fill and reused on later ones.
  if (!mCard && mItemRoot) mCard = pvp::SmallCard(mItemRoot.get(), 5);
  if (m_IsNpc) {
    // The card gets its face before the name is coloured, because the colour is read back from the
    // card.
    if (mCard) mCard->set_npcId(GetIdByFaceId(true, rDisplay->face_id()));
    if (name) {
      if (mCard) name->set_color(ConstDefine::GetColor(mCard->CardColor()));
      auto* npcs = ConfigTable<NPCConfig>();
      // For an NPC the role id is the key of its team's row; without that row the name becomes
      // empty.
      const NPCConfigData* team = npcs ? npcs->getNPCConfigData(rDisplay->role_id()) : nullptr;
      name->set_text(team ? team->npcName() : std::string());
    }
    return;
  }
  if (mCard)
    mCard->SetHeroCardFace(rDisplay->face_version(), rDisplay->ledra_id(), rDisplay->role_id(),
                           rDisplay->main_hero_id(), rDisplay->face_id());
  if (name == nullptr) return;
  if (guildColour) {
    name->set_text(rDisplay->role_name());
    if (mCard) name->set_color(ConstDefine::GetColor(mCard->CardColor()));
    return;
  }
  if (nameFirst) name->set_text(rDisplay->role_name());
  const HeroConfigData* hero = RankedHeroRow(rDisplay->main_hero_id());
  if (hero == nullptr) return;
  name->set_color(ConstDefine::GetColor(hero->color));
  // Level, plunder and other rows that pass nameFirst as false get their name here.
  if (!nameFirst || nameWithoutHero) name->set_text(rDisplay->role_name());
}

// An NPC answers with a tip instead of passing its id to onRole, since that id names a config row
// and not a player.
void RanksItemBase::OnClick() {
  if (!canClick) return;
  if (m_IsNpc) {
    ToastKey("Ranks_Npc_Tip", 0.8f);
    return;
  }
  if (onRole) onRole(mRoleId);
}

// ---- The kinds

void LevelRankItem::VisitRefs(engine::RefVisitor& v) {
  // The base call covers the shared parts; the lines after it add this kind's own labels.
  RanksItemBase::VisitRefs(v);
  v.Visit(mLabelLevel);
  v.Visit(mLabelPower);
  v.Visit(mLabelName);
}

void LevelRankItem::InitInfo(int, const BundlePtr&) {
  SetText(mLabelLevel, std::to_string(rDisplay->role_lvl()));
  SetText(mLabelPower, std::to_string(rDisplay->power()));
  ShowCardAndName(mLabelName.get(), false, false, false);
}

// Differs from the level row only in nameFirst, so the name shows even without a hero row.
void PowerRankItem::InitInfo(int, const BundlePtr&) {
  SetText(mLabelLevel, std::to_string(rDisplay->role_lvl()));
  SetText(mLabelPower, std::to_string(rDisplay->power()));
  ShowCardAndName(mLabelName.get(), true, false, false);
}

void PlunderRankItem::VisitRefs(engine::RefVisitor& v) {
  RanksItemBase::VisitRefs(v);
  v.Visit(mLabelPlunder);
  v.Visit(mLabelName);
}

void PlunderRankItem::InitInfo(int, const BundlePtr&) {
  // The figure comes from the entry itself, not from the role display.
  SetText(mLabelPlunder, std::to_string(rInfo->param()));
  ShowCardAndName(mLabelName.get(), false, false, false);
}

void GuildRankItem::VisitRefs(engine::RefVisitor& v) {
  RanksItemBase::VisitRefs(v);
  v.Visit(mLabelGHName);
  v.Visit(mLabelLevel);
  v.Visit(mLabelPower);
  v.Visit(mLabelCount);
}

void GuildRankItem::InitInfo(int, const BundlePtr&) {
  SetText(mLabelLevel, std::to_string(rDisplay->role_lvl()));
  SetText(mLabelPower, std::to_string(rDisplay->power()));
  SetText(mLabelCount,
          LanguageUtil::Get("Rank_Guild_Member_Num", {rInfo->guild_cur_people_num(), rInfo->guild_sum_people_num()}));
  ShowCardAndName(mLabelGHName.get(), false, true, false);
}

void FBStarRankItem::VisitRefs(engine::RefVisitor& v) {
  RanksItemBase::VisitRefs(v);
  v.Visit(mLabelName);
  v.Visit(mLabelStar);
  v.Visit(mLabelDes);
}

// The list passes the common entry: the name and its face's colour, the entry's
// figure as the stars won, and no best-battle line (the entry names none).
void FBStarRankItem::InitInfo(int, const BundlePtr&) {
  SetText(mLabelName, rDisplay->role_name());
  // Coloured by the face id, where ShowCardAndName would use the main hero's id.
  if (const HeroConfigData* hero = RankedHeroRow(rDisplay->face_id()); hero && mLabelName)
    mLabelName->set_color(ConstDefine::GetColor(hero->color));
  SetText(mLabelStar, std::to_string(rInfo->param()));
  SetText(mLabelDes, "");
  // Passing no label draws the card alone and keeps the name and colour set above.
  ShowCardAndName(nullptr, false, false, false);
}

// ---- Screen fitting

void RankItemClipFix::Start() {
  const UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  // Without a UIConfig above it the height counts as 960, which gives the smallest size.
  fixPanelClippingSize(config ? const_cast<UIConfig*>(config)->FixedScreenHeight() : 960.0f);
}

void RankItemClipFix::fixPanelClippingSize(float fixedScreenHeight) {
  // At a height of 1048 the fit is 0.5 and the blockers become 220 + 80 * 0.5 = 260 high.
  const float h = mHeight960 + (mHeight1136 - mHeight960) * RankScreenFit(fixedScreenHeight);
  if (_topCollider) _topCollider->size = {640, h, 1};
  if (_bottomCollider) _bottomCollider->size = {640, h, 1};
}

void RankMenuClipFix::Start() {
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  fixPanelClippingSize(config ? config->FixedScreenWidth() : 640.0f, config ? config->FixedScreenHeight() : 960.0f);
}

void RankMenuClipFix::fixPanelClippingSize(float fixedScreenWidth, float fixedScreenHeight) {
  const float t = RankScreenFit(fixedScreenHeight);
  // With the default height of 730, a fit of 0.5 gives 780.
  const float h = height + 100.0f * t;
  if (_panel) {
    // Only the size (z and w) changes; the region's centre is kept.
    engine::Vector4 clip = _panel->baseClipRegion();
    clip.z = fixedScreenWidth;
    clip.w = h;
    _panel->set_baseClipRegion(clip);
    if (auto* box = _panel->gameObject()->GetComponent<engine::BoxCollider>()) box->size = {580, h, 1};
  }
  // Placed once only: later calls resize the region but don't move the offset again. A fit of 1
  // puts it at y = 530.
  if (!isInit && _offet) {
    _offet->set_localPosition({320, 480 + 50 * t, 0});
    isInit = true;
  }
}

void RankTabDrag::Start() {
  if (mGoDragPanel) pvp::ForwardTouches(gameObject(), mGoDragPanel);
}
