/*
 * Shows the tricks that can be put on a palace and turns a tap on one into a confirmation, a price
 * request or the recharge page. initialize unpacks the server's reply and calls CreateItems, which
 * clones a prototype row and hands each clone its data and a callback bound to the popup; the
 * row's button comes back through that callback to OnItemClick. Each row keeps its own copy of the
 * cost, which decides both the "held of needed" label and CanSelect, and pack or role updates
 * recompute the two. The portrait loads asynchronously, so it may arrive after the popup has been
 * destroyed.
 */
#include "palace/palace_naughty_popup.h"

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/palace.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "palace/palace_confirm_popup.h"
#include "palace/palace_cost_card.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/palace/palace_struggle.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {
using net_access::Request;
constexpr int32_t kNumerical = 1;  // a currency, counted in gold rather than in the bag

}  // namespace

// ---- A trick's row

PalaceNaughtyItem::PalaceNaughtyItem() {
  // The string is the key the handler is registered under, so it has to change together with the
  // method's name.
  RegisterMethod("OnDrag", &PalaceNaughtyItem::OnDrag);
  RegisterMethod("OnPress", &PalaceNaughtyItem::OnPress);
}

// A copy takes over the references to the row's parts but not the id, the cost, CanSelect or the
// callback, so it is blank until SetData. The default constructor does not run for a copy, so the
// handlers are registered here as well.
PalaceNaughtyItem::PalaceNaughtyItem(const PalaceNaughtyItem& o)
    : engine::Behaviour(o), _iconRoot(o._iconRoot), _title(o._title), _description(o._description), _num(o._num),
      _btnLabel(o._btnLabel), _btnOk(o._btnOk) {
  RegisterMethod("OnDrag", &PalaceNaughtyItem::OnDrag);
  RegisterMethod("OnPress", &PalaceNaughtyItem::OnPress);
}

// A Ref field added to the row belongs here and in the copy constructor's list; without the latter
// a cloned row would hold an empty reference.
void PalaceNaughtyItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_iconRoot);
  v.Visit(_btnOk);
  for (auto* r : {&_title, &_description, &_num, &_btnLabel}) v.Visit(*r);
}

void PalaceNaughtyItem::Start() {
  uikit::OnClick(_btnOk, this, [](PalaceNaughtyItem* self, engine::GameObject*) { self->OnBuy(); });
}

// Stores the callback, cost and id before showing anything, since RefreshNum and OnBuy work from
// these members. An active of false means the trick is already in place: the button is disabled
// and its label says so.
void PalaceNaughtyItem::SetData(const module_palace::PBCurseMethod& method, OnNaughtyClick click, bool active) {
  mOnNaughtyClick = std::move(click);
  mConsume = method.consume();
  NaughtyId = method.buff_id();
  // Everything below reads the first cost entry, so a trick without a cost stops here.
  if (mConsume.props_list_size() == 0) return;
  NaughtyConfig* t = ProtoManager::Instance().getProto<NaughtyConfig>();
  const config::naughty_config* row = t ? t->getNaughtyConfig(NaughtyId) : nullptr;
  // The random trick has no row of its own: it shows its item only.
  if (row) {
    if (_title) _title->set_text(row->normaltitle());
    if (_description) _description->set_text(row->naughtylongdes());
  } else if (NaughtyId != 0) {
    return;
  }
  // Only the first cost entry is drawn, and RefreshNum counts only that one.
  palace_cards::CostCard(mConsume.props_list(0), _iconRoot.get(), 0.9f, 10);
  RefreshNum();
  ButtonCommon* button = _btnOk ? _btnOk->GetComponent<ButtonCommon>() : nullptr;
  if (!button) return;
  // The random trick has id 0, and CreateItems uses 0 for "no curse in place". For that row the
  // comparison 0 != 0 passes active as false, so the test on the id is what keeps its button
  // enabled.
  const bool on = active || NaughtyId == 0;
  button->set_isEnabled(on);
  if (_btnLabel) _btnLabel->set_text(LanguageUtil::Get(on ? "Palace_Naughty_BtnOk" : "Palace_Naughty_BtnOk_already"));
}

void PalaceNaughtyItem::RefreshNum() {
  if (mConsume.props_list_size() == 0) return;
  const module_props::PBPropsInfo& first = mConsume.props_list(0);
  // Gold counts as 0 while there is no player data; anything that is not a currency is counted in
  // the bag.
  const int64_t held = first.props_type() == kNumerical ? (PlayerData::isInstance() ? PlayerData::Instance().gold : 0)
                                                        : PackData::Instance().GetPropNumById(first.props_info_id());
  if (_num)
    _num->set_text(LanguageUtil::Get("Common_Num1OfNum2", {LanguageUtil::CompressNumber(held),
                                                           LanguageUtil::CompressNumber(first.props_num())}));
  // An exact amount is enough: 3 held of 3 can be selected, 2 of 3 cannot. This is set even
  // without a label, because OnItemClick decides by it.
  CanSelect = held >= first.props_num();
}

void PalaceNaughtyItem::OnBuy() {
  // The row passes itself, so the popup reads the id, cost and CanSelect as they are at the moment
  // of the tap. The test for an empty cost also lets OnItemClick read the first entry unchecked.
  if (mConsume.props_list_size() > 0 && mOnNaughtyClick) mOnNaughtyClick(this);
}

namespace {
// Two levels up from the row: rows are placed under _itemRoot, so this is the parent of _itemRoot.
// Adding or removing a level in the prefab changes which object gets the messages; a hierarchy
// that is too shallow gives null and the gesture is dropped.
engine::GameObject* ListRoot(engine::Component* c) {
  engine::Transform* p = c->transform()->parent();
  p = p ? p->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}
}  // namespace

// The row does not handle the gesture itself but hands it to the list object, as OnPress below
// does.
void PalaceNaughtyItem::OnDrag(engine::Vector2 delta) {
  if (engine::GameObject* list = ListRoot(this)) list->SendMessage("OnDrag", delta);
}

void PalaceNaughtyItem::OnPress(bool pressed) {
  if (engine::GameObject* list = ListRoot(this)) list->SendMessage("OnPress", pressed);
}

// ---- The popup

void PalaceNaughtyPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_naughtyItem, &_frameRoot, &_itemRoot}) v.Visit(*r);
  v.Visit(_roleTex);
}

void PalaceNaughtyPopup::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::PACK_UPDATE, this);
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  if (_frameRoot)
    if (ScrollFrame* frame = ScrollFrame::Create(_frameRoot->transform())) {
      // The close button takes the same path as the back key, so both close the popup alike.
      frame->OnButtonCloseClick(
          engine::Bind(this, [](PalaceNaughtyPopup* self, engine::GameObject*) { self->onBackKey(); }));
      frame->SetTitleText(LanguageUtil::Get("Palace_NaughtyTitle"));
      frame->ResizeHeight(kFrameHeight);
    }
  PanelBase::Start();
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  HeroResConfig* arts = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(kPortraitHero) : nullptr;
  // The portrait takes two lookups: the hero's row gives resId, and the art row under that id
  // gives the image. If either is missing, the popup works without a portrait.
  const HeroResConfigData* res = hero && arts ? arts->getHeroResConfigData(hero->resId) : nullptr;
  if (!res) return;
  // The callback holds a Ref instead of a raw pointer, so it can test whether the popup still
  // exists when the texture arrives.
  engine::Ref<PalaceNaughtyPopup> self(this);
  TextureLoader::Load<int>(res->battleImage, [self](engine::Texture2D* tex, int) {
    if (!tex) return;
    // a texture that comes after the popup is gone is released
    if (!self || self->mDestroy) {
      TextureLoader::Unload(tex);
      return;
    }
    if (self->_roleTex) self->_roleTex->set_mainTexture(tex);
  }, 0);
}

void PalaceNaughtyPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_palace::PBMsgCurseMethodRes>>("Res") : nullptr;
  if (!res) return;
  mPalaceId = res->client_param1();
  mType = res->client_param2();
  // Must be set before CreateItems, which makes no rows while the random trick's cost is missing
  // or empty.
  mRandomConsume = std::make_shared<module_drop::PBConsume>(res->random_curse_consume());
  CreateItems({res->curse_methods().begin(), res->curse_methods().end()});
}

// Takes the list by value because the random trick is appended to it.
void PalaceNaughtyPopup::CreateItems(std::vector<module_palace::PBCurseMethod> methods) {
  mItems.clear();
  if (!_naughtyItem) return;
  _naughtyItem->SetActive(true);
  const auto* box = _naughtyItem->GetComponent<engine::BoxCollider>();
  // The prototype's collider height is the distance between rows: with a height of 110 the rows
  // sit at 0, -110 and -220.
  const float pitch = box ? box->size.y : 0.0f;
  if (!mRandomConsume || mRandomConsume->props_list_size() == 0) return;
  module_palace::PBCurseMethod random;
  random.set_buff_id(0);
  *random.mutable_consume() = *mRandomConsume;
  // Only the item id of the first entry is replaced, in the row's copy; its kind and amount stay
  // as the server sent them.
  random.mutable_consume()->mutable_props_list(0)->set_props_info_id(PalaceNaughtyItem::kRandomTrickItem);
  methods.push_back(random);
  // A curse on the whole player (a negative id) has no trick in place yet.
  const CPalace* palace =
      mPalaceId >= 0 ? CPalaceStruggleManager::Instance().TargetPlayer().GetPalaceAccordingPalaceID(mPalaceId) : nullptr;
  // A trick whose id equals this is passed as not active. With 3 in place, the row with id 3 is
  // disabled and the others stay enabled.
  const int32_t current = palace ? palace->PalaceIfTnteractedByme().m_bCursedId : 0;
  for (size_t i = 0; i < methods.size(); ++i) {
    engine::GameObject* row = engine::Instantiate(_naughtyItem.get(), _itemRoot ? _itemRoot->transform() : transform());
    row->set_name("NaughtyItem" + std::to_string(i));
    row->transform()->set_localPosition({0, -pitch * static_cast<float>(i), 0});
    row->transform()->set_localScale(engine::Vector3::one());
    auto* item = row->GetComponent<PalaceNaughtyItem>();
    if (!item) break;
    item->SetData(methods[i],
                  engine::Bind(this, [](PalaceNaughtyPopup* self, PalaceNaughtyItem* it) { self->OnItemClick(it); }),
                  methods[i].buff_id() != current);
    mItems.emplace_back(item);
  }
  // The prototype is only a template, so it is hidden once the clones are made; leaving the loop
  // early also ends up here.
  _naughtyItem->SetActive(false);
}

void PalaceNaughtyPopup::OnItemClick(PalaceNaughtyItem* item) {
  if (!item) return;
  if (item->CanSelect) {
    auto b = std::make_shared<Bundle>();
    b->setValue("Type", static_cast<int>(ConfirmType::Naughty));
    b->setValue("PalaceId", mPalaceId);
    b->setValue("From", mType);
    b->setValue("NaughtyId", item->NaughtyId);
    // The confirmation gets its own copy of the cost, so it does not depend on the row staying
    // alive.
    b->setValue("Consume", std::make_shared<module_drop::PBConsume>(item->NaughtyConsume()));
    PanelManager::Instance().ShowPopup(PalaceConfirmPopup::kPath, b);
  } else if (item->NaughtyId > 0) {
    Request().SendGetGoodsConsume(item->NaughtyConsume().props_list(0).props_info_id());
  } else {
    Request().EnterChargePage();
  }
}

// Refreshes the rows in place, which also updates CanSelect: once enough of the item is held, the
// next tap leads to the confirmation without the popup being reopened.
void PalaceNaughtyPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID != MsgID::PACK_UPDATE && msgID != MsgID::UPDATE_ROLE_BASE_INFO) return;
  for (auto& item : mItems)
    if (item) item->RefreshNum();
}

bool PalaceNaughtyPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

void PalaceNaughtyPopup::OnDestroy() {
  // Set first, because a load still under way checks it and then unloads its texture itself; a
  // texture already on display is unloaded below.
  mDestroy = true;
  if (_roleTex && _roleTex->mainTexture()) TextureLoader::Unload(dynamic_cast<engine::Texture2D*>(_roleTex->mainTexture()));
}
