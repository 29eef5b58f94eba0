/*
 * Runs the pet screens: a popup with the current pet's pictures, skill, values and experience, a
 * helper that keeps a draggable pet within its edges, and a popup for choosing another pet.
 * Feeding and changing only send a request; the screens react when PET_ADDEXP_NOTIFY or
 * PET_CHANGE_NOTIFY comes in through MsgManager. The change popup builds one row per pet, gets
 * clicks back through a callback on the row, and closes on the same message that makes the detail
 * popup redraw. Both popups register as handlers in Start and must be removed from MsgManager
 * before they go away.
 */
#include "hero/pet_popups.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/hero.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/skill.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "pet/module_pet.pb.h"
#include "player/model/pets.h"
#include "player/model/player_data.h"
#include "tween/tweener/f_timer.h"
#include "ui/overlay/game_masks.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/ui_sprites.h"
#include "ui/overlay/toasts.h"

namespace {

using net_access::Request;

using uikit::optional_parts::SetText;

// Used for the feeding cost as well as the experience, with the amount at hand first and the
// amount needed second.
std::string NumOfNum(int64_t a, int64_t b) {
  return LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(a), std::to_string(b)});
}

}  // namespace

// ---- PetDetailPopup

PetDetailPopup::PetDetailPopup(const PetDetailPopup& o)
    : PanelBase(o), IMsgHandler(o), mTransEffectRoot(o.mTransEffectRoot), mBtnFade(o.mBtnFade),
      mBtnChange(o.mBtnChange), wndMoney(o.wndMoney), mTexback(o.mTexback), mTexPet(o.mTexPet),
      mTexSkillIcon(o.mTexSkillIcon), mLabelSkillTitle(o.mLabelSkillTitle), mLabelSkillDecs(o.mLabelSkillDecs),
      mLabelExp(o.mLabelExp), mLabelName(o.mLabelName), mLabelInfoHp(o.mLabelInfoHp), mLabelInfoAtc(o.mLabelInfoAtc),
      mLabelInfowDef(o.mLabelInfowDef), mLabelInfofDef(o.mLabelInfofDef), mLabelEatXinji(o.mLabelEatXinji),
      mLabelLevel(o.mLabelLevel), mLabelUpTip(o.mLabelUpTip), mExpBar(o.mExpBar) {}

// Repeats the removal in OnDestroy, so that MsgManager keeps no pointer to a popup whose OnDestroy
// did not run. isInstance comes first because the manager may already be gone at shutdown.
PetDetailPopup::~PetDetailPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// A new engine reference in this class has to be added here too. mEffectUpLevel is visited but
// left out of the copy constructor, because it belongs to an effect that one popup is playing.
void PetDetailPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mTransEffectRoot);
  for (auto* r : {&mBtnFade, &mBtnChange, &wndMoney, &mEffectUpLevel}) v.Visit(*r);
  for (auto* r : {&mTexback, &mTexPet, &mTexSkillIcon}) v.Visit(*r);
  for (auto* r : {&mLabelSkillTitle, &mLabelSkillDecs, &mLabelExp, &mLabelName, &mLabelInfoHp, &mLabelInfoAtc,
                  &mLabelInfowDef, &mLabelInfofDef, &mLabelEatXinji, &mLabelLevel, &mLabelUpTip})
    v.Visit(*r);
  v.Visit(mExpBar);
}

void PetDetailPopup::Start() {
  uikit::OnClick(mBtnFade.get(), this, &PetDetailPopup::onClickFade);
  uikit::OnClick(mBtnChange.get(), this, &PetDetailPopup::onClickChange);
  MsgManager::Instance().AddMsgHandler(MsgID::PET_CHANGE_NOTIFY, this);
  MsgManager::Instance().AddMsgHandler(MsgID::PET_ADDEXP_NOTIFY, this);
  PanelBase::Start();
  hero::MakeFrame(this, 800, "PetDetailPopup_Title", nullptr, engine::Bind(this, &PetDetailPopup::onBack));
}

// Passing true sets the bar at once and records the level, so opening the popup plays no level-up
// effect.
void PetDetailPopup::initialize(const BundlePtr&) { onInitInfos(true); }

// held remembers the path last loaded into this slot. onInitInfos runs again on each
// PET_CHANGE_NOTIFY, and without this check it would load the same picture every time.
void PetDetailPopup::LoadInto(const std::string& path, std::string& held, engine::Ref<uikit::UITexture>& slot,
                              int petId) {
  if (path == held) return;
  held = path;
  hero::LoadPicture(path, petId, slot);
}

// Redraws the whole popup from PlayerData. A missing pet or config row is logged and ends the
// redraw there, so whatever was set before that point stays and the rest keeps its former content.
void PetDetailPopup::onInitInfos(bool first) {
  const PlayerData& p = PlayerData::Instance();
  const module_pet::PBPet* pet = p.pet ? p.pet->getPetHero() : nullptr;
  if (!pet) {
    engine::Debug::LogError(" can not find pet Info");
    return;
  }
  // Kept in a field so that onClickFade tests against the same cost the label shows.
  mEatXinji = p.pet->PerCostXinji();
  const std::string cost = NumOfNum(p.xinjiExp, mEatXinji);
  // Red when there is too little, green otherwise: 30 against a cost of 50 is red, and exactly 50
  // is green, in line with the test in onClickFade.
  SetText(mLabelEatXinji, (p.xinjiExp < mEatXinji ? "[ff0000]" : "[007a0c]") + cost);
  const module_hero::PBHero& h = pet->hero();
  const int petId = h.base_info().hero_id();
  auto* pets = ProtoManager::Instance().getProto<PetConfig>();
  const PetDetailData* row = pets ? pets->getPetDetailById(petId) : nullptr;
  if (!row) {
    engine::Debug::LogError(" can not find petId : " + std::to_string(petId));
    return;
  }
  LoadInto(row->BattleImg, mPetImage, mTexPet, petId);
  LoadInto(row->BackImg, mBgImage, mTexback, petId);
  SetSkillContent(row->skillId);
  SetText(mLabelInfoHp, std::to_string(h.fight_info().hp()));
  SetText(mLabelInfoAtc, std::to_string(h.fight_info().atk()));
  SetText(mLabelInfowDef, std::to_string(h.fight_info().wuli_def()));
  SetText(mLabelInfofDef, std::to_string(h.fight_info().fashu_def()));
  const int level = h.base_info().hero_level();
  SetText(mLabelLevel, LanguageUtil::Get("PetDetailPopup_Level", std::vector<std::string>{std::to_string(level)}));
  if (mLabelName) {
    mLabelName->set_text(row->petName +
                         LanguageUtil::Get("HeroTeamPopup_RoleLevel", std::vector<std::string>{std::to_string(level)}));
    mLabelName->set_color(ConstDefine::GetColor(row->petColor));
  }
  auto* exps = ProtoManager::Instance().getProto<PetExpConfig>();
  // Whether a row exists for the next level decides if the pet can still grow; without one the pet
  // is treated as being at the top level.
  const PetExpData* next = exps ? exps->getPetExpByLevel(level + 1) : nullptr;
  const PetExpData* cur = exps ? exps->getPetExpByLevel(level) : nullptr;
  if (next) {
    if (!cur) {
      engine::Debug::LogError(" the level is Errow : " + std::to_string(level));
      return;
    }
    const int e = static_cast<int32_t>(h.base_info().hero_exp());
    const int u = pet->upgrade_exp();
    if (first) {
      mLastLevel = level;
      if (mExpBar) mExpBar->setValue(e, u);
    } else {
      // mLastLevel is updated before the effect starts, so a change of level sets it off once and
      // a further message at the same level does not.
      if (level != mLastLevel) {
        mLastLevel = level;
        onPlayUpEffect();
      }
      if (mExpBar) mExpBar->scrollTo(e, u, 0, 0);
    }
    SetText(mLabelExp, NumOfNum(e, u));
  } else {
    // At the top level there is no next target, so the experience stands on both sides: 1200 is
    // shown as 1200 out of 1200.
    const int64_t x = h.base_info().hero_exp();
    if (mExpBar) mExpBar->setValue(x, x);
    SetText(mLabelExp, NumOfNum(x, x));
  }
}

// An unknown skill id leaves the former title, text and icon in place. An unknown skill type is
// only logged, and the name is then shown without a prefix.
void PetDetailPopup::SetSkillContent(int skillId) {
  auto* skills = ProtoManager::Instance().getProto<SkillDescConfig>();
  const SkillDescConfigData* skill = skills ? skills->getSkill(skillId) : nullptr;
  if (!skill) {
    engine::Debug::LogError("can not find pet skill , skillId :  " + std::to_string(skillId));
    return;
  }
  std::string prefix;
  switch (skill->skillType) {
    case 3: prefix = LanguageUtil::Get("SKILL_NUQI"); break;
    case 2: prefix = LanguageUtil::Get("SKILL_JINNEG"); break;
    case 1: prefix = LanguageUtil::Get("SKILL_PUTONG"); break;
    default: engine::Debug::LogError("skill_desc_config skill type error, skillId " + std::to_string(skillId)); break;
  }
  SetText(mLabelSkillTitle, prefix + skill->skillName);
  SetText(mLabelSkillDecs, skill->skillDesc);
  // OnDestroy releases the atlas item named by mPath, so the icon has to be set with this same
  // field.
  hero::SetAtlasIcon(mTexSkillIcon.get(), mPath, skill->skillIcon);
}

// While the last effect object is still alive a new level-up starts nothing, so full-screen
// effects do not pile up.
void PetDetailPopup::onPlayUpEffect() {
  if (mEffectUpLevel || !mTransEffectRoot) return;
  mEffectUpLevel = hero::PlayFullScreenEffect(kLevelUpEffect, mTransEffectRoot.get(), kEffectSeconds);
}

void PetDetailPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  // This message only plays the floating number; the labels and the bar wait for
  // PET_CHANGE_NOTIFY. A missing exp becomes -1, which onPlayAddExp logs and rejects, while a
  // missing parm becomes 0 and hides the BaoJi mark.
  if (msgID == MsgID::PET_ADDEXP_NOTIFY) {
    const int exp = bundle && bundle->contains("exp") ? bundle->getValue<int>("exp") : -1;
    const int parm = bundle && bundle->contains("parm") ? bundle->getValue<int>("parm") : 0;
    onPlayAddExp(exp, parm);
  } else if (msgID == MsgID::PET_CHANGE_NOTIFY) {
    onInitInfos(false);
  }
}

void PetDetailPopup::onPlayAddExp(int addExp, int parm) {
  if (addExp < 0) {
    engine::Debug::LogError("the addExp is Error , addExp :  " + std::to_string(addExp));
    return;
  }
  // The number appears after 0.2 s, rises for 0.8 s and is gone at 1.0 s.
  PlayShowMoney(addExp, 0.2f, 0.8f, parm > 0);
}

// Works on a copy of wndMoney, so several numbers can float at once and the original stays as the
// template. The copy takes over position, rotation and scale and stays hidden until the delay is
// over.
void PetDetailPopup::PlayShowMoney(int money, float delayTime, float showTime, bool bao) {
  if (!wndMoney) return;
  engine::Transform* parent = wndMoney->transform()->parent();
  engine::GameObject* clone = engine::Instantiate(wndMoney.get(), parent);
  clone->transform()->set_localPosition(wndMoney->transform()->localPosition());
  clone->transform()->set_localRotation(wndMoney->transform()->localRotation());
  clone->transform()->set_localScale(wndMoney->transform()->localScale());
  clone->SetActive(false);
  // The timers may fire after the popup has closed and taken the copy with it. They hold a
  // reference that can be tested, not a bare pointer, and they do not capture this, so
  // playMoveUpAinm has to remain static.
  engine::Ref<engine::GameObject> floater(clone);
  FTimer::addTimer(delayTime, [floater, money, bao, showTime] {
    if (!floater) return;
    floater->SetActive(true);
    if (auto* digits = floater->GetComponentInChildren<UISprites>(true))
      digits->set_spriteNames(SpritesNameTool::GetNumStrings(money, "", "bao_{0}"));
    if (engine::Transform* crit = floater->transform()->Find("BaoJi")) crit->gameObject()->SetActive(bao);
    playMoveUpAinm(floater.get(), showTime);
  });
  FTimer::addTimer(delayTime + showTime, [floater] {
    if (!floater) return;
    floater->SetActive(false);
    engine::Object::Destroy(floater.get());
  });
}

// Starts 150 below the present place and moves back up to it, so the number ends where the
// template stands: with y at 40 it goes from -110 to 40. Clearing onFinished drops callbacks left
// on the tween.
void PetDetailPopup::playMoveUpAinm(engine::GameObject* go, float showTime) {
  const engine::Vector3 place = go->transform()->localPosition();
  go->transform()->set_localPosition(place + engine::Vector3(0, -150, 0));
  uikit::TweenPosition::Begin(go, showTime, place)->onFinished.clear();
}

// With too little for one feeding it sends nothing and opens the popup for collecting the item
// instead. mEatXinji dates from the last redraw.
void PetDetailPopup::onClickFade(engine::GameObject*) {
  if (PlayerData::Instance().xinjiExp < mEatXinji) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("item_id", mXinJiId);
    PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
    return;
  }
  Request().onPetEat();
}

// The change popup leaves out the selected pet, so with fewer than two pets its list would be
// empty; a toast says so instead.
void PetDetailPopup::onClickChange(engine::GameObject*) {
  const PlayerData& p = PlayerData::Instance();
  if (!p.pet || p.pet->getPetCount() < 2) {
    ToastText(LanguageUtil::Get("PetDetailPopup_ChangeNotEnough"), 0.8f);
    return;
  }
  PanelManager::Instance().ShowPopup(PetChangePopup::kPath, nullptr);
}

void PetDetailPopup::onBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool PetDetailPopup::onBackKey() {
  onBack(nullptr);
  return true;
}

// The two large pictures are destroyed here along with the popup. The skill icon is not in the
// loop because it comes from the shared atlas and is handed back through IconAtlas by its path.
void PetDetailPopup::OnDestroy() {
  for (auto* slot : {&mTexback, &mTexPet})
    if (*slot)
      if (auto* t = dynamic_cast<engine::Texture2D*>((*slot)->mainTexture())) engine::Object::Destroy(t);
  if (!mPath.empty() && IconAtlas::isInstance()) IconAtlas::Instance().releaseItem(mPath);
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// ---- PetDragManager

void PetDragManager::Start() {
  if (!mGoPet) return;
  uikit::UIEventListener::Get(mGoPet.get())->onPress = engine::Bind(this, &PetDragManager::onPetPress);
}

// Each time the object is enabled the pet returns to this fixed place, wherever it was dragged
// before.
void PetDragManager::onEnable() {
  if (mGoPet) mGoPet->transform()->set_localPosition({86, 289, 0});
}

// Acts on release only. Each axis is limited on its own: with a right edge of, say, 300, letting
// go at x = 340 glides back to 300 while a y within its edges stays as it is. A pet inside all the
// edges is not moved.
void PetDragManager::onPetPress(engine::GameObject*, bool isPress) {
  if (isPress || !mGoPet) return;
  engine::Vector3 p = mGoPet->transform()->localPosition();
  float x = p.x, y = p.y;
  if (x > _RightEdge) {
    x = _RightEdge;
    reTween = true;
  } else if (x < _LeftEdge) {
    x = _LeftEdge;
    reTween = true;
  }
  if (y > _TopEdge) {
    y = _TopEdge;
    reTween = true;
  } else if (y < _BottomEdge) {
    y = _BottomEdge;
    reTween = true;
  }
  if (!reTween) return;
  // reTween is a field, so it must be reset here, or the next release inside the edges would start
  // a tween as well.
  reTween = false;
  uikit::TweenPosition::Begin(mGoPet.get(), 0.2f, {x, y, p.z})->onFinished.clear();
}

// ---- PetChangeItem

PetChangeItem::PetChangeItem() {
  // SendMessage reaches a method by its name, so OnDrag and OnPress are registered under the names
  // that senders use.
  RegisterMethod("OnDrag", &PetChangeItem::OnDrag);
  RegisterMethod("OnPress", &PetChangeItem::OnPress);
}

PetChangeItem::PetChangeItem(const PetChangeItem& o)
    : MonoBase(o), m_itemParent(o.m_itemParent), m_nameLabel(o.m_nameLabel), m_powerLabel(o.m_powerLabel),
      m_levelLabel(o.m_levelLabel), m_desLabel(o.m_desLabel), mHeroCard(o.mHeroCard), mPackPos(o.mPackPos) {
  // Copying does not run the default constructor, so the names are registered again for the new
  // object. ClickPartnerChangeItem is not copied; CreateItems binds it for each row.
  RegisterMethod("OnDrag", &PetChangeItem::OnDrag);
  RegisterMethod("OnPress", &PetChangeItem::OnPress);
}

void PetChangeItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_itemParent);
  for (auto* r : {&m_nameLabel, &m_powerLabel, &m_levelLabel, &m_desLabel}) v.Visit(*r);
  v.Visit(mHeroCard);
}

void PetChangeItem::Start() { uikit::OnClick(gameObject(), this, &PetChangeItem::OnClickItem); }

// The pack position is stored before the config lookup, so a pet without a row still has the right
// position for a click, though its labels and card are not touched. The card is created on the
// first call and reused later.
void PetChangeItem::SetPet(const module_hero::PBHero& hero) {
  mPackPos = hero.pack_pos();
  const HeroConfigData* row = hero::HeroRow(hero.base_info().hero_id());
  if (!row) return;
  if (!mHeroCard && m_itemParent) {
    if (HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
      card->transform()->SetParent(m_itemParent.get(), false);
      card->transform()->set_localPosition(engine::Vector3::zero());
      card->transform()->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 10);
      mHeroCard = card;
    }
  }
  if (mHeroCard) mHeroCard->set_heroId(row->heroId);
  SetText(m_nameLabel, ConstDefine::GetColoredString(row->heroName, row->color));
  SetText(m_powerLabel, std::to_string(hero.fight_info().power()));
  SetText(m_levelLabel, std::to_string(hero.base_info().hero_level()));
}

void PetChangeItem::OnClickItem(engine::GameObject*) {
  if (ClickPartnerChangeItem.get()) ClickPartnerChangeItem.get()(this);
}

// The row receives the touch itself, so it passes the drag on for the list to move. CreateItems
// puts rows directly under the popup's m_itemParent, so the target is that object's parent, two
// levels up; another level between them would send the message to the wrong object.
void PetChangeItem::OnDrag(engine::Vector2 delta) {
  engine::Transform* up = transform()->parent() ? transform()->parent()->parent() : nullptr;
  if (up) up->gameObject()->SendMessage("OnDrag", delta);
}

// Takes the same way up as OnDrag, so the target learns of the press and release around a drag.
void PetChangeItem::OnPress(bool pressed) {
  engine::Transform* up = transform()->parent() ? transform()->parent()->parent() : nullptr;
  if (up) up->gameObject()->SendMessage("OnPress", pressed);
}

// ---- PetChangePopup

PetChangePopup::PetChangePopup(const PetChangePopup& o)
    : PanelBase(o), IMsgHandler(o), m_itemParent(o.m_itemParent), m_itemProto(o.m_itemProto),
      m_rectRoot(o.m_rectRoot), m_distance(o.m_distance) {}

PetChangePopup::~PetChangePopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void PetChangePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_itemParent);
  v.Visit(m_itemProto);
  v.Visit(m_rectRoot);
  // The rows are created at run time and held in mItems, so they are visited one by one.
  for (auto& i : mItems) v.Visit(i);
}

void PetChangePopup::Start() {
  PanelBase::Start();
  if (m_rectRoot) {
    if (RectFrame* frame = RectFrame::Create(m_rectRoot.get())) {
      // The frame's close button takes the same way out as the back key.
      frame->OnButtonCloseClick(engine::Bind(this, [](PetChangePopup* self) { self->onBackKey(); }));
      frame->SetTitleKey("PetChangeInfo_Title");
      frame->ResizeHeight(kFrameHeight);
    }
  }
  MsgManager::Instance().AddMsgHandler(MsgID::PET_CHANGE_NOTIFY, this);
}

void PetChangePopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// A negative result puts h1 first, so higher levels come first: 30 against 25 gives -1, and equal
// levels give 0.
int PetChangePopup::heroSortByLevel(const module_hero::PBHero& h1, const module_hero::PBHero& h2) {
  const int a = h1.base_info().hero_level(), b = h2.base_info().hero_level();
  return a > b ? -1 : (a < b ? 1 : 0);
}

// Compares the config colour first and the level only when colours are equal: colour 4 at level 10
// comes before colour 3 at level 50. A pet without a config row counts as colour 0.
int PetChangePopup::heroSortByAptitude(const module_hero::PBHero& h1, const module_hero::PBHero& h2) {
  const HeroConfigData* r1 = hero::HeroRow(h1.base_info().hero_id());
  const int c1 = r1 ? r1->color : 0;
  const HeroConfigData* r2 = hero::HeroRow(h2.base_info().hero_id());
  const int c2 = r2 ? r2->color : 0;
  if (c1 != c2) return c1 > c2 ? -1 : 1;
  return heroSortByLevel(h1, h2);
}

void PetChangePopup::initialize(const BundlePtr&) {
  const PlayerData& p = PlayerData::Instance();
  std::vector<module_hero::PBHero> list;
  if (p.pet) {
    // The pet in use is left out, since changing to it would do nothing new. The heroes are
    // copied, so sorting does not touch the player's data.
    for (const auto& [pos, pet] : p.pet->GetPetInfos())
      if (pos != p.pet->SelectIndex()) list.push_back(pet.hero());
  }
  // Equal quality and level keep the map's order.
  std::stable_sort(list.begin(), list.end(),
                   [](const module_hero::PBHero& a, const module_hero::PBHero& b) { return heroSortByAptitude(a, b) < 0; });
  CreateItems(list);
}

// Adds rows without removing earlier ones, so it is meant to run once per popup. The prototype
// must carry a PetChangeItem, because the component is used without a test.
void PetChangePopup::CreateItems(const std::vector<module_hero::PBHero>& list) {
  if (!m_itemProto) return;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(m_itemProto->gameObject(), m_itemParent.get());
    go->SetActive(true);
    auto* item = go->GetComponent<PetChangeItem>();
    item->SetPet(list[i]);
    item->ClickPartnerChangeItem = engine::Bind(this, &PetChangePopup::OnClickItem);
    // Rows are placed by index alone, and the sign of m_distance sets the direction: with -120 the
    // rows stand at 0, -120 and -240.
    go->transform()->set_localPosition({0, m_distance * static_cast<float>(i), 0});
    go->transform()->set_localScale(engine::Vector3::one());
    mItems.emplace_back(item);
  }
}

// Sends the request but leaves the popup open; it closes when PET_CHANGE_NOTIFY arrives. A
// negative position is never sent.
void PetChangePopup::OnClickItem(PetChangeItem* item) {
  if (!item || item->heroPos() < 0) return;
  Request().onChangePet(item->heroPos());
}

void PetChangePopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::PET_CHANGE_NOTIFY) onBackKey();
}

bool PetChangePopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
