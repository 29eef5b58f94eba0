/*
 * Fills the page from config and player data, and builds the reward popup. setData stores the
 * activity id and the attempt maximum, then runs setNum and setItemValue; the two bus messages run
 * the same pair again, so both must be repeatable. setItemValue finds the activity's battle and
 * starts the picture load, which ends later in onLoaded. The fight button acts on the mNum and
 * mBattleId these left behind. The reward button passes only the activity id:
 * AwardDescriptionPopup reads it in initialize and needs it by Start, where it clones one tier per
 * config row.
 */
#include "activity/battle/active_cool_platform.h"

#include "activity/battle/active_template_list.h"
#include "activity/widgets/show_if.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/math.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

using activity_ui::SetActive;
using engine::GameObject;

namespace {

// Activity ids, compared with ActiveBattleId. They choose the tier table, the wording of a tier's
// first label and the placing of the shadow.
constexpr int kCoolPlatform = 31;
constexpr int kChallengeMoge = 32;
// The award type that gets a hero card and a hero tip; any other type is handled as an item.
constexpr int kHeroType = 4;

}  // namespace

// ---- The page

void ActiveCoolPlatform::VisitRefs(engine::RefVisitor& v) {
  // The base call adds _background1. Refs are listed by hand, so a new Ref member needs a line
  // here, as the texture loaded at run time has.
  ActiveTemplateBase::VisitRefs(v);
  v.Visit(_talk);
  v.Visit(_num);
  v.Visit(_zhanli);
  v.Visit(_chanchu);
  v.Visit(_awardDescription);
  v.Visit(_content);
  v.Visit(_promiseBtn);
  v.Visit(_promisebtnText);
  v.Visit(_topTips);
  v.Visit(_openStateTex);
  v.Visit(roleTex);
  v.Visit(_roleShadow);
  v.Visit(_awardDesLabel);
  v.Visit(mRoleTex);
}

// The handlers registered here are removed by ActiveTemplateBase::OnDestroy, which is why
// OnDestroy below has to call the base.
void ActiveCoolPlatform::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  // The taller the screen, the lower the content: 960 units give y = -110, 1136 give -170, and
  // 1048 is halfway (factor 0.5) at -140.
  if (_content) _content->transform()->set_localPosition({0, engine::Mathf::Lerp(-110.0f, -170.0f, screenFactor()), 0});
  uikit::OnClick(_awardDescription.get(), this, &ActiveCoolPlatform::OnAwardBtnClick);
  uikit::OnClick(_promiseBtn.get(), this, &ActiveCoolPlatform::OnPromiseBtnClick);
  if (_awardDesLabel) _awardDesLabel->set_text(LanguageUtil::Get("Active_Award_Des"));
}

void ActiveCoolPlatform::setData(const ActiveClass& info) {
  if (_talk) _talk->set_text(info.ActiveBattleDetail);
  mActiveId = info.ActiveBattleId;
  auto* table = ConfigTable<ActiveBattleConfig>();
  const ActiveBattleData* row = table ? table->getActiveBattleData(mActiveId) : nullptr;
  // The maximum has to be known before setNum, which writes it into the attempts text. Without a
  // config row it is 0.
  mBaseNum = row ? row->ActiveMaxNum : 0;
  setNum();
  setItemValue();
}

// Both messages lead to a full redraw from the current models; the bundle is not read.
void ActiveCoolPlatform::HandleMessage(int msgID, const BundlePtr& /*bundle*/) {
  if (msgID != MsgID::ACTIVE_DATA_REFRESH && msgID != MsgID::UPDATE_ROLE_BASE_INFO) return;
  setNum();
  setItemValue();
}

void ActiveCoolPlatform::setNum() {
  // The activity's red point value doubles as the number of attempts left.
  mNum = ActiveData::Instance().getActiveRedPoint(mActiveId);
  if (_num) _num->set_text(active_battle_text::Attempts(mNum, mBaseNum));
  if (_zhanli)
    _zhanli->set_text(LanguageUtil::Get("HeroPower", {LanguageUtil::Get("PVP_MyPower"), PlayerData::Instance().power}));
  auto* table = ConfigTable<ActiveBattleConfig>();
  const ActiveBattleData* row = table ? table->getActiveBattleData(mActiveId) : nullptr;
  // The rest needs the config row; the attempts and the power above are shown without it.
  if (!row) return;
  if (_chanchu) _chanchu->set_text(LanguageUtil::Get("AwardNum", {row->AwardDesc}));
  if (_openStateTex) {
    _openStateTex->set_text(row->OpenTimeDetail);
    // White while attempts remain, red at 0; the fight button follows the same test.
    _openStateTex->set_color(mNum != 0 ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1));
  }
  if (_promiseBtn)
    if (auto* button = _promiseBtn->GetComponent<ButtonCommon>()) button->set_isEnabled(mNum != 0);
}

void ActiveCoolPlatform::setItemValue() {
  // Cleared before the search, so an activity without a row leaves no earlier battle behind for
  // the fight button.
  mBattleId = kNoBattle;
  auto* table = ConfigTable<ActiveCoolpltaformBattleConfig>();
  if (!table) return;
  // A plain scan in table order: the first row with this activity's id fills the page and ends the
  // search.
  for (const ActiveCoolpltaformBattleConfigData& row : table->getAllAwardData()) {
    if (row.ActiveBattleId != mActiveId) continue;
    if (_promisebtnText) _promisebtnText->set_text(row.StartFightBtnTex);
    mBattleId = row.BattleId;
    // The picture is asked for once; a refresh keeps the one shown.
    if (roleTex && mRoleResId != row.RoleResId) {
      // Noted before the load starts, so a refresh that comes while the picture is still on its
      // way does not ask again. Only a row with another RoleResId does.
      mRoleResId = row.RoleResId;
      if (auto* heroes = ConfigTable<HeroResConfig>())
        if (const HeroResConfigData* res = heroes->getHeroResConfigData(row.RoleResId))
          TextureLoader::Load<engine::Ref<ActiveCoolPlatform>>(res->imageName, &ActiveCoolPlatform::onLoaded,
                                                               engine::Ref<ActiveCoolPlatform>(this));
    }
    if (_topTips) _topTips->set_text(LanguageUtil::Get(row.TopTips));
    if (mActiveId == kChallengeMoge && _roleShadow) {
      _roleShadow->transform()->set_localPosition({30, -254, 0});
      _roleShadow->SetDimensions(352, 146);
    }
    return;
  }
}

// Each texture that arrives is either unloaded here or kept in mRoleTex, which is unloaded on
// replacement or in OnDestroy. A page that is gone, or has lost its picture widget, cannot keep
// one.
void ActiveCoolPlatform::onLoaded(engine::Texture2D* tex, engine::Ref<ActiveCoolPlatform> page) {
  if (!tex) return;
  if (!page || page->mDestroy || !page->roleTex) {
    TextureLoader::Unload(tex);
    return;
  }
  if (page->mRoleTex) TextureLoader::Unload(page->mRoleTex.get());
  page->mRoleTex = tex;
  page->roleTex->set_mainTexture(tex);
}

void ActiveCoolPlatform::OnAwardBtnClick() {
  auto bundle = std::make_shared<Bundle>();
  // The key must match the one AwardDescriptionPopup::initialize reads.
  bundle->setValue("activeBattleId", mActiveId);
  PanelManager::Instance().ShowPopup(AwardDescriptionPopup::kPath, bundle);
}

void ActiveCoolPlatform::OnPromiseBtnClick() {
  // Tested here as well, since setNum can disable the button only where it carries a ButtonCommon.
  if (mNum == 0 || mBattleId == kNoBattle) return;
  // Unlike the list page, this one supplies its own fight call, which sends the request to enter
  // the battle.
  active_battle_text::OpenStage(mBattleId, mNum, mBaseNum,
                                [](int battleId) { NetManager::Instance().GameRequest().ActiveEnterBattle(battleId); });
}

// The base call sets mDestroy, so a picture that arrives later is unloaded in onLoaded instead of
// being kept.
void ActiveCoolPlatform::OnDestroy() {
  if (mRoleTex) TextureLoader::Unload(mRoleTex.get());
  mRoleTex = nullptr;
  ActiveTemplateBase::OnDestroy();
}

// ---- The reward tip

void ActiveQltAwardTip::setIdAndType(int itemId, TipType type) {
  mItemId = itemId;
  mType = type;
  TipManager::RegisterTipEvent(gameObject(), engine::Bind(this, [](ActiveQltAwardTip* self) { return self->mItemId; }),
                               type);
}

// ---- One tier

void ActiveCoolPlatformAwardItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_round);
  v.Visit(_awardLabel);
  v.Visit(_award1NameCount);
  v.Visit(_award2NameCount);
  v.Visit(_award1IconRoot);
  v.Visit(_award2IconRoot);
  v.Visit(_award1IconSprite);
  v.Visit(_award2IconSprite);
}

void ActiveCoolPlatformAwardItem::SetData(const std::string& round, int award1, int award1Type, int award1Count,
                                          int award2, int award2Type, int award2Count, int activeBattleId) {
  if (_awardLabel) _awardLabel->set_text(LanguageUtil::Get("Active_Award_Label"));
  // The same string holds rounds or damage, depending on the activity. With any other id the label
  // keeps its text.
  if (_round) {
    if (activeBattleId == kChallengeMoge) _round->set_text(LanguageUtil::Get("Active_ChallengeMoge_Damage", {round}));
    if (activeBattleId == kCoolPlatform) _round->set_text(LanguageUtil::Get("QingLiangTai_Round", {round}));
  }
  SetAward(award1, award1Type, award1Count, _award1NameCount.get(), _award1IconRoot.get(), _award1IconSprite.get());
  SetAward(award2, award2Type, award2Count, _award2NameCount.get(), _award2IconRoot.get(), _award2IconSprite.get());
}

void ActiveCoolPlatformAwardItem::SetAward(int award, int type, int count, uikit::UILabel* nameCount,
                                           engine::Transform* root, uikit::UISprite* placeholder) {
  // A count of 0 marks an unused reward: its label, icon root and placeholder are all hidden, so a
  // tier may show just one.
  if (count == 0) {
    SetActive(nameCount ? nameCount->gameObject() : nullptr, false);
    SetActive(root ? root->gameObject() : nullptr, false);
    SetActive(placeholder ? placeholder->gameObject() : nullptr, false);
    return;
  }
  CardBase* card = type == kHeroType ? CardCreater::CreateHeroCard(award, false) : CardCreater::CreateCard(0, award, type);
  if (root)
    if (auto* tip = root->GetComponent<ActiveQltAwardTip>())
      tip->setIdAndType(award, type == kHeroType ? TipType::Hero : TipType::Item);
  // Without a card the placeholder stays visible and the name label is left alone.
  if (!card) return;
  GameObject* go = card->gameObject();
  go->transform()->SetParent(root);
  // Set after the parent change, because local position and scale are relative to the parent: the
  // card sits on the root's origin at half size.
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale({0.5f, 0.5f, 0.5f});
  UIWidgetDepthFixer::setBaseDepth(go, 10);
  SetActive(placeholder ? placeholder->gameObject() : nullptr, false);
  if (nameCount) {
    // An id missing from the item table leaves the name empty, so only the count is shown.
    std::string name;
    if (auto* items = ConfigTable<ItemConfig>())
      if (const ItemConfigData* row = items->getItemConfigData(award)) name = row->ItemName;
    nameCount->set_text(name + LanguageUtil::Get("Common_Num", {count}));
  }
}

// ---- The reward tiers

void AwardDescriptionPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_closeBtn);
  v.Visit(_awardItem);
  v.Visit(_rootObject);
}

void AwardDescriptionPopup::initialize(const BundlePtr& bundle) {
  if (bundle) mActiveBattleId = bundle->getValue<int>("activeBattleId");
}

void AwardDescriptionPopup::Start() {
  PanelBase::Start();
  uikit::OnClick(_closeBtn.get(), this, &AwardDescriptionPopup::OnCloseHandle);
  // The collider's height is the distance between tiers, so it has to be read before the first
  // addTier.
  if (_awardItem)
    if (auto* box = _awardItem->GetComponent<engine::BoxCollider>()) mItemSize = box->size;
  // The two activities keep their tiers in separate tables, with the threshold in damage or in
  // RoundNum; any other id gives an empty list.
  if (mActiveBattleId == kChallengeMoge) {
    if (auto* table = ConfigTable<ActiveChallengeAwardDescriptionConfig>())
      for (const auto& row : table->getAllAwardData())
        if (GameObject* go = addTier(mTiers++))
          go->GetComponent<ActiveCoolPlatformAwardItem>()->SetData(row.damage, row.award1, row.award1Type,
                                                                    row.award1Count, row.award2, row.award2Type,
                                                                    row.award2Count, mActiveBattleId);
  } else if (mActiveBattleId == kCoolPlatform) {
    if (auto* table = ConfigTable<QltAwardDescriptionConfig>())
      for (const auto& row : table->getAllAwardData())
        if (GameObject* go = addTier(mTiers++))
          go->GetComponent<ActiveCoolPlatformAwardItem>()->SetData(row.RoundNum, row.award1, row.award1Type,
                                                                    row.award1Count, row.award2, row.award2Type,
                                                                    row.award2Count, mActiveBattleId);
  }
  // The template is not a tier itself; it is hidden once the last clone has been taken.
  SetActive(_awardItem.get(), false);
  if (engine::Transform* center = transform()->Find("Center"))
    if (ScrollFrame* frame = ScrollFrame::Create(center)) {
      // The frame's close button, the popup's own one and the back key all end in OnCloseHandle.
      frame->OnButtonCloseClick(engine::Bind(this, &AwardDescriptionPopup::OnCloseHandle));
      frame->SetTitleText(LanguageUtil::Get("Active_Award_Des"));
    }
}

// Tiers run downwards from the root: with a collider height of 120, i = 2 gives "Tier3" at y =
// -240.
engine::GameObject* AwardDescriptionPopup::addTier(int i) {
  // The callers use the clone's award component without a test of their own, so the template must
  // have it; otherwise they get null and skip the row.
  if (!_awardItem || !_rootObject || !_awardItem->GetComponent<ActiveCoolPlatformAwardItem>()) return nullptr;
  GameObject* go = engine::Instantiate(_awardItem.get(), _rootObject.get());
  go->set_name("Tier" + std::to_string(i + 1));
  go->transform()->set_localPosition({0, -mItemSize.y * static_cast<float>(i), 0});
  go->transform()->set_localScale(engine::Vector3::one());
  return go;
}

void AwardDescriptionPopup::OnCloseHandle() { PanelManager::Instance().ClosePopup(gameObject()); }

bool AwardDescriptionPopup::onBackKey() {
  OnCloseHandle();
  return true;
}
