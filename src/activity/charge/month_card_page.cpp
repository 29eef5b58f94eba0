/*
 * Serves two hall entries with one page, the first-charge gift and the month card, each drawn by a
 * root of its own. The award id decides which: the month card is filled at once from local data,
 * while the gift stays hidden until its enter reply arrives. An activity refresh goes to both
 * roots whichever is on show, and each reads from its activity's red point whether there is
 * something to claim. Buying and claiming do not change the page themselves; new states arrive
 * through these messages.
 */
#include "activity/charge/month_card_page.h"

#include "activity/charge/page_parts.h"
#include "activity/widgets/show_if.h"
#include "config/tables/audio_effect.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "inventory/pack_item_base.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "core/textutil/cs_number.h"
#include "ui/overlay/item_tips.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "widgets/atlas/icon_atlas.h"
#include "ui/overlay/toasts.h"

using activity_ui::SetActive;
using engine::GameObject;

namespace {

const ActiveCell* Active(int id) { return ActiveData::Instance().getActive(id); }

}  // namespace

// ---- The first-charge gift

void AwardTemplateFirstChargeRoot::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_btnBuy);
  v.Visit(_btnGet);
  v.Visit(_uitInfo1);
  v.Visit(_uitInfo2);
  v.Visit(_uitInfo3);
  v.Visit(_uitTitle);
  v.Visit(_uitAward);
  v.Visit(_labelAward);
  v.Visit(_itemRoot);
  v.Visit(_item);
  v.Visit(m_BigWeapon);
  // An unset mItems means that the rewards have not been built yet, which is a different state
  // from a built but empty list.
  if (mItems)
    for (auto& go : *mItems) v.Visit(go);
}

void AwardTemplateFirstChargeRoot::Start() {
  uikit::OnClick(_btnBuy.get(), this, &AwardTemplateFirstChargeRoot::onBuy);
  uikit::OnClick(_btnGet.get(), this, &AwardTemplateFirstChargeRoot::onGet);
  // Matched to kPictures by index. The array holds four targets, so kPictures must not have more
  // entries than that.
  uikit::UITexture* targets[4] = {_uitInfo1.get(), _uitInfo2.get(), _uitInfo3.get(), _uitTitle.get()};
  for (size_t i = 0; i < std::size(kPictures); ++i) charge_pages::LoadPicture(kPictures[i], this, targets[i]);
  if (_labelAward) _labelAward->set_text(LanguageUtil::Get("Charge_FirstCharge_Award"));
  auto* effects = ConfigTable<UIEffectConfig>();
  const auto* row = effects ? effects->getEffect(kEffect) : nullptr;
  auto* prefab = row ? engine::Resources::Load<GameObject>(row->effecturl()) : nullptr;
  if (prefab && _uitAward) {
    // The effect goes under the award picture's parent and so becomes its sibling, not its child.
    GameObject* go = engine::Instantiate(prefab, _uitAward->transform()->parent());
    go->transform()->set_localPosition(engine::Vector3::zero());
    go->transform()->set_localScale(engine::Vector3::one());
  }
}

void AwardTemplateFirstChargeRoot::onBuy() { NetManager::Instance().GameRequest().EnterChargePage(); }

void AwardTemplateFirstChargeRoot::onGet() { NetManager::Instance().GameRequest().FirstChargeGetAward(); }

// Called with data on the enter reply and with null on a refresh. Null keeps the last reply in
// mRes, so the buttons can change without asking the server again.
void AwardTemplateFirstChargeRoot::setData(const module_charge::PBEnterFirstChargeGiftRes* res) {
  if (res) mRes = *res;
  // Both buttons start out hidden, so if the activity has no entry neither is offered.
  SetActive(_btnBuy.get(), false);
  SetActive(_btnGet.get(), false);
  if (const ActiveCell* cell = Active(module_define::ACTIVE_FIRST_CHARGE_GIFT)) {
    const bool claimable = cell->getRedPoint() >= 1;
    SetActive(_btnBuy.get(), !claimable);
    SetActive(_btnGet.get(), claimable);
  }
  // The buttons are settled by now. A refresh that comes before the first reply has no rewards to
  // draw and ends here.
  if (!mRes) return;
  const auto& rewards = mRes->drop_list().props_list();
  if (!mItems && _item && _itemRoot) {
    _item->SetActive(true);
    // Set before the loop, so the rewards are built once: even an empty list counts as built, and
    // later calls skip this block.
    mItems.emplace();
    const auto* box = _item->GetComponent<engine::BoxCollider>();
    // The x positions come from the reward count and the width of the template's box, taken as 0
    // if it has none. The loop stops at the shorter of rewards and positions.
    const std::vector<float> xs = PositionCalc::calcPositions(0, rewards.size(), box ? box->size.x : 0);
    for (int i = 0; i < rewards.size() && i < static_cast<int>(xs.size()); ++i) {
      GameObject* copy = engine::Instantiate(_item.get(), _itemRoot.get());
      copy->transform()->set_localScale(engine::Vector3::one());
      copy->transform()->set_localPosition({xs[static_cast<size_t>(i)], 0, 0});
      if (auto* pack = copy->GetComponent<PackItemBase>()) {
        pack->setItem(rewards.Get(i), 0);
        pack->setCardDepth(kCardDepth);
      }
      mItems->emplace_back(copy);
      // The reward at this index also feeds the large weapon picture. Its tip is bound to
      // GetBigWeaponId and not to a fixed id. As this block runs once, the tip is registered at
      // most once.
      if (i == m_AwardTipsIndex) {
        m_BigWeaponId = rewards.Get(i).props_info_id();
        if (m_BigWeapon)
          TipManager::RegisterTipEvent(m_BigWeapon.get(), engine::Bind(this, &AwardTemplateFirstChargeRoot::GetBigWeaponId));
      }
    }
    // The template was switched on for copying and is hidden again, so that only the copies are
    // seen.
    _item->SetActive(false);
  }
  // An empty mPath means that no atlas picture is held yet. It is filled only after the atlas has
  // given a material, so a failed lookup is tried again on the next call and leaves nothing for
  // OnDestroy to release.
  if (mPath.empty() && !rewards.empty() && _uitAward) {
    auto* items = ConfigTable<ItemConfig>();
    const ItemConfigData* row = items ? items->getItemConfigData(rewards.Get(0).props_info_id()) : nullptr;
    engine::Material* mat = nullptr;
    engine::Rect uv;
    if (row && IconAtlas::Instance().getItem(row->ItemRes, mat, uv) && mat) {
      _uitAward->set_material(mat);
      _uitAward->set_uvRect(uv);
      mPath = row->ItemRes;
    }
  }
}

void AwardTemplateFirstChargeRoot::OnDestroy() {
  mDestroy = true;
  for (uikit::UITexture* t : {_uitInfo1.get(), _uitInfo2.get(), _uitInfo3.get(), _uitTitle.get()})
    charge_pages::UnloadPicture(t);
  // The large picture is the icon atlas's, given back by its path.
  if (!mPath.empty()) {
    IconAtlas::Instance().releaseItem(mPath);
    // Cleared together with the release, so the same atlas item cannot be given back twice.
    mPath.clear();
  }
}

// ---- The month card

void AwardTemplateMonthCardRoot::VisitRefs(engine::RefVisitor& v) {
  for (auto& l : _labelInfo) v.Visit(l);
  v.Visit(_labelDeadTime);
  v.Visit(_uitTitle);
  v.Visit(_uitInfo);
  v.Visit(_btnBuy);
  v.Visit(_btnGet);
  v.Visit(_btnContinue);
  v.Visit(_btnAlready);
  for (auto& go : _infos) v.Visit(go);
}

void AwardTemplateMonthCardRoot::Start() {
  uikit::OnClick(_btnBuy.get(), this, &AwardTemplateMonthCardRoot::onBuy);
  // Renewing shares the handler of buying: both lead to the charge page.
  uikit::OnClick(_btnContinue.get(), this, &AwardTemplateMonthCardRoot::onBuy);
  uikit::OnClick(_btnGet.get(), this, &AwardTemplateMonthCardRoot::onGet);
  charge_pages::LoadPicture(kTitle, this, _uitTitle.get());
  charge_pages::LoadPicture(kPattern, this, _uitInfo.get());
  // The text keys count from 1, so label 0 reads Charge_Month_Info1.
  for (size_t i = 0; i < _labelInfo.size(); ++i)
    if (_labelInfo[i]) _labelInfo[i]->set_text(LanguageUtil::Get("Charge_Month_Info" + std::to_string(i + 1)));
}

void AwardTemplateMonthCardRoot::onBuy() { NetManager::Instance().GameRequest().EnterChargePage(); }

void AwardTemplateMonthCardRoot::setData() {
  const bool used = PlayerData::Instance().getMonthCardUsed();
  const ActiveCell* cell = Active(module_define::ACTIVE_MONTH_CARD);
  // Without an activity entry the root stays as it was, its buttons included.
  if (!cell) return;
  // The end date is the activity's first parameter, in seconds; 0 stands for none.
  const int64_t end = cell->ActiveOpenData && !cell->ActiveOpenData->param().empty() ? cell->ActiveOpenData->param(0) : 0;
  // Multiplying by 1000 turns the seconds into milliseconds, 86400 into 86400000. The product is
  // worked out in 64 bits, so a present-day time does not overflow.
  if (cell->ActiveOpenData && !cell->ActiveOpenData->param().empty() && _labelDeadTime)
    _labelDeadTime->set_text(LanguageUtil::Get(
        "Charge_Month_DeadTime", {LanguageUtil::FormatTime(TimeUtil::getDateTime(end * 1000),
                                                           LanguageUtil::Get("Charge_Month_DeadTimeFormat"))}));
  // With the card in use, a red point of 1 shows the get button and 0 the already mark, each
  // beside the continue button. Without a card only the buy button is shown, whatever the red
  // point says.
  const bool claimable = cell->getRedPoint() >= 1;
  SetActive(_labelDeadTime ? _labelDeadTime->gameObject() : nullptr, used);
  SetActive(_btnBuy.get(), !used);
  SetActive(_btnGet.get(), used && claimable);
  SetActive(_btnAlready.get(), used && !claimable);
  SetActive(_btnContinue.get(), used);
  // A card ever bought has an end date: the line offering it gives way, once.
  if (end >= 1 && !_infos.empty() && _infos[0] && _infos[0]->activeSelf()) {
    // Hiding this line also marks the shift as done: later refreshes find it inactive and skip the
    // block. Otherwise the remaining lines would move by kInfoShift on every refresh.
    _infos[0]->SetActive(false);
    for (size_t i = 1; i < _infos.size(); ++i)
      if (_infos[i]) {
        engine::Vector3 p = _infos[i]->transform()->localPosition();
        p.y += kInfoShift;
        _infos[i]->transform()->set_localPosition(p);
      }
  }
}

void AwardTemplateMonthCardRoot::onGet() {
  const ActiveCell* cell = Active(module_define::ACTIVE_MONTH_CARD);
  if (!cell) return;
  // Tested again at the click, since the red point may have changed after the buttons were last
  // set. With nothing to claim the player gets a toast and no request is sent.
  if (cell->getRedPoint() <= 0) {
    ToastKey("Charge_Month_Already", kToastSeconds);
    return;
  }
  NetManager::Instance().GameRequest().MonthCardDailyAward();
}

void AwardTemplateMonthCardRoot::OnDestroy() {
  // These are the two pictures that Start loaded for this root; the page's role picture is not
  // touched here.
  charge_pages::UnloadPicture(_uitTitle.get());
  charge_pages::UnloadPicture(_uitInfo.get());
  mDestroy = true;
}

// ---- The page

void AwardTemplateMonthCard::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_monthRoot);
  v.Visit(_firstChargeRoot);
  v.Visit(_lebelTitle);
  v.Visit(_uitRole);
}

void AwardTemplateMonthCard::setData(const AwardClass& info) {
  // Both roots are hidden first, as at most one of them belongs to the entry being opened.
  SetActive(_monthRoot ? _monthRoot->gameObject() : nullptr, false);
  SetActive(_firstChargeRoot ? _firstChargeRoot->gameObject() : nullptr, false);
  if (_lebelTitle) _lebelTitle->set_text(info.awardName);
  if (info.awardId == module_define::ACTIVE_FIRST_CHARGE_GIFT) {
    // Both entries make this page; the gift's goes by a name of its own so the two can be told apart.
    gameObject()->set_name(kFirstChargeName);
    // The gift root is not shown here; setFirstChargeData turns it on once a reply with data has
    // come.
    NetManager::Instance().GameRequest().FirstChargeEnterPage();
    MsgManager::Instance().AddMsgHandler(MsgID::CHARGE_FIRSTCHARGE_ENTER, this);
  } else if (info.awardId == module_define::ACTIVE_MONTH_CARD) {
    // The month card needs no reply: its state is read from the player and activity data already
    // held.
    SetActive(_monthRoot ? _monthRoot->gameObject() : nullptr, true);
    setMonthCardData();
  }
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
  // The texture name is read as the number of a hero resource. Text that is not a number, or a
  // number without a row, ends the method with no role picture loaded; the rest of the page is
  // already set up.
  const std::optional<int32_t> resId = textutil::TryParseInt32(info.awardMainTexture);
  auto* heroes = ConfigTable<HeroResConfig>();
  const HeroResConfigData* res = resId && heroes ? heroes->getHeroResConfigData(*resId) : nullptr;
  if (!res) return;
  // Loading may outlast the page, so the callback tests this reference and does not rely on a bare
  // this pointer.
  engine::Ref<AwardTemplateMonthCard> self(this);
  TextureLoader::Load<int>(
      res->imageName,
      [self](engine::Texture2D* tex, int param) {
        // a texture that comes after the page is gone is released
        if (self) {
          self->onLoaded(tex, param);
        } else if (tex) {
          TextureLoader::Unload(tex);
        }
      },
      info.awardId);
}

// The param is the award id that was handed to the loader, so the figure follows the entry that
// asked for it. Each texture that arrives here is either shown or unloaded.
void AwardTemplateMonthCard::onLoaded(engine::Texture2D* tex, int param) {
  if (!tex) return;
  const bool known = param == module_define::ACTIVE_MONTH_CARD || param == module_define::ACTIVE_FIRST_CHARGE_GIFT;
  // The page may still be referenced after it was marked as destroyed, so being called does not
  // prove that the picture is wanted.
  if (mDestroy || !_uitRole || !known) {
    TextureLoader::Unload(tex);
    return;
  }
  charge_pages::ShowPicture(tex, true, _uitRole.get());
  // The first-charge figure faces the other way.
  const float x = param == module_define::ACTIVE_FIRST_CHARGE_GIFT ? -kRoleScale : kRoleScale;
  _uitRole->transform()->set_localScale({x, kRoleScale, 0});
}

void AwardTemplateMonthCard::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::ACTIVE_DATA_REFRESH) {
    // A refresh brings no gift data. With null the gift root updates its buttons from the last
    // state but is not turned on if it is still hidden.
    setFirstChargeData(nullptr);
    setMonthCardData();
  } else if (msgID == MsgID::CHARGE_FIRSTCHARGE_ENTER) {
    const auto res = bundle && bundle->contains("Res")
                         ? bundle->getValue<std::shared_ptr<module_charge::PBEnterFirstChargeGiftRes>>("Res")
                         : nullptr;
    // The pointer is only lent for this call; the gift root copies the message into mRes. A reply
    // without data arrives as null and is handled like a refresh.
    setFirstChargeData(res.get());
  }
}

void AwardTemplateMonthCard::setMonthCardData() {
  if (_monthRoot) _monthRoot->setData();
}

void AwardTemplateMonthCard::setFirstChargeData(const module_charge::PBEnterFirstChargeGiftRes* first) {
  if (!_firstChargeRoot) return;
  if (first) _firstChargeRoot->gameObject()->SetActive(true);
  _firstChargeRoot->setData(first);
}

void AwardTemplateMonthCard::OnDestroy() {
  // Only the role picture is the page's own to unload; the two roots give back theirs in their own
  // OnDestroy.
  charge_pages::UnloadPicture(_uitRole.get());
  AwardTemplateBase::OnDestroy();
}
