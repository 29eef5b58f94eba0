/*
 * Builds the plunder screen and ties three parts together: a strip of keepsake cards, the wheel
 * that shows the chosen keepsake's fragments, and the server's messages. The list from the enter
 * reply is sorted and turned into cards, and the selected card then hands the whole list to the
 * wheel. Taps on cards go to the wheel, and slides of the wheel come back through mSlideCallback,
 * so mSelect and mSelectId follow whichever side was used. Combining locks the button and the
 * wheel until a reply or a server error arrives. Later lists from the server rebuild the strip but
 * look for the same keepsake by its id.
 */
#include "pvp/plunder/plunder_popup.h"

#include <algorithm>

#include "config/tables/game_values.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/config_tables.h"
#include "player/model/gain_props_request.h"
#include "player/model/pack_data.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/plunder/plunder_info_popups.h"
#include "pvp/plunder/plunder_common.h"
#include "pvp/pvp_widgets.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

using engine::GameObject;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

constexpr int kCompoundReadyEffect = 5000000;
constexpr int kWindowBackground = 17;
// Width of a card's tap box; the layout code reads the box itself and falls back to this value if
// there is none.
constexpr float kCardWidth = 110;
constexpr int kStripFrameDepth = 2;
// Derived from the frame's depth, so the cards stay in front of the strip if that depth is
// changed: 2 gives 3.
constexpr int kCardDepth = kStripFrameDepth + 1;
constexpr const char* kTimeFormat = "{hh}:{mm}:{ss}";

PlunderFragmentItem* BuildFragmentItem(GameObject* parent) {
  GameObject* go = Child("FragmentItem", parent);
  prefab_kit::Tappable(go, 100, 100);
  auto* item = go->AddComponent<PlunderFragmentItem>();
  item->ItemNumLabel = Label("Num", go, {0, -62, 0}, OneLine(110, 8, 18));
  item->_emptyLabel = Label("Empty", go, {0, 0, 0}, OneLine(100, 9, 18));
  item->_effectRoot = Child("Effect", go)->transform();
  // Left inactive as a template, like the container that holds it.
  go->SetActive(false);
  return item;
}

PlunderFragmentContainer* BuildContainer(GameObject* parent, PlunderFragmentRootScript* root) {
  GameObject* go = Child("ContainerTemplate", parent);
  prefab_kit::Tappable(go, 180, 180);
  auto* container = go->AddComponent<PlunderFragmentContainer>();
  container->FragmentRoot = root;
  container->circleCenter = prefab_kit::Texture("Center", go, {0, 0, 0}, 180, 180, 2);
  // The treasure's name is written in its quality's colour: on a plate of its own, not on the screen's ground.
  prefab_kit::NamePlate(go, {0, -110, 0}, 250, 34, 7);
  container->MaterialName = Label("Name", go, {0, -110, 0}, OneLine(240, 8, 24));
  container->effectRoot = Child("Effect", go)->transform();
  container->FragmentItem = BuildFragmentItem(go);
  // The fragment template carries its own reference to the wheel's root in addition to the
  // container's, so both have to be set here.
  container->FragmentItem->FragmentRoot = root;
  container->CircleSize = {210, 175};
  container->startAngle = 90;
  go->SetActive(false);
  return container;
}

GameObject* BuildPlunderPopup() {
  GameObject* root = GameObject::Create("PlunderPopup");
  auto* popup = root->AddComponent<PlunderPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  prefab_kit::Mask("Mask", root, 0);
  popup->_background = prefab_kit::Texture("Background", root, {0, 0, 0}, 640, 960, 1);
  popup->_window = prefab_kit::Texture("Window", root, {0, 80, 0}, 600, 560, 2);
  Label("Title", root, {0, 440, 0}, OneLine(300, 6, 32), "Plunder");
  popup->_btnBack = Button("BtnBack", root, {-280, 440, 0}, 70, 70, "btn_back", 4);
  // The tokens held and the shield.
  popup->_plunderTokenNum = Label("TokenNum", root, {-150, 380, 0}, OneLine(300, 6, 22));
  // Above the window's top edge (360), on the background.
  popup->_avoiding = Label("Avoiding", root, {120, 405, 0}, OneLine(220, 6, 20));
  GameObject* time = Child("Time", root, {120, 376, 0});
  popup->_timeParent = time;
  popup->avoidTime = Label("AvoidTime", time, {0, 0, 0}, OneLine(160, 6, 20));
  popup->BtnAvoid = Button("BtnAvoid", root, {265, 380, 0}, 90, 60, "btn_common", 4, "Shield", OneLine(80, 5, 20));
  // The wheel.
  GameObject* wheel = Child("FragmentRoot", root, {0, 90, 0});
  auto* area = wheel->AddComponent<uikit::UIWidget>();
  area->SetDimensions(600, 520);
  area->set_depth(1);
  prefab_kit::Tappable(wheel, 600, 520);
  auto* rootScript = wheel->AddComponent<PlunderFragmentRootScript>();
  rootScript->panel = popup;
  rootScript->Contents = Child("Contents", wheel)->transform();
  rootScript->Container = BuildContainer(wheel, rootScript);
  // The mask and its tap box are both cut to the wheel's 600 by 520. Around y 90 that reaches from
  // -170 to 350, so the back button above and the strip below stay outside it. The box starts
  // disabled, and the combine steps switch the mask through setMask.
  GameObject* mask = prefab_kit::Mask("WheelMask", wheel, 40);
  mask->GetComponent<uikit::UIWidget>()->SetDimensions(600, 520);
  auto* maskBox = mask->GetComponent<engine::BoxCollider>();
  maskBox->size = {600, 520, 0};
  maskBox->enabled = false;
  rootScript->mask = maskBox;
  popup->FragmentRoot = rootScript;
  popup->_btnLeft = Button("BtnLeft", root, {-285, 90, 0}, 60, 90, "btn_arrow_left", 5);
  popup->_btnRight = Button("BtnRight", root, {285, 90, 0}, 60, 90, "btn_arrow_right", 5);
  // The strip of keepsakes.
  GameObject* strip = Child("Strip", root, {0, -290, 0});
  prefab_kit::Sprite("Frame", strip, {0, 0, 0}, 620, 170, "frame_common", kStripFrameDepth);
  GameObject* list = Child("Materials", strip);
  popup->materialRoot = list->transform();
  GameObject* card = Child("Material", list);
  prefab_kit::Tappable(card, kCardWidth, 140);
  auto* mat = card->AddComponent<PlunderMaterial>();
  // The whole strip is named as the drag target, so that a touch which begins on a card can be
  // passed on to it.
  mat->DragPanel = strip;
  mat->SelectIcon = prefab_kit::Sprite("Select", card, {0, 10, 0}, 104, 104, "frame_select", 7)->gameObject();
  mat->_dot = prefab_kit::Sprite("Dot", card, {40, 50, 0}, 22, 22, "red_dot", 8)->gameObject();
  mat->itemName = Label("Name", card, {0, -55, 0}, OneLine(108, 6, 16));
  card->SetActive(false);
  popup->material = mat;
  // The buttons below.
  popup->_btnEquip = Button("BtnEquip", root, {-170, -430, 0}, 160, 64, "btn_common", 4, "Equipment", OneLine(140, 5, 22));
  popup->BtnCombine = Button("BtnCombine", root, {170, -430, 0}, 160, 64, "btn_common", 4, "Combine", OneLine(140, 5, 22));
  return root;
}

using net_access::Request;

}  // namespace

// ---- A card of the strip

void PlunderMaterial::VisitRefs(engine::RefVisitor& v) {
  v.Visit(DragPanel);
  v.Visit(itemName);
  v.Visit(_dot);
  v.Visit(SelectIcon);
  v.Visit(mCrad);
}

// Fills a cloned card and remembers its place in the strip. The item card may be missing; the name
// is then empty, but selection still works because it depends on the index and the callback only.
void PlunderMaterial::CreateItem(int itemId, int index, int select, int compoundId, OnSelectCall callback) {
  mItemId = itemId;
  mIndex = index;
  mCompoundId = compoundId;
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  mCrad = card;
  if (card) {
    card->set_ItemId(itemId);
    plunder::Place(card->transform(), transform(), {0, 10, 0}, 0.9f);
    // Over the popup's ground and the strip's frame.
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kCardDepth);
    card->gameObject()->SetActive(true);
  }
  mSelectCallback = std::move(callback);
  isSelect = index == select;
  if (itemName) itemName->set_text(card ? card->CardName() : std::string());
  // The card that is selected from the start reports itself with true, and that call fills the
  // wheel. It runs in the middle of setMaterialData's loop, when the cards after it do not exist
  // yet, so whatever handles it must not count on a complete mMaterials.
  if (isSelect && mSelectCallback) mSelectCallback(this, true);
}

void PlunderMaterial::Select(bool on) { pvp::Show(SelectIcon, on); }

void PlunderMaterial::set_Dot(bool on) {
  mDot = on;
  pvp::Show(_dot, on);
}

void PlunderMaterial::Start() {
  // The highlight is first applied here, from the flag that CreateItem recorded; the callback made
  // with true does not set it.
  Select(isSelect);
  uikit::OnClick(gameObject(), this, [](PlunderMaterial* self, GameObject*) { self->OnClick(); });
  // The card's own tap box would otherwise keep touches that are meant to drag the strip.
  pvp::ForwardTouches(gameObject(), DragPanel);
}

// Ignores a tap on the card already selected. The false tells the screen that the player chose the
// card, as opposed to the strip being built.
void PlunderMaterial::OnClick() {
  if (selected()) return;
  if (mSelectCallback) mSelectCallback(this, false);
}

// ---- The screen

PlunderPopup::PlunderPopup(const PlunderPopup& o)
    : PanelBase(o), IMsgHandler(o), FragmentRoot(o.FragmentRoot), material(o.material), materialRoot(o.materialRoot),
      avoidTime(o.avoidTime), _plunderTokenNum(o._plunderTokenNum), _avoiding(o._avoiding), BtnAvoid(o.BtnAvoid),
      BtnCombine(o.BtnCombine), _timeParent(o._timeParent), _btnBack(o._btnBack), _btnLeft(o._btnLeft),
      _btnRight(o._btnRight), _btnEquip(o._btnEquip), _background(o._background), _window(o._window) {}

PlunderPopup::~PlunderPopup() {
  // Start registered this object by its plain address, so it has to be taken out before the memory
  // goes. The manager's existence is checked first because the popup may be destroyed after it.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void PlunderPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildPlunderPopup); }

void PlunderPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(FragmentRoot);
  v.Visit(material);
  v.Visit(materialRoot);
  v.Visit(avoidTime);
  v.Visit(_plunderTokenNum);
  v.Visit(_avoiding);
  for (auto* r : {&BtnAvoid, &BtnCombine, &_timeParent, &_btnBack, &_btnLeft, &_btnRight, &_btnEquip}) v.Visit(*r);
  v.Visit(_background);
  v.Visit(_window);
  v.VisitAll(mMaterials);
  v.Visit(mEffect);
}

void PlunderPopup::Start() {
  if (AudioManager* audio = AudioManager::Instance()) {
    // Has to be read before the screen's own music starts; onBackKey plays this track again.
    lastMusic = audio->CurrentMusic();
    audio->TryPlayMusic("audio/music/ui", true);
  }
  uikit::OnClick(BtnAvoid, this, &PlunderPopup::onAvoid);
  uikit::OnClick(BtnCombine, this, &PlunderPopup::onCombine);
  uikit::OnClick(_btnBack, this, &PlunderPopup::onBackKey);
  uikit::OnClick(_btnLeft, this, [](PlunderPopup* self) { self->onBtnChange(true); });
  uikit::OnClick(_btnRight, this, [](PlunderPopup* self) { self->onBtnChange(false); });
  uikit::OnClick(_btnEquip, this, &PlunderPopup::onEquip);
  if (BtnCombine) mEffect = plunder::UiEffect(kCompoundReadyEffect, BtnCombine->transform());
  // Ties the wheel back to the strip: when a slide changes the keepsake, the matching card is
  // highlighted.
  if (FragmentRoot)
    FragmentRoot->mSlideCallback =
        engine::Bind(this, [](PlunderPopup* self, int index) { self->onChangeMaterialSelect(index); });
  // These ids and the cases in HandleMessage belong together; a case whose id is not registered
  // here would not be reached through this registration.
  for (int id : {MsgID::PLUNDER_AVOIDWAR, MsgID::PLUNDER_COMPOUND, MsgID::PLUNDER_GET_NOTIFY, MsgID::ON_SERVER_ERROR,
                 MsgID::PACK_UPDATE})
    MsgManager::Instance().AddMsgHandler(id, this);
  PanelBase::Start();
  loadTexture("textures/heros/back/back_hero003.jpg", _background, false);
  auto* backgrounds = ConfigTable<BackgroundTexConfig>();
  // Without the table or a path in it the window keeps no picture, and the rest of the screen
  // works as usual.
  const std::string window = backgrounds ? backgrounds->GetTexPath(kWindowBackground) : std::string();
  if (!window.empty()) loadTexture(window, _window, true);
}

// The callback holds its own Ref copies of the popup and the target, because it can run after this
// function has returned and after either object is gone. With takeSize the target adopts the
// picture's own size, as the window does; the background keeps its 640 by 960.
void PlunderPopup::loadTexture(const std::string& path, const engine::Ref<uikit::UITexture>& target, bool takeSize) {
  engine::Ref<PlunderPopup> self(this);
  TextureLoader::Load<int>(
      path,
      [self, target, takeSize](engine::Texture2D* tex, int) {
        if (tex == nullptr) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->m_Destroyed || !target) {
          TextureLoader::Unload(tex);
          return;
        }
        target->set_mainTexture(tex);
        if (takeSize) target->SetDimensions(tex->width(), tex->height());
      },
      0);
}

// The order of the calls matters: mSetListData works out mSelect, and setMaterialData then builds
// the cards and lets the one at mSelect fill the wheel. Without a reply the screen stays empty
// apart from an error in the log.
void PlunderPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_plunder::PBPlunderEnterRes>>("Res") : nullptr;
  if (!res) {
    engine::Debug::LogError("plunder screen opened without its enter reply");
    return;
  }
  mAvoidGoods = res->avoid_token();
  mSelectId = res->props_id();
  // Comes before the cards are built, so the wheel already knows whether a truce is running when
  // it is filled.
  setAvoidTime(res->avoid_war_remain_time());
  mSetListData({res->props_list().props_list().begin(), res->props_list().props_list().end()}, res->props_id());
  setMaterialData();
  setPlunderTokenNum();
  TabBase::Creat(gameObject(), kPath, mSelectId);
}

bool PlunderPopup::materialSortByColor(const module_plunder::PBPlunderFragListInfo& a,
                                       const module_plunder::PBPlunderFragListInfo& b) {
  const ItemConfigData* ra = plunder::ItemRow(a.props_id());
  const ItemConfigData* rb = plunder::ItemRow(b.props_id());
  if (ra == nullptr || rb == nullptr) return false;
  // The higher ItemColor goes first, so the strip runs from high to low.
  return ra->ItemColor > rb->ItemColor;
}

void PlunderPopup::mSetListData(const PlunderInfoList& list) { mSetListData(list, mSelectId); }

void PlunderPopup::mSetListData(const PlunderInfoList& list, int propsId) {
  mInfoList = list;
  // A stable sort keeps keepsakes of equal colour in the order the server sent them: colours 3, 5,
  // 3 become 5, 3, 3 with the two threes not swapped.
  std::stable_sort(mInfoList.begin(), mInfoList.end(), materialSortByColor);
  // The selection is found again by id because sorting and new lists move the indices. If the id
  // is not in the list, mSelect keeps its old value, and setMaterialData later cuts it to the
  // list's length.
  for (size_t i = 0; i < mInfoList.size(); ++i)
    if (mInfoList[i].props_id() == propsId) {
      mSelect = static_cast<int>(i);
      break;
    }
}

// Throws the old cards away and builds the strip anew from mInfoList, so mSetListData has to run
// first whenever the list has changed.
void PlunderPopup::setMaterialData() {
  for (auto& card : mMaterials)
    if (card) engine::Object::Destroy(card->gameObject());
  mMaterials.clear();
  const int n = static_cast<int>(mInfoList.size());
  // Five cards of 110 take 550 and fit in the 620 wide frame, so a strip that was scrolled while
  // it was longer is put back to its start.
  if (n <= 5 && materialRoot) materialRoot->set_localPosition(engine::Vector3::zero());
  // Covers a list that has become shorter. An empty list gives -1, which onCombine checks for.
  if (mSelect > n - 1) mSelect = n - 1;
  if (!material) return;
  for (int i = 0; i < n; ++i) {
    const auto& info = mInfoList[static_cast<size_t>(i)];
    GameObject* go = engine::Instantiate(material->gameObject());
    go->set_name("Material" + std::to_string(i));
    go->SetActive(true);
    auto* box = go->GetComponent<engine::BoxCollider>();
    const float w = box ? box->size.x : kCardWidth;
    plunder::Place(go->transform(), materialRoot.get(), {w * static_cast<float>(i) + kStripStart, 0, 0});
    auto* card = go->GetComponent<PlunderMaterial>();
    // Stored before CreateItem, so the card is already in mMaterials when its selection callback
    // runs.
    mMaterials.emplace_back(card);
    card->CreateItem(info.props_id(), i, mSelect, info.compound_props_id(),
                     engine::Bind(this, [](PlunderPopup* self, PlunderMaterial* m, bool frist) {
                       self->onMaterialClick(m, frist);
                     }));
    const bool complete = PlunderComplete(info);
    card->set_Dot(complete);
    // Each complete keepsake sends a trigger of its own carrying its id, and does so again every
    // time the strip is rebuilt.
    if (complete) {
      auto trigger = std::make_shared<Bundle>();
      trigger->setValue("propId", info.props_id());
      TriggerSender::SendTrigger(eGuideTrigger::xinwu_combaine_enable, trigger, 1.5f);
    }
  }
}

void PlunderPopup::setTabKey(int key) {
  // The selected card calls this during setMaterialData, before initialize reaches its own Creat,
  // so the component may not be there yet.
  if (auto* tab = gameObject()->GetComponent<TabBase>())
    tab->SetTabKey(kPath, key);
  else
    TabBase::Creat(gameObject(), kPath, key);
}

// With frist set, the wheel receives the whole list and is drawn afresh. Otherwise only the index
// changes and the wheel is told the direction. Calls are dropped while setDataing is on, which
// leaves the selection as it was.
void PlunderPopup::onMaterialClick(PlunderMaterial* card, bool frist) {
  if (card == nullptr || setDataing || !FragmentRoot) return;
  if (frist) {
    FragmentRoot->mIndex = card->Index();
    FragmentRoot->set_InfoList(mInfoList);
    FragmentRoot->mSlideCallback =
        engine::Bind(this, [](PlunderPopup* self, int index) { self->onChangeMaterialSelect(index); });
    FragmentRoot->setData();
  } else {
    // The old index must be read before it is overwritten, as it gives the direction: going from
    // card 2 to card 4 passes true, from 4 back to 2 passes false.
    const int old = FragmentRoot->mIndex;
    FragmentRoot->mIndex = card->Index();
    FragmentRoot->setData(old < card->Index());
    onChangeMaterialSelect(card->Index());
  }
  mSelect = card->Index();
  mSelectId = card->ItemId();
  setTabKey(card->ItemId());
}

// Reached from card taps and from slides of the wheel alike. It updates mSelectId together with
// the highlight, so the next list from the server is matched against the keepsake now on show.
void PlunderPopup::onChangeMaterialSelect(int index) {
  for (auto& card : mMaterials) {
    if (!card) continue;
    const bool on = card->Index() == index;
    card->Select(on);
    if (on) mSelectId = card->ItemId();
  }
  mSelect = index;
}

void PlunderPopup::onBtnChange(bool left) {
  if (setDataing || !FragmentRoot) return;
  // The arrows use the same path as a finger: the left button acts as a swipe to the right, the
  // right button as a swipe to the left.
  FragmentRoot->onFragmentSlide(gameObject(), left ? Directions::Right : Directions::Left, engine::Vector2{});
}

// Moves the strip by one card so that the selection stays in view; five cards or fewer never move.
// Take eight cards of 110. Moving left from x -110 with index 5 leads to -220, while a strip
// already below -300 counts as being at its end. In the other direction the strip moves right only
// for indices below 3.
void PlunderPopup::fixMaterialContainerPos(int index, bool left) {
  if (!material || !materialRoot) return;
  auto* box = material->gameObject()->GetComponent<engine::BoxCollider>();
  const float w = box ? box->size.x : kCardWidth;
  const int n = static_cast<int>(mMaterials.size());
  if (n < 6) return;
  engine::Vector3 target = materialRoot->localPosition();
  const float x = target.x;
  if (left) {
    if (x < -((w - 10) * static_cast<float>(n - 5))) return;
    if (index > 4) target.x -= w;
  } else if (index < n - 5) {
    target.x += w;
  }
  // Keeps the strip between its last page and its start, for eight cards between -330 and 0.
  target.x = std::min(0.0f, std::max(-(w * static_cast<float>(n - 5)), target.x));
  auto* tween = uikit::TweenPosition::Begin(materialRoot->gameObject(), 0.5f, target);
  tween->from = materialRoot->localPosition();
}

void PlunderPopup::setBtnOkState(bool on) { pvp::Show(mEffect, on); }

// Sets the truce from the seconds left, both when the screen opens and when PLUNDER_AVOIDWAR
// arrives. Zero or less means no truce: the time is hidden and the wheel is told so.
void PlunderPopup::setAvoidTime(int seconds) {
  if (seconds <= 0) {
    pvp::Show(_timeParent, false);
    if (FragmentRoot) FragmentRoot->set_isAvoid(false);
    if (_avoiding) _avoiding->set_text(LanguageUtil::Get("Plunder_Avoid"));
    return;
  }
  pvp::Show(_timeParent, true);
  if (FragmentRoot) FragmentRoot->set_isAvoid(true);
  if (_avoiding) _avoiding->set_text(LanguageUtil::Get("Plunder_Avoiding"));
  if (!avoidTime) return;
  // AvoidCountDownFinished hides this label when a truce runs out, so a second truce on the same
  // screen has to show it again.
  avoidTime->gameObject()->SetActive(true);
  // Written once by hand, so the label does not show an old time until the countdown's first call.
  avoidTime->set_text(LanguageUtil::FormatTime(seconds, kTimeFormat));
  UILabelCountDown* countDown = UILabelCountDown::Set(avoidTime->gameObject(), seconds, kTimeFormat);
  countDown->onCountDown = engine::Bind(this, [](PlunderPopup* self, UILabelCountDown* c) { self->AvoidCountDown(c); });
  countDown->onFinish =
      engine::Bind(this, [](PlunderPopup* self, UILabelCountDown* c) { self->AvoidCountDownFinished(c); });
}

void PlunderPopup::AvoidCountDown(UILabelCountDown* countDown) {
  if (avoidTime && countDown) avoidTime->set_text(LanguageUtil::FormatTime(countDown->curSecs(), kTimeFormat));
}

void PlunderPopup::AvoidCountDownFinished(UILabelCountDown*) {
  if (avoidTime) avoidTime->gameObject()->SetActive(false);
  if (FragmentRoot) FragmentRoot->set_isAvoid(false);
}

void PlunderPopup::setPlunderTokenNum() {
  // The row supplies the token's name. If it is missing the label is left as it is, without a
  // count that has no name.
  const ItemConfigData* row = plunder::ItemRow(plunder::Plunder_Token_Item);
  if (row == nullptr || !_plunderTokenNum) return;
  const int count = PackData::Instance().GetPropNumById(plunder::Plunder_Token_Item);
  _plunderTokenNum->set_text(LanguageUtil::Get("Plunder_TokenNum", {row->ItemName, std::to_string(count)}));
}

void PlunderPopup::onAvoid() {
  PanelManager::Instance().ShowPopup(PlunderAvoidPopup::kPath, PlunderAvoidPopup::GoodsBundle(mAvoidGoods));
}

void PlunderPopup::onCombine() {
  if (!btnState_) return;
  // mSelect can be -1 after an empty list, or point to a card that has been destroyed; in both
  // cases nothing is sent and nothing is locked.
  if (mSelect < 0 || mSelect >= static_cast<int>(mMaterials.size()) || !mMaterials[static_cast<size_t>(mSelect)])
    return;
  // Blocks a second request while one is under way. onCompound and the ON_SERVER_ERROR case both
  // release it, and any further way for the request to end would have to do the same.
  btnState_ = false;
  if (FragmentRoot) FragmentRoot->setMask(true);
  // The request takes the compound id stored on the card, which is a separate value from the item
  // id that selects it.
  Request().PlunderCombine(mMaterials[static_cast<size_t>(mSelect)]->CompoundId());
}

void PlunderPopup::onEquip() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", 0);
  bundle->setValue("type", 2);
  PanelManager::Instance().ShowPopup("panels/HeroTeamPopup", bundle);
}

// Ends the lock set by onCombine. A refusal lifts the mask at once and changes nothing else. On
// success the mask stays up until the animation calls finished.
void PlunderPopup::onCompound(const module_plunder::PBPlunderCompoundRes& res) {
  btnState_ = true;
  if (res.result() != module_plunder::EM_SUCCESS) {
    if (FragmentRoot) FragmentRoot->setMask(false);
    return;
  }
  if (FragmentRoot) FragmentRoot->setMask(true);
  // The data is replaced now but the cards only in finished, so the strip still shows the old
  // state while the animation plays.
  mSetListData({res.props_list().props_list().begin(), res.props_list().props_list().end()}, mSelectId);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/db_hecheng");
  // Copied out of the reply because finished may run long after this call, when the message can be
  // gone.
  std::vector<module_props::PBPropsInfo> gained(res.compound_drop().props_list().begin(),
                                                 res.compound_drop().props_list().end());
  auto finished = engine::Bind(this, [gained](PlunderPopup* self) {
    // The screen is usable again before the gain popup opens, whatever that popup does.
    if (self->FragmentRoot) self->FragmentRoot->setMask(false);
    self->setMaterialData();
    GainPropsRequest{.props = gained}.ShowOn(PanelManager::Instance());
  });
  if (FragmentRoot)
    FragmentRoot->playCombineAnim(finished, mInfoList);
  else
    finished();
}

void PlunderPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::PLUNDER_AVOIDWAR:
      // A message without a bundle is ignored, so it cannot end a running truce by being read as 0
      // seconds.
      if (bundle) setAvoidTime(bundle->getValue<int>("avoidTime"));
      break;
    case MsgID::PLUNDER_COMPOUND:
      if (auto res = bundle ? bundle->getValue<std::shared_ptr<module_plunder::PBPlunderCompoundRes>>("Res") : nullptr)
        onCompound(*res);
      break;
    case MsgID::PLUNDER_GET_NOTIFY: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_plunder::PBPlunderUpdateNotify>>("Res") : nullptr;
      // A notice without a list leaves the strip untouched. With one, the current keepsake is
      // looked up by mSelectId and stays selected even if its index has changed.
      if (res && res->has_props_list()) {
        mSetListData({res->props_list().props_list().begin(), res->props_list().props_list().end()}, mSelectId);
        setMaterialData();
      }
      break;
    }
    case MsgID::ON_SERVER_ERROR:
      // Undoes both halves of the lock, the button and the mask, for a combine that ends in a
      // server error.
      btnState_ = true;
      if (FragmentRoot) FragmentRoot->setMask(false);
      break;
    case MsgID::PACK_UPDATE: setPlunderTokenNum(); break;
    default: break;
  }
}

// The back button is bound to this as well, so both ways out bring the earlier music back before
// the screen closes.
bool PlunderPopup::onBackKey() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(lastMusic);
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

void PlunderPopup::OnDestroy() {
  // Set first, so that a texture which arrives from now on is released by the loadTexture
  // callback. The pictures already on show are unloaded just below, while their widgets can still
  // be reached.
  m_Destroyed = true;
  if (_background) plunder::UnloadShown(_background->mainTexture());
  if (_window) plunder::UnloadShown(_window->mainTexture());
  PanelBase::OnDestroy();
}
