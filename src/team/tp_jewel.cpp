/*
 * Builds and runs the gem tab of the team screen: four sockets, a matching list row for each, red
 * dots and a line of buttons. BuildTemplate puts the objects together in code, and onInitProto
 * later clones one list row per socket. InitInfos stores the team position and passes it with a
 * socket number to each socket and row, which then read the player data themselves. A socket
 * decides between locked, filled and empty, and keeps a copy of its gem for the tap. The message
 * after an equipment upgrade redraws all of them.
 */
#include "team/tp_jewel.h"

#include <memory>

#include "bundle/bundle.h"
#include "config/proto_manager.h"
#include "config/tables/module_unlock.h"
#include "config/tables/shop_bag.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "equip/equip_upgrate.h"
#include "equip/equip_widgets.h"
#include "hero/hero_common.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "prefab_kit/prefab_kit.h"
#include "shop/module_shop.pb.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

// Lies above the socket frame at 2. The card's parts reach 11, so the level background goes to 12
// and its text to 13.
constexpr int kCardDepth = 7;
constexpr int kGemPage = 5;

using uikit::optional_parts::Show;

}  // namespace

namespace {

using namespace prefab_kit;
using engine::GameObject;
using engine::Vector3;

TpJewelShow* Socket(GameObject* parent, int index, Vector3 pos) {
  GameObject* go = Tappable(Child("Jewel" + std::to_string(index), parent, pos), 70, 70);
  // The scale also applies to the children: the frame of 92 is drawn 69 wide.
  go->transform()->set_localScale({0.75f, 0.75f, 1});
  auto* socket = go->AddComponent<TpJewelShow>();
  Sprite("Frame", go, {}, 92, 92, "gem_socket", 2);
  GameObject* lock = Sprite("Lock", go, {}, 36, 36, "icon_lock", 12)->gameObject();
  // TpJewelShow::onRefresh finds this child by its name; if only one side is renamed, the unlock
  // text is no longer set.
  Label("lockLabel", lock, {0, -58, 0}, OneLine(100, 12, 14));
  socket->mLock = lock;
  socket->mGoHave = Sprite("Have", go, {}, 36, 36, "icon_add", 12)->gameObject();
  socket->mGoNone = Sprite("None", go, {}, 36, 36, "icon_none", 12)->gameObject();
  // The level lies over the gem's card in the socket (its parts take kCardDepth to kCardDepth + 4).
  GameObject* level = Child("Level", go, {26, -32, 0});
  Sprite("LevelBg", level, {}, 36, 22, "level_bg", kCardDepth + 5);
  socket->labelLevel = Label("Value", level, {}, OneLine(36, kCardDepth + 6, 16));
  socket->levelGo = level;
  return socket;
}

}  // namespace

TpJewel* TpJewel::BuildTemplate(GameObject* parent) {
  GameObject* go = Child("TpJewel", parent);
  auto* tab = go->AddComponent<TpJewel>();
  GameObject* panel = Child("Panel", go);
  tab->mTpPanel = panel;
  GameObject* sockets = Child("Sockets", panel, {-175, 0, 0});
  const Vector3 places[] = {{-40, 85, 0}, {40, 85, 0}, {-40, -5, 0}, {40, -5, 0}};
  for (int i = 0; i < 4; ++i) {
    // Sockets are numbered from 1, as the unlock keys and the pack lookup expect, while the dots
    // beside them count from 0.
    tab->mJewels.emplace_back(Socket(sockets, i + 1, places[i]));
    // The dot hangs on the common parent and not on the socket, so the socket's scale of 0.75 does
    // not shrink it. The first one lands at (-12, 113).
    GameObject* dot = Sprite("RedDot" + std::to_string(i), sockets, places[i] + Vector3{28, 28, 0}, 18, 18, "red_dot", 14)->gameObject();
    dot->SetActive(false);
    tab->mGoRedDots.emplace_back(dot);
  }
  GameObject* list = team_tabs::ScrollList("List", go, {85, 135, 0}, 350, 270);
  tab->mTpDragPanel = list;
  GameObject* content = list->transform()->Find("Content")->gameObject();
  tab->mTransRoot = content->transform();
  TpEquipDragItem* row = team_tabs::RowTemplate(content, list);
  row->mType = TpEquipDragItem::EquipType::Jewel;
  tab->mEquipProto = row->gameObject();
  tab->mBtnCombine = team_tabs::TabButton("BtnCombine", panel, {-195, -170, 0}, "HeroTeamPopup_Jewel_Combine");
  tab->mBtnExChange = team_tabs::TabButton("BtnExChange", panel, {-65, -170, 0}, "HeroTeamPopup_Jewel_ExChange");
  tab->mBtnBag = team_tabs::TabButton("BtnBag", panel, {65, -170, 0}, "HeroTeamPopup_Jewel_Bag");
  tab->mBtnShop = team_tabs::TabButton("BtnShop", panel, {195, -170, 0}, "HeroTeamPopup_Jewel_Shop");
  go->SetActive(false);
  return tab;
}

// ---- One socket

TpJewelShow::TpJewelShow() { RegisterMethod("OnClick", &TpJewelShow::OnClick); }

// The gem's card, the position and the gem data are not taken over. A copy makes its own card when
// it first shows a gem.
TpJewelShow::TpJewelShow(const TpJewelShow& o)
    : engine::Behaviour(o), levelGo(o.levelGo), mLock(o.mLock), mGoHave(o.mGoHave), mGoNone(o.mGoNone),
      labelLevel(o.labelLevel) {
  RegisterMethod("OnClick", &TpJewelShow::OnClick);
}

void TpJewelShow::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&levelGo, &mLock, &mGoHave, &mGoNone}) v.Visit(*r);
  v.Visit(labelLevel);
  v.Visit(mItemCard);
}

void TpJewelShow::onInitEquip(int teamPos, int index) {
  // The limit is read once, for the first index given. A socket must therefore keep its index;
  // only the team position may change between calls.
  if (!mUnlockRead) {
    mUnlockRead = true;
    if (auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>())
      limitLevel = unlocks->GetModuleUnlock(mKeyUnlock + std::to_string(index))->openlevel();
  }
  mTeamPos = teamPos;
  mIndex = index;
  onRefresh();
}

void TpJewelShow::onRefresh() {
  const PlayerData& p = PlayerData::Instance();
  mCurLevel = p.level;
  // The limit itself opens the socket: with a limit of 30, level 29 is locked and level 30 is not.
  const bool locked = mCurLevel < limitLevel;
  Show(mLock, locked);
  if (mLock) {
    if (engine::Transform* t = mLock->transform()->Find("lockLabel"))
      if (auto* label = t->gameObject()->GetComponent<uikit::UILabel>())
        label->set_text(LanguageUtil::Get("Common_Unlock", std::vector<std::string>{std::to_string(limitLevel)}));
  }
  // Without equipment data, -1 takes the place of a pack position.
  const int pos = p.equipTeam ? p.equipTeam->getJewelPackPosAtTeamPos(mTeamPos, mIndex) : -1;
  const module_props::PBPropsGrid2* held = p.getJewelPkgInfoAt(pos);
  // A copy and not a pointer, so the tap does not depend on the pack's record staying where it is.
  grid = held ? std::optional<module_props::PBPropsGrid2>(*held) : std::nullopt;
  mStateNull = !held;
  // The card is hidden by scale and may not exist yet, as it is made with the first gem and then
  // reused.
  auto scaleCard = [this](bool on) {
    if (mItemCard) equip_ui::ShowByScale(mItemCard->gameObject(), on);
  };
  if (locked) {
    scaleCard(false);
    Show(mGoHave, false);
    Show(mGoNone, false);
    Show(levelGo, false);
    return;
  }
  if (held) {
    if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), kCardDepth);
    Show(mGoHave, false);
    Show(mGoNone, false);
    Show(levelGo, true);
    equip_ui::SetText(labelLevel.get(), "+" + std::to_string(held->props().props_info().props_param1()));
    scaleCard(true);
    if (mItemCard) mItemCard->set_ItemId(held->props().props_info().props_info_id());
    return;
  }
  Show(levelGo, false);
  scaleCard(false);
  // An empty open socket shows the add icon when the red dot rule finds a gem to set at this
  // position, and the other icon when it does not.
  const bool could = RedDotManager::CalcJewelInlayByTeamPos(mTeamPos);
  Show(mGoHave, could);
  Show(mGoNone, !could);
}

void TpJewelShow::OnClick() {
  // The socket can still be tapped while locked, so the level is checked again, and against the
  // current one, not the one from the last refresh.
  if (PlayerData::Instance().level < limitLevel) return;
  auto bundle = std::make_shared<Bundle>();
  // Leads to the collecting popup only when both the socket and the bag have no gem. A filled
  // socket goes on to the inlay popup even with an empty bag.
  if (mStateNull && PackData::Instance().GetPropsByType(ItemType::Gem, true).empty()) {
    bundle->setValue("item_id", 404);
    PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
    return;
  }
  bundle->setValue("teamPos", mTeamPos);
  bundle->setValue("index", mIndex);
  // The key is left out for an empty socket, which is how the popup can tell the two cases apart.
  if (grid) bundle->setValue("jewel_data", std::make_shared<module_props::PBPropsGrid2>(*grid));
  PanelManager::Instance().ShowPopup("panels/JewelInlayPopup", bundle);
}

// ---- The tab

TpJewel::TpJewel(const TpJewel& o)
    : HeroTeamBase(o), IMsgHandler(o),
      mTpPanel(o.mTpPanel),
      mTpDragPanel(o.mTpDragPanel),
      mBtnCombine(o.mBtnCombine),
      mBtnExChange(o.mBtnExChange),
      mBtnBag(o.mBtnBag),
      mBtnShop(o.mBtnShop),
      mEquipProto(o.mEquipProto),
      mTransRoot(o.mTransRoot),
      mJewels(o.mJewels),
      mGoRedDots(o.mGoRedDots) {}

// The handler is removed here as well as in OnDestroy, so a tab deleted without that call leaves
// no entry pointing to it.
TpJewel::~TpJewel() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void TpJewel::VisitRefs(engine::RefVisitor& v) {
  HeroTeamBase::VisitRefs(v);
  for (auto* r : {&mTpPanel, &mTpDragPanel, &mBtnCombine, &mBtnExChange, &mBtnBag, &mBtnShop, &mEquipProto}) v.Visit(*r);
  v.Visit(mTransRoot);
  v.VisitAll(mJewels);
  v.VisitAll(mGoRedDots);
  v.VisitAll(mDragItems);
}

void TpJewel::Start() {
  onInitProto();
  uikit::OnClick(mBtnCombine.get(), this, &TpJewel::onClickCombine);
  uikit::OnClick(mBtnExChange.get(), this, &TpJewel::onClickExChange);
  uikit::OnClick(mBtnBag.get(), this, &TpJewel::onClickBag);
  uikit::OnClick(mBtnShop.get(), this, &TpJewel::onClickShop);
  MsgManager::Instance().AddMsgHandler(MsgID::EQUIP_UPGRATE_All, this);
  if (!GameStatus::JewelTranslateOpen()) {
    Show(mBtnExChange, false);
    if (mBtnBag) mBtnBag->transform()->set_localPosition(engine::Vector3::zero());
  }
}

void TpJewel::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void TpJewel::setDepth(int mainDepth) {
  team_tabs::SetPartDepth(mTpPanel.get(), mainDepth + 1);
  team_tabs::SetPartDepth(mTpDragPanel.get(), mainDepth + 2);
}

void TpJewel::onInitProto() {
  // Start and InitInfos both call this, in whichever order they come; the flag lets only the first
  // call make the rows.
  if (!isFirst) return;
  isFirst = false;
  if (!mEquipProto || !mTransRoot) return;
  // A clone takes over the active state of its source, so the prototype is switched on for the
  // copying and off again afterwards.
  mEquipProto->SetActive(true);
  for (size_t i = 0; i < mJewels.size(); ++i) {
    auto* row = engine::Instantiate(mEquipProto->GetComponent<TpEquipDragItem>(), mTransRoot.get());
    if (!row) continue;
    row->transform()->set_localScale(engine::Vector3::one());
    // Row i stands at i times mDisHeight, which leaves the first row at the content's origin.
    row->transform()->set_localPosition({0, mDisHeight * static_cast<float>(i), 0});
    row->gameObject()->set_name("Row" + std::to_string(i + 1));
    mDragItems.emplace_back(row);
  }
  mEquipProto->SetActive(false);
}

void TpJewel::InitInfos(int teamPos) {
  // The rows have to exist before onInitEquip fills them, and InitInfos may run before Start.
  onInitProto();
  mTeamPos = teamPos;
  onInitEquip();
}

void TpJewel::onInitEquip() {
  for (size_t i = 0; i < mJewels.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (mJewels[i]) mJewels[i]->onInitEquip(mTeamPos, index);
    // There may be fewer rows than sockets, as when the prototype is not set, so the bound is
    // checked apart from the sockets.
    if (i < mDragItems.size() && mDragItems[i])
      mDragItems[i]->onInitEquip(TpEquipDragItem::EquipType::Jewel, mTeamPos, index);
  }
}

void TpJewel::onRefreshStatus(const TeamPosStatus& status) {
  for (size_t i = 0; i < mGoRedDots.size(); ++i) {
    // The status counts gems from 0, unlike the sockets' index from 1. A gem that is not listed
    // has its dot hidden.
    const auto it = status.mDicJewels.find(static_cast<int32_t>(i));
    Show(mGoRedDots[i], it != status.mDicJewels.end() && it->second);
  }
}

void TpJewel::HandleMessage(int msgId, const BundlePtr& bundle) {
  if (msgId != MsgID::EQUIP_UPGRATE_All) return;
  // The result popup opens only when this tab is the one on screen, but the redraw below runs
  // either way, so a hidden tab is up to date when it returns.
  if (team_tabs::IsShown(this)) PanelManager::Instance().ShowPopup(EquipsUpPopup::kPath, bundle);
  onInitEquip();
}

void TpJewel::onClickCombine(engine::GameObject*) { PanelManager::Instance().ShowPopup("panels/JewelComposePopup", nullptr); }

void TpJewel::onClickExChange(engine::GameObject*) { ToastKey("Common_Open_Soon", 0.8f); }

void TpJewel::onClickBag(engine::GameObject*) {
  auto* tabs = ProtoManager::Instance().getProto<PackTabConfig>();
  auto bundle = std::make_shared<Bundle>();
  // The pack popup wants a tab index, so the gem tab is looked up in the table; without the table
  // the index is 0.
  bundle->setValue("Index", tabs ? tabs->checkItemPack(kGemTab) : 0);
  PanelManager::Instance().ShowPopup("panels/PackPopup", bundle);
}

void TpJewel::onClickShop(engine::GameObject*) {
  // The tap only sends the request for shop data; no panel is opened from here.
  NetManager::Instance().GameRequest().shopGetInfo(module_shop::SHOP_TYPE_COMMON, kGemPage);
}
