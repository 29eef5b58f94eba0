/*
 * Turns gained items into lines of text with an icon or card, by two routes. The popup fills a
 * fixed column of lines at once and closes itself, while GainPropManager floats toasts one after
 * another from a list and keeps further lists queued. Both routes create ItemToast objects and
 * fill them through SetItemToastData, but only the manager starts their timers. In the manager,
 * the end of a toast's fade-in starts the next toast, and the death of the last toast on screen
 * moves on to the next queued list.
 */
#include "inventory/gain_prop_popup.h"

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "tween/audio/audio_manager.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/trigger_sender.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "widgets/colors/const_define.h"
#include "inventory/level_up_result_popup.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

// Entries with this props_id are not shown: GainPropsList erases them and the popup skips them.
constexpr int kHeroExperience = 14;
// The lowest colour that plays the rare sound; higher ones play it too.
constexpr int kRareColor = 5;
constexpr int kRareSound = 8089;

// The card goes under `parent` at local zero and scale one.
void Place(CardBase* card, engine::Transform* parent) {
  // Doing nothing on null lets callers pass the result of CreateCard without checking it.
  if (!card || !parent) return;
  engine::Transform* t = card->transform();
  t->SetParent(parent, false);
  t->set_localPosition(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
}

void DropHeroExperience(std::vector<module_props::PBPropsInfo>& list) {
  std::erase_if(list, [](const module_props::PBPropsInfo& p) { return p.props_id() == kHeroExperience; });
}

}  // namespace

// ---- ItemToast

ItemToast::ItemToast(const ItemToast& o)
    : MonoBase(o),
      m_iconSmall(o.m_iconSmall),
      m_iconCardParent(o.m_iconCardParent),
      m_itemInfo(o.m_itemInfo),
      m_content(o.m_content),
      m_textFirst(o.m_textFirst),
      m_textTitle(o.m_textTitle),
      mLifeTime(o.mLifeTime) {}

// A title takes over the whole toast: the item part and the text before it are hidden, and
// propsInfo is ignored. Without a title the item is shown, and the leading text only if there is
// one.
void ItemToast::SetItemToastData(const ItemToastData& data) {
  if (!data.title.empty()) {
    SetTitleText(data.title);
    if (m_textFirst) m_textFirst->gameObject()->SetActive(false);
    if (m_itemInfo) m_itemInfo->SetActive(false);
  } else {
    SetPropsInfo(&data.propsInfo);
    if (data.textPre.empty()) {
      if (m_textFirst) m_textFirst->gameObject()->SetActive(false);
    } else {
      SetPreText(data.textPre);
    }
  }
  // Only sets the length; the countdown does not run until StartTimer is called.
  mLifeTime = data.lifeTime;
}

void ItemToast::SetPreText(const std::string& str) {
  if (!m_textFirst) return;
  if (!m_textFirst->gameObject()->activeSelf()) m_textFirst->gameObject()->SetActive(true);
  m_textFirst->set_text(str);
}

void ItemToast::SetTitleText(const std::string& str) {
  if (!m_textTitle) return;
  if (!m_textTitle->gameObject()->activeSelf()) m_textTitle->gameObject()->SetActive(true);
  m_textTitle->set_text(str);
}

// An entry with props_id 1 is drawn as a small sprite, with name and colour from the item table;
// any other gets a card, which supplies both. If the row or the card is missing, the name stays
// empty and the colour stays 1, and the text line is still written.
void ItemToast::SetPropsInfo(const module_props::PBPropsInfo* prop) {
  if (!prop) return;
  if (m_itemInfo) m_itemInfo->SetActive(true);
  std::string name;
  int color = 1;
  if (prop->props_id() == 1) {
    if (m_iconSmall) {
      m_iconSmall->set_spriteName(ConsumeIcon::getIconName(prop->props_info_id()));
      m_iconSmall->gameObject()->SetActive(true);
    }
    const ItemConfigData* row = nullptr;
    if (auto* items = ProtoManager::Instance().getProto<ItemConfig>()) row = items->getItemConfigData(prop->props_info_id());
    if (row) {
      name = row->ItemName;
      color = row->ItemColor;
    }
  } else {
    CardBase* card = CardCreater::CreateCard(prop->props_id(), prop->props_info_id(), prop->props_type());
    Place(card, m_iconCardParent.get());
    if (card) {
      // Over the toast's ground.
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 2);
      color = card->CardColor();
      name = card->CardName();
    }
    // This stands inside the card branch, so entries with props_id 1 make no sound whatever their
    // colour. A missing card leaves the colour at 1 and is silent too.
    if (color >= kRareColor)
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kRareSound);
    // Hides the sprite so that it does not show together with the card.
    if (m_iconSmall) m_iconSmall->gameObject()->SetActive(false);
    if (prop->props_type() == module_props::DROP_TYPE_HERO) {
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("heroId", prop->props_info_id());
      TriggerSender::SendTrigger(eGuideTrigger::hero_to_team_index, bundle);
      TriggerSender::SendTrigger(eGuideTrigger::hero_support_avilabe);
    }
  }
  if (m_content)
    m_content->set_text(LanguageUtil::Get(
        "Gain_Prop_Item", std::vector<std::string>{ConstDefine::GetColoredString(name, color),
                                                   ItemIcon::AmountText(prop->props_num())}));
}

void ItemToast::StartTimer(LifeEnd onlifeTimeEnd) {
  mStartTimer = true;
  mLifeTimeEnd = std::move(onlifeTimeEnd);
}

void ItemToast::Update() {
  if (!mStartTimer) return;
  // With a life of 2 seconds, the end comes on the first frame where the summed frame times exceed
  // 2; exactly zero left still counts as alive.
  mLifeTime -= engine::Time::deltaTime();
  if (mLifeTime >= 0) return;
  if (mLifeTimeEnd.get()) {
    // The callback may destroy this toast, so nothing is touched after it. The timer stays on, so
    // a callback that leaves the toast alive is called again on the next update; DieToastCurrent
    // copes with such repeats.
    mLifeTimeEnd.get()(this);
    return;
  }
  // Nobody ends this toast: say so once and take it away rather than every frame forever.
  engine::Debug::LogError("OnTimeLifeEnd callback is null.");
  mStartTimer = false;
  engine::Object::Destroy(gameObject());
}

// ---- GainPropsList

GainPropsList::GainPropsList(std::vector<module_props::PBPropsInfo>* propsList, const std::string& titleText,
                             const std::string& subTitleText, engine::Vector3 spos) {
  // Each early return leaves the list without toasts, so ValidToShow is false. A title is not
  // shown by itself when no items remain after the filtering.
  if (!propsList) return;
  DropHeroExperience(*propsList);
  if (propsList->empty()) return;
  size_t first = 0;
  if (!titleText.empty()) {
    ItemToastData d;
    d.title = titleText;
    itemToastDatas.push_back(d);
  }
  if (!subTitleText.empty()) {
    ItemToastData d;
    d.textPre = subTitleText;
    // The subtitle shares a toast with the first item, so the loop below must start at 1 or that
    // item would appear twice. For example, a title, a subtitle and three items give four toasts:
    // the title, the subtitle with item 0, item 1 and item 2.
    d.propsInfo = propsList->front();
    itemToastDatas.push_back(d);
    first = 1;
  }
  for (size_t i = first; i < propsList->size(); ++i) {
    ItemToastData d;
    d.propsInfo = (*propsList)[i];
    d.lifeTime = 2;
    itemToastDatas.push_back(d);
  }
  endPos = spos + engine::Vector3(0, 180, 0);
}

// ---- GainPropManager

void GainPropManager::Awake() {
  // The newest instance wins. Only the older component is destroyed, not the object it sits on.
  if (GainPropManager* other = s_instance.get(); other && other != this) engine::Object::Destroy(other);
  s_instance = this;
}

void GainPropManager::ShowDrops(const GainPropsList& gains) {
  // An empty mCurrentShow means that no toast is on screen, so the list can start at once;
  // otherwise it waits its turn behind the lists queued earlier.
  if (mCurrentShow.empty()) {
    mCurGain = gains;
    ShowCurGainItem();
  } else {
    mPropsQueue.push_back(gains);
  }
}

void GainPropManager::ShowDrops(std::vector<module_props::PBPropsInfo> propsList) {
  ShowDrops(std::move(propsList), engine::Vector3::zero());
}

void GainPropManager::ShowDrops(std::vector<module_props::PBPropsInfo> propsList, engine::Vector3 stdPos) {
  // The constructor erases entries from the vector it is given. Here that is this function's own
  // by-value copy, so the caller's list keeps them.
  ShowDrops(GainPropsList(&propsList, "", "", stdPos));
}

void GainPropManager::ShowDrops(std::vector<module_props::PBPropsInfo> propsList, const std::string& title,
                                const std::string& subTitle, engine::Vector3 startPos) {
  GainPropsList gains(&propsList, title, subTitle, startPos);
  // The constructor fills only the toasts and endPos, so these three fields have to be set
  // separately before the list is handed on.
  gains.title = title;
  gains.subTitle = subTitle;
  gains.startPos = startPos;
  ShowDrops(gains);
}

ItemToast* GainPropManager::CreateItemToast() {
  // Loaded on first use and kept for later toasts; if the load fails, the next call tries again.
  if (!mItemProto.get()) mItemProto = engine::Resources::Load<engine::GameObject>(kToastPrefab);
  engine::GameObject* proto = mItemProto.get().get();
  if (!proto) {
    engine::Debug::LogError(std::string("GainPropManager: no prefab ") + kToastPrefab);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(proto);
  return go->GetComponent<ItemToast>();
}

void GainPropManager::ShowCurGainItem() {
  if (!mCurGain || !mCurGain->ValidToShow()) return;
  // Must be a copy, since pop_front destroys the element that a reference would point to.
  ItemToastData data = mCurGain->itemToastDatas.front();
  mCurGain->itemToastDatas.pop_front();
  ShowToast(data);
}

// With the default durations a toast fades in until 0.6 s, waits, fades out from 1.5 s to 1.8 s
// and reaches endPos at 1.8 s. The next toast starts at 0.6 s, so neighbours overlap. The 2 s life
// timer runs beside the tweens and ends the toast if the fade-out has not done so.
ItemToast* GainPropManager::ShowToast(const ItemToastData& data) {
  ItemToast* toast = CreateItemToast();
  if (!toast) return nullptr;
  // Listed before the timer starts, because DieToastCurrent ignores a toast that it cannot find
  // here.
  mCurrentShow.emplace_back(toast);
  toast->SetItemToastData(data);
  engine::Ref<GainPropManager> self(this);
  toast->StartTimer(engine::Bind(this, &GainPropManager::DieToastCurrent));
  engine::Transform* t = toast->transform();
  t->SetParent(transform(), false);
  t->set_localScale(engine::Vector3::one());
  // ShowToast is public and can be called before any list was given; start and end are then both
  // zero.
  const engine::Vector3 start = mCurGain ? mCurGain->startPos : engine::Vector3::zero();
  const engine::Vector3 end = mCurGain ? mCurGain->endPos : engine::Vector3::zero();
  t->set_localPosition(start);
  uikit::TweenPosition::Begin(toast->gameObject(), m_MoveDutation, end);
  uikit::TweenAlpha* alpha = uikit::TweenAlpha::Begin(toast->gameObject(), m_FadeInDuration, 1);
  // The start value is forced to 0 and sampled at once, so the toast is not drawn opaque before
  // the tween's first step.
  alpha->from = 0;
  alpha->Sample(0, false);
  // Held as Refs because the toast or its tween may be destroyed before the callbacks run; a Ref
  // can be tested for that, a raw pointer cannot.
  engine::Ref<ItemToast> toastRef(toast);
  engine::Ref<uikit::TweenAlpha> alphaRef(alpha);
  uikit::EventDelegate::Add(
      alpha->onFinished,
      [self, toastRef, alphaRef] {
        // its tween may be gone too
        if (!self || !alphaRef) return;
        // Starting the next toast here, rather than when this one dies, is what makes the stream
        // overlap.
        self->ShowCurGainItem();
        uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(alphaRef->gameObject(), self->m_FadeOutDuration, 0);
        // Places the end of the fade at the end of the move: 1.8 - 0.3 - 0.6 = 0.9 s of waiting
        // after the fade-in. The three durations must keep this from going negative.
        fade->delay = self->m_MoveDutation - self->m_FadeOutDuration - self->m_FadeInDuration;
        uikit::EventDelegate::Add(
            fade->onFinished,
            engine::Bind(self.get(), [toastRef](GainPropManager* self) {
              if (toastRef) self->DieToastCurrent(toastRef.get());
            }),
            true);
      },
      true);
  return toast;
}

void GainPropManager::DieToastCurrent(ItemToast* toast) {
  auto it = std::find_if(mCurrentShow.begin(), mCurrentShow.end(), [toast](const auto& r) { return r.get() == toast; });
  if (it == mCurrentShow.end()) return;  // already gone: its timer and its fade both end it
  // Taken off the list before the emptiness test below, which decides whether the next queued list
  // may start.
  mCurrentShow.erase(it);
  if (toast) engine::Object::Destroy(toast->gameObject());
  if (mCurrentShow.empty()) MoveToNextGains();
}

void GainPropManager::MoveToNextGains() {
  // Goes on only when the current list is used up, no toast is on screen and a list is waiting.
  // ShowCurGainItem then starts the first toast, and the others follow from its fade-in.
  if ((mCurGain && mCurGain->ValidToShow()) || !mCurrentShow.empty() || mPropsQueue.empty()) return;
  mCurGain = mPropsQueue.front();
  mPropsQueue.pop_front();
  ShowCurGainItem();
}

// ---- GainPropPopup

void GainPropPopup::Start() {
  if (auto* panel = GetComponent<uikit::UIPanel>()) panel->set_depth(910);
  PanelBase::Start();
}

void GainPropPopup::set_Type(AdapterType value) {
  mType = value;
  static const char* const kNames[] = {"Top", "Center", "Bottom"};
  // The value may come from a plain int in the bundle, so anything outside 0 to 2 falls back to
  // Top instead of reading past the array; a value of 7 looks for "Top". mType still keeps the
  // number as given.
  const char* name = kNames[static_cast<int>(value) >= 0 && static_cast<int>(value) <= 2 ? static_cast<int>(value) : 0];
  engine::Transform* child = transform()->Find(name);
  if (!child) {
    engine::Debug::LogError(std::string("GainPropPopup cannot find the ") + name);
    return;
  }
  // Reparenting with false keeps the local position, which initialize then sets for the chosen
  // anchor.
  if (_itemParent) _itemParent->SetParent(child, false);
}

ItemToast* GainPropPopup::CreateItemToast() {
  // A prototype already set on the popup is used first; the manager's prefab is loaded only when
  // there is none.
  if (!m_ItemProto) m_ItemProto = engine::Resources::Load<engine::GameObject>(GainPropManager::kToastPrefab);
  if (!m_ItemProto) return nullptr;
  engine::GameObject* go = engine::Instantiate(m_ItemProto.get());
  // The prototype may be inactive, and its copy would then be invisible.
  go->SetActive(true);
  return go->GetComponent<ItemToast>();
}

void GainPropPopup::initialize(const BundlePtr& bundle) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/u_get");
  LevelUpResultPopup::CheckLevelUp(0, 0);
  if (!bundle || !bundle->contains("props")) {
    // Nothing to list: closed at once rather than left open over the screen.
    engine::Debug::LogError("GainPropPopup opened without \"props\"");
    PanelManager::Instance().ClosePopup(gameObject(), 0);
    return;
  }
  const auto props = bundle->getValue<std::vector<module_props::PBPropsInfo>>("props");
  if (bundle->contains("callback")) mCallback = bundle->getValue<FCallBack>("callback");
  AdapterType type = AdapterType::Top;
  if (bundle->contains("adapter")) {
    // Callers may store the adapter either as the enum or as an int, so the stored type is checked
    // before it is read.
    type = bundle->getTypeOf("adapter") == &typeid(AdapterType) ? bundle->getValue<AdapterType>("adapter")
                                                                 : static_cast<AdapterType>(bundle->getValue<int>("adapter"));
  }
  set_Type(type);
  if (_itemParent) {
    engine::Vector3 at = type == AdapterType::Center   ? engine::Vector3(0, -60, 0)
                         : type == AdapterType::Bottom ? engine::Vector3(0, 130, 0)
                                                       : engine::Vector3(0, -300, 0);
    // An offset in the bundle replaces the anchor's default position rather than adding to it.
    if (bundle->contains("offset")) at = bundle->getValue<engine::Vector3>("offset");
    _itemParent->set_localPosition(at);
  }
  const std::string pre = LanguageUtil::Get("GainProps");
  int k = 0;
  for (const auto& entry : props) {
    // Skipped before k is raised, so these entries do not use up a line. Of seven entries with one
    // such among them, the first five of the other six are shown.
    if (entry.props_id() == kHeroExperience) continue;
    if (k >= kMaxLines) break;
    ItemToast* line = CreateItemToast();
    // Without a prototype no line can be made; the popup stays empty and still closes after the
    // delay below.
    if (!line) break;
    ItemToastData data;
    data.textPre = pre;
    data.propsInfo = entry;
    line->SetItemToastData(data);
    engine::Transform* t = line->transform();
    t->SetParent(_itemParent.get(), false);
    // With the default distance of -52 the lines stand at y = 0, -52, -104, -156 and -208.
    t->set_localPosition(engine::Vector3(0, m_ItemDistance * static_cast<float>(k), 0));
    t->set_localScale(engine::Vector3::one());
    mLines.push_back(line);
    ++k;
  }
  // StartTimer is not called for these lines, so they do not expire by themselves and stay until
  // the popup goes.
  PanelManager::Instance().ClosePopup(gameObject(), 1.5f);
}

void GainPropPopup::PreDestroy() {
  if (mDestroyed) return;
  // Set before the messages, the callback and ClosePopup, so that if one of them leads back here
  // the second call returns at once and nothing is sent twice.
  mDestroyed = true;
  PanelBase::PreDestroy();
  MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  MsgManager::Instance().SendMsg(MsgID::EXIT_GAIN_POPUP);
  // Runs after both messages and before the guide triggers, so the opener's follow-up comes ahead
  // of any guide step these start.
  if (mCallback) mCallback();
  PanelManager::Instance().ClosePopup(gameObject());
  for (eGuideTrigger t : {eGuideTrigger::EQUIP_ENABLE, eGuideTrigger::JEWEL_ENABLE, eGuideTrigger::XINGWU_ENABLE,
                          eGuideTrigger::equip_evolution_avaliable, eGuideTrigger::hero_soul_drop,
                          eGuideTrigger::qingpu_avalible})
    TriggerSender::SendTrigger(t);
}

// ---- ItemIcon and DropItemIcon

std::string ItemIcon::AmountText(int64_t num) { return ConstDefine::GetNumString(num); }

void ItemIcon::SetPropsInfo(const module_props::PBPropsInfo& prop) {
  CardBase* card = CardCreater::CreateCard(prop.props_id(), prop.props_info_id(), prop.props_type());
  // Without a card the name label keeps its old text, while the amount is still written.
  if (card && _label) _label->set_text(card->CardName());
  if (_labelNum) _labelNum->set_text(LanguageUtil::Get("Common_Num", std::vector<std::string>{AmountText(prop.props_num())}));
  Place(card, transform());
}

void DropItemIcon::SetPropsInfo(const module_props::PBPropsInfo& prop, int32_t& items, int32_t& silvers) {
  // Both results are overwritten, not added to, so a caller that wants totals has to sum them
  // itself.
  items = 0;
  silvers = 0;
  gameObject()->SetActive(true);
  CardBase* card = CardCreater::CreateCard(prop.props_id(), prop.props_info_id(), prop.props_type());
  if (prop.props_type() == module_props::DROP_TYPE_NUMERICAL) {
    // A numerical drop counts as one item however large it is: 500 silver gives items 1 and
    // silvers 500, while ten pieces of an ordinary item give items 10 and silvers 0.
    items = 1;
    if (prop.props_id() == module_props::NUMERICAL_SILVER) silvers = prop.props_num();
  } else {
    items = prop.props_num();
  }
  engine::Debug::LogWarning("drop amount : " + std::to_string(prop.props_num()));
  // Shows the amount in full digits, unlike ItemIcon, which goes through AmountText.
  if (_label)
    _label->set_text(LanguageUtil::Get("Common_Multiply", std::vector<std::string>{std::to_string(prop.props_num())}));
  Place(card, transform());
}
