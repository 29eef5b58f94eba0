/*
 * Runs the guild boss screen and its paged damage rank, and hands a fight's report to the battle
 * code. SetData fills the screen from the enter response; after that the messages registered in
 * Start change only the fights left, the hit points, the next boss, the unlocked bosses and the
 * award dot. The buttons for choosing a boss, seeing its awards and fighting pass on what SetData
 * stored. The rank popup holds the whole list and refills the same few rows for each page between
 * two slides. Prefab parts are checked before use, and callbacks that can outlive a popup hold an
 * engine::Ref to it.
 */
#include "guild/boss/guild_boss_popup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/report/battle_type.h"
#include "battle/report/fight_report_provider.h"
#include "campaign/stage_info_popup.h"
#include "config/proto_manager.h"
#include "config/tables/guild.h"
#include "config/tables/hero.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/rounding.h"
#include "fight/module_fight.pb.h"
#include "guild/boss/guild_boss_extras.h"
#include "guild/guild_constant.h"
#include "guild/guild_shapes.h"
#include "guild/hall/guild_panel.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_label_count_down.h"

namespace {

using namespace guild_shapes;

using uikit::optional_parts::Show;
// Takes a widget and switches the object it sits on, so labels can be hidden as easily as plain
// objects. An empty reference is skipped.
template <class W>
void Show(const engine::Ref<W>& w, bool shown) {
  if (w) w->gameObject()->SetActive(shown);
}

// Copies the ids out, so they stay valid once the response they came in is gone.
std::vector<int> Ids(const module_guild::PBUnlockBossList& list) {
  return {list.unlock_boss_id().begin(), list.unlock_boss_id().end()};
}

}  // namespace

// ---- The fight

void GuildBossFight::StartFight(const module_fight::PBFightEndReport& report, const BundlePtr& bundle) {
  // Without a bundle the fight still starts, from a fresh one that holds just the three keys set
  // below.
  BundlePtr b = bundle ? bundle : std::make_shared<Bundle>();
  // Declared as the interface pointer, so that is the type setValue receives, not the replay
  // provider's own.
  std::shared_ptr<IFightReportProvider> provider = std::make_shared<FightReportReplayProvider>(report);
  b->setValue("isReplay", false);
  b->setValue("report", provider);
  b->setValue("fightType", static_cast<int32_t>(fight::BattleType::GuildBoss));
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, b);
}

// ---- The boss popup

GuildBossPopup::GuildBossPopup(const GuildBossPopup& o)
    : PanelBase(o), IMsgHandler(o),
      m_btnAward(o.m_btnAward),
      m_btnAwardPreview(o.m_btnAwardPreview),
      m_btnBossSet(o.m_btnBossSet),
      m_btnBossPreview(o.m_btnBossPreview),
      m_btnColse(o.m_btnColse),
      m_btnFight(o.m_btnFight),
      m_btnBuy(o.m_btnBuy),
      m_btnDemageRank(o.m_btnDemageRank),
      m_btnHelp(o.m_btnHelp),
      killedTxt(o.killedTxt),
      m_bloodLb(o.m_bloodLb),
      m_name(o.m_name),
      _refreshTime(o._refreshTime),
      remainNumTxt(o.remainNumTxt),
      m_bloodBar(o.m_bloodBar),
      m_Hero(o.m_Hero) {}

// The manager was given a raw this, so a handler left behind would be called on a dead object.
// OnDestroy removes it too; isInstance covers a manager that is already gone at shutdown.
GuildBossPopup::~GuildBossPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Visits each engine::Ref the class has, including heroTex, which is filled at run time; a new one
// belongs here too.
void GuildBossPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_btnAward, &m_btnAwardPreview, &m_btnBossSet, &m_btnBossPreview, &m_btnColse, &m_btnFight, &m_btnBuy,
                  &m_btnDemageRank, &m_btnHelp})
    v.Visit(*r);
  for (auto* r : {&killedTxt, &m_bloodLb, &m_name, &_refreshTime, &remainNumTxt}) v.Visit(*r);
  v.Visit(m_bloodBar);
  v.Visit(m_Hero);
  v.Visit(heroTex);
}

void GuildBossPopup::Open(const char* path, const BundlePtr& bundle) { PanelManager::Instance().ShowPopup(path, bundle); }

void GuildBossPopup::Start() {
  PanelBase::Start();
  // Captures nothing, so it does not depend on the popup. The request object is fetched at the
  // click, and without one the click does nothing.
  if (m_btnAward)
    uikit::UIEventListener::Get(m_btnAward)->onClick = [](engine::GameObject*) {
      if (NetGameRequest* r = Requests()) r->GuildBossAwardBoxListReq();
    };
  // Reads BossAwards at the click and not now, because the awards are known only once SetData has
  // found the boss's config row.
  uikit::OnClick(m_btnAwardPreview, this, [](GuildBossPopup* self) {
    self->Open(GuildBossAwardPreviewPopup::kPath, GuildBossAwardPreviewPopup::AwardsBundle(self->BossAwards));
  });
  uikit::OnClick(m_btnHelp, this, [](GuildBossPopup* self) {
    auto b = std::make_shared<Bundle>();
    b->setValue("notice", LanguageUtil::Get("Guild_Boss_Help"));
    b->setValue("title", LanguageUtil::Get("Guild_Boss_Set"));
    self->Open("panels/SevenDayNoticePopup", b);
  });
  uikit::OnClick(m_btnFight, this, &GuildBossPopup::OnPromiseBtnClick);
  uikit::OnClick(m_btnColse, this, &GuildBossPopup::onBackKey);
  uikit::OnClick(m_btnBossSet, this, [](GuildBossPopup* self) {
    auto b = std::make_shared<Bundle>();
    // 0 is BossPopupType::BossPopup, the mode that allows a choice. The next boss goes along so
    // that the list can open with it marked.
    b->setValue("BossPopupType", 0);
    b->setValue("BossIds", self->UnlockBossId);
    b->setValue("nextBossId", self->NextBossId);
    self->Open("panels/guild/GuildBossPreviewPopup", b);
  });
  uikit::OnClick(m_btnBossPreview, this, [](GuildBossPopup* self) {
    self->Open(GuildBossPreviewPopup::kPath, GuildBossPreviewPopup::PreviewBundle());
  });
  if (m_btnBuy)
    uikit::UIEventListener::Get(m_btnBuy)->onClick = [](engine::GameObject*) {
      if (NetGameRequest* r = Requests()) r->GetVipBuyInfo(module_define::PRIVILEGE_GUILD_BOSS_FIGHT_NUM, 0);
    };
  if (m_btnDemageRank)
    uikit::UIEventListener::Get(m_btnDemageRank)->onClick = [](engine::GameObject*) {
      if (NetGameRequest* r = Requests()) r->GuildDamageRankReq();
    };
  for (int id : {MsgID::GUILD_BOSS_FIGHT_RESULT, MsgID::GUILD_BOSS_SET, MsgID::GUILD_BOSS_BUY_NUM, MsgID::GUILD_BOSS_AWARD_DOT})
    MsgManager::Instance().AddMsgHandler(id, this);
  // Comes after the registration, so an award dot message that it may cause would already find
  // this handler.
  RedDotManager::calcGuildBossAwardDotStatus();
}

void GuildBossPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  // The picture was loaded for this popup, so it is released with it; clearing the reference keeps
  // it from being unloaded again.
  if (heroTex) TextureLoader::Unload(heroTex.get());
  heroTex = nullptr;
}

// What Res returns lives until SetData is done, so the raw pointer is good for that call but must
// not be kept.
void GuildBossPopup::initialize(const BundlePtr& bundle) { SetData(Res<module_guild::PBMsgEnterGuildBossRes>(bundle).get()); }

// Exactly one of the set and preview buttons is meant to show, depending on the member's position.
// That position is read when this runs, so a change of rank shows at the next call.
void GuildBossPopup::ShowButton() {
  Show(m_btnAwardPreview, false);
  const int pos = GuildPanel::RolePosition();
  const bool manager = pos == GuildConstant::E_GUILD_MEMBER_LEADER || pos == GuildConstant::E_GUILD_MEMBER_ELDER;
  Show(m_btnBossSet, manager);
  Show(m_btnBossPreview, !manager);
}

void GuildBossPopup::ShowRemain() {
  if (remainNumTxt) remainNumTxt->set_text(LanguageUtil::Get("Guild_Boss_RemainNum", {mRemainNum}));
}

// A null response still sets the buttons. The server's numbers are stored before the config
// lookup, so for a boss without a row the hit points and fights are right, while battleId keeps
// its former value: kNoFight on a first fill, which makes the fight button do nothing.
void GuildBossPopup::SetData(const module_guild::PBMsgEnterGuildBossRes* res) {
  ShowButton();
  if (!res) return;
  CurrentBossId = res->boss_id();
  NextBossId = res->next_boss_id();
  // The count at entry, handed to the stage popup as BattleBaseNum. mRemainNum starts equal to it
  // but then follows fights and purchases.
  allNum = res->remain_num();
  refreshTime(res->next_reset_time());
  current_hp = res->cur_hp();
  max_hp = res->max_hp();
  bossBloodset(current_hp, max_hp);
  // Here a response without a list empties the ids, whereas a fight result without one leaves them
  // alone.
  UnlockBossId = res->has_unlock_boss_list() ? Ids(res->unlock_boss_list()) : std::vector<int>{};
  mRemainNum = res->remain_num();
  ShowRemain();
  GuildBossConfig* bosses = ConfigTable<GuildBossConfig>();
  const GuildBossConfigData* row = bosses ? bosses->getGuildBossConfigData(CurrentBossId) : nullptr;
  if (!row) return;
  battleId = row->battleId;
  BossAwards = row->awardIds;
  if (m_name) m_name->set_text(row->name);
  // The face is recorded before its picture has loaded, so another response for the same boss
  // starts no second load.
  if (row->faceId == mFaceId) return;
  mFaceId = row->faceId;
  HeroResConfig* res_table = ConfigTable<HeroResConfig>();
  const HeroResConfigData* picture = res_table ? res_table->getHeroResConfigData(row->faceId) : nullptr;
  if (!picture) return;
  // The load can finish after the popup is destroyed. The Ref then turns false, which a captured
  // this could not show.
  engine::Ref<GuildBossPopup> self(this);
  TextureLoader::Load<int>(
      picture->imageName,
      [self](engine::Texture2D* tex, int) {
        // a texture that comes after the popup is gone is released
        if (!self) {
          if (tex) TextureLoader::Unload(tex);
          return;
        }
        if (!tex || !self->m_Hero) return;
        // Releases the former picture only if it is another one; unloading the same texture would
        // take away the picture about to be set.
        if (self->heroTex && self->heroTex.get() != tex) TextureLoader::Unload(self->heroTex.get());
        self->m_Hero->set_mainTexture(tex);
        self->heroTex = tex;
      },
      0);
}

// Zero or negative seconds start no countdown and leave the label's text as it was.
void GuildBossPopup::refreshTime(int seconds) {
  if (seconds <= 0 || !_refreshTime) return;
  // The lambda keeps a reference to the label and not to the popup, so a tick after the label is
  // gone writes nothing.
  engine::Ref<uikit::UILabel> label = _refreshTime;
  auto write = [label](int remaining) {
    if (label)
      label->set_text(LanguageUtil::Get("Guild_Boss_Refresh_time",
                                        std::vector<std::string>{LanguageUtil::FormatTime(remaining, "{hh}:{mm}:{ss}")}));
  };
  UILabelCountDown* countdown = UILabelCountDown::Set(_refreshTime->gameObject(), seconds);
  if (countdown) countdown->onCountDown = [write](UILabelCountDown* c) { write(c->curSecs()); };
  // Written once directly, so the label need not wait for the countdown's first call.
  write(seconds);
}

// At 0 hit points or fewer the killed text takes the place of the fight button and the fights
// left. The percentage is computed in 64 bits, since current * 100 would overflow an int above
// 21,474,836 hit points. Division drops the fraction: 999 of 1000 shows 99, and 1 of 1000 shows 0
// although the boss still lives.
void GuildBossPopup::bossBloodset(int current, int max) {
  const bool dead = current <= 0;
  Show(killedTxt, dead);
  Show(m_btnFight, !dead);
  Show(remainNumTxt, !dead);
  if (m_bloodBar) m_bloodBar->setValue(current, max);
  // A boss without a maximum shows 0%.
  const int64_t percent = max > 0 ? static_cast<int64_t>(current) * 100 / max : 0;
  if (m_bloodLb) m_bloodLb->set_text(LanguageUtil::Get("Common_Percent", {percent}));
}

void GuildBossPopup::OnPromiseBtnClick() {
  if (mRemainNum == 0 || battleId == kNoFight) return;
  auto b = std::make_shared<Bundle>();
  b->setValue("BattleId", battleId);
  b->setValue("BattleType", static_cast<int>(BattleType::Activity));
  b->setValue("BattleNum", mRemainNum);
  b->setValue("BattleBaseNum", allNum);
  // No fight is requested yet: the stage popup receives this call to make later, and its int
  // argument is ignored. The wrapper gives the bundle a named type instead of the lambda's own.
  b->setValue("fightCall", GateInfoPopup::FightCall([](int) {
                if (NetGameRequest* r = Requests()) r->GuildFightReq();
              }));
  Open(GateInfoPopup::kPath, b);
}

// Needs no popup, being static. The bundle that brought the response goes on to StartFight, which
// adds the fight's keys to it.
void GuildBossPopup::ProcessBossFightResult(const BundlePtr& bundle) {
  auto res = Res<module_guild::PBMsgGuildFightRes>(bundle);
  if (!res) return;
  GuildBossFight::StartFight(res->fight_report().report(), bundle);
}

// Turns a time in seconds into the seconds left until then, plus 2, and never below 0. Halves
// round to the even number: 10.5 s ahead gives 10 + 2 = 12, and 11.5 s gives 12 + 2 = 14. A time
// 1.2 s past still gives 1, one 5 s past gives 0. The product is taken in 64 bits, as present-day
// seconds times 1000 do not fit an int.
int GuildBossPopup::getCDTime(int time) {
  const int64_t ms = TimeUtil::getDateTime(static_cast<int64_t>(time) * 1000) - TimeUtil::getDateTimeNow();
  const int seconds = engine::RoundHalfToEvenToInt(static_cast<double>(ms) / 1000.0) + 2;
  return seconds > 0 ? seconds : 0;
}

void GuildBossPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  using namespace module_guild;
  switch (msgID) {
    case MsgID::GUILD_BOSS_FIGHT_RESULT:
      if (auto res = Res<PBMsgGuildFightRes>(bundle)) {
        ProcessBossFightResult(bundle);
        mRemainNum = res->remain_num();
        ShowRemain();
        current_hp = res->boss_cur_hp();
        // The result carries only the current hit points; the maximum is the one SetData stored.
        bossBloodset(current_hp, max_hp);
        if (res->has_unlock_boss_list()) UnlockBossId = Ids(res->unlock_boss_list());
      }
      break;
    case MsgID::GUILD_BOSS_SET:
      if (auto res = Res<PBMsgGuildBossSetRes>(bundle)) NextBossId = res->boss_id();
      break;
    case MsgID::GUILD_BOSS_BUY_NUM:
      if (auto res = Res<PBMsgBuyGuildBossFightNumRes>(bundle)) {
        mRemainNum = res->fight_num();
        ShowRemain();
      }
      break;
    case MsgID::GUILD_BOSS_AWARD_DOT: {
      // A missing bundle or key counts as no dot. The dot is hidden by scaling it to zero, so its
      // object stays active.
      const bool shown = bundle && bundle->contains("mainmenu") && bundle->getValue<bool>("mainmenu");
      if (engine::Transform* dot = m_btnAward ? m_btnAward->transform()->Find("Dot") : nullptr)
        dot->set_localScale(shown ? engine::Vector3::one() : engine::Vector3::zero());
      break;
    }
    default: break;
  }
}

bool GuildBossPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- The damage rank

void GuildBossRankItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mWidgetBg);
  for (auto* r : {&mLabelRank, &mLabelDamage, &mLabelName, &mLabelVip}) v.Visit(*r);
  for (auto* r : {&mGoMonthCard, &mVipPart, &mGoDragPanel}) v.Visit(*r);
}

void GuildBossRankItem::setRankData(const module_guild::PBGuildDamageRank& data, int rank) {
  const auto& role = data.role_display();
  if (mWidgetBg) {
    // The player's own row is tested first, so at rank 2 it gets the self colour and not that of
    // second place. A rank below 1 changes no colour.
    if (role.role_id() == PlayerData::Instance().roleId)
      mWidgetBg->set_color(ConstDefine::_COLOR_SELF);
    else if (rank > 3)
      mWidgetBg->set_color(ConstDefine::_COLOR_COMMON);
    else if (rank == 3)
      mWidgetBg->set_color(ConstDefine::_COLOR_TOP_3);
    else if (rank == 2)
      mWidgetBg->set_color(ConstDefine::_COLOR_TOP_2);
    else if (rank == 1)
      mWidgetBg->set_color(ConstDefine::_COLOR_TOP_1);
  }
  if (mLabelRank) mLabelRank->set_text(LanguageUtil::Get("Ranks_Rank", {rank}));
  if (mLabelName) {
    mLabelName->set_text(role.role_name());
    HeroConfig* heroes = ConfigTable<HeroConfig>();
    if (const auto* hero = heroes ? heroes->getHeroConfigData(role.main_hero_id()) : nullptr)
      mLabelName->set_color(ConstDefine::GetColor(hero->color));
  }
  if (mLabelDamage) mLabelDamage->set_text(std::to_string(data.damage()));
  // Set in both cases, not only when true: rows are reused from page to page and would otherwise
  // keep the former member's marks.
  if (mGoMonthCard) mGoMonthCard->SetActive(role.is_month_active() != 0);
  if (mVipPart) {
    mVipPart->SetActive(role.vip_lvl() > 0);
    if (mLabelVip && role.vip_lvl() > 0) mLabelVip->set_text("VIP " + std::to_string(role.vip_lvl()));
  }
}

void GuildBossRankPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mGoBossItem);
  v.Visit(mBtnPreview);
  v.Visit(mBtnNext);
  v.Visit(mTransRoot);
  v.Visit(mTransFrame);
  v.Visit(mGoAnimationRoot);
  for (auto& r : mRankItems) v.Visit(r);
}

void GuildBossRankPopup::Start() {
  if (mTransFrame)
    if (ScrollFrame* frame = ScrollFrame::Create(mTransFrame.get())) {
      frame->OnButtonCloseClick(
          engine::Bind(this, [](GuildBossRankPopup* self, engine::GameObject*) { self->onBackKey(); }));
      frame->SetTitleKey("Guild_Boss_Damage_Rank");
      frame->ResizeHeight(kFrameHeight);
    }
  PanelBase::Start();
  uikit::OnClick(mBtnPreview, this, &GuildBossRankPopup::onClickPreview);
  uikit::OnClick(mBtnNext, this, &GuildBossRankPopup::onClickNext);
}

// A new popup without a "list" has no ranks, so setRankList(0) fails its range check and closes
// it.
void GuildBossRankPopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("list")) mRankList = bundle->getValue<std::vector<module_guild::PBGuildDamageRank>>("list");
  setRankList(0);
  onCheckChangeBtn(1);
}

void GuildBossRankPopup::setRankList(int start) {
  const int size = static_cast<int>(mRankList.size());
  if (start < 0 || start >= size) {
    engine::Debug::LogError("mRankList is Null ? " + std::to_string(size) + " startIndex is Error ? " + std::to_string(start));
    PanelManager::Instance().ClosePopup(gameObject());
    return;
  }
  if (!mGoBossItem) return;
  // The template is switched on while rows are cloned from it and off again at the end, so that
  // only the clones show.
  mGoBossItem->gameObject()->SetActive(true);
  // With 23 members and start 20, n is 3: three rows get ranks 21 to 23 and the other rows made
  // for earlier pages are hidden below.
  const int n = std::min(size - start, mListPerPage);
  for (int i = 0; i < n; ++i) {
    // Rows are made only when a page first needs them and are then kept. As n is at most
    // mListPerPage, there are never more than ten.
    if (static_cast<int>(mRankItems.size()) < i + 1) {
      engine::GameObject* go = engine::Instantiate(mGoBossItem->gameObject(), mTransRoot.get());
      auto* row = go ? go->GetComponent<GuildBossRankItem>() : nullptr;
      if (!row) break;
      go->set_name("GuildBossRankItem_" + std::to_string(i));
      go->transform()->set_localScale(engine::Vector3::one());
      go->transform()->set_localPosition({0, -mDistance * static_cast<float>(i), 0});
      mRankItems.emplace_back(row);
    }
    mRankItems[i]->gameObject()->SetActive(true);
    mRankItems[i]->setRankData(mRankList[start + i], start + i + 1);
  }
  for (size_t i = n; i < mRankItems.size(); ++i)
    if (mRankItems[i]) mRankItems[i]->gameObject()->SetActive(false);
  mGoBossItem->gameObject()->SetActive(false);
}

void GuildBossRankPopup::onCheckChangeBtn(int page) {
  mCurIndex = page;
  // Pages count from 1. With 23 members page 2 leaves 23 - 20 = 3, so next shows; page 3 gives -7
  // and hides it, and so does exactly 0. The size is cast to int because an unsigned difference
  // would wrap to a huge positive number.
  if (mBtnNext) mBtnNext->SetActive(static_cast<int>(mRankList.size()) - page * mListPerPage > 0);
  if (mBtnPreview) mBtnPreview->SetActive(page > 1);
}

// Direction 1 slides the page out to x = -640 and brings the next one in from 640; -1 mirrors
// this. The data changes in between, while the content is off to the side.
void GuildBossRankPopup::onChangeAnimation(int direction) {
  if (!mGoAnimationRoot) return;
  // Set only after the root is known to exist, since the end of the slide is what clears it; set
  // earlier, a missing root would block paging for good.
  isAnimation = true;
  const float dir = static_cast<float>(direction);
  uikit::TweenPosition* out = uikit::TweenPosition::Begin(mGoAnimationRoot.get(), 0.2f, {dir * -640.0f, 0, 0});
  // Drops callbacks that an earlier slide on this object may have left, so that one slide turns
  // one page.
  out->onFinished.clear();
  engine::Ref<GuildBossRankPopup> self(this);
  uikit::EventDelegate::Add(
      out->onFinished,
      [self, direction, dir] {
        if (!self) return;
        self->isAnimation = false;
        // Must precede setRankList, because it stores the new mCurIndex: going from page 1 to 2
        // gives start 2 * 10 - 10 = 10, the eleventh member.
        self->onCheckChangeBtn(self->mCurIndex + direction);
        if (self->mTransRoot) self->mTransRoot->set_localPosition({0, 300, 0});
        self->setRankList(self->mCurIndex * mListPerPage - mListPerPage);
        // the new list may have closed the popup
        if (!self || !self->mGoAnimationRoot) return;
        self->mGoAnimationRoot->transform()->set_localPosition({dir * 640.0f, 0, 0});
        uikit::TweenPosition* in = uikit::TweenPosition::Begin(self->mGoAnimationRoot.get(), 0.2f, {0, 0, 0});
        // The slide in has nothing to do at its end; a page handler left in the list would turn
        // another page.
        in->onFinished.clear();
      },
      true);
}

// Makes no range check itself. onCheckChangeBtn hides this button on page 1, where another step
// back would give start -10 and make setRankList close the popup.
void GuildBossRankPopup::onClickPreview() {
  if (!isAnimation) onChangeAnimation(-1);
}

void GuildBossRankPopup::onClickNext() {
  if (!isAnimation) onChangeAnimation(1);
}

bool GuildBossRankPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
