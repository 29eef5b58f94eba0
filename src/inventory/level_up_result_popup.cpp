/*
 * Turns a pending level-up into an open popup and fills it. CheckLevelUp consumes the player's
 * flag, then either refills the popup already open or starts a timer that leads through
 * PlayEffectAndUI to a new one. Awake publishes the instance and puts the guide on hold,
 * initialize queues the effect popup, and Start makes the first fill through ResolveData. Each
 * fill writes the value rows, lets the unlock row pick its config row and restarts the wait before
 * a background tap may close. onBackKey ends it all once: it closes both popups, posts the close
 * message and releases the guide.
 */
#include "inventory/level_up_result_popup.h"

#include <exception>

#include "config/proto_manager.h"
#include "config/tables/module_unlock.h"
#include "config_rows/levelup_module_unlock_config.pb.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "guide/tutorial/guide_manager.h"
#include "player/model/player_data.h"
#include "tween/tweener/f_timer.h"
#include "hud/jump_to_module_class.h"
#include "inventory/inventory_services.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/controls/ui_label_effect.h"
#include "widgets/render/ui_sprites.h"

// ---- LevelUpItem

std::vector<std::string> LevelUpItem::getSpritesName(int32_t num) {
  // One sprite name per decimal digit, leftmost first: 10 gives txt_1_gold, txt_0_gold.
  std::vector<std::string> names;
  for (char c : std::to_string(num)) names.push_back(std::string("txt_") + c + "_gold");
  return names;
}

// The prefab decides how a number is drawn: a label on the child wins, digit sprites are the
// fallback. A missing child, or one with neither component, is skipped silently.
void LevelUpItem::SetValue(const char* child, int32_t value) {
  engine::Transform* t = transform()->Find(child);
  if (!t) return;
  if (auto* label = t->gameObject()->GetComponent<uikit::UILabel>()) {
    label->set_text(std::to_string(value));
  } else if (auto* sprites = t->gameObject()->GetComponent<UISprites>()) {
    sprites->set_spriteNames(getSpritesName(value));
  }
}

bool LevelUpItem::SetData(int32_t newValue, int32_t oldValue, bool isCtrlView) {
  SetValue("OldValueLabel", oldValue);
  SetValue("NewValueLabel", newValue);
  // Both conditions are needed: 5 and 5 with isCtrlView false stays visible and returns true.
  if (oldValue == newValue && isCtrlView) {
    gameObject()->SetActive(false);
    return false;
  }
  return true;
}

// The new text comes first and the old one second, as in the numeric overload. Only labels are
// written here; a child with digit sprites keeps what it shows.
void LevelUpItem::SetData(const std::string& str1, const std::string& str2) {
  auto set = [this](const char* child, const std::string& text) {
    if (engine::Transform* t = transform()->Find(child))
      if (auto* label = t->gameObject()->GetComponent<uikit::UILabel>()) label->set_text(text);
  };
  set("NewValueLabel", str1);
  set("OldValueLabel", str2);
}

// ---- LevelUpUnlockItem

LevelUpUnlockItem::LevelUpUnlockItem(const LevelUpUnlockItem& o)
    : MonoBase(o),
      m_texIcon(o.m_texIcon),
      m_texFrame(o.m_texFrame),
      m_textName(o.m_textName),
      m_textUnlock(o.m_textUnlock),
      m_textGain(o.m_textGain) {}

LevelUpUnlockItem::~LevelUpUnlockItem() = default;

void LevelUpUnlockItem::SetData() {
  uikit::OnClick(gameObject(), this, &LevelUpUnlockItem::SkipTo);
  cfg.reset();
  const int roleLevel = PlayerData::Instance().level;
  if (auto* table = ProtoManager::Instance().getProto<LevelUpUnlockConfig>()) {
    // Searches upward from the role's own level, that level included, and stops at the first row.
    // With rows at 20 and 30, level 24 finds 30 and level 30 finds 30 too; at 31 the loop never
    // runs, cfg stays null and the item is hidden below.
    for (int level = roleLevel; level <= table->GetConfigMaxLevel(); ++level) {
      if (const auto* row = table->GetLevelupUnlockConfig(level)) {
        // Keeps its own copy of the row, since SkipTo reads it later, when the tap comes.
        cfg = std::make_shared<config::levelup_module_unlock_config>(*row);
        break;
      }
    }
  }
  gameObject()->SetActive(cfg != nullptr);
  InitData(cfg.get());
}

void LevelUpUnlockItem::InitData(const config::levelup_module_unlock_config* row) {
  if (!row) return;
  // Decided before the colour check, so it is up to date even when that check returns early.
  // SetData never finds a row below the role's level, so through it this is true just when the two
  // levels are equal.
  unlock = PlayerData::Instance().level >= row->level();
  static const char* const kFrames[] = {"",
                                        "card_frame_gray_s",
                                        "card_frame_green_s",
                                        "card_frame_blue_s",
                                        "card_frame_purple_s",
                                        "card_frame_orange_s",
                                        "card_frame_orange_s"};
  const int color = row->iconcolor();
  // The colour indexes kFrames, whose entry 0 is only a filler; 3 picks blue, 5 and 6 both pick
  // orange. Any other value leaves texts and pictures as they were.
  if (color < 1 || color > 6) return;
  if (m_textName) m_textName->set_text(row->unlockmodulename());
  if (m_textUnlock) m_textUnlock->set_text(unlock ? row->unlocktip() : row->locktip());
  if (m_textGain) m_textGain->set_text(unlock ? row->unlockdesc() : row->lockdesc());
  SetFrame(kFrames[color]);
  SetIcon(row->iconres());
}

// Swaps the atlas picture behind one texture. held names the path this item currently has from the
// atlas, so the old one is released before the new one is taken. It is set only after getItem
// succeeds; on failure it stays empty and nothing is released twice. A null tex still takes the
// path, and OnDestroy gives it back.
void LevelUpUnlockItem::SetAtlasItem(uikit::UITexture* tex, std::string& held, const std::string& path) {
  IconAtlas& atlas = IconAtlas::Instance();
  if (!held.empty()) {
    atlas.releaseItem(held);
    held.clear();
  }
  engine::Material* mat = nullptr;
  engine::Rect uv;
  if (!atlas.getItem(path, mat, uv)) return;
  held = path;
  if (tex) {
    tex->set_material(mat);
    tex->set_uvRect(uv);
  }
}

void LevelUpUnlockItem::SetFrame(const std::string& frame) {
  SetAtlasItem(m_texFrame.get(), mFramePath, std::string(kFramePath) + "frame/" + frame + ".png");
}

void LevelUpUnlockItem::SetIcon(const std::string& iconRes) { SetAtlasItem(m_texIcon.get(), mIconPath, iconRes); }

void LevelUpUnlockItem::SkipTo(engine::GameObject*) {
  // Jumps only for a visible, unlocked row that names a target. A locked row, or one without a
  // target, makes the tap close the popup instead.
  if (cfg && gameObject()->activeSelf() && unlock && !cfg->skipto().empty()) {
    JumpToModuleClass::JumpTo(cfg->skipto(), std::make_shared<Bundle>());
  } else {
    CloseUI();
  }
}

void LevelUpUnlockItem::CloseUI() {
  engine::Transform* t = transform();
  // The popup's object is expected three parents up, so moving this item in the prefab's hierarchy
  // breaks the close. The message reaches the handler that LevelUpResultPopup registers in its
  // constructor.
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  if (t) t->gameObject()->SendMessage("onBackKey");
}

void LevelUpUnlockItem::OnDestroy() {
  // When the atlas no longer exists there is nothing to give back, and Instance() is not called.
  if (!IconAtlas::isInstance()) return;
  if (!mFramePath.empty()) IconAtlas::Instance().releaseItem(mFramePath);
  if (!mIconPath.empty()) IconAtlas::Instance().releaseItem(mIconPath);
  mFramePath.clear();
  mIconPath.clear();
}

// ---- LevelUpResultPopup

LevelUpResultPopup::LevelUpResultPopup() { RegisterMethod("onBackKey", &LevelUpResultPopup::BackKeyMessage); }

// Copies the widget references only. The closed flag, the wait and the fill count start afresh,
// and mItems stays empty because it holds raw pointers to the source's rows.
LevelUpResultPopup::LevelUpResultPopup(const LevelUpResultPopup& o)
    : PanelBase(o),
      mLevelItem(o.mLevelItem),
      mEnergy_limit(o.mEnergy_limit),
      mEndurance_limit(o.mEndurance_limit),
      mSquare_num(o.mSquare_num),
      mSupport_team_num(o.mSupport_team_num),
      mEnergy(o.mEnergy),
      mEndurance(o.mEndurance),
      mBgCollider(o.mBgCollider),
      levelUnlock(o.levelUnlock),
      closelabel(o.closelabel) {}

LevelUpResultPopup::~LevelUpResultPopup() = default;

// Visits the same members that the copy constructor takes over; a new Ref widget belongs in both
// lists.
void LevelUpResultPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mLevelItem);
  v.Visit(mEnergy_limit);
  v.Visit(mEndurance_limit);
  v.Visit(mSquare_num);
  v.Visit(mSupport_team_num);
  v.Visit(mEnergy);
  v.Visit(mEndurance);
  v.Visit(mBgCollider);
  v.Visit(levelUnlock);
  v.Visit(closelabel);
}

bool LevelUpResultPopup::CheckLevelUp(float delay1, float /*delay2*/) {
  PlayerData& player = PlayerData::Instance();
  if (!player.isLevelUp) return false;
  // Cleared before anything opens, so a second call for the same level-up returns false.
  player.isLevelUp = false;
  // An open popup is refilled at once and delay1 is ignored.
  if (LevelUpResultPopup* open = Instance()) {
    open->ResolveData();
    return true;
  }
  FTimer::addTimer(delay1, [] { PlayEffectAndUI(0); });
  return true;
}

void LevelUpResultPopup::PlayEffectAndUI(float delay) {
  auto bundle = std::make_shared<Bundle>();
  // This delay is for the effect popup that initialize queues, not for the result popup, which is
  // requested right away.
  bundle->setValue("delay", delay);
  PanelManager::Instance().ShowPopup(kPath, bundle);
}

void LevelUpResultPopup::Awake() {
  s_instance = this;
  // Holds the guide until onBackKey sets the state back to false.
  if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(true);
}

void LevelUpResultPopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("delay"))
    PanelManager::Instance().ShowPopup(kEffectPath, nullptr, bundle->getValue<float>("delay"));
}

void LevelUpResultPopup::Start() {
  if (engine::Transform* at = transform()->Find("Center/Tittle/face_wq_6")) {
    if (engine::GameObject* effect = InventoryServices::features().ShowSceneEffect(kEffectId, at)) {
      effect->transform()->set_localScale(engine::Vector3::one());
      // Only x is forced, to -20; y and z stay as the effect came.
      engine::Vector3 p = effect->transform()->localPosition();
      effect->transform()->set_localPosition(engine::Vector3(-20, p.y, p.z));
    }
  }
  if (mBgCollider) {
    uikit::OnClick(mBgCollider.get(), this, &LevelUpResultPopup::OnBack);
  }
  ResolveData();
  PanelBase::Start();
  if (closelabel) {
    closelabel->set_text(LanguageUtil::Get("HeroEvoComplete_GoOn"));
    closelabel->set_alpha(1);
    UILabelEffect::LabelBlink(closelabel->gameObject());
  }
}

// Fills the popup from the player's latest level-up data, on Start and again for each level-up
// that arrives while it is open. Missing data or rows are logged, not passed on: the unlock row
// and the wait below still run, so the popup can be closed in that case too.
void LevelUpResultPopup::ResolveData() {
  try {
    // Emptied first, so a refill lists the four rows once and a failed fill lists none from
    // before.
    mItems.clear();
    PlayerData& player = PlayerData::Instance();
    if (!player.levelUpData) throw std::runtime_error("no level-up data");
    const auto& cur = player.levelUpData->cur_value();
    const auto& old = player.levelUpData->old_value();
    // Checked together before the first write, so a missing row never leaves the others half
    // filled.
    if (!mLevelItem || !mEnergy_limit || !mEndurance_limit || !mSquare_num) throw std::runtime_error("missing rows");
    mLevelItem->SetData(cur.level(), old.level(), false);
    mItems.push_back(mLevelItem.get());
    mEnergy_limit->SetData(cur.power(), old.power(), false);
    mItems.push_back(mEnergy_limit.get());
    mEndurance_limit->SetData(std::to_string(cur.energy()) + "/" + std::to_string(cur.energy_limit()),
                              std::to_string(old.energy()) + "/" + std::to_string(old.energy_limit()));
    mItems.push_back(mEndurance_limit.get());
    mSquare_num->SetData(cur.square_num(), old.square_num(), false);
    mItems.push_back(mSquare_num.get());
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("LevelUpResultPopup.ResolveData: ") + e.what());
  }
  if (levelUnlock) levelUnlock->SetData();
  // A newer level-up waits its own 1.5 s; the earlier timers no longer open the closing.
  mIsAnimationEnd = false;
  // Example: fills at 0 s and 1 s. The first timer fires at 1.5 s holding 1 while the count is 2,
  // and does nothing; the second matches and allows the close at 2.5 s.
  const int fill = ++mResolveCount;
  FTimer::addTimer(1.5f, engine::Bind(this, [fill](LevelUpResultPopup* self) {
    if (self->mResolveCount == fill) self->mIsAnimationEnd = true;
  }));
}

void LevelUpResultPopup::OnBack(engine::GameObject*) {
  // Only the background tap waits. onBackKey does not look at this flag, so the back key and a
  // locked unlock row close at once.
  if (mIsAnimationEnd) onBackKey();
}

bool LevelUpResultPopup::onBackKey() {
  // Once: a tap and the back key in one frame would post the close twice.
  if (mClosed) return true;
  // From here Instance() returns null, so a level-up checked while this popup is going away opens
  // a new one instead of refilling it.
  mClosed = true;
  PanelManager::Instance().ClosePopup(kEffectPath);
  PanelManager::Instance().ClosePopup(gameObject());
  MsgManager::Instance().SendMsg(MsgID::CLOSE_LEVEL_UP_PANEL);
  if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(false);
  return true;
}
