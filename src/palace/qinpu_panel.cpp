/*
 * Shows the guqin pieces as a staggered list with a detail area, and sends the unlock and upgrade
 * requests for the chosen one. QinpuPanel builds one QinpuItem per config row, then
 * ApplyServerData lays the player's poems over them; a server reply goes through the same method
 * before its effect plays. An item resolves its poem to a config node, and that node drives the
 * attributes, materials and cost in QinpuBottomInfo. The list held by the panel is also handed to
 * the attribute popup, which sums it by type. A small separate popup leads to the panel from an
 * item.
 */
#include "palace/qinpu_panel.h"

#include <string>
#include <utility>

#include "config/proto_manager.h"
#include "config/proto_table.h"
#include "config/tables/audio_effect.h"
#include "config/tables/module_unlock.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/qinqu.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "world/scene_manager.h"
#include "ui/overlay/toasts.h"

namespace {

using engine::GameObject;
using engine::Ref;

using config_tables::Table;

using uikit::optional_parts::SetText;
using uikit::optional_parts::Show;
using uikit::optional_parts::OnClick;

// A node row is identified by id and level together. The result is null when the table or the row
// is missing, and callers check for that.
const config::DBQinquNode* Node(int32_t id, int32_t level) {
  QinquNodeConfig* nodes = Table<QinquNodeConfig>();
  return nodes ? nodes->GetQinquNode(id, level) : nullptr;
}

// Null means that there is no further level, which SetCurrentItem turns into the MAX_LEVEL layout.
const config::DBQinquNode* NextNode(const config::DBQinquNode* node) {
  return node && node->nextlevelexist() > 0 ? Node(node->qinqunodeid(), node->level() + 1) : nullptr;
}


using net_access::Request;

constexpr int kAudioOpen = 3009;
constexpr float kOddColumnX = 108.0f;

}  // namespace

// ---- QinpuItem

void QinpuItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_TextName);
  v.Visit(m_SelectTag);
  v.Visit(m_RedDot);
  v.Visit(m_Icon);
  v.Visit(m_dragObject);
  v.Visit(m_UnlockEffect);
  v.Visit(m_UpgradeEffect);
}

// The item takes the clicks itself but passes presses and drags on, since its own collider would
// otherwise keep them from the scroll object.
void QinpuItem::Awake() {
  auto* listener = uikit::UIEventListener::Get(gameObject());
  listener->onClick = engine::Bind(this, [](QinpuItem* self, GameObject*) {
    if (self->m_callback) self->m_callback.get()(self);
  });
  // A drag that starts on an item still scrolls the list.
  listener->onPress = engine::Bind(this, [](QinpuItem* self, GameObject*, bool pressed) {
    if (self->m_dragObject) self->m_dragObject->SendMessage("OnPress", pressed);
  });
  listener->onDrag = engine::Bind(this, [](QinpuItem* self, GameObject*, engine::Vector2 delta) {
    if (self->m_dragObject) self->m_dragObject->SendMessage("OnDrag", delta);
  });
}

// Gives back the icon requested in InitData. The isInstance check comes first because the atlas
// may already be gone when the scene is torn down.
void QinpuItem::OnDestroy() {
  if (mHasQinqu && !mQinqu.iconres().empty() && IconAtlas::isInstance()) IconAtlas::Instance().releaseItem(mQinqu.iconres());
}

// The config row is copied into the item. SetData(nullptr) puts the item in its locked state,
// which ApplyServerData later replaces for poems the player has.
void QinpuItem::InitData(const config::DBQinqu& qinqu, GameObject* dragObject, std::function<void(QinpuItem*)> callback) {
  mQinqu = qinqu;
  mHasQinqu = true;
  m_dragObject = dragObject;
  m_callback = std::move(callback);
  SetData(nullptr);
  engine::Material* mat = nullptr;
  engine::Rect uv;
  // getItem fills mat and uv, so they are used only after it has returned true; a row without an
  // icon name never asks the atlas.
  if (!qinqu.iconres().empty() && IconAtlas::Instance().getItem(qinqu.iconres(), mat, uv) && m_Icon) {
    m_Icon->set_material(mat);
    m_Icon->set_uvRect(uv);
  }
}

// A null poem, or one without paragraphs, gives the locked look. Otherwise the first paragraph's
// id and level pick the node, and later paragraphs play no part in the item.
void QinpuItem::SetData(const module_guqin::PBPoem* poem) {
  if (mQinqu.nodelist_size() == 0) {
    engine::Debug::LogError("Current qinqu node is error : " + std::to_string(poem ? poem->poem_id() : mQinqu.qinquid()));
    return;
  }
  if (poem && poem->paragraphs_size() > 0) {
    const module_guqin::PBParagraph& first = poem->paragraphs(0);
    mNode = Node(first.paragraph_id(), first.paragraph_level());
    if (m_TextName && mNode) {
      m_TextName->set_color(engine::Color::white());
      m_TextName->set_text(mNode->name());
    }
    return;
  }
  // A locked piece still gets a node, its first one at level 1, so that the detail area can
  // preview the attribute it would bring.
  mNode = Node(mQinqu.nodelist(0), 1);
  SetText(m_TextName, LanguageUtil::Get("Qinpu_Locked", std::vector<std::string>{mQinqu.name()}));
}

void QinpuItem::set_Selected(bool value) {
  if (m_SelectTag && m_SelectTag->activeSelf() != value) m_SelectTag->SetActive(value);
}

void QinpuItem::set_RedDotEnable(bool value) { Show(m_RedDot, value); }

// The slot is passed by reference and filled on first use, so each effect is loaded once and
// restarted afterwards. Null comes back if the effect has no path or its prefab fails to load.
GameObject* QinpuItem::Effect(Ref<GameObject>& slot, int effectId) {
  if (!slot) {
    UIEffectConfig* effects = Table<UIEffectConfig>();
    const std::string path = effects ? effects->GetEffecetUrl(effectId) : std::string();
    GameObject* prefab = path.empty() ? nullptr : engine::Resources::Load<GameObject>(path);
    if (!prefab) return nullptr;
    GameObject* go = engine::Instantiate(prefab, transform());
    go->transform()->set_localPosition({0, 0, 0});
    go->transform()->set_localScale(engine::Vector3::one());
    slot = go;
  }
  if (auto* particles = slot->GetComponent<engine::ParticleSystem>()) {
    // Stopping first makes an effect that is still running start over from the beginning; the
    // argument includes child particle systems.
    particles->Stop(true);
    particles->Play(true);
  }
  return slot.get();
}

void QinpuItem::PlayUnlockEffect() { Effect(m_UnlockEffect, m_UnlockEffectId); }

void QinpuItem::PlayUpgradeEffect() {
  Effect(m_UpgradeEffect, m_UpgradeEffectId);
  if (m_UnlockEffect) engine::Object::Destroy(m_UnlockEffect.get());
  // With the slot emptied, a later PlayUnlockEffect creates a new object instead of using the
  // destroyed one.
  m_UnlockEffect = nullptr;
}

// ---- Attributes

void QinpuAttrItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_TextName);
  v.Visit(m_TextAttrType);
  v.Visit(m_TextAttrValue);
}

// Percentages are stored in hundredths of a percent and shown with no more decimals than needed:
// 1200 gives "+12%", 1250 gives "+12.5%" and 1234 gives "+12.34%". Plain values are printed as
// they are.
std::string QinpuAttrItem::ValueText(int32_t value, bool percentage) {
  if (!percentage) return "+" + std::to_string(value);
  const char* format = value % 100 == 0 ? "F0" : value % 10 == 0 ? "F1" : "F2";
  return "+" + textutil::FormatDouble(value * 0.01, format) + "%";
}

void QinpuAttrItem::SetNodeData(const config::DBQinquNode* node) {
  if (!node) {
    engine::Debug::LogError("Oh! Alleluia. There is something wrong!");
    return;
  }
  SetText(m_TextName, node->name());
  ProperityConfig* props = Table<ProperityConfig>();
  const ProperityConfigData* row = props ? props->getProperity(node->attrtype()) : nullptr;
  // Without a property row only the name has been updated; the type and value labels keep their
  // earlier text.
  if (!row) return;
  SetText(m_TextAttrType, row->properityName);
  SetText(m_TextAttrValue, ValueText(node->attrvalue(), row->properityPercentage == 1));
}

// ---- QinpuBottomInfo

void QinpuBottomInfo::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&m_CardRoot, &m_MatGo, &m_CostGo}) v.Visit(*r);
  for (auto* r : {&m_TextName, &m_TextNum, &m_TextUnlockTips, &m_TextEmpty, &m_TextSilver, &m_LabelButton,
                  &m_TextMatsTitle})
    v.Visit(*r);
  v.Visit(m_AttrCurr);
  v.Visit(m_AttrNext);
  v.Visit(mItemCard);
}

// The handler sits on the card root's parent, because the card itself doesn't exist until
// SetMaterialIdNum first creates it. It looks the card up at click time, so it follows whichever
// item is shown then.
void QinpuBottomInfo::Start() {
  engine::Transform* parent = m_CardRoot ? m_CardRoot->transform()->parent() : nullptr;
  if (!parent) return;
  uikit::UIEventListener::Get(parent->gameObject())->onClick =
      engine::Bind(this, [](QinpuBottomInfo* self, GameObject*) {
        if (!self->mItemCard || self->mItemCard->ItemId() <= 0) return;
        auto bundle = std::make_shared<Bundle>();
        bundle->setValue("item_id", self->mItemCard->ItemId());
        PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
      });
}

// Fills the detail area for an unlocked or a locked piece. An item without a row or node leaves
// the previous content untouched.
void QinpuBottomInfo::SetCurrentItem(QinpuItem* item) {
  if (!item || !item->Qinqu() || !item->QinpuNode()) return;
  const config::DBQinqu& qinqu = *item->Qinqu();
  const config::DBQinquNode* node = item->QinpuNode();
  if (m_AttrCurr) m_AttrCurr->SetNodeData(node);
  if (PlayerData::Instance().qinpuData.IsUnlocked(qinqu.qinquid())) {
    SetCurrentNodeData(node);
    SetText(m_LabelButton, LanguageUtil::Get("Qinpu_Practice"));
    const config::DBQinquNode* next = NextNode(node);
    // This has to follow SetCurrentNodeData, which centres the current attribute; SetAttrNextData
    // then moves it aside if there is a next level to show.
    SetAttrNextData(next);
    SetBottomStatus(next ? ENodeStatus::UPGRADE : ENodeStatus::MAX_LEVEL);
    SetText(m_TextMatsTitle, LanguageUtil::Get("Qinpu_Upgrade_Mats"));
    return;
  }
  // Unlocking takes one piece of the unlock item. The tip naming the stage appears only while none
  // is held; with one or more the label is emptied.
  const int32_t held = PackData::Instance().GetPropNumById(qinqu.unlockitemid());
  SetMaterialIdNum(qinqu.unlockitemid(), held, 1);
  SetText(m_TextUnlockTips,
          held <= 0 ? LanguageUtil::Get("Qinpu_Item_Unlock", std::vector<std::string>{qinqu.stagename()}) : "");
  SetText(m_LabelButton, LanguageUtil::Get("Qinpu_Btn_Unlock"));
  SetAttrNextData(nullptr);
  SetBottomStatus(ENodeStatus::LOCKED);
  SetText(m_TextMatsTitle, LanguageUtil::Get("Qinpu_Active_Mats"));
}

void QinpuBottomInfo::SetCurrentNodeData(const config::DBQinquNode* node) {
  if (!node) return;
  if (m_AttrCurr) m_AttrCurr->transform()->set_localPosition({0, 0, 0});
  // At the last level the material card isn't refilled, and SetBottomStatus hides it together with
  // the count.
  if (node->nextlevelexist() > 0)
    SetMaterialIdNum(node->matid1(), PackData::Instance().GetPropNumById(node->matid1()), node->matnum1());
  SetText(m_TextSilver, std::to_string(node->costsilver()));
}

void QinpuBottomInfo::SetAttrNextData(const config::DBQinquNode* node) {
  if (m_AttrNext) {
    m_AttrNext->gameObject()->SetActive(node != nullptr);
    if (node) m_AttrNext->SetNodeData(node);
  }
  // The current attribute moves 144 to the left to make room for the next one, and returns to the
  // centre when it stands alone.
  if (m_AttrCurr) m_AttrCurr->transform()->set_localPosition({node ? -144.0f : 0.0f, 0, 0});
}

// LOCKED shows the material and the tip, UPGRADE the material and the silver cost, and MAX_LEVEL
// just the text that says nothing is left.
void QinpuBottomInfo::SetBottomStatus(ENodeStatus status) {
  Show(m_MatGo, status != ENodeStatus::MAX_LEVEL);
  Show(m_CostGo, status == ENodeStatus::UPGRADE);
  if (m_TextEmpty) m_TextEmpty->gameObject()->SetActive(status == ENodeStatus::MAX_LEVEL);
  if (m_TextUnlockTips) m_TextUnlockTips->gameObject()->SetActive(status == ENodeStatus::LOCKED);
}

void QinpuBottomInfo::SetMaterialIdNum(int32_t itemId, int32_t gain, int32_t need) {
  // The card is created on first need and then reused, so changing the selection only changes its
  // item id.
  if (!mItemCard && m_CardRoot) {
    if (ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
      card->transform()->SetParent(m_CardRoot->transform(), false);
      card->transform()->set_localPosition({0, 0, 0});
      card->transform()->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 10);
      mItemCard = card;
    }
  }
  if (mItemCard) {
    mItemCard->set_ItemId(itemId);
    SetText(m_TextName, mItemCard->CardName());
  }
  if (m_TextNum) {
    m_TextNum->set_text(LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(gain), std::to_string(need)}));
    // Holding exactly the needed number already counts as enough: 2 of 3 is red, 3 of 3 is green.
    m_TextNum->set_color(gain < need ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1));
  }
}

// ---- QinpuPanel

void QinpuPanel::ShowQinpuPanel() {
  ModuleUnlockConfig* unlocks = Table<ModuleUnlockConfig>();
  const config::DBModuleUnlock* row = unlocks ? unlocks->GetModuleUnlock("QINPU_OPEN") : nullptr;
  const int32_t openLevel = row ? row->openlevel() : ModuleUnlockConfig::kFallbackOpenLevel;
  if (!PlayerData::isInstance() || PlayerData::Instance().level < openLevel) {
    ToastText(LanguageUtil::Get("Qinpu_Require_Desc", std::vector<std::string>{std::to_string(openLevel)}));
    return;
  }
  Request().GuqinInfoReq();
}

// Removes the handlers added in Start, so no message can reach a destroyed panel. The isInstance
// check covers a message manager that went away first.
QinpuPanel::~QinpuPanel() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void QinpuPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_BtnBack, &m_BtnDetails, &m_BtnSound, &m_BtnUpgrade, &m_QinquProto, &m_QinquRoot, &m_DragObject})
    v.Visit(*r);
  v.Visit(m_BottomInfo);
  for (auto& [id, item] : mDict) v.Visit(item);
  v.VisitAll(mItems);
  v.Visit(mCurr);
}

void QinpuPanel::OnEnable() {
  // initialize waits for a cleared scene.
  increaseInitCount();
  // The init count raised just above is lowered in this callback, so the list is built only after
  // the scene change has reported back.
  SceneManager::ChangeScene(SceneManager::SCENE_CLEAR, engine::Bind(this, &QinpuPanel::decreaseInitCount));
}

void QinpuPanel::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kAudioOpen);
  uikit::OnClick(m_BtnDetails, this, &QinpuPanel::OnDetails);
  uikit::OnClick(m_BtnSound, this, &QinpuPanel::OnSound);
  uikit::OnClick(m_BtnUpgrade, this, &QinpuPanel::OnUpgrade);
  uikit::OnClick(m_BtnBack, this, &QinpuPanel::onBackKey);
  MsgManager::Instance().AddMsgHandler(MsgID::QINPU_UNLOCK_RES, this);
  MsgManager::Instance().AddMsgHandler(MsgID::QINPU_UPGRADE_RES, this);
  PanelBase::Start();
}

// Clones the prototype once per config row, selects the first item and then applies the player's
// data. Without the table or the prototype the panel stays empty.
void QinpuPanel::initialize(const BundlePtr&) {
  mList = PlayerData::Instance().qinpuData.Poems();
  QinquConfig* pieces = Table<QinquConfig>();
  if (!pieces || !m_QinquProto) return;
  const auto& rows = pieces->GetAllQinqu();
  for (size_t i = 0; i < rows.size(); ++i) {
    GameObject* go = engine::Instantiate(m_QinquProto.get(), m_QinquRoot ? m_QinquRoot->transform() : transform());
    go->set_name(m_QinquProto->name() + std::to_string(i));
    go->SetActive(true);
    auto* item = go->GetComponent<QinpuItem>();
    if (!item) continue;
    item->InitData(rows[i], m_DragObject.get(),
                   engine::Bind(this, [](QinpuPanel* self, QinpuItem* picked) { self->set_mCurrItem(picked); }));
    // For a repeated id the first item keeps the entry. The later one still appears and can be
    // selected, but ItemOf never returns it, so server data doesn't reach it.
    if (mDict.count(rows[i].qinquid()))
      engine::Debug::LogError("Qinpu dict has contain the key : " + std::to_string(rows[i].qinquid()));
    else
      mDict[rows[i].qinquid()] = item;
    mItems.emplace_back(item);
    // Items zigzag: even indexes sit at x = 0 and odd ones at 108, while m_ItemSpaceX, despite its
    // name, is the vertical step. With a step of -100, index 3 lands at (108, -300).
    go->transform()->set_localPosition({i % 2 == 1 ? kOddColumnX : 0.0f, m_ItemSpaceX * static_cast<float>(i), 0});
    go->transform()->set_localScale(engine::Vector3::one());
    ButtonBase::Creat(go, "qinqu_" + std::to_string(i + 1));
  }
  m_QinquProto->SetActive(false);
  // The selection is made while the items are still in their locked state; ApplyServerData then
  // refreshes the chosen item and the detail area.
  if (!mItems.empty()) set_mCurrItem(mItems.front().get());
  ApplyServerData();
}

void QinpuPanel::set_mCurrItem(QinpuItem* item) {
  if (!item || item == mCurr.get()) return;
  if (mCurr && mCurr->Selected()) mCurr->set_Selected(false);
  mCurr = item;
  item->set_Selected(true);
  // Nodes are compared by pointer to skip needless redraws. A change of data under the same
  // selection doesn't pass through here, which is why ApplyServerData refreshes the detail area
  // itself.
  if (item->QinpuNode() != mCurrNode) {
    mCurrNode = item->QinpuNode();
    if (m_BottomInfo) m_BottomInfo->SetCurrentItem(item);
  }
}

QinpuItem* QinpuPanel::ItemOf(int32_t qinquId) const {
  auto it = mDict.find(qinquId);
  return it == mDict.end() ? nullptr : it->second.get();
}

void QinpuPanel::ApplyServerData() {
  const std::map<int32_t, bool> status = PlayerData::Instance().qinpuData.GetPoemStatus();
  for (const auto& [id, item] : mDict)
    if (item) item->set_RedDotEnable(status.count(id) > 0);
  // The items have to take in the new poems before mCurrNode is read again below, or the detail
  // area and the upgrade request would use the old level.
  for (const module_guqin::PBPoem& poem : mList)
    if (QinpuItem* item = ItemOf(poem.poem_id())) item->SetData(&poem);
  // A reply may have moved the chosen piece's paragraph on.
  if (mCurr) mCurrNode = mCurr->QinpuNode();
  if (m_BottomInfo) m_BottomInfo->SetCurrentItem(mCurr.get());
}

// Handles both replies alike up to the effect: the poem list is read again from the player data,
// and the message itself only tells which item should play. Without "res" the display is still
// refreshed.
void QinpuPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::QINPU_UPGRADE_RES && msgID != MsgID::QINPU_UNLOCK_RES) return;
  mList = PlayerData::Instance().qinpuData.Poems();
  ApplyServerData();
  if (!bundle || !bundle->contains("res")) return;
  if (msgID == MsgID::QINPU_UPGRADE_RES) {
    auto res = bundle->getValue<std::shared_ptr<module_guqin::PBMsgGuqinUpgradeRes>>("res");
    if (QinpuItem* item = res ? ItemOf(res->poem().poem_id()) : nullptr) item->PlayUpgradeEffect();
  } else {
    auto res = bundle->getValue<std::shared_ptr<module_guqin::PBMsgGuqinOpenPoemRes>>("res");
    if (QinpuItem* item = res ? ItemOf(res->poem().poem_id()) : nullptr) item->PlayUnlockEffect();
  }
}

// One button serves both requests. An unlocked piece sends its id with the current node's id,
// while a locked one needs only its own id.
void QinpuPanel::OnUpgrade() {
  if (!mCurr || !mCurr->Qinqu() || !mCurrNode) return;
  const int32_t id = mCurr->Qinqu()->qinquid();
  // The server checks the materials, the silver and the last level.
  if (PlayerData::Instance().qinpuData.IsUnlocked(id))
    Request().GuqinUpgradeReq(id, mCurrNode->qinqunodeid());
  else
    Request().GuqinOpenPoemReq(id);
}

void QinpuPanel::OnSound() {
  if (!mCurr || !mCurr->Qinqu()) return;
  const int32_t id = mCurr->Qinqu()->qinquid();
  if (!PlayerData::Instance().qinpuData.IsUnlocked(id)) {
    ToastText(LanguageUtil::Get("Qinpu_Play_Poem_Error"));
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  // The key has to stay "qinquId", since the reader looks for it in its initialize and shows no
  // poem without it.
  bundle->setValue("qinquId", id);
  PanelManager::Instance().ShowPopup("panels/QinpuContentPopup", bundle);
}

void QinpuPanel::OnDetails() {
  auto bundle = std::make_shared<Bundle>();
  // The value is stored as a vector of PBPoem, the same type QinpuAttsPopup::initialize asks for;
  // the two have to change together.
  bundle->setValue("list", mList);
  PanelManager::Instance().ShowPopup(kAttrsPopup, bundle);
}

bool QinpuPanel::onBackKey() {
  PanelManager::Instance().ChangePanel("panels/MainMenuPanel", nullptr);
  return true;
}

// ---- The attribute popup

void QinpuRoleAttrItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_TextType);
  v.Visit(m_TextValue);
}

void QinpuRoleAttrItem::SetAttrValue(int32_t type, int32_t value) {
  ProperityConfig* props = Table<ProperityConfig>();
  const ProperityConfigData* row = props ? props->getProperity(type) : nullptr;
  if (!row) {
    engine::Debug::LogError("Cannot find the properity : " + std::to_string(type));
    return;
  }
  SetText(m_TextType, LanguageUtil::Get("Qinpu_Role_Attr_Type", std::vector<std::string>{row->properityName}));
  SetText(m_TextValue, LanguageUtil::Get("Qinpu_Role_Attr_Value", std::vector<std::string>{std::to_string(value)}));
}

// Adds up the values by attribute type over all paragraphs of the poems, in the order in which the
// types first appear. Nodes of (1, 10), (2, 5) and (1, 20) give (1, 30) and (2, 5). Paragraphs
// without a config node are skipped.
std::vector<PoemAttr> QinpuAttsPopup::GetAttrs(const std::vector<module_guqin::PBPoem>& list) {
  std::vector<PoemAttr> pairs;
  for (const module_guqin::PBPoem& poem : list) {
    for (const module_guqin::PBParagraph& p : poem.paragraphs()) {
      const config::DBQinquNode* node = Node(p.paragraph_id(), p.paragraph_level());
      if (!node) continue;
      auto it = std::find_if(pairs.begin(), pairs.end(), [&](const PoemAttr& a) { return a.type == node->attrtype(); });
      if (it == pairs.end())
        pairs.push_back({node->attrtype(), node->attrvalue()});
      else
        it->value += node->attrvalue();
    }
  }
  return pairs;
}

void QinpuAttsPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_ItemProto, &m_ItemParent, &m_BtnClose}) v.Visit(*r);
  v.Visit(m_EmptyDesc);
  v.VisitAll(mRows);
}

void QinpuAttsPopup::Start() {
  uikit::OnClick(m_BtnClose, this, &QinpuAttsPopup::onBackKey);
  PanelBase::Start();
}

// A missing list is treated like an empty one: the popup opens with the "no attributes" text
// instead of rows.
void QinpuAttsPopup::initialize(const BundlePtr& bundle) {
  std::vector<module_guqin::PBPoem> list;
  if (bundle && bundle->contains("list")) list = bundle->getValue<std::vector<module_guqin::PBPoem>>("list");
  const std::vector<PoemAttr> pairs = GetAttrs(list);
  if (pairs.empty()) {
    if (m_EmptyDesc) {
      m_EmptyDesc->set_text(LanguageUtil::Get("Qinpu_No_Attrs"));
      m_EmptyDesc->gameObject()->SetActive(true);
    }
    return;
  }
  if (!m_ItemProto) return;
  for (size_t i = 0; i < pairs.size(); ++i) {
    GameObject* go = engine::Instantiate(m_ItemProto.get(), m_ItemParent ? m_ItemParent->transform() : transform());
    go->SetActive(true);
    // Rows are placed 60 apart going down, so the third one sits at y = -120.
    go->transform()->set_localPosition({0, -60.0f * static_cast<float>(i), 0});
    go->transform()->set_localScale(engine::Vector3::one());
    if (auto* row = go->GetComponent<QinpuRoleAttrItem>()) row->SetAttrPair(pairs[i]);
    mRows.emplace_back(go);
  }
}

bool QinpuAttsPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(QinpuPanel::kAttrsPopup);
  return true;
}

// ---- The jump popup

void QinpuJumpPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_BtnJump, &m_CardRoot, &m_BtnMask}) v.Visit(*r);
  v.Visit(m_Tips);
}

void QinpuJumpPopup::Start() {
  // The jump goes through ShowQinpuPanel, so a player below the required level gets the toast here
  // too.
  OnClick(m_BtnJump, [] { QinpuPanel::ShowQinpuPanel(); });
  OnClick(m_BtnMask, [] { PanelManager::Instance().ClosePopup(QinpuPanel::kJumpPopup); });
  PanelBase::Start();
}

void QinpuJumpPopup::initialize(const BundlePtr& bundle) {
  if (!bundle || !bundle->contains("itemId") || !m_CardRoot) return;
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  if (!card) return;
  card->transform()->SetParent(m_CardRoot->transform(), false);
  card->transform()->set_localPosition({0, 0, 0});
  card->transform()->set_localScale(engine::Vector3::one());
  // The id has to be set before CardName is read for the tip, because the name belongs to the item
  // the card shows.
  card->set_ItemId(bundle->getValue<int>("itemId"));
  SetText(m_Tips, LanguageUtil::Get("Qinpu_Jump_Tips", std::vector<std::string>{card->CardName()}));
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), m_CardBaseDepth);
}
