/*
 * Drives the advance of one worn piece, from showing its costs to replaying the result.
 * RefreshInfos copies the piece, counts the pack's materials and then fills slots and labels, in
 * that order, because SetEquipEvoInfo reads the counts that CalcStuffNumInPkg leaves in
 * mStuffInPack. A click only sends a request; the reply arrives through HandleMessage, which swaps
 * in the new piece data and starts PlayAnimation. That leads to Burst, and the end of Burst's fade
 * refills the tab and brings the button back. MaterialItem is one slot of the tab, and
 * EquipEvoPart is a separate preview that its owner fills.
 */
#include "equip/equip_evolution.h"

#include <algorithm>

#include "battle_view/tween_bezier_effect.h"
#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/game_consts.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "equip/equip_config_data_tool.h"
#include "equip/equip_widgets.h"
#include "hero/module_hero.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/animation_curve_manager.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/sprites_name_tool.h"

namespace {

using Strings = std::vector<std::string>;

std::string NumOfNum(const std::string& a, int b) { return LanguageUtil::Get("Common_Num1OfNum2", Strings{a, std::to_string(b)}); }

// Null when the table is not there as well as when the table gives no row, so callers need a
// single check.
EquipConfigData* EquipRow(int id) {
  auto* equips = ProtoManager::Instance().getProto<EquipConfig>();
  return equips ? equips->getEquipConfigData(id) : nullptr;
}

}  // namespace

// ---- MaterialItem

void MaterialItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_nameLabel);
  v.Visit(_numLabel);
  v.Visit(_numBg);
  v.Visit(_itemCard);
}

// The card is made once and then reused, so the scale counts only on the first call. Slots built
// by RefreshInfos pass through ClearItemSlot first and therefore keep 0.92.
void MaterialItem::MakeCard(float scale) {
  if (!_itemCard) _itemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), 7, scale);
}

// Leaves the slot with the negative kEmptyId, which is how the other methods recognise an empty
// slot: they test for an id above 0 before counting, flying a dot or opening the popup.
void MaterialItem::ClearItemSlot() {
  MakeCard(0.92f);
  mItemId = kEmptyId;
  if (_itemCard) _itemCard->set_ItemId(kEmptyId);
  equip_ui::SetText(_nameLabel.get(), "");
  equip_ui::SetText(_numLabel.get(), "");
  if (_numBg) _numBg->gameObject()->SetActive(false);
}

// Stores the need only. The count label is written by SetMaterialNumInPack, which compares against
// the mMax set here, so it has to be called afterwards.
void MaterialItem::SetMaterial(int id, int num) {
  MakeCard(0.8f);
  mItemId = id;
  mMax = num;
  if (_itemCard) _itemCard->set_ItemId(id);
  equip_ui::ShowItemName(_nameLabel.get(), id);
  uikit::OnClick(gameObject(), this, [](MaterialItem* self) { self->OnClickHandle(); });
}

// A count equal to the need is enough: 10 of 10 is green and returns true, 9 of 10 is red and
// returns false.
bool MaterialItem::SetMaterialNumInPack(int value) {
  mNum = value;
  const std::string text = std::to_string(value) + "/" + std::to_string(mMax);
  if (_numLabel) {
    _numLabel->set_text(text);
    _numLabel->set_color(value < mMax ? engine::Color::red() : engine::Color::green());
  }
  if (_numBg) {
    _numBg->gameObject()->SetActive(true);
    // The background grows by 13 per character up to 70. "5/10" has four characters and gets 52;
    // six characters would need 78 and are cut to 70.
    _numBg->set_width(std::min(70, 13 * static_cast<int>(text.size())));
  }
  return value >= mMax;
}

void MaterialItem::OnClickHandle() {
  engine::Debug::Log("EquipForge -> Material ItemId : " + std::to_string(mItemId));
  // Empty slots hold a negative id and open nothing.
  if (mItemId <= 0) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("item_id", mItemId);
  bundle->setValue("max", mMax);
  PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
}

// ---- EquipEvolution

namespace equip {

// Copies the references a prefab carries and leaves the running state at its defaults: slots,
// result card, dots, isInit and mProps. The copy thus builds its own slots and card at its first
// RefreshInfos instead of sharing those of the source.
EquipEvolution::EquipEvolution(const EquipEvolution& o)
    : EquipBase(o), IMsgHandler(o),
      m_matItemProto(o.m_matItemProto),
      m_btnEvo(o.m_btnEvo),
      m_btnEffect(o.m_btnEffect),
      m_cost(o.m_cost),
      _effectRoot(o._effectRoot),
      mTransRootBefore(o.mTransRootBefore),
      mTransRootAfter(o.mTransRootAfter),
      m_dotsEffects(o.m_dotsEffects),
      mLabelEquipName2(o.mLabelEquipName2),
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
      mEffectObj(o.mEffectObj) {}

// Start hands the message bus a raw pointer to this object, so the registration must be gone
// before the memory is.
EquipEvolution::~EquipEvolution() { MsgManager::Instance().RemoveMsgHandler(this); }

void EquipEvolution::VisitRefs(engine::RefVisitor& v) {
  EquipBase::VisitRefs(v);
  for (auto* r : {&m_matItemProto, &m_btnEvo, &m_btnEffect, &mEffectObj}) v.Visit(*r);
  v.Visit(m_cost);
  for (auto* r : {&_effectRoot, &mTransRootBefore, &mTransRootAfter}) v.Visit(*r);
  for (auto& d : m_dotsEffects) v.Visit(d);
  for (auto* r : {&mLabelEquipName2, &mLabelLevel1, &mLabelLevel2, &mLabelFirst1, &mLabelFirstValue1, &mLabelSecond1,
                  &mLabelSecondValue1, &mLabelFirst2, &mLabelFirstValue2, &mLabelSecond2, &mLabelSecondValue2})
    v.Visit(*r);
  // From here on come the objects made at run time, which are visited along with the assigned
  // ones.
  for (auto& m : m_matItems) v.Visit(m);
  v.Visit(mEquipAfter);
  for (auto& d : m_dotEffectList) v.Visit(d);
}

// Registers for the three messages that HandleMessage knows; a message added to one of the two
// places needs the other too.
void EquipEvolution::Start() {
  uikit::OnClick(m_btnEvo.get(), this, [](EquipEvolution* self) { self->OnClickBtnEvo(); });
  MsgManager& bus = MsgManager::Instance();
  for (int id : {MsgID::EQUIP_ADVANCED_FINISH, MsgID::PACK_UPDATE, MsgID::UPDATE_ROLE_BASE_INFO}) bus.AddMsgHandler(id, this);
  auto* effects = ProtoManager::Instance().getProto<UIEffectConfig>();
  const std::string url = effects ? effects->GetEffecetUrl(kBurstEffect) : std::string();
  if (!url.empty()) {
    // The assigned mEffectObj is replaced only by a successful load, so it stays as the fallback
    // when the table has no path or the load gives nothing.
    if (auto* loaded = engine::Resources::Load<engine::GameObject>(url)) mEffectObj = loaded;
  }
}

void EquipEvolution::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

// Shows or hides the right-hand side, meaning the result card and the parent of its level label.
// An unchanged value returns early, so the card must exist before the first change or it misses
// that switch.
void EquipEvolution::set_nextExist(bool value) {
  if (value == m_nextExist) return;
  m_nextExist = value;
  if (mEquipAfter) mEquipAfter->gameObject()->SetActive(value);
  if (mLabelLevel2 && mLabelLevel2->transform()->parent()) mLabelLevel2->transform()->parent()->gameObject()->SetActive(value);
}

void EquipEvolution::RefreshInfos(int teamPos, int index, const module_props::PBPropsGrid2* props) {
  mTeamPos = teamPos;
  mEquipIndex = index;
  // A copy is kept because the tab uses the piece long after this call, up to the end of the
  // animation. Null input empties mProps, and SetEquipEvoInfo then does nothing.
  mProps = props ? std::optional<module_props::PBPropsGrid2>(*props) : std::nullopt;
  // Card and slots are built at the first refresh only; later calls fill the same objects again.
  if (!isInit) {
    mEquipAfter = equip_ui::PlaceItemCard(ItemCard::CardSize::Large, mTransRootAfter.get(), 8);
    if (m_matItemProto) {
      // The prototype is switched on just for the cloning and off again after the loop, since the
      // loop itself never activates a clone.
      m_matItemProto->SetActive(true);
      const std::vector<engine::Vector3> cells = PositionCalc::calcMutiLinePos(4, MATERIAL_MAX_AMOUNT, {90, 90});
      for (int i = 0; i < MATERIAL_MAX_AMOUNT; ++i) {
        engine::GameObject* go = engine::Instantiate(m_matItemProto.get(), m_matItemProto->transform()->parent());
        go->set_name("Material" + std::to_string(i + 1));
        go->transform()->set_localScale({0.82f, 0.82f, 0.82f});
        if (static_cast<size_t>(i) < cells.size()) go->transform()->set_localPosition(cells[static_cast<size_t>(i)]);
        auto* item = go->GetComponent<MaterialItem>();
        if (item) item->ClearItemSlot();
        // Pushed even when the component is null, so that the index in m_matItems stays equal to
        // the slot number. Every user of the list checks for null.
        m_matItems.emplace_back(item);
      }
      m_matItemProto->SetActive(false);
    }
    isInit = true;
  }
  // Starts from the assumption that a next piece exists; SetEquipEvoInfo corrects it once the
  // table row is known.
  set_nextExist(true);
  // Must come before SetEquipEvoInfo, which takes the held counts from the map filled here.
  CalcStuffNumInPkg();
  SetEquipEvoInfo();
  if (mTransRootBefore) uikit::TweenPosition::Begin(mTransRootBefore->gameObject(), m_duration, {-EQUIP_PART_TO_ABS, 30, 0});
  if (m_nextExist && mTransRootAfter) {
    if (mEquipAfter) mEquipAfter->gameObject()->SetActive(true);
    // The tween runs from wherever the object stands, so the start is set first: the right side
    // slides from x 445 to 120 while the left one goes to -120, both in 0.2 seconds.
    mTransRootAfter->set_localPosition({EQUIP_PART_FROM_ABS, 100, 0});
    uikit::TweenPosition::Begin(mTransRootAfter->gameObject(), m_duration, {EQUIP_PART_TO_ABS, 100, 0});
  }
}

void EquipEvolution::onChangeTab(const mEquipSelectCallBack& callBack) {
  if (callBack) callBack();
}

// Rebuilds the held counts from nothing, then updates the slots already in use. With an unfilled
// pack the map stays empty and neither the slots nor the message are touched.
void EquipEvolution::CalcStuffNumInPkg() {
  mStuffInPack.clear();
  PackData& pack = PackData::Instance();
  if (!pack.isFilled()) return;
  // One item may lie in several stacks, so the amounts are added up: stacks of 30 and 12 give 42.
  // operator[] starts a new id at 0.
  for (const ConstGridPtr& grid : pack.GetStuffAndBlueprintProps(true))
    mStuffInPack[grid->props().props_info().props_info_id()] += grid->props().props_info().props_num();
  for (auto& item : m_matItems) {
    if (item && item->ItemId() > 0) {
      auto it = mStuffInPack.find(item->ItemId());
      item->SetMaterialNumInPack(it == mStuffInPack.end() ? 0 : static_cast<int>(it->second));
    }
  }
  MsgManager::Instance().SendMsg(MsgID::EQUIP_TEAM_REFRESH);
}

void EquipEvolution::UpdateSilverCost() {
  std::string text = LanguageUtil::CompressNumber(m_evoCost);
  // The prefix is a label colour code for red. Only silver below the cost gets it, an equal amount
  // does not, which agrees with the test for the glow in SetEquipEvoInfo.
  if (PlayerData::Instance().silver < m_evoCost) text = "[ff0000]" + text;
  equip_ui::SetText(m_cost.get(), text);
}

// Chooses between the last stage, where only the present piece is described, and a further one,
// where cost, slots and glow are set before both columns are filled.
void EquipEvolution::SetEquipEvoInfo() {
  if (!mProps) return;
  const int equipId = mProps->props().props_info().props_info_id();
  auto* evos = ProtoManager::Instance().getProto<EquipEvoConfig>();
  const EquipEvoData* evo = evos ? evos->GetEquipEvoData(equipId) : nullptr;
  if (!evo) {
    engine::Debug::LogError(" the equipId is can not find : " + std::to_string(equipId));
    return;
  }
  set_nextExist(evo->nextEquipId > 0);
  if (!m_nextExist) {
    equip_ui::Show(m_btnEffect.get(), false);
    // -1 tells SetEquipBaseInfo that there is no next piece, so that it blanks the right column.
    SetEquipBaseInfo(equipId, -1);
    return;
  }
  // Stored before UpdateSilverCost, which reads it now and again whenever the role info changes.
  m_evoCost = evo->cost;
  UpdateSilverCost();
  bool enough = true;
  for (size_t i = 0; i < m_matItems.size(); ++i) {
    MaterialItem* slot = m_matItems[i].get();
    if (!slot) continue;
    if (i < evo->stuffList.size() && evo->stuffList[i].stuffId > 0) {
      const Stuff& stuff = evo->stuffList[i];
      slot->SetMaterial(stuff.stuffId, stuff.stuffNum);
      auto it = mStuffInPack.find(stuff.stuffId);
      // The call stands left of "&& enough" on purpose: the other way round, the first short
      // material would stop the later slots from getting their counts.
      enough = slot->SetMaterialNumInPack(it == mStuffInPack.end() ? 0 : static_cast<int>(it->second)) && enough;
    } else {
      slot->ClearItemSlot();
    }
  }
  // Silver equal to the cost allows the advance: it glows as well.
  equip_ui::Show(m_btnEffect.get(), enough && PlayerData::Instance().silver >= m_evoCost);
  SetEquipBaseInfo(equipId, evo->nextEquipId);
}

// Reads mProps without a check; SetEquipEvoInfo, its caller, has already returned if it is empty.
void EquipEvolution::SetEquipBaseInfo(int equipId, int nextEquipId) {
  const int L = mProps->props().props_info().props_param1();
  const int S = mProps->props().props_info().props_param2();
  EquipConfigDataTool& tool = EquipConfigDataTool::Instance();
  const std::vector<AttrPair> now = tool.GetAllAttrList(equipId, L, S);
  const InfoData a = setEquipProperity(now, false);
  const EquipConfigData* row = EquipRow(equipId);
  if (!row) {
    engine::Debug::LogError(" can not find Equip , equipId :  " + std::to_string(equipId));
    return;
  }
  const int level = PlayerData::Instance().level;
  // The limit shown is the smaller of the row's qualityLevel and the player's level. With L at 35,
  // qualityLevel 60 and player level 50, the label gets 35 and 50.
  equip_ui::SetText(mLabelLevel1.get(), NumOfNum(std::to_string(L), std::min(row->qualityLevel, level)));
  // A line the attribute data does not have is an empty optional and becomes an empty label, which
  // also removes text left by the piece shown before.
  equip_ui::SetText(mLabelFirst1.get(), a.mPropety1.value_or(""));
  equip_ui::SetText(mLabelFirstValue1.get(), a.mValue1.value_or(""));
  // Has to be written before the right column is worked out, because containZero is taken from
  // this label's text.
  equip_ui::SetText(mLabelSecond1.get(), a.mPropety2.value_or(""));
  equip_ui::SetText(mLabelSecondValue1.get(), a.mValue2.value_or(""));
  if (nextEquipId < 0) {
    for (auto* l : {&mLabelEquipName2, &mLabelFirst2, &mLabelFirstValue2, &mLabelSecond2, &mLabelSecondValue2})
      equip_ui::SetText(l->get(), "");
    return;
  }
  const EquipConfigData* next = EquipRow(nextEquipId);
  if (!next) {
    engine::Debug::LogError(" can not find Equip , equipId :  " + std::to_string(nextEquipId));
    return;
  }
  equip_ui::SetText(mLabelLevel2.get(), NumOfNum("1", std::min(next->qualityLevel, level)));
  if (mEquipAfter) mEquipAfter->set_ItemId(nextEquipId);
  if (!equip_ui::ShowItemName(mLabelEquipName2.get(), nextEquipId)) {
    engine::Debug::LogError(" the next equipId is Errow : " + std::to_string(nextEquipId));
    return;
  }
  const std::vector<AttrPair> after = tool.GetAllAttrList(nextEquipId, L, S);
  // The two columns keep the same lines.
  const bool containZero = mLabelSecond1 && !mLabelSecond1->text().empty();
  const InfoData b = setEquipProperity(after, containZero);
  equip_ui::SetText(mLabelFirst2.get(), b.mPropety1.value_or(""));
  equip_ui::SetText(mLabelFirstValue2.get(), b.mValue1.value_or(""));
  equip_ui::SetText(mLabelSecond2.get(), b.mPropety2.value_or(""));
  equip_ui::SetText(mLabelSecondValue2.get(), b.mValue2.value_or(""));
}

// Sends the position only. Nothing changes on screen until EQUIP_ADVANCED_FINISH comes back.
void EquipEvolution::OnClickBtnEvo() { NetManager::Instance().GameRequest().EquipAdvanced(mTeamPos, mEquipIndex); }

void EquipEvolution::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::UPDATE_ROLE_BASE_INFO: UpdateSilverCost(); break;
    case MsgID::PACK_UPDATE: CalcStuffNumInPkg(); break;
    case MsgID::EQUIP_ADVANCED_FINISH: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_hero::PBMsgEquipAdvancedRes>>("res") : nullptr;
      // A reply for another slot than the one on show is dropped, so it neither replaces mProps
      // nor starts the animation.
      if (!res || res->equip_index() != mEquipIndex) return;
      const EquipTeam* team = PlayerData::Instance().equipTeam.get();
      const module_props::PBPropsGrid2* grid =
          PackData::Instance().GetPropByPos(team ? team->getEquipPackPosAtTeamPos(mTeamPos, mEquipIndex) : -1);
      // The new data is stored now, but the labels keep the old piece until the fade in Burst ends
      // and calls SetEquipEvoInfo. If the pack finds nothing, the previous copy stays.
      if (grid) mProps = *grid;
      PlayAnimation();
      if (res->has_drop_list() && res->drop_list().props_list_size() > 0)
        PlayerData::Instance().onShowGainProps(nullptr, &res->drop_list());
      break;
    }
    default: break;
  }
}

void EquipEvolution::ClearDots() {
  for (auto& d : m_dotEffectList)
    if (d) engine::Object::Destroy(d.get());
  m_dotEffectList.clear();
}

void EquipEvolution::PlayAnimation() {
  // The button stays hidden from here until the fade in Burst ends, which keeps the player from
  // sending a second advance during the animation.
  equip_ui::Show(m_btnEvo.get(), false);
  ClearDots();
  const std::vector<float> xs = PositionCalc::calcPositions(0, MATERIAL_MAX_AMOUNT, 110);
  engine::Transform* parent = m_matItemProto ? m_matItemProto->transform()->parent() : transform();
  uikit::UITweener* last = nullptr;
  for (size_t i = 0; i < m_matItems.size(); ++i) {
    // Slot i uses dot prefab i, so m_dotsEffects must be in slot order. Empty slots and slots
    // without a prefab send no dot.
    if (!m_matItems[i] || m_matItems[i]->ItemId() <= 0 || i >= m_dotsEffects.size() || !m_dotsEffects[i]) continue;
    engine::GameObject* dot = engine::Instantiate(m_dotsEffects[i].get(), parent);
    dot->set_name("Dot" + std::to_string(i + 1));
    dot->SetActive(true);
    const engine::Vector3 from(i < xs.size() ? xs[i] : 0, 0, 0);
    dot->transform()->set_localPosition(from);
    dot->transform()->set_localScale(engine::Vector3::one());
    TweenBezierEffect* tween = TweenBezierEffect::Begin(dot, 0.5f, from, {0, 150, 0});
    // The random delay spreads the dots: with 0.5 seconds of flight, each one arrives between 0.7
    // and 1.0 seconds after the start.
    tween->delay = engine::Random::Range(0.2f, 0.5f);
    tween->animationCurve = AnimationCurveManager::Instance().GetAnimationCurve(AnimationCurveManager::Method::CubicEaseIn);
    m_dotEffectList.emplace_back(dot);
    last = tween;
  }
  // Without a material there is no dot to wait for: the burst comes at once and the button returns.
  if (!last) {
    Burst();
    return;
  }
  // Burst hangs on the dot created last, and the final true makes the callback fire once only.
  uikit::EventDelegate::Add(last->onFinished, engine::Bind(this, &EquipEvolution::Burst), true);
}

void EquipEvolution::Burst() {
  if (mEffectObj && _effectRoot) {
    engine::GameObject* fx = engine::Instantiate(mEffectObj.get(), _effectRoot.get());
    fx->transform()->set_localPosition({320, -420, 0});
    fx->transform()->set_localScale(engine::Vector3::one());
    fx->SetActive(true);
    // The effect cleans itself up after 1.5 seconds, the same length as the card's fade.
    engine::Object::Destroy(fx, 1.5f);
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/zb_jinjie");
  if (!mEquipAfter) return;
  mEquipAfter->transform()->set_localPosition(engine::Vector3::zero());
  mEquipAfter->gameObject()->SetActive(true);
  auto* fade = uikit::TweenAlpha::Begin(mEquipAfter->gameObject(), 1.5f, 1.0f);
  // Set after Begin, which takes the current alpha as its start; without this line a card already
  // visible would not fade in.
  fade->from = 0;
  uikit::EventDelegate::Add(fade->onFinished, engine::Bind(this, [](EquipEvolution* self) {
    // The advance is finished only here: the button returns, the tab moves on to the new piece and
    // its next stage, and the dots are removed before other views are told.
    equip_ui::Show(self->m_btnEvo.get(), true);
    self->SetEquipEvoInfo();
    self->ClearDots();
    MsgManager::Instance().SendMsg(MsgID::EQUIP_REFRESH_INFO);
  }), true);
}

}  // namespace equip

// ---- EquipEvoPart

void EquipEvoPart::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_equipName);
  v.Visit(m_equipEvo);
  v.Visit(m_tv1);
  v.Visit(m_tv2);
  v.Visit(m_glowTex);
  v.Visit(m_details);
  v.Visit(m_card);
}

void EquipEvoPart::SetEquipBaseInfo(int equipId, int evo) {
  if (!m_card) m_card = equip_ui::PlaceItemCard(ItemCard::CardSize::Large, transform(), 5);
  // From the second piece on, the old name, sprites and attribute lines are cleared first.
  // SetEquipAttrInfo is what shows the lines again, so it belongs after this call.
  if (m_cachedEquipId > 0) {
    equip_ui::SetText(m_equipName.get(), "");
    if (m_equipEvo) m_equipEvo->set_spriteNames({});
    if (m_tv1) m_tv1->gameObject()->SetActive(false);
    if (m_tv2) m_tv2->gameObject()->SetActive(false);
  }
  m_cachedEquipId = equipId;
  if (m_equipEvo) {
    // A stage below 1 has no number to show and gets an empty sprite list.
    m_equipEvo->set_spriteNames(evo >= 1 ? SpritesNameTool::GetNumStrings(evo, "txt_+", "txt_{0}")
                                         : std::vector<std::string>{});
  }
  if (!m_card) return;
  m_card->set_ItemId(equipId);
  if (m_equipName) {
    // Name and colour are read back from the card, so set_ItemId must have run before.
    m_equipName->set_text(m_card->CardName());
    m_equipName->set_color(ConstDefine::GetColor(m_card->CardColor()));
  }
}

// Shows two attributes at most and ignores further ones. With one entry the second line is hidden;
// an empty list changes nothing.
void EquipEvoPart::SetEquipAttrInfo(const std::vector<AttrPair>& list) {
  if (list.empty()) return;
  if (m_tv1) {
    m_tv1->gameObject()->SetActive(true);
    m_tv1->SetTypeAndValue(list[0].type, list[0].value);
  }
  if (!m_tv2) return;
  m_tv2->gameObject()->SetActive(list.size() >= 2);
  if (list.size() >= 2) m_tv2->SetTypeAndValue(list[1].type, list[1].value);
}

void EquipEvoPart::ShowGlowTexture(bool flag) {
  equip_ui::Show(m_glowTex.get(), flag);
  if (!flag || !m_glowTex) return;
  // One full turn takes 8 seconds, 45 degrees a second, and repeats without end.
  auto* turn = TweenerRotationZ::By(m_glowTex.get(), 8.0f, -360.0f);
  turn->loop = TweenerBase::LoopStyle::Loop;
}

void EquipEvoPart::ShowEquipAttrPart(bool flag) {
  equip_ui::Show(m_details.get(), flag);
  if (m_equipName) m_equipName->gameObject()->SetActive(flag);
}
