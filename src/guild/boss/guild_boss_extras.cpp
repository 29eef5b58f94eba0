/*
 * Runs the guild boss popups: one lists the bosses and takes a choice, one holds the numbered
 * award boxes, and one previews what a boss can give. Each clones a template under a root, fills
 * the clones and then hides the template. The boss list keeps its choice in mChooseId and sends it
 * on closing. A click on an award box only sends a request; the box changes when the reply comes
 * back through HandleMessage. The award popup opens the preview by passing it award ids in a
 * bundle.
 */
#include "guild/boss/guild_boss_extras.h"

#include <algorithm>
#include <string>

#include "config/proto_manager.h"
#include "config/tables/guild.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guild/guild_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"

namespace {

using namespace guild_shapes;

using uikit::optional_parts::Show;

// The grid step is the size of the template's collider, so resizing that collider also moves the
// cells apart. Without one the step is 150 by 150.
engine::Vector3 CellOf(engine::GameObject* proto) {
  auto* box = proto ? proto->GetComponent<engine::BoxCollider>() : nullptr;
  return box ? box->size : engine::Vector3{150, 150, 0};
}

// Decides which box goes to which cell. The first fill and every refresh both sort through here,
// so that index i means the same box each time.
void SortById(std::vector<module_guild::PBGuildBossBox>& boxes) {
  std::stable_sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.box_id() < b.box_id(); });
}

// Returns null if there is no "Center" or no frame could be made, so a caller that uses the result
// has to check it. A null titleKey leaves the title for later, as the boss list needs, since it
// picks its title in initialize.
ScrollFrame* FrameUnderCenter(PanelBase* popup, const char* titleKey, std::function<void()> onClose) {
  engine::Transform* center = popup->transform()->Find("Center");
  ScrollFrame* frame = center ? ScrollFrame::Create(center) : nullptr;
  if (!frame) return nullptr;
  // The callback is moved into the lambda and lives as long as the frame's handler does; the
  // clicked object is dropped because onClose takes no argument.
  frame->OnButtonCloseClick([onClose = std::move(onClose)](engine::GameObject*) { onClose(); });
  if (titleKey) frame->SetTitleKey(titleKey);
  return frame;
}

}  // namespace

// Three columns centred on x = 0, with rows going down. For a cell of 150 by 150, i = 0 lands at
// (-150, 0), i = 4 at (0, -150) and i = 5 at (150, -150).
engine::Vector3 GuildGridPosition(int i, engine::Vector3 cell) {
  return {cell.x * static_cast<float>((i % 3) - 1), -cell.y * static_cast<float>(i / 3), 0};
}

// ---- The bosses

void GuildBossItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_name);
  v.Visit(_desc);
  for (auto* r : {&chooseFrame, &chooseBtn, &chooseSprite}) v.Visit(*r);
}

// Switches both marks off, so it has to run before canChoose and choose or it would wipe what they
// show.
void GuildBossItem::setData(const GuildBossConfigData& row, OnChoose onChoose) {
  mBossId = row.bossId;
  if (_name) _name->set_text(row.name);
  if (_desc) _desc->set_text(row.describe);
  mOnChoose = std::move(onChoose);
  uikit::OnClick(chooseBtn, this, [](GuildBossItem* self, engine::GameObject* go) { self->Onchoose(go); });
  Show(chooseSprite, false);
  Show(chooseFrame, false);
}

// Passes on the clicked button rather than the item; the popup finds the item through the button's
// parent.
void GuildBossItem::Onchoose(engine::GameObject* go) {
  if (mOnChoose) mOnChoose(go);
}
void GuildBossItem::choose() { Show(chooseSprite, true); }
void GuildBossItem::canelChoose() { Show(chooseSprite, false); }
void GuildBossItem::canChoose() { Show(chooseFrame, true); }

BundlePtr GuildBossPreviewPopup::PreviewBundle() {
  auto bundle = std::make_shared<Bundle>();
  // initialize treats any value other than 0 as the preview, so this gives the same result as
  // opening with no bundle.
  bundle->setValue("BossPopupType", 1);
  return bundle;
}

BundlePtr GuildBossAwardPreviewPopup::AwardsBundle(std::vector<int> awardIds) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("awardIds", std::move(awardIds));
  return bundle;
}

void GuildBossPreviewPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_item);
  v.Visit(_itemRoot);
  v.Visit(mRectFrame);
  for (auto& [id, item] : BossDic) v.Visit(item);
}

// The frame has to exist by the time initialize runs, because initialize skips the title while
// mRectFrame is null.
void GuildBossPreviewPopup::Start() {
  mRectFrame = FrameUnderCenter(this, nullptr, engine::Bind(this, &GuildBossPreviewPopup::close));
  if (mRectFrame) mRectFrame->ResizeHeight(kFrameHeight);
  PanelBase::Start();
}

void GuildBossPreviewPopup::initialize(const BundlePtr& bundle) {
  GuildBossConfig* table = ConfigTable<GuildBossConfig>();
  // The items come first, since the marks set further down are looked up in BossDic. A missing
  // table gives an empty list, which still hides the template.
  setBossList(table ? table->getAllGuildBossConfigData() : std::vector<const GuildBossConfigData*>{});
  // Only an explicit 0 opens the popup for choosing; no bundle, no such key or any other number
  // means preview.
  type = bundle && bundle->contains("BossPopupType") && bundle->getValue<int>("BossPopupType") == 0
             ? BossPopupType::BossPopup
             : BossPopupType::BossPreviewPopup;
  if (type == BossPopupType::BossPreviewPopup) {
    if (mRectFrame) mRectFrame->SetTitleKey("Guild_Boss_Preview");
    return;
  }
  if (mRectFrame) mRectFrame->SetTitleKey("Guild_Boss_Set");
  // bundle needs no null check here: the type can only be BossPopup if the bundle was there and
  // held a 0.
  if (bundle->contains("BossIds")) UnlockBossIds = bundle->getValue<std::vector<int>>("BossIds");
  if (bundle->contains("nextBossId")) mChooseId = bundle->getValue<int>("nextBossId");
  // Ids that are no boss of the table have no item and are skipped.
  for (int id : UnlockBossIds)
    if (GuildBossItem* i = item(id)) i->canChoose();
  if (GuildBossItem* chosen = item(mChooseId)) chosen->choose();
}

GuildBossItem* GuildBossPreviewPopup::item(int bossId) const {
  auto it = BossDic.find(bossId);
  return it == BossDic.end() ? nullptr : it->second.get();
}

// Makes one item per table row, using the row's index for its place. A row that is skipped
// therefore leaves a gap instead of pulling the later ones up.
void GuildBossPreviewPopup::setBossList(const std::vector<const GuildBossConfigData*>& rows) {
  if (!_item) return;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    engine::GameObject* go = engine::Instantiate(_item->gameObject(), _itemRoot.get());
    auto* row = go ? go->GetComponent<GuildBossItem>() : nullptr;
    if (!row) continue;
    row->setData(*rows[i], engine::Bind(this, [](GuildBossPreviewPopup* self, engine::GameObject* clicked) {
      self->OnChooseItem(clicked);
    }));
    go->set_name("GuildBossItem_" + std::to_string(rows[i]->bossId));
    go->transform()->set_localScale(engine::Vector3::one());
    go->SetActive(true);
    // emplace keeps the first item for an id, so with a duplicate id only the first one can be
    // found through item() and have its mark changed from there.
    BossDic.emplace(row->bossId(), row);
    go->transform()->set_localPosition({0, static_cast<float>(i) * ITEM_SPACE, 0});
  }
  _item->gameObject()->SetActive(false);
}

void GuildBossPreviewPopup::OnChooseItem(engine::GameObject* go) {
  // The click arrives from the choose button, so the item is looked for on its direct parent.
  // Moving the button deeper in the hierarchy would make the click do nothing.
  engine::Transform* parent = go ? go->transform()->parent() : nullptr;
  auto* clicked = parent ? parent->gameObject()->GetComponent<GuildBossItem>() : nullptr;
  if (!clicked) return;
  const int id = clicked->bossId();
  clicked->choose();
  // Going from boss 2 to boss 5 marks 5 and unmarks 2. Clicking the chosen boss again must not
  // clear its own mark, and an id below 1 means there is no earlier choice to unmark.
  if (id != mChooseId && mChooseId >= 1)
    if (GuildBossItem* old = item(mChooseId)) old->canelChoose();
  mChooseId = id;
}

// Closing also submits the choice: the frame's close button and the back key both end up here, and
// the current id is sent if it is above 0.
void GuildBossPreviewPopup::close() {
  PanelManager::Instance().ClosePopup(gameObject());
  if (mChooseId > 0)
    if (NetGameRequest* r = Requests()) r->GuildBossSetReq(mChooseId);
}

// Lays the items out again by their index in the list, keeping each one's z; a null entry leaves
// its place empty.
void GuildBossPreviewPopup::SetPos(const std::vector<GuildBossItem*>& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) {
      const float z = items[i]->transform()->localPosition().z;
      items[i]->transform()->set_localPosition({ITEM_OFFSET_X, static_cast<float>(i) * ITEM_SPACE, z});
    }
}

bool GuildBossPreviewPopup::onBackKey() {
  close();
  return true;
}

// ---- The award boxes

void GuildBossAwardItem::VisitRefs(engine::RefVisitor& v) {
  PackItemBase::VisitRefs(v);
  v.Visit(Box);
  v.Visit(PlayerName);
  v.Visit(CardIconProto);
  v.Visit(Num);
}

void GuildBossAwardItem::Start() {
  PackItemBase::Start();
  uikit::OnClick(gameObject(), this, [](GuildBossAwardItem* self) { self->Open(); });
}

// Gives one sprite name per digit, tens first: 7 becomes "sl_7" and 27 becomes "sl_2", "sl_7". The
// tens digit is left out below 10, so there is no leading zero.
std::vector<std::string> GuildBossAwardItem::getSpriteName(int n) {
  std::vector<std::string> names;
  if (n > 9) names.push_back("sl_" + std::to_string((n / 10) % 10));
  names.push_back("sl_" + std::to_string(n % 10));
  return names;
}

// Called for the first fill and again on each refresh, so both branches set every part they share,
// hiding what the other one shows. turn_back 1 means opened, 0 still closed; any other value
// changes nothing but the stored id.
void GuildBossAwardItem::Setdata(const module_guild::PBGuildBossBox& box) {
  mAwardSerialId = box.box_id();
  if (box.turn_back() == 1) {
    if (Num) Num->gameObject()->SetActive(false);
    mIsOpen = true;
    if (PlayerName) {
      PlayerName->gameObject()->SetActive(true);
      PlayerName->set_text(box.role_name());
    }
    if (Box) Box->set_spriteName("icon_baoxiang2");
    Show(CardIconProto, true);
    // Only the first entry of the drop list is shown; with an empty list the icon part is visible
    // but gets no item.
    if (box.drop_list().props_list_size() > 0) setItem(box.drop_list().props_list(0), 0);
  } else if (box.turn_back() == 0) {
    mIsOpen = false;
    if (PlayerName) PlayerName->gameObject()->SetActive(false);
    if (Box) Box->set_spriteName("icon_baoxiang1");
    Show(CardIconProto, false);
    if (Num) {
      Num->gameObject()->SetActive(true);
      Num->set_spriteNames(getSpriteName(box.box_id()));
    }
  }
}

// Does not mark the box as opened. mIsOpen changes only through Setdata when the reply arrives, so
// an unanswered request can be repeated with another click.
void GuildBossAwardItem::Open() {
  if (mIsOpen) return;
  if (NetGameRequest* r = Requests()) r->GuildBossAwardBoxReq(mAwardSerialId);
}

GuildBossAwardPopup::~GuildBossAwardPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildBossAwardPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_item);
  v.Visit(_itemRoot);
  v.Visit(_btnClose);
  v.Visit(remainBox);
  v.Visit(_btnPreview);
  for (auto& i : mItems) v.Visit(i);
}

void GuildBossAwardPopup::Start() {
  uikit::OnClick(_btnPreview.get(), this, &GuildBossAwardPopup::OnClickAwardPreview);
  uikit::OnClick(_btnClose.get(), this, &GuildBossAwardPopup::onBackKey);
  PanelBase::Start();
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_BOSS_AWARD_BOX_OPEN, this);
}

void GuildBossAwardPopup::ShowRemain() {
  if (remainBox) remainBox->set_text(LanguageUtil::Get("Guild_Boss_Remain_BoxNum", {OpenBoxNum}));
}

void GuildBossAwardPopup::initialize(const BundlePtr& bundle) {
  auto res = Res<module_guild::PBMsgGuildBossBoxListRes>(bundle);
  if (!res) {
    engine::Debug::LogError("PBMsgGuildBossAwardRes can not be null.");
    return;
  }
  OpenBoxNum = res->left_open_box_num();
  if (!res->has_box_list()) return;
  setData({res->box_list().boss_box().begin(), res->box_list().boss_box().end()});
  ShowRemain();
  bossid = res->boss_id();
}

// Takes the boxes by value because it sorts them. The cells are stored in mItems in id order,
// which RefreshData relies on.
void GuildBossAwardPopup::setData(std::vector<module_guild::PBGuildBossBox> boxes) {
  if (boxes.empty() || !_item) return;
  SortById(boxes);
  const engine::Vector3 cell = CellOf(_item->gameObject());
  _item->gameObject()->SetActive(true);
  for (size_t i = 0; i < boxes.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(_item->gameObject(), _itemRoot.get());
    auto* item = go ? go->GetComponent<GuildBossAwardItem>() : nullptr;
    // A template without the component would fail for each further box as well, so the loop stops.
    if (!item) break;
    go->set_name("GuildBossAwardItem_" + std::to_string(i));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition(GuildGridPosition(static_cast<int>(i), cell));
    item->Setdata(boxes[i]);
    item->setCardDepth(5);
    mItems.emplace_back(item);
  }
  _item->gameObject()->SetActive(false);
}

// Matches boxes to cells purely by position after sorting, so the list has to hold the same set of
// boxes as the first fill. Boxes 3, 1, 2 go to cells 0, 1, 2 as 1, 2, 3. Surplus boxes or cells
// are left alone.
void GuildBossAwardPopup::RefreshData(std::vector<module_guild::PBGuildBossBox> boxes) {
  SortById(boxes);
  for (size_t i = 0; i < boxes.size() && i < mItems.size(); ++i)
    if (mItems[i]) mItems[i]->Setdata(boxes[i]);
}

void GuildBossAwardPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::GUILD_BOSS_AWARD_BOX_OPEN) return;
  auto res = Res<module_guild::PBMsgGetBossBoxAwardRes>(bundle);
  if (!res) return;
  // A reply without a box list leaves the cells as they are, but the number of boxes left is still
  // updated.
  if (res->has_box_list()) RefreshData({res->box_list().boss_box().begin(), res->box_list().boss_box().end()});
  OpenBoxNum = res->left_open_box_num();
  ShowRemain();
}

void GuildBossAwardPopup::OnClickAwardPreview() {
  // The award ids come from the table row of the boss this popup was opened for. If there is no
  // such row, an empty list is passed and the preview opens with no cells.
  GuildBossConfig* table = ConfigTable<GuildBossConfig>();
  const GuildBossConfigData* row = table ? table->getGuildBossConfigData(bossid) : nullptr;
  PanelManager::Instance().ShowPopup(GuildBossAwardPreviewPopup::kPath,
                                     GuildBossAwardPreviewPopup::AwardsBundle(row ? row->awardIds : std::vector<int>{}));
}

bool GuildBossAwardPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- What a boss can give

void GuildBossAwardPreviewItem::ShowItemById(int id, int num) {
  // The item table supplies the type that setItem needs, so only the id and number are passed in.
  // An id not in the table leaves the cell without an item.
  ItemConfig* items = ConfigTable<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(id) : nullptr;
  if (!row) return;
  setItem(row->ItemId, row->ItemId, row->ItemType, num, 0);
}

void GuildBossAwardPreviewPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_item);
  v.Visit(_itemRoot);
  for (auto& c : mCells) v.Visit(c);
}

void GuildBossAwardPreviewPopup::Start() {
  FrameUnderCenter(this, "Guild_Boss_Award_Preview", engine::Bind(this, &GuildBossAwardPreviewPopup::close));
  PanelBase::Start();
}

void GuildBossAwardPreviewPopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("awardIds")) setData(bundle->getValue<std::vector<int>>("awardIds"));
}

void GuildBossAwardPreviewPopup::setData(const std::vector<int>& ids) {
  // With no ids this returns before the template is switched on or off, so the template keeps the
  // state it had.
  if (ids.empty() || !_item) return;
  GuildBossAwardConfig* awards = ConfigTable<GuildBossAwardConfig>();
  const engine::Vector3 cell = CellOf(_item->gameObject());
  _item->gameObject()->SetActive(true);
  for (size_t i = 0; i < ids.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(_item->gameObject(), _itemRoot.get());
    auto* item = go ? go->GetComponent<GuildBossAwardPreviewItem>() : nullptr;
    if (!item) break;
    go->set_name("GuildBossAwardPreviewItem_" + std::to_string(i));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition(GuildGridPosition(static_cast<int>(i), cell));
    // The cell is made and placed before its award is looked up, so an unknown id still takes up
    // its place in the grid.
    if (const GuildBossAwardConfigData* row = awards ? awards->getGuildBossConfigAwardData(ids[i]) : nullptr) {
      // awardType decides which columns count: 2 shows heroId with a number of 0, 1 shows itemId
      // with itemNum. Any other type leaves the cell without an item.
      if (row->awardType == 2) item->ShowItemById(row->heroId, 0);
      if (row->awardType == 1) item->ShowItemById(row->itemId, row->itemNum);
    }
    item->setCardDepth(5);
    mCells.emplace_back(item);
  }
  _item->gameObject()->SetActive(false);
}

void GuildBossAwardPreviewPopup::close() { PanelManager::Instance().ClosePopup(gameObject()); }

bool GuildBossAwardPreviewPopup::onBackKey() {
  close();
  return true;
}
