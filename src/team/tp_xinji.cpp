/*
 * Builds and runs a tab that lists a hero's charm slots. TpXinji clones one template row per slot,
 * and each TpXinjiShow ties its row to the icon of the same number around the heart, then fills
 * both from the player data and the config tables. Slots are made on the first InitInfos or status
 * refresh and only pointed at another hero afterwards. A tap opens the charm popup once the hero's
 * level reaches the slot's unlock level. Each slot holds at most one icon of the shared atlas and
 * has to give it back when the charm changes or the slot is destroyed.
 */
#include "team/tp_xinji.h"

#include <charconv>
#include <memory>

#include "bundle/bundle.h"
#include "config/proto_manager.h"
#include "config/tables/item.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "equip/equip_widgets.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "hero/xinji_popup.h"
#include "hud/hud_services.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "team/keepsake_slot.h"
#include "team/tp_equip.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

// Undoes the 100 by which BuildTemplate shifts the list's content, so a row ends up at x = 0 of
// the content's parent.
constexpr float kSlotX = -100.0f;

// Null when the player data has no hero there; onRefresh handles that case.
const module_hero::PBHero* HeroAt(int teamPos) { return PlayerData::Instance().getHeroPkgInfoAt(PackPosAt(teamPos)); }

// A whole number names a hero avatar; anything else an item icon path.
bool AvatarId(const std::string& res, int& id) {
  if (res.empty()) return false;
  const char* end = res.data() + res.size();
  const auto [ptr, ec] = std::from_chars(res.data(), end, id);
  // The whole text must be digits: "12" is an id, while "12_a" stops at the underscore and counts
  // as a path. A number too large for int also fails through ec. After a false return id may still
  // have been written, so it must not be used.
  return ec == std::errc() && ptr == end;
}

void ShowRef(const engine::Ref<engine::GameObject>& go, bool on) { equip_ui::Show(go.get(), on); }

std::string LockText(int level) { return LanguageUtil::Get("Xinji_Lock", std::vector<std::string>{std::to_string(level)}); }

}  // namespace

namespace {

using namespace prefab_kit;
using engine::GameObject;
using engine::Vector3;

// The four charm icons around the heart, one per slot number.
std::vector<engine::Ref<GameObject>> Icons(GameObject* parent) {
  std::vector<engine::Ref<GameObject>> out;
  // Index 0 is Icon1 at the upper left, then upper right, lower left and lower right. Slot numbers
  // depend on this order.
  const Vector3 places[] = {{-40, 40, 0}, {40, 40, 0}, {-40, -40, 0}, {40, -40, 0}};
  for (int i = 0; i < 4; ++i) {
    GameObject* icon = Tappable(Child("Icon" + std::to_string(i + 1), parent, places[i]), 70, 70);
    Sprite("Frame", icon, {}, 74, 74, "slot_frame", 2);
    // onInitXinJi finds tex, XjLock and RedDot by these names. A renamed child would be looked up
    // as null and its updates skipped without an error.
    Texture("tex", icon, {}, 64, 64, 3);
    Sprite("XjLock", icon, {}, 30, 30, "icon_lock", 5);
    GameObject* dot = Sprite("RedDot", icon, {28, 28, 0}, 18, 18, "red_dot", 6)->gameObject();
    dot->SetActive(false);
    out.emplace_back(icon);
  }
  return out;
}

}  // namespace

TpXinji* TpXinji::BuildTemplate(GameObject* parent) {
  GameObject* go = Child("TpXinji", parent);
  auto* tab = go->AddComponent<TpXinji>();
  GameObject* panel = Child("Panel", go);
  tab->mTpPanel = panel;
  Sprite("Heart", panel, {-175, 40, 0}, 170, 170, "xinji_heart", 1);
  // The icons stand outside the scrolling list and exist once. The template row gets all four, and
  // each clone picks its own by number.
  std::vector<engine::Ref<GameObject>> icons = Icons(Child("Icons", panel, {-175, 40, 0}));
  GameObject* list = team_tabs::ScrollList("List", go, {85, 135, 0}, 350, 270);
  tab->mDragPanel = list;
  GameObject* content = list->transform()->Find("Content")->gameObject();
  content->transform()->set_localPosition({100, 0, 0});
  tab->mTransRoot = content->transform();
  GameObject* row = Tappable(Child("XinjiTemplate", content), 330, 100);
  // The row's origin is its top edge: a height of 100 centred at -50 covers 0 down to -100,
  // matching the background.
  row->GetComponent<engine::BoxCollider>()->center = {0, -50, -1};
  auto* slot = row->AddComponent<TpXinjiShow>();
  Sprite("Bg", row, {0, -50, 0}, 330, 98, "list_bg", 1);
  slot->mGoDrag = list;
  slot->mGoXinjis = icons;
  slot->mTexXinji = Texture("Icon", row, {-125, -50, 0}, 64, 64, 3);
  slot->mGoLock = Sprite("Lock", row, {-125, -50, 0}, 36, 36, "icon_lock", 6)->gameObject();
  slot->mGoUpTip = Sprite("UpTip", row, {150, -20, 0}, 20, 20, "icon_up", 6)->gameObject();
  GameObject* info = Child("Info", row, {30, 0, 0});
  slot->mLabelXjName = Label("XjName", info, {0, -28, 0}, OneLine(240, 4, 18));
  GameObject* desc = Tappable(Child("Desc", info, {0, -64, 0}), 240, 40);
  desc->AddComponent<TokenAddItem>();
  slot->mLabelXjDes = Label("Text", desc, {}, {.width = 240, .fontSize = 16, .depth = 4, .ring = Ring::Light});
  tab->mGoXjItem = row;
  tab->mBtnUp = team_tabs::TabButton("BtnUp", panel, {-120, -170, 0}, "HeroTeamPopup_Xinji_Up");
  tab->mBtnHg = team_tabs::TabButton("BtnHg", panel, {120, -170, 0}, "HeroTeamPopup_Xinji_Palace");
  go->SetActive(false);
  return tab;
}

// ---- One slot

TpXinjiShow::TpXinjiShow() {
  // The OnClick message goes to onClickThis, not to the method called OnClick, so that a tap on a
  // locked row is answered with a toast.
  RegisterMethod("OnClick", &TpXinjiShow::onClickThis);
  RegisterMethod("OnPress", &TpXinjiShow::OnPress);
  RegisterMethod("OnDrag", &TpXinjiShow::OnDrag);
}

// mResId and mPath are left out because they name an icon the source took from the atlas; with
// them copied, it would be released twice. The parts found under the heart icon are looked up
// again by onInitXinJi.
TpXinjiShow::TpXinjiShow(const TpXinjiShow& o)
    : engine::Behaviour(o),
      mGoLock(o.mGoLock),
      mGoDrag(o.mGoDrag),
      mGoUpTip(o.mGoUpTip),
      mLabelName(o.mLabelName),
      mLabelXjName(o.mLabelXjName),
      mLabelXjDes(o.mLabelXjDes),
      mTexXinji(o.mTexXinji),
      mGoXinjis(o.mGoXinjis) {
  // Repeated here because the default constructor's body does not run for a copy.
  RegisterMethod("OnClick", &TpXinjiShow::onClickThis);
  RegisterMethod("OnPress", &TpXinjiShow::OnPress);
  RegisterMethod("OnDrag", &TpXinjiShow::OnDrag);
}

void TpXinjiShow::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mGoLock, &mGoDrag, &mGoUpTip, &mGoXinjiLock, &mGoRedDot}) v.Visit(*r);
  for (auto* r : {&mLabelName, &mLabelXjName, &mLabelXjDes}) v.Visit(*r);
  v.Visit(mTexXinji);
  v.Visit(mTexXinjiIcon);
  v.VisitAll(mGoXinjis);
  v.Visit(mItemCard);
}

void TpXinjiShow::onInitXinJi(int teamPos, int index) {
  mTeamPos = teamPos;
  mIndex = index;
  // Comes first because onRefresh writes to the lock and texture found here.
  onInitXinJi();
  onRefresh();
}

void TpXinjiShow::onInitXinJi() {
  // Slot numbers start at 1: with four icons, 1 to 4 pass, while 0 and 5 leave the icon references
  // untouched.
  if (mIndex < 1 || static_cast<size_t>(mIndex) > mGoXinjis.size()) return;
  engine::GameObject* icon = mGoXinjis[static_cast<size_t>(mIndex - 1)].get();
  if (!icon) return;
  uikit::OnClick(icon, this, &TpXinjiShow::onClickIcon);
  auto child = [icon](const char* name) {
    engine::Transform* t = icon->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  };
  mGoRedDot = child("RedDot");
  mGoXinjiLock = child("XjLock");
  engine::GameObject* tex = child("tex");
  mTexXinjiIcon = tex ? tex->GetComponent<uikit::UITexture>() : nullptr;
}

std::string TpXinjiShow::calcValue(bool isPercent, int value) { return XinjiUpgradePanel::calcValue(isPercent, value); }

void TpXinjiShow::onRefresh() {
  auto* unlocks = ProtoManager::Instance().getProto<XinjiUnlockConfig>();
  // Without the table the limit is 0, which locks nothing.
  limitLevel = unlocks ? unlocks->getXinjiUnlockLevel(mIndex) : 0;
  const module_hero::PBHero* hero = HeroAt(mTeamPos);
  currentLevel = hero ? hero->base_info().hero_level() : 0;
  // The limit itself is enough: with a limit of 30, level 29 is locked and 30 is open. A missing
  // hero counts as level 0.
  const bool isLocked = currentLevel < limitLevel;
  ShowRef(mGoLock, isLocked);
  ShowRef(mGoXinjiLock, isLocked);
  ShowRef(mGoUpTip, !isLocked);
  if (mItemCard) equip_ui::ShowByScale(mItemCard->gameObject(), !isLocked);
  const std::string lockText = isLocked ? LockText(limitLevel) : std::string();
  // With three charms in the hero's data, slot 4 ends here and shows at most its lock text.
  if (!hero || mIndex < 1 || mIndex > hero->xinji().xinji_size()) {
    // No charm in this slot yet: only its lock, if any.
    if (mLabelXjName) {
      mLabelXjName->set_text(lockText);
      mLabelXjName->set_color(engine::Color::grey());
    }
    equip_ui::SetText(mLabelXjDes.get(), "");
    return;
  }
  const auto& entry = hero->xinji().xinji(mIndex - 1);
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* item = items ? items->getItemConfigData(entry.xinji_id()) : nullptr;
  // The atlas is touched only when the charm changes, so a refresh after a level-up keeps the
  // icon. The old one must be released before loading, since LoadIcon overwrites the key needed to
  // release it.
  if (entry.xinji_id() != mItemId) {
    mItemId = entry.xinji_id();
    ReleaseIcon();
    if (item) LoadIcon(item->ItemRes);
  }
  if (!item) {
    engine::Debug::LogError("can not find xinJi Data by Id : " + std::to_string(entry.xinji_id()));
    return;
  }
  if (mLabelXjName) {
    // The lock text is empty for an open slot, so the name and level stand alone there.
    mLabelXjName->set_text(item->ItemName +
                           LanguageUtil::Get("Xinji_Level", std::vector<std::string>{std::to_string(entry.xinji_lvl())}) +
                           lockText);
    mLabelXjName->set_color(isLocked ? engine::Color::grey() : ConstDefine::GetColor(item->ItemColor));
  }
  auto* levels = ProtoManager::Instance().getProto<XinjiLevelConfig>();
  const XinjiLevelData* row = levels ? levels->getXinjiLevelConfig(entry.xinji_id(), entry.xinji_lvl()) : nullptr;
  if (!row) {
    engine::Debug::LogError("  id  : " + std::to_string(entry.xinji_id()) + "   level :  " + std::to_string(entry.xinji_lvl()));
    return;
  }
  std::string text;
  // A skill row fills its description with the row's values in their stored order. Any other row
  // reads as the property's name, a plus sign and the value, written as a percentage when
  // properityPercentage is 1. If the skill or property is missing the text stays empty.
  if (row->isSkill) {
    auto* skills = ProtoManager::Instance().getProto<XinjiSkillConfig>();
    const auto* skill = skills ? skills->getXinjiSkillConfig(row->XinjiSkillId) : nullptr;
    std::vector<std::string> values;
    if (row->skillValue)
      for (const SkillValueData& v : *row->skillValue) values.push_back(calcValue(v.isPercent, v.value));
    if (skill) text = textutil::Format(skill->skilldescript(), values);
  } else {
    auto* properties = ProtoManager::Instance().getProto<ProperityConfig>();
    const ProperityConfigData* prop = properties ? properties->getProperity(row->XinjiValueType) : nullptr;
    if (prop) text = prop->properityName + "+" + calcValue(prop->properityPercentage == 1, row->XinjiValue);
  }
  if (mLabelXjDes) {
    mLabelXjDes->set_text(text);
    mLabelXjDes->set_color(isLocked ? engine::Color::grey() : engine::Color::black());
  }
}

void TpXinjiShow::LoadIcon(const std::string& res) {
  IconAtlas& atlas = IconAtlas::Instance();
  engine::Material* mat = nullptr;
  engine::Rect uv;
  int avatar = 0;
  if (AvatarId(res, avatar)) {
    // A failed fetch returns before the key is stored, so ReleaseIcon gives back only what was
    // really obtained.
    if (!atlas.getHeroAvatar(avatar, mat, uv)) return;
    mResId = avatar;
  } else {
    if (!atlas.getItem(res, mat, uv)) return;
    mPath = res;
  }
  onImgLoaded(mat, uv);
}

// LoadIcon sets either mResId or mPath; -1 and an empty path mean nothing is held. Both are reset,
// so a second call, such as the one in OnDestroy, releases nothing twice. At shutdown the atlas
// may already be gone, hence the first test.
void TpXinjiShow::ReleaseIcon() {
  if (!IconAtlas::isInstance()) return;
  if (mResId >= 0) IconAtlas::Instance().releaseHeroAvatar(mResId);
  if (!mPath.empty()) IconAtlas::Instance().releaseItem(mPath);
  mResId = -1;
  mPath.clear();
}

// The row and the heart icon share one material and rectangle, so a single hold on the atlas
// serves both.
void TpXinjiShow::onImgLoaded(engine::Material* mat, engine::Rect uv) {
  for (uikit::UITexture* tex : {mTexXinji.get(), mTexXinjiIcon.get()}) {
    if (!tex) continue;
    tex->set_material(mat);
    tex->set_uvRect(uv);
  }
}

void TpXinjiShow::onRefreshRedDot(bool state) { ShowRef(mGoRedDot, state); }

void TpXinjiShow::onClickThis() {
  // Both levels are those of the last onRefresh, so a level gained since then counts only after
  // another refresh.
  if (currentLevel >= limitLevel) {
    OnClick();
    return;
  }
  ToastText(LockText(limitLevel), 0.8f);
}

// On a locked slot this does nothing, as OnClick returns early; the toast belongs to the row.
void TpXinjiShow::onClickIcon(engine::GameObject*) { OnClick(); }

void TpXinjiShow::OnClick() {
  if (currentLevel < limitLevel) return;
  auto bundle = std::make_shared<Bundle>();
  // Worked out at the tap, so it follows the team's present order. The slot number goes along
  // still counted from 1.
  bundle->setValue("HeroPos", PackPosAt(mTeamPos));
  bundle->setValue("XinjiIndex", mIndex);
  PanelManager::Instance().ShowPopup("panels/XinjiPopup", bundle);
}

void TpXinjiShow::OnPress(bool isPress) {
  // The row's collider receives the touch, so press and drag are handed on to let the list scroll
  // under a finger that started on a row.
  if (mGoDrag) mGoDrag->SendMessage("OnPress", isPress);
}

void TpXinjiShow::OnDrag(engine::Vector2 delta) {
  if (mGoDrag) mGoDrag->SendMessage("OnDrag", delta);
}

void TpXinjiShow::OnDestroy() { ReleaseIcon(); }

// ---- The tab

TpXinji::TpXinji(const TpXinji& o)
    : HeroTeamBase(o),
      mTpPanel(o.mTpPanel),
      mDragPanel(o.mDragPanel),
      mGoXjItem(o.mGoXjItem),
      mBtnUp(o.mBtnUp),
      mBtnHg(o.mBtnHg),
      mTransRoot(o.mTransRoot),
      mMaxCount(o.mMaxCount) {}

// The slots are visited here but not taken over by the copy constructor, so a copied tab makes its
// own.
void TpXinji::VisitRefs(engine::RefVisitor& v) {
  HeroTeamBase::VisitRefs(v);
  for (auto* r : {&mTpPanel, &mDragPanel, &mGoXjItem, &mBtnUp, &mBtnHg}) v.Visit(*r);
  v.Visit(mTransRoot);
  v.VisitAll(mTpXinJis);
}

void TpXinji::Start() {
  uikit::OnClick(mBtnUp.get(), this, &TpXinji::onClickUp);
  uikit::OnClick(mBtnHg.get(), this, &TpXinji::onClickHg);
}

void TpXinji::setDepth(int mainDepth) {
  // The list gets a depth one above the panel: a main depth of 10 gives 11 and 12.
  team_tabs::SetPartDepth(mTpPanel.get(), mainDepth + 1);
  team_tabs::SetPartDepth(mDragPanel.get(), mainDepth + 2);
}

void TpXinji::MakeSlots() {
  // Does nothing once slots exist, so InitInfos and onRefreshStatus may call it in either order.
  if (!mTpXinJis.empty() || !mGoXjItem || !mTransRoot) return;
  // The template is switched on while it is cloned so that the copies come out active, and hidden
  // again after the loop.
  mGoXjItem->SetActive(true);
  for (int i = 0; i < mMaxCount; ++i) {
    auto* slot = engine::Instantiate(mGoXjItem->GetComponent<TpXinjiShow>(), mTransRoot.get());
    if (!slot) continue;
    slot->transform()->set_localScale(engine::Vector3::one());
    slot->transform()->set_localPosition({kSlotX, mDistance * static_cast<float>(i), 0});
    slot->gameObject()->set_name("Xinji" + std::to_string(i + 1));
    // Uses the position known at this moment; if a status refresh made the slots first, the next
    // InitInfos sets them again.
    slot->onInitXinJi(mTeamPos, i + 1);
    mTpXinJis.emplace_back(slot);
  }
  mGoXjItem->SetActive(false);
}

void TpXinji::InitInfos(int teamPos) {
  mTeamPos = teamPos;
  if (mTpXinJis.empty()) {
    MakeSlots();
    // MakeSlots has already set up each slot for this position.
    return;
  }
  for (size_t i = 0; i < mTpXinJis.size(); ++i)
    if (mTpXinJis[i]) mTpXinJis[i]->onInitXinJi(mTeamPos, static_cast<int>(i) + 1);
}

void TpXinji::onRefreshStatus(const TeamPosStatus& status) {
  MakeSlots();
  for (size_t i = 0; i < mTpXinJis.size(); ++i) {
    // The status map counts from 0 while slots count from 1: key 0 lights the dot of slot 1. A
    // missing key means no dot.
    const auto it = status.mDicXinjis.find(static_cast<int32_t>(i));
    if (mTpXinJis[i]) mTpXinJis[i]->onRefreshRedDot(it != status.mDicXinjis.end() && it->second);
  }
}

void TpXinji::onClickUp(engine::GameObject*) {
  // Acts as a tap on the first row, including the toast when that slot is locked.
  if (!mTpXinJis.empty() && mTpXinJis.front()) mTpXinJis.front()->onClickThis();
}

void TpXinji::onClickHg(engine::GameObject*) { HudServices::features().EnterPalace(0, nullptr); }
