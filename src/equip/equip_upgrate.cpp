/*
 * Shows a piece's present and next level and plays the server's strengthening results back one
 * step at a time. A click only sends a request; the answering message queues one crit number for
 * each step in mCrits, with mUpCount as the number still to play. StartStep and onUpgrateFinished
 * then follow each other through a timed Invoke until the queue is used up, raising the shown
 * level locally, while Uping blocks further requests. The result popup has no queue: it compares
 * the old levels in its bundle with those in the bag and builds a row for each piece that rose.
 */
#include "equip/equip_upgrate.h"

#include <algorithm>
#include <cmath>

#include "config/proto_manager.h"
#include "config/tables/item.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "equip/equip_config_data_tool.h"
#include "equip/equip_widgets.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"

namespace {

using Strings = std::vector<std::string>;

}  // namespace

// ---- EquipUpEffectBo

EquipUpEffectBo::EquipUpEffectBo() { RegisterMethod("reSet", &EquipUpEffectBo::reSet); }

// Copying does not run the default constructor, so the method is registered here too, under the
// name that Invoke uses.
EquipUpEffectBo::EquipUpEffectBo(const EquipUpEffectBo& o)
    : engine::Behaviour(o), mBao(o.mBao), mUp(o.mUp), mCount(o.mCount) {
  RegisterMethod("reSet", &EquipUpEffectBo::reSet);
}

// Shows one step's burst, where count is the number of extra levels from a crit. mUp appears on
// each step, mBao only on a crit.
void EquipUpEffectBo::setEffectBao(int count) {
  equip_ui::Show(mBao.get(), count > 0);
  equip_ui::Show(mUp.get(), true);
  // The sprite number is the total gain, one level plus the crit: a count of 0 picks "bao_1", a
  // count of 2 picks "bao_3".
  if (mCount) mCount->set_spriteNames({"bao_" + std::to_string(count + 1)});
  auto* tween = uikit::TweenScale::Begin(gameObject(), 0.2f, engine::Vector3::one());
  tween->method = uikit::UITweener::Method::EaseInOut;
  tween->onFinished.clear();
  // The next step falls due after the same delay, as onUpgrateFinished calls this method and then
  // StartStep. A longer delay here would let reSet hide the burst of the following step.
  Invoke("reSet", EquipUpgrate::kStepSeconds);
}

void EquipUpEffectBo::reSet() {
  equip_ui::Show(mBao.get(), false);
  equip_ui::Show(mUp.get(), false);
  // Back to zero, so that the next burst grows to full size again instead of standing there at
  // once.
  transform()->set_localScale(engine::Vector3::zero());
}

// ---- EquipUpgrate

EquipUpgrate::EquipUpgrate() { RegisterMethod("onUpgrateFinished", &EquipUpgrate::onUpgrateFinished); }

// Only the widget references are copied. The piece, the queue and the running effect stay at their
// defaults, so a copy is idle until RefreshInfos fills it and does not share an effect that the
// other object will destroy.
EquipUpgrate::EquipUpgrate(const EquipUpgrate& o)
    : EquipBase(o), IMsgHandler(o),
      mBtnUpgrade(o.mBtnUpgrade),
      mBtnAuto(o.mBtnAuto),
      mBtnChange(o.mBtnChange),
      mSpriteStar(o.mSpriteStar),
      mEffectUpBoo(o.mEffectUpBoo),
      mTransRoot(o.mTransRoot),
      mLabelLevel1(o.mLabelLevel1),
      mLabelLevel2(o.mLabelLevel2),
      mLabelFirst1(o.mLabelFirst1),
      mLabelFirstValue1(o.mLabelFirstValue1),
      mLabelSecond1(o.mLabelSecond1),
      mLabelSecondValue1(o.mLabelSecondValue1),
      mLabelFirst2(o.mLabelFirst2),
      mLabelFirstValue2(o.mLabelFirstValue2),
      mLabelSecond2(o.mLabelSecond2),
      mLabelSecondValue2(o.mLabelSecondValue2),
      mLabelCostCoin(o.mLabelCostCoin),
      mLabelDescrip(o.mLabelDescrip),
      mEffectBtn1(o.mEffectBtn1),
      mEffectBtn2(o.mEffectBtn2),
      mEffectUpItem(o.mEffectUpItem) {
  RegisterMethod("onUpgrateFinished", &EquipUpgrate::onUpgrateFinished);
}

EquipUpgrate::~EquipUpgrate() { MsgManager::Instance().RemoveMsgHandler(this); }

void EquipUpgrate::VisitRefs(engine::RefVisitor& v) {
  EquipBase::VisitRefs(v);
  for (auto* r : {&mBtnUpgrade, &mBtnAuto, &mBtnChange, &mEffectBtn1, &mEffectBtn2, &mEffectUpItem, &mUpgrateEffect1})
    v.Visit(*r);
  v.Visit(mSpriteStar);
  v.Visit(mEffectUpBoo);
  v.Visit(mTransRoot);
  for (auto* r : {&mLabelLevel1, &mLabelLevel2, &mLabelFirst1, &mLabelFirstValue1, &mLabelSecond1, &mLabelSecondValue1,
                  &mLabelFirst2, &mLabelFirstValue2, &mLabelSecond2, &mLabelSecondValue2, &mLabelCostCoin, &mLabelDescrip})
    v.Visit(*r);
}

void EquipUpgrate::Start() {
  uikit::OnClick(mBtnUpgrade.get(), this, [](EquipUpgrate* self) { self->onClickUpgrade(); });
  uikit::OnClick(mBtnAuto.get(), this, [](EquipUpgrate* self) { self->onClickAuto(); });
  uikit::OnClick(mBtnChange.get(), this, [](EquipUpgrate* self) { self->onChange(); });
  MsgManager::Instance().AddMsgHandler(MsgID::EQUIP_UPGRATE_FINISH, this);
}

void EquipUpgrate::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

// Clearing the reference matters as much as the destruction: StartStep creates an effect only
// while this is null.
void EquipUpgrate::DestroyEffect() {
  if (mUpgrateEffect1) engine::Object::Destroy(mUpgrateEffect1.get());
  mUpgrateEffect1 = nullptr;
}

// Copies the bag entry, so the caller's pointer has to be valid only during the call. With null,
// FillTab stops early and the labels keep their contents. A playback under way is dropped, and the
// buttons respond again.
void EquipUpgrate::RefreshInfos(int teamPos, int index, const module_props::PBPropsGrid2* props) {
  RestCardHolder();
  Uping = false;
  mTeamPos = teamPos;
  mEquipIndex = index;
  mProps = props ? std::optional<module_props::PBPropsGrid2>(*props) : std::nullopt;
  FillTab();
}

void EquipUpgrate::onChangeTab(const mEquipSelectCallBack& callBack) {
  DestroyEffect();
  // Ends the playback: a step still waiting in Invoke then computes an index past the end of
  // mCrits and returns.
  mUpCount = 0;
  if (callBack) callBack();
}

void EquipUpgrate::FillTab() {
  DestroyEffect();
  mUpCount = 0;
  if (!mProps) return;
  const auto& info = mProps->props().props_info();
  mEquipId = info.props_info_id();
  // props_param2 holds the level shown as stars, props_param1 the strengthening level.
  mJlLevel = info.props_param2();
  mCurrentLevel = info.props_param1();
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* item = items ? items->getItemConfigData(mEquipId) : nullptr;
  equip_ui::SetText(mLabelDescrip.get(), item ? item->ItemDescription() : std::string());
  auto* equips = ProtoManager::Instance().getProto<EquipConfig>();
  const EquipConfigData* row = equips ? equips->getEquipConfigData(mEquipId) : nullptr;
  // Without the row there is no level cap, so the level and both attribute columns are left alone.
  // The description has already been set by then.
  if (!row) {
    engine::Debug::LogError(" can not find Equip by ID: " + std::to_string(mEquipId));
    return;
  }
  maxLevel = row->qualityLevel;
  FillLevel();
  if (mSpriteStar) mSpriteStar->set_spriteNames(EquipTeam::getEquipJlLevel(mJlLevel).value_or(std::vector<std::string>{}));
  FillCurrent();
  FillNext();
}

void EquipUpgrate::FillLevel() {
  // The lower of the two limits is shown: a piece at level 8 with a cap of 60 shows 8 of 25 for a
  // player at level 25.
  equip_ui::SetText(mLabelLevel1.get(), equip_ui::NumOfNum(mCurrentLevel, std::min(maxLevel, PlayerData::Instance().level)));
}

void EquipUpgrate::FillCurrent() {
  const std::vector<AttrPair> now = EquipConfigDataTool::Instance().GetAllAttrList(mEquipId, mCurrentLevel, mJlLevel);
  equip_ui::ShowInfoLines(setEquipProperity(now, false), mLabelFirst1.get(), mLabelFirstValue1.get(), mLabelSecond1.get(),
        mLabelSecondValue1.get());
}

namespace {

// What the cost table answers for a step it has no row for: its unknown cost of -1,
// scaled by the piece's factor in single precision and rounded down, as priced steps are.
int UnpricedCost(int equipId) {
  auto* equips = ProtoManager::Instance().getProto<EquipConfig>();
  const EquipConfigData* equip = equips ? equips->getEquipConfigData(equipId) : nullptr;
  if (!equip) return -1;
  // floor goes towards minus infinity, where the cast alone would cut towards zero: a costParm of
  // 15000 gives floor(-1.5) = -2, and 10000 gives -1.
  return static_cast<int>(std::floor(static_cast<float>(equip->costParm) / 10000.0f * -1.0f));
}

}  // namespace

// Fills the right-hand column and has three outcomes: at the piece's cap a dash and empty
// attributes, without attributes for the next level a cost of "0", otherwise the full preview. The
// buttons can glow only in the last case.
void EquipUpgrate::FillNext() {
  auto glow = [this](bool on) {
    equip_ui::Show(mEffectBtn1.get(), on);
    equip_ui::Show(mEffectBtn2.get(), on);
  };
  // Compares with the piece's own cap, not the player's level. A piece held back only by the
  // player's level still shows its next values, and the glow condition below turns the buttons
  // dark.
  if (mCurrentLevel >= maxLevel) {
    equip_ui::ShowInfoLines(InfoData{}, mLabelFirst2.get(), mLabelFirstValue2.get(), mLabelSecond2.get(), mLabelSecondValue2.get());
    equip_ui::SetText(mLabelLevel2.get(), "-");
    glow(false);
    return;
  }
  const std::vector<AttrPair> next = EquipConfigDataTool::Instance().GetAllAttrList(mEquipId, mCurrentLevel + 1, mJlLevel);
  if (next.empty()) {
    glow(false);
    equip_ui::SetText(mLabelCostCoin.get(), "0");
    return;
  }
  const PlayerData& player = PlayerData::Instance();
  equip_ui::SetText(mLabelLevel2.get(), equip_ui::NumOfNum(mCurrentLevel + 1, std::min(maxLevel, player.level)));
  auto* costs = ProtoManager::Instance().getProto<EquipUpgradeCostConfig>();
  // The price is asked for with the present level, the attributes above with the next one: at
  // level 9 the call passes 9 here and 10 there.
  const std::optional<int> priced = costs ? costs->GetCostSilver(mEquipIndex, mCurrentLevel, mEquipId) : std::nullopt;
  const int cost = priced ? *priced : UnpricedCost(mEquipId);
  equip_ui::SetText(mLabelCostCoin.get(), LanguageUtil::CompressNumber(cost));
  // Exactly enough silver suffices: 900 against a cost of 900 glows. A piece level with the player
  // does not glow, whatever the silver. A negative unpriced cost lies below a balance of 0, so
  // then the level decides.
  glow(player.silver >= cost && mCurrentLevel < player.level);
  equip_ui::ShowInfoLines(setEquipProperity(next, false), mLabelFirst2.get(), mLabelFirstValue2.get(), mLabelSecond2.get(),
        mLabelSecondValue2.get());
}

// The second argument separates the two kinds of request: 1 for a single strengthening, 2 for the
// automatic one. Uping is not set here but when the answer brings steps to play.
void EquipUpgrate::onClickUpgrade() {
  if (Uping) return;
  NetManager::Instance().GameRequest().EquipUpgrate(mTeamPos, 1, mEquipIndex);
}

void EquipUpgrate::onClickAuto() {
  if (Uping) return;
  NetManager::Instance().GameRequest().EquipUpgrate(mTeamPos, 2, mEquipIndex);
  equip_ui::GuideNext();
}

void EquipUpgrate::onChange() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mTeamPos);
  bundle->setValue("index", mEquipIndex);
  PanelManager::Instance().ShowPopup("panels/EquipChangePopup", bundle);
}

void EquipUpgrate::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::EQUIP_UPGRATE_FINISH) return;
  // One entry stands for one step, and its value is the extra levels of that step. A null bundle
  // counts as an answer without steps.
  const std::vector<int> crits = bundle ? bundle->getValue<std::vector<int32_t>>("Crit") : std::vector<int>{};
  mCrits.insert(mCrits.end(), crits.begin(), crits.end());
  // Steps not yet played are kept: with 1 left and an answer of {0, 2, 0} the count becomes 4.
  // Entries already played may remain at the front of mCrits, since the index is taken from its
  // end.
  mUpCount = static_cast<int>(crits.size()) + (mUpCount > 0 ? mUpCount : 0);
  // A reply without steps has nothing to play: the buttons stay live.
  Uping = mUpCount > 0;
  if (!Uping) mCrits.clear();
  StartStep();
  // Sent after the queue and Uping are set, so a receiver that asks uping() or upCount() gets the
  // new state.
  MsgManager::Instance().SendMsg(MsgID::EQUIP_REFRESH_INFO);
}

void EquipUpgrate::StartStep() {
  if (mUpCount <= 0) return;
  // The sound belongs to the creation of the effect, so it is not repeated while one is still
  // present. The Invoke stands outside this block: without an effect prefab or root the levels
  // still count up.
  if (!mUpgrateEffect1 && mEffectUpItem && mTransRoot) {
    engine::GameObject* fx = engine::Instantiate(mEffectUpItem.get(), mTransRoot.get());
    fx->SetActive(true);
    fx->transform()->set_localPosition({0, 0, 10});
    fx->transform()->set_localScale(engine::Vector3::one());
    mUpgrateEffect1 = fx;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/zb_qianghua", 0.2f);
  }
  Invoke("onUpgrateFinished", kStepSeconds);
}

void EquipUpgrate::onUpgrateFinished() {
  // Counts from the end of mCrits: for {0, 1, 0} a count of 3 gives index 0, then 2 gives 1 and 1
  // gives 2. Leftovers of a dropped playback at the front are skipped in this way. A count reset
  // to 0 gives the size itself, which the check below rejects.
  const int i = static_cast<int>(mCrits.size()) - mUpCount;
  if (i < 0 || i >= static_cast<int>(mCrits.size())) return;
  const int c = mCrits[static_cast<size_t>(i)];
  if (mEffectUpBoo) mEffectUpBoo->setEffectBao(c);
  DestroyEffect();
  // Has to come before the three fills, which all read mCurrentLevel. From level 10 the crits {0,
  // 1, 0} lead to 11, 13 and 14.
  mCurrentLevel += 1 + c;
  FillLevel();
  FillCurrent();
  FillNext();
  --mUpCount;
  if (mUpCount > 0) {
    StartStep();
  } else {
    // Emptied only after the last step, because removing entries earlier would shift the index
    // computed above.
    mCrits.clear();
    Uping = false;
  }
}

// ---- EquipUpInfoItem

void EquipUpInfoItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTransCardRoot);
  for (auto* r : {&mLabelName, &mLabelLevel, &mLabelLvBefore, &mLabelLvAfter, &mLabelProty1, &mLabelProty2,
                  &mLabelProty1Count, &mLabelProty2Count})
    v.Visit(*r);
  v.Visit(mItemCard);
}

void EquipUpInfoItem::onSetEquipInfos(const EchangeInfoData& eData) {
  // The card is made on the first call and reused later, so filling a row again only changes its
  // item.
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, mTransCardRoot.get(), 5);
  if (mItemCard) mItemCard->set_ItemId(eData.mEquipId);
  if (!equip_ui::ShowItemName(mLabelName.get(), eData.mEquipId)) {
    engine::Debug::LogError("the equipId is Error : " + std::to_string(eData.mEquipId));
    return;
  }
  equip_ui::SetText(mLabelLevel.get(), std::to_string(eData.mAfterLv));
  equip_ui::SetText(mLabelLvBefore.get(), LanguageUtil::Get("Eqyuos_Up5_bLevel", Strings{std::to_string(eData.mBeforeLv)}));
  equip_ui::SetText(mLabelLvAfter.get(), LanguageUtil::Get("Eqyuos_Up5_aLevel", Strings{std::to_string(eData.mAfterLv)}));
  EquipConfigDataTool& tool = EquipConfigDataTool::Instance();
  // The basic list depends on the piece and its strengthening level alone, so the two columns
  // differ only by what the strengthening brought. Only the first attribute is shown, under the
  // same name on both sides.
  const std::vector<AttrPair> before = tool.GetBasicAttrList(eData.mEquipId, eData.mBeforeLv);
  const std::vector<AttrPair> after = tool.GetBasicAttrList(eData.mEquipId, eData.mAfterLv);
  if (before.empty()) return;
  const std::string name = EquipBase::PropertyName(before[0].type);
  equip_ui::SetText(mLabelProty1.get(), name);
  equip_ui::SetText(mLabelProty2.get(), name);
  equip_ui::SetText(mLabelProty1Count.get(), "+" + EquipBase::ValueText(before[0].type, before[0].value));
  if (!after.empty()) equip_ui::SetText(mLabelProty2Count.get(), "+" + EquipBase::ValueText(after[0].type, after[0].value));
}

// ---- EquipsUpPopup

void EquipsUpPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mGoEquipItem);
  v.Visit(mEffectUp);
  v.Visit(mTransRoot);
  for (auto& r : mRows) v.Visit(r);
}

void EquipsUpPopup::Start() {
  PanelBase::Start();
  if (engine::Transform* center = transform()->Find("Center")) {
    if (RectFrame* frame = RectFrame::Create(center)) {
      frame->OnButtonCloseClick(engine::Bind(this, [](EquipsUpPopup* self) { self->onClickClose(); }));
      frame->ResizeHeight(kFrameHeight);
      frame->ResizeWidth(kFrameWidth);
      frame->SetTitleKey("Equips_Up5_Title");
      frame->SetButtonCloseKey("equipsup_btnclose");
      frame->isUseFrameBoxCollider(false);
    }
  }
  if (engine::Transform* offset = transform()->Find("Offset")) {
    if (auto* box = offset->GetComponent<engine::BoxCollider>()) box->enabled = false;
  }
}

// Expects the bag to hold the new levels already, since the old ones come from the bundle and the
// new ones from there. Rows are appended and not cleared first, so a second call on the same popup
// would add to them.
void EquipsUpPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mTeamPos = bundle->getValue<int>("teamPos");
    mOldLevels = bundle->getValue<std::vector<int32_t>>("levels");
  }
  if (mEffectUp && mTransRoot) {
    engine::GameObject* fx = engine::Instantiate(mEffectUp.get(), mTransRoot.get());
    fx->SetActive(true);
    fx->transform()->set_localScale(engine::Vector3::one());
    fx->transform()->set_localPosition({0, -200, 0});
    // Removes itself after two seconds, which is why no reference to it is kept.
    engine::Object::Destroy(fx, 2.0f);
  }
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  const EquipTeam::Slots* slots = team ? team->getEquipPosAtTeamIndex(mTeamPos) : nullptr;
  // Old and new levels are paired by index, so the lengths have to agree. Three old levels against
  // four slots give no rows at all, rather than rows with the wrong numbers.
  if (slots && slots->props_list_size() == static_cast<int>(mOldLevels.size())) {
    for (int i = 0; i < slots->props_list_size(); ++i) {
      const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(slots->props_list(i).props_pos());
      if (!grid) continue;  // a worn piece missing from the bag has no row
      const auto& info = grid->props().props_info();
      // Only pieces that rose get a row: old levels {10, 12} against {13, 12} give one row, from
      // 10 to 13.
      if (info.props_param1() <= mOldLevels[static_cast<size_t>(i)]) continue;
      mInfoDatas.push_back({info.props_info_id(), mOldLevels[static_cast<size_t>(i)], info.props_param1(), info.props_param2()});
    }
  }
  if (mGoEquipItem && mTransRoot) {
    for (size_t j = 0; j < mInfoDatas.size(); ++j) {
      engine::GameObject* go = engine::Instantiate(mGoEquipItem.get(), mTransRoot.get());
      go->set_name("Row" + std::to_string(j + 1));
      go->transform()->set_localScale(engine::Vector3::one());
      // Rows hang downwards from the root at y = 0, -140, -280 and -420.
      go->transform()->set_localPosition({0, -mDis * static_cast<float>(j), 0});
      if (auto* row = go->GetComponent<EquipUpInfoItem>()) {
        row->onSetEquipInfos(mInfoDatas[j]);
        mRows.emplace_back(row);
      }
    }
  }
  // The template is hidden only after copying, because the rows are not activated one by one as
  // the effect above is.
  equip_ui::Show(mGoEquipItem.get(), false);
}

void EquipsUpPopup::onClickClose() { PanelManager::Instance().ClosePopup(kPath); }

bool EquipsUpPopup::onBackKey() {
  onClickClose();
  return true;
}
