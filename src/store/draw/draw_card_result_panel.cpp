/*
 * Shows what a draw brought: a reveal plays in the draw scene, then the panel slides in with the
 * items and the cost of drawing again. DrawCardResultPanel owns the reveal node and its queue,
 * while the one-card and ten-card panels turn the reply into items and feed them to it.
 * PlayDrawAnim creates the queue, so card data must be handed over after it, and the
 * SHOW_DRAW_CARD_UI message later brings the window back. _panelType keeps the card type of the
 * reply and decides the reveal, the cost and the shop tab to return to.
 */
#include "store/draw/draw_card_result_panel.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "shop/module_shop.pb.h"
#include "store/draw/draw_card_info.h"
#include "store/draw/draw_card_scene.h"
#include "store/draw/drawn_cards.h"
#include "store/hud_aside.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "world/scene_manager.h"

namespace {

using Props = std::vector<module_props::PBPropsInfo>;

Props List(const module_drop::PBDropList& list) { return {list.props_list().begin(), list.props_list().end()}; }

using uikit::optional_parts::Show;

// Diamond amounts are written in full, others go through getShowNumber. Only a ticket cost gets
// the Common_Multiply form, since the icon beside it then stands for a counted item.
std::string CostText(int32_t cost, bool ticket, bool diamond) {
  const std::string amount = diamond ? std::to_string(cost) : DrawCardUtil::getShowNumber(cost);
  return ticket ? LanguageUtil::Get("Common_Multiply", {amount}) : amount;
}

}  // namespace

// ---- DrawCardNameShow

std::vector<std::string> DrawCardNameShow::EvolutionSprites(int32_t evolution) {
  // Splits the number into one sprite name per character after the plus sign: 12 gives txt_+,
  // txt_1 and txt_2.
  std::vector<std::string> sprites{"txt_+"};
  for (char digit : std::to_string(evolution)) sprites.push_back(std::string("txt_") + digit);
  return sprites;
}

// Fills the name plate for one item. The duty badge is hidden before the null check, so an earlier
// hero's badge does not remain when there is no item or no matching hero.
void DrawCardNameShow::show(const CommonItem* item) {
  if (_duty) _duty->gameObject()->SetActive(false);
  if (!item) return;
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  // The badge needs a hero id. A hero card carries it directly, a soul is looked up in the soul
  // table, and anything else keeps 0 and shows no badge.
  int32_t heroId = item->isHeroCard() ? item->itemId : 0;
  if (item->isSoul) {
    SoulConfig* souls = ProtoManager::Instance().getProto<SoulConfig>();
    const SoulConfigData* soul = souls ? souls->getSoulConfigDataBySoulId(item->itemId) : nullptr;
    heroId = soul ? soul->HeroId : 0;
  }
  const HeroConfigData* hero = heroes && heroId ? heroes->getHeroConfigData(heroId) : nullptr;
  if (hero && _duty) {
    _duty->set_spriteName(DrawCardHeroItem::DutySprite(hero->orientationId));
    _duty->gameObject()->SetActive(true);
  }
  if (_evolution) {
    std::string digits;
    // The sprite names are joined into one text, such as txt_+txt_3 for evolution 3. At evolution
    // 0 the text is still set, but the object is hidden.
    for (const std::string& s : EvolutionSprites(item->heroEvolution)) digits += s;
    _evolution->set_text(digits);
    _evolution->gameObject()->SetActive(item->heroEvolution > 0);
  }
  if (_name) {
    _name->set_color(item->itemColor);
    _name->set_text(item->isHeroCard()
                        ? LanguageUtil::Get("DrawCard_HeroName", {item->itemName, std::to_string(item->aptitude)})
                        : item->itemName);
  }
  // Only souls show an amount; the label is emptied for other items so that an old number does not
  // linger.
  if (_number)
    _number->set_text(item->isSoul ? LanguageUtil::Get("Common_Multiply", {std::to_string(item->itemNum)})
                                   : std::string());
}

// ---- DrawCardResultPanel

DrawCardResultPanel::DrawCardResultPanel(const DrawCardResultPanel& o)
    : PanelBase(o), IMsgHandler(o), _buttonCollider(o._buttonCollider) {}

// Covers destruction without OnDestroy, which performs the same removal.
DrawCardResultPanel::~DrawCardResultPanel() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void DrawCardResultPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_buttonCollider);
  v.Visit(_sceneQueue);
  v.Visit(_cardPrefabNode);
}

void DrawCardResultPanel::OnEnable() {
  PanelBase::OnEnable();
  mTextureId = -1;
  // The flag lets Enter run once however often the panel is enabled, so the single Leave in
  // OnDestroy balances it. The one-card panel does switch itself off and on during a reveal.
  if (!mHudAside) hud_aside::Enter();
  mHudAside = true;
  // The reveal plays in the draw scene of "main": the reply waits until that scene is in place.
  if (SceneManager::currentScene() != SceneManager::SCENE_MAIN) {
    _lastSceneId = SceneManager::currentScene();
    // Counted up before the scene change is requested, so the callback finds its matching count
    // even if it runs at once.
    increaseInitCount();
    SceneManager::ChangeScene(SceneManager::SCENE_MAIN, engine::Bind(this, &DrawCardResultPanel::decreaseInitCount));
  }
}

void DrawCardResultPanel::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  if (mHudAside) hud_aside::Leave();
  mHudAside = false;
  // The reveal node hangs under the draw scene and not under this panel, so it has to be destroyed
  // explicitly.
  if (_cardPrefabNode) engine::Object::DestroyImmediate(_cardPrefabNode.get());
  _sceneAnim = nullptr;
  PanelBase::OnDestroy();
}

// Both ten-draw types share one prefab; the single draws have one each.
std::string DrawCardResultPanel::getAnimPrefabName() const {
  switch (_panelType) {
    case 1: return "card/DrawCardGoldOne";
    case 2:
    case 4: return "card/DrawCardGoldTen";
    case 3: return "card/DrawCardDiamondOne";
    default: return {};
  }
}

AnimQueue* DrawCardResultPanel::reveal() const { return _sceneQueue.get(); }

// Ends the reveal and frees it; also harmless when none is playing, since each part is tested
// first.
void DrawCardResultPanel::StopDrawAnim() {
  if (DrawCardScene* scene = DrawCardScene::Instance()) {
    scene->ResetCamera();
    scene->StopGroundEffect();
  }
  if (_cardPrefabNode) {
    // Both animation pointers refer to components of this node and are cleared with it. Unused
    // assets are unloaded only afterwards, when the node no longer holds on to them.
    engine::Object::DestroyImmediate(_cardPrefabNode.get());
    _cardPrefabNode = nullptr;
    _sceneAnim = nullptr;
    _sceneQueue = nullptr;
    engine::Resources::UnloadUnusedAssets();
  }
  _isPlayAnim = false;
}

// Starts a fresh reveal for the current _panelType, which the caller must have set. Any earlier
// reveal is stopped first, so there is one node at most. The playing flag is set before
// OnBeginDrawAnim so that the hook sees a running reveal.
void DrawCardResultPanel::PlayDrawAnim() {
  StopDrawAnim();
  _isPlayAnim = true;
  OnBeginDrawAnim();
  DrawCardScene* scene = DrawCardScene::Ensure();
  auto* proto = engine::Resources::Load<engine::GameObject>(getAnimPrefabName());
  if (!scene || !proto) {
    // Without the scene or its reveal there is nothing to wait for.
    engine::Debug::LogError("draw card: no reveal for draw type " + std::to_string(_panelType));
    _isPlayAnim = false;
    // The result is shown directly, so the player still sees the cards and can leave.
    ShowWindow(true);
    return;
  }
  // Placed under the camera parent when there is one, so the reveal moves along with it; otherwise
  // under the scene root. The transform is then reset to sit exactly at that parent.
  engine::GameObject* node = engine::Instantiate(proto, scene->_cameraParent ? scene->_cameraParent->transform()
                                                                             : scene->transform());
  node->transform()->set_localPosition({});
  node->transform()->set_localEulerAngles({});
  node->transform()->set_localScale(engine::Vector3::one());
  _cardPrefabNode = node;
  AnimQueue* queue = nullptr;
  if (_panelType == 1) {
    queue = node->GetComponent<DrawGoldOneAnim>();
  } else if (_panelType == 3) {
    queue = node->GetComponent<DrawDiamondOneAnim>();
  } else {
    queue = node->GetComponent<DrawGoldTenAnim>();
  }
  _sceneQueue = queue;
  _sceneAnim = dynamic_cast<ISceneAnimation*>(queue);
  if (_sceneAnim) _sceneAnim->PlayAnim();
  // The window stays hidden until SHOW_DRAW_CARD_UI arrives.
  ShowWindow(false);
}

// Has an effect only after PlayDrawAnim has created a single-card queue. For type 1 the change
// animation is switched off whatever the caller asks.
void DrawCardResultPanel::setHeroId(int32_t id, int32_t type, int32_t number, bool changeAnim, engine::Vector3 uiPos) {
  auto* single = dynamic_cast<DrawSingleAnim*>(_sceneQueue.get());
  if (!single) return;
  single->setCardId(id, type, number, _panelType == 1 ? false : changeAnim, uiPos);
}

// Passes the items with the place of each card in the result grid. An item without a control gets
// a zero position and is not skipped, which keeps both lists aligned by index.
void DrawCardResultPanel::setHerosId(const std::vector<std::shared_ptr<CommonItem>>& itemArray) {
  auto* ten = dynamic_cast<DrawGoldTenAnim*>(_sceneQueue.get());
  if (!ten) return;
  std::vector<engine::Vector3> positions;
  for (const auto& item : itemArray)
    positions.push_back(item && item->itemCommonCtrl ? item->itemCommonCtrl->transform()->position()
                                                     : engine::Vector3{});
  ten->setHerosId(itemArray, positions);
}

void DrawCardResultPanel::set_chengKa(bool orange) {
  if (auto* gold = dynamic_cast<DrawGoldOneAnim*>(_sceneQueue.get())) gold->set_chengKa(orange);
}

// The prop is held back for this one draw type only; the same prop stays visible in results of the
// others.
bool DrawCardResultPanel::isInvalidShowItem(const module_props::PBPropsInfo& prop) const {
  return prop.props_info_id() == 21402 && _panelType == module_shop::SHOP_CARD_GOLD_TEN;
}

bool DrawCardResultPanel::checkDrawCard(int32_t nNum) const { return DrawCardUtil::checkBagSpace(nNum); }

// The hard flag picks the shop tab, so the player lands on the page the draw came from: diamond
// draws return to HardDrawCard, gold draws to NormalDrawCard.
void DrawCardResultPanel::BackToShop(bool hard) {
  isDrawcardBack = true;
  NetManager::Instance().GameRequest().shopGetInfo(
      module_shop::SHOP_TYPE_COMMON, hard ? ShopPopupTab::HardDrawCard : ShopPopupTab::NormalDrawCard, 1);
}

// ---- DrawCardOnePanel

DrawCardOnePanel::DrawCardOnePanel(const DrawCardOnePanel& o)
    : DrawCardResultPanel(o),
      _buttonReturn(o._buttonReturn),
      _buttonDetial(o._buttonDetial),
      _buttonAgain(o._buttonAgain),
      _labelSoulNotify(o._labelSoulNotify),
      _labelDrawNotify(o._labelDrawNotify),
      _spriteCostIcon(o._spriteCostIcon),
      _laberCost(o._laberCost),
      _costWnd(o._costWnd),
      _buttom(o._buttom),
      _backGroundWnd(o._backGroundWnd),
      _cardName(o._cardName),
      _itemSoul(o._itemSoul),
      _chengkaEffect(o._chengkaEffect) {}

void DrawCardOnePanel::VisitRefs(engine::RefVisitor& v) {
  DrawCardResultPanel::VisitRefs(v);
  v.Visit(_buttonReturn);
  v.Visit(_buttonDetial);
  v.Visit(_buttonAgain);
  v.Visit(_labelSoulNotify);
  v.Visit(_labelDrawNotify);
  v.Visit(_spriteCostIcon);
  v.Visit(_laberCost);
  v.Visit(_costWnd);
  v.Visit(_buttom);
  v.Visit(_backGroundWnd);
  v.Visit(_cardName);
  v.Visit(_itemSoul);
  v.Visit(_chengkaEffect);
}

// Wires the buttons, subscribes and records the resting place of the bottom bar. _started is set
// after that, because ShowWindow slides the bar relative to this position and must not act before
// it is known.
void DrawCardOnePanel::Start() {
  // This button opens the details of the drawn card, whereas _buttonDetial is the one that leaves
  // the panel.
  uikit::OnClick(_buttonReturn.get(), this, [](DrawCardOnePanel* self) {
    if (self->_itemForAnim) self->_itemForAnim->showDetialPopup();
  });
  uikit::OnClick(_buttonDetial.get(), this, &DrawCardOnePanel::onReturn);
  if (_buttonAgain) {
    uikit::OnClick(_buttonAgain.get(), this, &DrawCardOnePanel::onDrawAgain);
    _buttonCollider = _buttonAgain->GetComponent<engine::BoxCollider>();
  }
  for (int id : {MsgID::SHOW_DRAW_CARD_UI, MsgID::HIDE_DRAW_CARD_UI, MsgID::DRAW_CARD_RES, MsgID::ON_SERVER_ERROR})
    MsgManager::Instance().AddMsgHandler(id, this);
  Show(_backGroundWnd, false);
  if (_itemSoul) _itemSoul->gameObject()->SetActive(false);
  if (_buttom) _buttomRest = _buttom->transform()->localPosition();
  _started = true;
  PanelBase::Start();
}

// A bundle without a reply only sets the type. With a reply, it goes through the same
// DRAW_CARD_RES path as one arriving while the panel is open.
void DrawCardOnePanel::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  auto res = bundle->contains("Info") ? bundle->getValue<std::shared_ptr<module_shop::PBMsgShopBuyCardRes>>("Info")
                                      : nullptr;
  if (!res) {
    _panelType = bundle->contains("type") ? bundle->getValue<int>("type") : 0;
    return;
  }
  // The presence of the key counts, not its value: showObtainCardAnim stores false and the button
  // and cost are still hidden. The callback is read only together with this key.
  if (bundle->contains("showbutton")) {
    Show(_buttonAgain, false);
    if (bundle->contains("call")) _callBack = bundle->getValue<std::function<void()>>("call");
    Show(_costWnd, false);
  }
  _panelType = res->card_type();
  HandleMessage(MsgID::DRAW_CARD_RES, bundle);
}

void DrawCardOnePanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::ON_SERVER_ERROR:
      if (_buttonCollider) _buttonCollider->enabled = true;
      break;
    case MsgID::SHOW_DRAW_CARD_UI:
      ShowWindow(true);
      // Ends the reveal state so the panel counts as idle again.
      _isPlayAnim = false;
      break;
    case MsgID::HIDE_DRAW_CARD_UI: gameObject()->SetActive(false); break;
    case MsgID::DRAW_CARD_RES: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBMsgShopBuyCardRes>>("Info") : nullptr;
      // Ten-draw replies are left to DrawCardTenPanel. The next line also ignores a reply while
      // this panel is inactive or when it holds no props.
      if (!res || (res->card_type() != 3 && res->card_type() != 1)) return;
      if (!gameObject()->activeSelf() || res->drop_list().props_list_size() < 1) return;
      _panelType = res->card_type();
      setData(res->card_type(), List(res->drop_list()), List(res->real_drop_list()));
      break;
    }
    default: break;
  }
}

// Picks one drop to show and keeps two views of it: _itemForAnim is what the reveal presents and
// _itemForUIShow is what was really received. They differ when a card was turned into something
// else.
void DrawCardOnePanel::setData(int32_t cardType, const Props& drop, const Props& realDrop) {
  _itemForUIShow.reset();
  size_t index = drop.size();
  for (size_t i = 0; i < drop.size(); ++i) {
    // Type 1 props that are not valid items are passed over, so with such a prop first and a hero
    // second, index 1 is used. If nothing usable is left, no reveal starts.
    if (drop[i].props_type() == 1 && !CommonItem::isValidItem(drop[i])) continue;
    index = i;
    break;
  }
  if (index == drop.size()) return;
  const module_props::PBPropsInfo& s = drop[index];
  // The real list is matched by index; when it is shorter, _itemForUIShow stays empty and
  // ShowWindow falls back to _itemForAnim.
  if (index < realDrop.size()) {
    _itemForUIShow = std::make_unique<CommonItem>(realDrop[index].props_info_id(), realDrop[index].props_type());
    _itemForUIShow->itemNum = realDrop[index].props_num();
  }
  int32_t id = s.props_info_id();
  int32_t type = s.props_type();
  // A soul from a diamond draw is revealed as its hero, so type 5 becomes type 4 with the hero's
  // id. Only these local values change; _itemForAnim below keeps the soul. An unknown soul is
  // passed on as it is.
  if (cardType == 3 && type == 5) {
    SoulConfig* souls = ProtoManager::Instance().getProto<SoulConfig>();
    if (const SoulConfigData* soul = souls ? souls->getSoulConfigDataBySoulId(id) : nullptr) {
      type = 4;
      id = soul->HeroId;
    }
  }
  // Must precede set_chengKa and setHeroId, which both act on the queue created here and do
  // nothing without it.
  PlayDrawAnim();
  const engine::Vector3 uiPos = _itemSoul ? _itemSoul->transform()->position() : engine::Vector3{};
  _itemForAnim = std::make_unique<CommonItem>(s.props_info_id(), s.props_type());
  _itemForAnim->itemNum = s.props_num();
  _cardChangeToSoul = !_itemForAnim->isHeroCard() && cardType == 3;
  set_chengKa(_itemForAnim->itemColorIndex == 5);
  setHeroId(id, type, s.props_num(), _cardChangeToSoul, uiPos);
}

// Compares amounts, unlike the _cardChangeToSoul flag, which looks at the item kind. A reveal of 1
// against a received 30 gives true; equal amounts give false.
bool DrawCardOnePanel::cardChangeToSoul() const {
  return _itemForUIShow && _itemForAnim && _itemForAnim->itemNum < _itemForUIShow->itemNum;
}

void DrawCardOnePanel::ShowWindow(bool show) {
  if (!_started) return;
  if (!show) {
    if (_buttom) {
      // Set to rest first so the bar always slides down from the same place, even if an earlier
      // tween was still under way.
      _buttom->transform()->set_localPosition(_buttomRest);
      uikit::TweenPosition::Begin(_buttom.get(), 0.5f, _buttomRest - engine::Vector3{0, 300, 0});
    }
    if (_itemSoul) _itemSoul->gameObject()->SetActive(false);
    Show(_backGroundWnd, false);
    return;
  }
  // Needed because HIDE_DRAW_CARD_UI deactivates the whole object.
  gameObject()->SetActive(true);
  if (_buttom) uikit::TweenPosition::Begin(_buttom.get(), 0.5f, _buttomRest);
  // The plate names what was really received when that is known.
  if (_cardName) _cardName->show(_itemForUIShow ? _itemForUIShow.get() : _itemForAnim.get());
  const DrawCardInfo& info = DrawCardInfo::Instance();
  // Costs are read anew each time, so tickets used up by the last draw are reflected if
  // DrawCardInfo has been updated.
  if (_panelType == 3) {
    if (_laberCost) _laberCost->set_text(CostText(info._diamondOneCost, info._isDiamondTicket, true));
    if (_spriteCostIcon) _spriteCostIcon->set_spriteName(info._diamondOneSprite);
  } else {
    if (_laberCost) _laberCost->set_text(CostText(info._normalOneCost, info._isNormalTicket, false));
    if (_spriteCostIcon) _spriteCostIcon->set_spriteName(info._normalOneSprite);
    if (_labelDrawNotify) _labelDrawNotify->gameObject()->SetActive(false);
  }
  if (_labelSoulNotify) {
    const bool soul = cardChangeToSoul();
    _labelSoulNotify->gameObject()->SetActive(soul);
    // Names the revealed item but gives the received amount. Both pointers are valid here because
    // cardChangeToSoul is false if either is missing.
    if (soul)
      _labelSoulNotify->set_text(LanguageUtil::Get(
          "DrawCard_SoulNotify", {_itemForAnim->itemName, std::to_string(_itemForUIShow->itemNum)}));
  }
  // Shows the soul icon at the place that setData gave the reveal as its target.
  if (_cardChangeToSoul && _itemSoul && _panelType == 3 && _itemForAnim) {
    _itemSoul->set_type(_itemForAnim->itemType);
    _itemSoul->set_itemId(_itemForAnim->itemId);
    _itemSoul->set_itemNum(_itemForAnim->itemNum);
    _itemSoul->gameObject()->SetActive(true);
  }
  if (_itemForAnim && _itemForAnim->itemColorIndex == 5) Show(_chengkaEffect, true);
  // The received hero speaks its line. After a conversion the revealed item speaks as well.
  if (_itemForUIShow && _itemForUIShow->isHeroCard()) {
    _itemForUIShow->speakWrod();
    engine::Debug::Log("speakWrod ~~~!!!");
  }
  if (cardChangeToSoul()) {
    _itemForAnim->speakWrod();
    engine::Debug::Log("speakWrod ~~~!!!");
  }
  // The panel can draw again from here on.
  if (_buttonCollider) _buttonCollider->enabled = true;
  Show(_backGroundWnd, true);
}

void DrawCardOnePanel::onReturn() {
  // A caller that supplied a callback decides what follows, in place of the return to the shop.
  if (_callBack) {
    _callBack();
    return;
  }
  onBackKey();
}

bool DrawCardOnePanel::onBackKey() {
  BackToShop(_panelType == 3);
  return true;
}

// Repeats the draw with the type of the result on display, after checking for one free place in
// the bag.
void DrawCardOnePanel::onDrawAgain(engine::GameObject* button) {
  if (!checkDrawCard(1)) return;
  DrawCardUtil::ColliderDeay(button, _buttonCollider.get());
  NetManager::Instance().GameRequest().DrawCard(static_cast<module_shop::eCardShopType>(_panelType),
                                                _panelType == 3);
}

// Presents a hero gained elsewhere by building a reply for a single draw of one type 4 prop and
// opening the one-card panel with it. Nothing is sent to the server.
void DrawCardOnePanel::showObtainCardAnim(int32_t heroId, std::function<void()> call) {
  auto res = std::make_shared<module_shop::PBMsgShopBuyCardRes>();
  res->set_card_type(module_shop::SHOP_CARD_GOLD_ONE);
  module_props::PBPropsInfo* hero = res->mutable_drop_list()->add_props_list();
  hero->set_props_info_id(heroId);
  hero->set_props_num(1);
  hero->set_props_type(4);
  *res->mutable_real_drop_list() = res->drop_list();
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("Info", res);
  bundle->setValue("showbutton", false);
  bundle->setValue("call", std::move(call));
  PanelManager::Instance().ChangePanel(kPath, bundle);
}

// ---- DrawCardTenPanel

DrawCardTenPanel::DrawCardTenPanel(const DrawCardTenPanel& o)
    : DrawCardResultPanel(o),
      wndItemRoot(o.wndItemRoot),
      buttonDrawCard(o.buttonDrawCard),
      buttonReturn(o.buttonReturn),
      laberCost(o.laberCost),
      spriteConstIcon(o.spriteConstIcon),
      buttomWnd(o.buttomWnd),
      costWnd(o.costWnd),
      cardNameWnd(o.cardNameWnd),
      labelCardName(o.labelCardName),
      wndHidenArray(o.wndHidenArray),
      buttonWndArea(o.buttonWndArea),
      _itemPrefab(o._itemPrefab),
      _backGroundWnd(o._backGroundWnd) {}

void DrawCardTenPanel::VisitRefs(engine::RefVisitor& v) {
  DrawCardResultPanel::VisitRefs(v);
  v.Visit(wndItemRoot);
  v.Visit(buttonDrawCard);
  v.Visit(buttonReturn);
  v.Visit(laberCost);
  v.Visit(spriteConstIcon);
  v.Visit(buttomWnd);
  v.Visit(costWnd);
  v.Visit(cardNameWnd);
  v.Visit(labelCardName);
  v.VisitAll(wndHidenArray);
  v.Visit(buttonWndArea);
  v.Visit(_itemPrefab);
  v.Visit(_backGroundWnd);
}

// Stores the resting places of the bottom bar and the item grid, from which later slides are
// measured, and only then sets _started so that ShowWindow may use them. The item prefab is hidden
// because it serves as a template only.
void DrawCardTenPanel::Start() {
  if (buttonDrawCard) {
    uikit::OnClick(buttonDrawCard.get(), this, &DrawCardTenPanel::onDrawCard);
    _buttonCollider = buttonDrawCard->GetComponent<engine::BoxCollider>();
  }
  uikit::OnClick(buttonReturn.get(), this, &DrawCardTenPanel::onReturn);
  // This area is active only during a reveal, where a double click skips to the result.
  if (buttonWndArea)
    uikit::UIEventListener::Get(buttonWndArea.get())->onDoubleClick =
        engine::Bind(this, &DrawCardTenPanel::onDuoubleWindow);
  for (int id : {MsgID::SHOW_DRAW_CARD_UI, MsgID::DRAW_CARD_RES, MsgID::DRAW_CARD_SHOW_ONE_CARD,
                 MsgID::DRAW_CARD_SHOW_CARD_LIST, MsgID::DRAW_CARD_SHOW_CARD_LIST_ITEM, MsgID::ON_SERVER_ERROR})
    MsgManager::Instance().AddMsgHandler(id, this);
  if (_backGroundWnd) _backGroundWnd->gameObject()->SetActive(false);
  if (buttomWnd) _cacheButtomPosition = buttomWnd->transform()->localPosition();
  if (wndItemRoot) _cacheItemRoot = wndItemRoot->transform()->localPosition();
  if (_itemPrefab) _itemPrefab->gameObject()->SetActive(false);
  _started = true;
  PanelBase::Start();
}

void DrawCardTenPanel::OnDestroy() {
  // The cards are released before the base class tears down the reveal.
  DestroyAllItemCard();
  DrawCardResultPanel::OnDestroy();
}

void DrawCardTenPanel::initialize(const BundlePtr& bundle) {
  if (bundle) {
    auto res = bundle->contains("Info") ? bundle->getValue<std::shared_ptr<module_shop::PBMsgShopBuyCardRes>>("Info")
                                        : nullptr;
    if (res) {
      _panelType = res->card_type();
      HandleMessage(MsgID::DRAW_CARD_RES, bundle);
    } else if (bundle->contains("type")) {
      _panelType = bundle->getValue<int>("type");
    }
  }
  // The name banner starts hidden whatever the bundle held; ShowHeroName turns it on when asked.
  Show(cardNameWnd, false);
}

void DrawCardTenPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::ON_SERVER_ERROR:
      if (_buttonCollider) _buttonCollider->enabled = true;
      break;
    case MsgID::SHOW_DRAW_CARD_UI:
      ShowWindow(true);
      Show(buttonWndArea, false);
      _isPlayAnim = false;
      break;
    case MsgID::DRAW_CARD_RES: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBMsgShopBuyCardRes>>("Info") : nullptr;
      if (!res || (res->card_type() != 2 && res->card_type() != 4)) return;
      // Set before DrawCardRes, whose filter reads _panelType through isInvalidShowItem.
      _panelType = res->card_type();
      DrawCardRes(*res);
      PlayDrawAnim();
      // Comes last: it needs the cards made by DrawCardRes, the queue made by PlayDrawAnim, and
      // the grid already lifted by OnBeginDrawAnim, since card positions are read at this moment.
      setHerosId(_itemCommonArray);
      break;
    }
    case MsgID::DRAW_CARD_SHOW_ONE_CARD:
      if (bundle) ShowHeroName(bundle->getValue<int>("item_id"), bundle->getValue<bool>("show"));
      break;
    case MsgID::DRAW_CARD_SHOW_CARD_LIST:
      if (wndItemRoot && bundle) wndItemRoot->SetActive(bundle->getValue<bool>("show"));
      break;
    case MsgID::DRAW_CARD_SHOW_CARD_LIST_ITEM:
      if (bundle) ShowItemCard(bundle->getValue<int>("index"));
      break;
    default: break;
  }
}

// The old cards are destroyed before the array is replaced, because the array is the only way this
// panel reaches them.
void DrawCardTenPanel::DrawCardRes(const module_shop::PBMsgShopBuyCardRes& res) {
  DestroyAllItemCard();
  _itemCommonArray = drawn_cards::Read(res, [this](const module_props::PBPropsInfo& prop) { return isInvalidShowItem(prop); });
  CreateItem();
}

void DrawCardTenPanel::CreateItem() {
  Show(wndItemRoot, false);
  if (!wndItemRoot || !_itemPrefab) return;
  for (size_t i = 0; i < _itemCommonArray.size(); ++i) {
    // Five columns 120 apart, centred on zero, with rows 130 apart going down. Item 7 is in column
    // 2 of row 1, at (0, -130).
    const engine::Vector3 pos{-240.0f + 120.0f * static_cast<float>(i % 5), -130.0f * static_cast<float>(i / 5), 0};
    ItemCtrlBase* card = _itemCommonArray[i]->CreateComonItem(wndItemRoot->transform(), _itemPrefab.get(), pos, false);
    if (!card) continue;
    uikit::UIEventListener::Get(card->gameObject())->onClick =
        engine::Bind(this, [](DrawCardTenPanel* self, engine::GameObject* go) {
          // Taps are ignored while the reveal runs, so no detail popup covers it.
          if (self->_isPlayAnim || !go) return;
          if (auto* ctrl = go->GetComponent<ItemCtrlBase>()) ctrl->showDetialPopup();
        });
    // Each card stays hidden until ShowItemCard or the double-click skip reveals it.
    card->gameObject()->SetActive(false);
  }
}

// Duplicates share an id and the first one is returned, which is enough for the name and colour
// read by ShowHeroName.
CommonItem* DrawCardTenPanel::findItem(int32_t id) const {
  for (const auto& item : _itemCommonArray)
    if (item && item->itemId == id) return item.get();
  return nullptr;
}

void DrawCardTenPanel::ShowItemCard(int32_t index) {
  // The index comes from a message, so values outside the current list are ignored.
  if (index < 0 || static_cast<size_t>(index) >= _itemCommonArray.size()) return;
  const auto& item = _itemCommonArray[static_cast<size_t>(index)];
  if (item->itemCommonCtrl) item->itemCommonCtrl->gameObject()->SetActive(true);
}

void DrawCardTenPanel::ShowHeroName(int32_t itemId, bool show) {
  Show(cardNameWnd, show);
  if (!show || !labelCardName) return;
  std::unique_ptr<CommonItem> made;
  CommonItem* item = findItem(itemId);
  // The id may not be among the results, as with a soul revealed as its hero. A temporary type 4
  // item then supplies name and colour, and made keeps it alive until the labels are set.
  if (!item) {
    made = std::make_unique<CommonItem>(itemId, 4);
    item = made.get();
  }
  labelCardName->set_color(item->itemColor);
  labelCardName->set_text(item->itemName);
}

void DrawCardTenPanel::DestroyAllItemCard() {
  for (const auto& item : _itemCommonArray) {
    if (item && item->itemCommonCtrl) engine::Object::Destroy(item->itemCommonCtrl->gameObject());
    // The items are shared with the reveal and may outlive this array, so their pointer to the
    // destroyed card must be cleared.
    if (item) item->itemCommonCtrl = nullptr;
  }
  _itemCommonArray.clear();
}

// Prepares the start of the later entrance: the grid is lifted by 220 and the background made
// transparent. ShowWindow(true) then brings both back to normal over half a second.
void DrawCardTenPanel::OnBeginDrawAnim() {
  Show(buttonWndArea, true);
  if (wndItemRoot) wndItemRoot->transform()->set_localPosition(_cacheItemRoot + engine::Vector3{0, 220, 0});
  if (_backGroundWnd) _backGroundWnd->set_alpha(0);
}

// Showing turns on the grid root but not single cards; those are switched on one at a time or all
// together by the skip.
void DrawCardTenPanel::ShowWindow(bool show) {
  if (!_started) return;
  if (!show) {
    if (_backGroundWnd) _backGroundWnd->gameObject()->SetActive(false);
    for (const auto& go : wndHidenArray) Show(go, false);
    if (buttomWnd)
      uikit::TweenPosition::Begin(buttomWnd.get(), 0.5f, _cacheButtomPosition - engine::Vector3{0, 300, 0});
    return;
  }
  if (_backGroundWnd) _backGroundWnd->gameObject()->SetActive(true);
  for (const auto& go : wndHidenArray) Show(go, true);
  Show(wndItemRoot, true);
  if (buttomWnd) uikit::TweenPosition::Begin(buttomWnd.get(), 0.5f, _cacheButtomPosition);
  const DrawCardInfo& info = DrawCardInfo::Instance();
  if (_panelType == 2) {
    if (laberCost) laberCost->set_text(CostText(info._normalTenCost, info._isNormalTicketTen, false));
    if (spriteConstIcon) spriteConstIcon->set_spriteName(info._normalTenSprite);
    Show(costWnd, true);
  } else if (_panelType == 4) {
    if (laberCost) laberCost->set_text(CostText(info._diamondTenCost, info._isDiamondTicketTen, true));
    if (spriteConstIcon) spriteConstIcon->set_spriteName(info._diamondTenSprite);
  }
  if (wndItemRoot) uikit::TweenPosition::Begin(wndItemRoot.get(), 0.5f, _cacheItemRoot);
  if (_backGroundWnd) uikit::TweenAlpha::Begin(_backGroundWnd->gameObject(), 0.5f, 1.0f);
  Show(cardNameWnd, false);
  // The draw button becomes usable again only once the result is on screen.
  if (_buttonCollider) _buttonCollider->enabled = true;
}

// Skips the rest of the reveal. All cards are switched on here because the messages that show them
// singly may not have come yet. StopDrawAnim then clears the playing flag, so card taps work and a
// second double click does nothing.
void DrawCardTenPanel::onDuoubleWindow() {
  if (!_isPlayAnim) return;
  ShowWindow(true);
  for (const auto& item : _itemCommonArray)
    if (item->itemCommonCtrl) item->itemCommonCtrl->gameObject()->SetActive(true);
  StopDrawAnim();
  Show(buttonWndArea, false);
}

// Type 4 is the diamond ten-draw and returns to the HardDrawCard tab; type 2 goes to the normal
// one.
void DrawCardTenPanel::onReturn() { BackToShop(_panelType == 4); }

bool DrawCardTenPanel::onBackKey() {
  onReturn();
  return true;
}

// Repeats the ten-draw of the same type. The collider is handed to ColliderDeay, and both the next
// ShowWindow(true) and a server error enable it again.
void DrawCardTenPanel::onDrawCard(engine::GameObject* button) {
  if (!checkDrawCard(10)) return;
  DrawCardUtil::ColliderDeay(button, _buttonCollider.get());
  NetManager::Instance().GameRequest().DrawCard(static_cast<module_shop::eCardShopType>(_panelType),
                                                _panelType == 4);
}
