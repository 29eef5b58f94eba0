/*
 * Runs the town screen: it loads the town scene, fills it with the team's heroes, binds the
 * screen's buttons and keeps their red dots current. OnEnable starts the scene change, and
 * OnSceneLoaded then creates the clickable items and asks for the 3D menu, which Update places a
 * frame later. Start works on the screen's own layer: fight glow, clicks, icon row, drag gesture
 * and message subscriptions. After that, HandleMessage turns bus messages into dot flags and hero
 * refreshes, while onDragRoot pans the background layers and passes the same drag to the scene.
 * What was made at runtime is destroyed in OnDestroy.
 */
#include "town/main_menu_panel.h"

#include "config/tables/audio_effect.h"
#include "config/tables/game_consts.h"
#include "config/tables/module_unlock.h"
#include "core/callbacks.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_manager.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_services.h"
#include "hud/screen_opener.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/pets.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "town/menu_3d.h"
#include "town/menu_icons.h"
#include "town/scene_items.h"
#include "town/town_prefabs.h"
#include "town/town_services.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "ui/ui_config.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/ui_gesture.h"
#include "world/scene_manager.h"
#include "ui/overlay/toasts.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kPalaceTargetNone = 0;

PlayerData& Player() { return PlayerData::Instance(); }

// Null for a null parent as well as for a missing child, so callers test only the result.
engine::GameObject* ChildNamed(const engine::Ref<GameObject>& go, const char* name) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

// A red dot shown by scale, so that its object stays active.
void ScaleDot(const engine::Ref<GameObject>& button, bool shown) {
  if (GameObject* dot = ChildNamed(button, "RedDot"))
    dot->transform()->set_localScale(shown ? Vector3::one() : Vector3{0, 0, 0});
}

// A missing table or row counts as unlocked, because only a row that was found can set a gate.
// With an open level of 20, level 19 gives true and level 20 gives false.
bool BelowOpenLevel(const char* key) {
  ModuleUnlockConfig* table = ConfigTable<ModuleUnlockConfig>();
  const config::DBModuleUnlock* row = table ? table->GetModuleUnlock(key) : nullptr;
  return row != nullptr && Player().level < row->openlevel();
}

bool HasPet() { return Player().pet && Player().pet->getPetHero() != nullptr; }

}  // namespace

// Copies the wired references and the layout numbers but not what a running panel makes for
// itself: the glow, the 3D menu, the scene items, the icon list and the dot flags. A copy starts
// those empty, so its Start makes its own glow instead of finding one set, and two panels never
// destroy the same object.
MainMenuPanel::MainMenuPanel(const MainMenuPanel& o)
    : PanelBase(o), IMsgHandler(o),
      _btnHero(o._btnHero),
      _btnFight(o._btnFight),
      _btnGuild(o._btnGuild),
      _btnMusic(o._btnMusic),
      _btnBaoshi(o._btnBaoshi),
      _btnZhenBao(o._btnZhenBao),
      _btnFriend(o._btnFriend),
      _btnEquip(o._btnEquip),
      _btnXinji(o._btnXinji),
      _btnPalace(o._btnPalace),
      _btnPet(o._btnPet),
      mGoSlide(o.mGoSlide),
      mChatRoot(o.mChatRoot),
      mDotRight(o.mDotRight),
      m_BtnMail(o.m_BtnMail),
      _scene(o._scene),
      mTransRoot(o.mTransRoot),
      mSkySpr(o.mSkySpr),
      mMainSpr(o.mMainSpr),
      mForeSpr(o.mForeSpr),
      isDynamicBg(o.isDynamicBg),
      mid_width(o.mid_width),
      sky_width(o.sky_width),
      bottom_width(o.bottom_width),
      mid_start(o.mid_start),
      sky_start(o.sky_start) {}

// Repeats the removal done in OnDestroy, so the message manager keeps no pointer to a freed panel
// even if OnDestroy did not run.
MainMenuPanel::~MainMenuPanel() { MsgManager::Instance().RemoveMsgHandler(this); }

// Covers the references made at runtime as well as the wired ones. A new reference member needs a
// line here too, or the visitor will not see it.
void MainMenuPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_btnHero, &_btnFight, &_btnGuild, &_btnMusic, &_btnBaoshi, &_btnZhenBao, &_btnFriend, &_btnEquip,
                  &_btnXinji, &_btnPalace, &_btnPet, &mGoSlide, &mChatRoot, &mDotRight, &mbtnEffect, &mMenu3D, &RedDotEquip,
                  &RedDotJewel, &RedDotXinji})
    v.Visit(*r);
  v.Visit(m_BtnMail);
  v.Visit(_scene);
  for (auto* t : {&mTransRoot, &mSkySpr, &mMainSpr, &mForeSpr}) v.Visit(*t);
  v.Visit(_colliderManager);
  for (auto& icon : mIcons) v.Visit(icon);
}

void MainMenuPanel::OnEnable() {
  // Held until OnSceneLoaded calls decreaseInitCount. The two must stay paired, also when steps
  // are added between them.
  increaseInitCount();
  // The fight button's glow is made at Start, a frame on: its atlas's files are read meanwhile.
  UiEffectPrefabs::ReadAhead();
  SceneManager::ChangeScene<std::string>(kScene, engine::Bind(this, &MainMenuPanel::OnSceneLoaded),
                                         std::string("empty_scene"));
  MsgManager& bus = MsgManager::Instance();
  bus.AddMsgHandler(MsgID::MAIL_REFRESH_TAG, this);
  bus.AddMsgHandler(MsgID::DRAW_CARD_REFRESH_MAIN_DOT, this);
  if (AudioManager* audio = AudioManager::Instance()) audio->TryPlayMusic(kMusic, true);
}

void MainMenuPanel::OnSceneLoaded() {
  if (_scene) _scene->Init();
  // Shown again over the same scene: the items made at the opening stay.
  if (!_colliderManager) _colliderManager = MainSceneManager::Create(kSceneItems);
  if (_colliderManager) {
    // Needs _colliderManager, since the heroes are written into its items. It runs on each
    // showing, so items kept from an earlier one pick up team changes made meanwhile.
    InitHeroCounts();
    _colliderManager->set_OnClick(engine::Bind(this, &MainMenuPanel::OnClickSceneItem));
    if (_scene) uikit::OnClick(_scene->gameObject(), _colliderManager.get(), &MainSceneManager::Click);
  }
  // The 3D menu stands in the town scene beside the items, one per opening. A
  // new one is made on the next frame: with the items and the screen's first
  // fill, the frame the scene arrived in was the town's slowest.
  if (mMenu3D) {
    PlaceMenu3D();
  } else {
    mMenu3DDue = true;
  }
  decreaseInitCount();
  // At a first opening the HUD may not exist yet; initialize then hands it the camera right after
  // loading it. This call serves a HUD that is already there when the town scene is loaded again.
  if (_colliderManager)
    if (BaseUIPanel* hud = BaseUIPanel::Instance()) hud->SetSceneCamera(MainSceneManager::GetSceneCamera());
}

void MainMenuPanel::Update() {
  if (mMenu3DDue) PlaceMenu3D();
}

// Reached from Update for a new menu and straight from OnSceneLoaded when one exists; in the
// second case it only hides the layers again.
void MainMenuPanel::PlaceMenu3D() {
  // Cleared before the load, so a prefab that fails to load is not tried again on every frame. The
  // screen's own layers then stay visible, because they are hidden only when a menu exists.
  mMenu3DDue = false;
  if (!mMenu3D)
    if (auto* prefab = engine::Resources::Load<GameObject>(town_prefabs::kMenu3D))
      mMenu3D = engine::Instantiate(prefab);
  // The 3D menu draws the town behind its buildings, panning as it turns; the
  // screen's own layers, drawn over every scene camera, would hide them. They
  // still pan with drags (their transforms stay), unseen.
  if (mMenu3D)
    for (engine::Transform* layer : {mSkySpr.get(), mMainSpr.get(), mForeSpr.get()})
      if (layer) layer->gameObject()->SetActive(false);
}

void MainMenuPanel::initialize(const BundlePtr& bundle) {
  // The main HUD stands over the town; it is loaded the first time the town is ready.
  if (BaseUIPanel::Instance() == nullptr) {
    // The HUD needs the config's content canvas as its parent. Without a config or canvas the load
    // is skipped, and the next initialize tries again because Instance is still null.
    UIConfig* config = engine::FindObjectOfType<UIConfig>();
    if (config && config->contentCanvas) {
      HudPrefabs::LoadHud(config->contentCanvas.get());
      if (BaseUIPanel* hud = BaseUIPanel::Instance()) hud->SetSceneCamera(MainSceneManager::GetSceneCamera());
    }
  }
  if (bundle && bundle->contains("callback")) {
    FCallBack callback = bundle->getValue<FCallBack>("callback");
    // The key may be present with an empty function in it, and calling an empty std::function
    // throws.
    if (callback) callback();
  }
  MsgManager::Instance().SendMsg(MsgID::MENU_TOP_INI);
}

void MainMenuPanel::Start() {
  GameStatus::RefreshAppStoreShielding();
  if (_btnPet) _btnPet->SetActive(HasPet());
  MsgManager& bus = MsgManager::Instance();
  bus.SendMsg(MsgID::SHOW_BASE_UI_TOP);
  bus.SendMsg(MsgID::SHOW_BASE_UI_BOTTOM);
  // The glow is made once and kept in mbtnEffect for OnDestroy. A missing effect row or prefab
  // just leaves the button without it.
  if (!mbtnEffect && _btnFight) {
    UIEffectConfig* effects = ConfigTable<UIEffectConfig>();
    if (effects && effects->getEffect(kFightEffect)) {
      auto* prefab = engine::Resources::Load<GameObject>(effects->GetEffecetUrl(kFightEffect));
      if (prefab) {
        GameObject* effect = engine::Instantiate(prefab, _btnFight->transform());
        effect->transform()->set_localPosition({0, 0, 0});
        effect->transform()->set_localScale(Vector3::one());
        effect->transform()->set_localRotation(engine::Quaternion::identity());
        mbtnEffect = effect;
      }
    }
  }
  // Set before onRefershParent, which combines this flag with the friend and hero ones.
  mDotMail = Player().mUnreadMail > 0;
  onRefershParent();
  BindClicks();
  // The order of insertion is the order in which updateIconsPos hands out positions. Cleared first
  // so that a second fill cannot list an icon twice.
  mIcons.clear();
  for (GameObject* go : {_btnEquip.get(), _btnBaoshi.get(), _btnXinji.get(), _btnMusic.get()})
    if (go) mIcons.emplace_back(go);
  if (_btnZhenBao) {
    _btnZhenBao->SetActive(GameStatus::ZhenbaoOpen());
    // Listed only when open: an inactive icon in the list would still use up a position and leave
    // a gap in the row.
    if (GameStatus::ZhenbaoOpen()) mIcons.emplace_back(_btnZhenBao);
  }
  if (_btnPalace) mIcons.emplace_back(_btnPalace);
  updateIconsPos();
  if (m_BtnMail) m_BtnMail->RefreshRedDotStatus();
  if (mChatRoot) mChatRoot->SetActive(false);
  if (mGoSlide) {
    UIGesture* gesture = UIGesture::Get(mGoSlide.get());
    gesture->onPress = [](GameObject*, bool) {};
    gesture->onDrag = engine::Bind(this, &MainMenuPanel::onDragRoot);
  }
  PanelBase::Start();
  // Subscribed before the dot calculations at the end of this method, so a message sent while they
  // run already finds this handler.
  for (int id : {MsgID::REFRESH_HERO_TEAM, MsgID::UPDATE_HERO_TEAM, MsgID::MAIL_REFRESH_TAG, MsgID::MAINMENU_FRIEND_DOT,
                 MsgID::GUILD_BOSS_AWARD_DOT, MsgID::MAINMENU_HEROS_DOT, MsgID::MAINMENU_MAIL_DOT,
                 MsgID::PALACE_SHOW_RED_DOT, MsgID::HEROTEAM_REDDOT, MsgID::PET_CHANGE_NOTIFY})
    bus.AddMsgHandler(id, this);
  if (mForeSpr) {
    Vector3 p = mForeSpr->localPosition();
    // The same x that onDragRoot gives this layer when the root is at 0, so the first drag does
    // not make it jump.
    p.x = -mBgOffset;
    mForeSpr->set_localPosition(p);
  }
  // These are shifts relative to the wired positions, so running them twice would move the layers
  // twice.
  changeDeltaX(mSkySpr.get(), -sky_start);
  changeDeltaX(mMainSpr.get(), -mid_start);
  // Looked up before onRefreshTeamRedDot, which skips a dot whose reference is still null.
  RedDotEquip = ChildNamed(_btnEquip, "Dot");
  RedDotJewel = ChildNamed(_btnBaoshi, "Dot");
  RedDotXinji = ChildNamed(_btnXinji, "Dot");
  onRefreshTeamRedDot();
  RefreshQinpuRedDot();
  RedDotManager& dots = RedDotManager::Instance();
  dots.setSoulCombine();
  RedDotManager::calcPalaceDotStatus();
  RedDotManager::calcFriendDotStatus();
  RedDotManager::calcGuildBossAwardDotStatus();
  RedDotManager::calcGainEneryDotStatus();
}

void MainMenuPanel::OnDestroy() {
  if (mbtnEffect) {
    engine::Object::Destroy(mbtnEffect.get());
    mbtnEffect = nullptr;
  }
  // The menu was instantiated without a parent, so it does not go away with the panel's own
  // objects and has to be destroyed here.
  if (mMenu3D) {
    engine::Object::Destroy(mMenu3D.get());
    mMenu3D = nullptr;
  }
  MsgManager::Instance().RemoveMsgHandler(this);
}

void MainMenuPanel::OpenTeamPopup(int teamPos, int type, const char* posKey) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue(posKey, teamPos);
  bundle->setValue("type", type);
  hud::OpenPopup("panels/HeroTeamPopup", bundle);
}

void MainMenuPanel::BindClicks() {
  // For actions that need nothing from the panel. It assigns onClick, so binding again replaces
  // the earlier action, and a button that is not wired is skipped. Actions that use the panel go
  // through uikit::OnClick, which is given the panel as its target.
  auto bind = [](const engine::Ref<GameObject>& go, std::function<void()> action) {
    if (go) uikit::UIEventListener::Get(go.get())->onClick = [action = std::move(action)](GameObject*) { action(); };
  };
  bind(_btnHero, [] { hud::OpenPopup("panels/partner/PartnerPopup", nullptr); });
  uikit::OnClick(_btnEquip.get(), this,
                 [](MainMenuPanel* self) { self->OpenTeamPopup(0, static_cast<int>(HeroTeamType::Equip)); });
  uikit::OnClick(_btnXinji.get(), this,
                 [](MainMenuPanel* self) { self->OpenTeamPopup(0, static_cast<int>(HeroTeamType::Token)); });
  // The team popup reads its position only from "teamPos": the jewel entry opens the first one.
  uikit::OnClick(_btnBaoshi.get(), this, [](MainMenuPanel* self) {
    self->OpenTeamPopup(self->mCurIndex, static_cast<int>(HeroTeamType::Jewel), "teampos");
  });
  bind(_btnPalace, [] { HudServices::features().EnterPalace(kPalaceTargetNone, nullptr); });
  bind(_btnPet, [] {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("wj_6401");
    hud::OpenPopup("panels/PetDetailPopup", nullptr);
  });
  bind(_btnMusic, [] { TownServices::ShowQinpuPanel(); });
  bind(_btnZhenBao, [] {
    ToastKey("Common_Open_Soon", 0.8f);
  });
  if (m_BtnMail)
    uikit::UIEventListener::Get(m_BtnMail->gameObject())->onClick = [](GameObject*) {
      hud::OpenPopup("panels/MailPopup", nullptr);
    };
  // Without an open-level row the friends have no level gate (as the guqin).
  bind(_btnFriend, [] {
    if (BelowOpenLevel("FRIENDS_OPEN")) return;
    hud::OpenPopup("panels/friends/FriendsPopup", nullptr);
  });
  bind(_btnFight, [] {
    GuideManager* guide = GuideManager::Instance();
    // The guide is moved on before the screen opens, and only while it is running; a tap on a hero
    // in OnClickSceneItem does the same.
    if (guide && guide->IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
    hud::OpenScreen("panels/HeDengPanel", nullptr);
  });
  bind(_btnGuild, [] {
    // The level is tested before membership, so a player below kGuildLevel gets the unlock toast
    // in either case. From that level on, members enter the guild and others get the search popup.
    if (Player().level < kGuildLevel) {
      ToastText(LanguageUtil::Get(
          "Common_Unlock", {std::to_string(kGuildLevel), LanguageUtil::Get("Module_Name_Guild")}));
    } else if (Player().InGuild()) {
      TownServices::EnterGuild();
    } else {
      hud::OpenPopup("panels/guild/GuildSeekPopup", nullptr);
    }
  });
}

// Spaces the icons by the collider width of the first one, so that icon has to be present; without
// a collider the interval is 0. Positions are worked out for the whole list, and an inactive icon
// is skipped but keeps its place: with six icons and the third inactive, the fourth still takes
// the fourth position.
void MainMenuPanel::updateIconsPos() {
  if (mIcons.empty() || !mIcons[0]) return;
  auto* box = mIcons[0]->GetComponent<engine::BoxCollider>();
  const float interval = box ? box->size.x : 0;
  const std::vector<float> xs = PositionCalc::calcPositions(0, static_cast<int>(mIcons.size()), interval);
  for (size_t i = 0; i < mIcons.size() && i < xs.size(); ++i) {
    GameObject* icon = mIcons[i].get();
    if (!icon || !icon->activeInHierarchy()) continue;
    icon->transform()->set_localPosition({xs[i], icon->transform()->localPosition().y, 0});
  }
}

void MainMenuPanel::onRefershParent() {
  if (mDotRight) mDotRight->SetActive(mDotFriend || mDotHeros || mDotMail);
}

void MainMenuPanel::onRefreshTeamRedDot() {
  RedDotManager& dots = RedDotManager::Instance();
  // One set flag in a tab's list is enough: {false, true, false} shows the dot, an empty list
  // hides it.
  auto any = [](const std::vector<bool>& list) {
    for (bool b : list)
      if (b) return true;
    return false;
  };
  if (RedDotEquip) RedDotEquip->SetActive(any(dots.getTabRedDot(HeroTeamType::Equip)));
  if (RedDotJewel) RedDotJewel->SetActive(any(dots.getTabRedDot(HeroTeamType::Jewel)));
  // The xinji button belongs to the Token tab, as in BindClicks; the two places have to agree.
  if (RedDotXinji) RedDotXinji->SetActive(any(dots.getTabRedDot(HeroTeamType::Token)));
}

void MainMenuPanel::RefreshQinpuRedDot() {
  GameObject* dot = ChildNamed(_btnMusic, "Dot");
  if (dot == nullptr) {
    engine::Debug::LogError("MainMenuPanel btnMusic can not find the Dot chid.");
    return;
  }
  // The level gate comes before the poem count, so a player below the open level sees no dot
  // however many poems are counted.
  if (BelowOpenLevel("QINPU_OPEN")) {
    dot->SetActive(false);
    return;
  }
  dot->SetActive(TownServices::QinpuPoemStatusCount() > 0);
}

// Brings the scene in line with the team: the drag limit first, then the hero of each item. It
// runs when the scene arrives and on both team messages, and the limit is set even while there are
// no items yet. Without a team the count is 0 and no item is touched.
void MainMenuPanel::InitHeroCounts() {
  HeroTeam* team = Player().heroTeam.get();
  const int n = team ? team->heros() : 0;
  if (_scene) _scene->set_MaxDragIndex(n);
  if (!_colliderManager) return;
  for (int i = 0; i < n; ++i) {
    SceneHeroItem* item = _colliderManager->GetItem<SceneHeroItem>(i);
    if (item == nullptr) continue;
    // The item index counts places within the team, while the hero data is looked up by position,
    // so the index has to be translated first.
    const int pos = team->getHeroPosAtTeamIndex(i);
    const module_hero::PBHero* hero = Player().getHeroPkgInfoAt(pos);
    if (hero == nullptr) {
      engine::Debug::LogError("Can not find the hero at heroPos : " + std::to_string(pos));
      // Ends the whole pass, unlike a missing item, which is only skipped: the items after this
      // one keep the hero they had.
      break;
    }
    // Written only when the id differs, so a team message that changes one hero does not run the
    // setter on the others.
    if (item->heroId() != hero->base_info().hero_id()) item->set_heroId(hero->base_info().hero_id());
  }
}

void MainMenuPanel::OnClickSceneItem(ScenePickUpItem* item) {
  auto* hero = dynamic_cast<SceneHeroItem*>(item);
  // The cast gives null for scene items that are not heroes, and those taps do nothing here.
  if (hero == nullptr) return;
  GuideManager* guide = GuideManager::Instance();
  if (guide && guide->IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", hero->index());
  hud::OpenPopup("panels/HeroTeamPopup", bundle);
}

void MainMenuPanel::changeDeltaX(engine::Transform* t, float dx) {
  if (t == nullptr) return;
  Vector3 p = t->localPosition();
  p.x += dx;
  t->set_localPosition(p);
}

// Pans the root and moves the layers at different rates to give depth. The foreground follows the
// root's new x directly, while the main and sky layers add up their share of each drag.
void MainMenuPanel::onDragRoot(GameObject*, engine::Vector2 delta) {
  if (!mTransRoot) return;
  Vector3 root = mTransRoot->localPosition();
  const float x = root.x + delta.x;
  // A step past either end is dropped whole, not shortened: from x = -10 a drag of 15 would give
  // 5, so nothing moves and the scene does not get the drag either. This keeps the layers and the
  // scene in step with the root.
  if (x > 0 || x < kDragMinX) return;
  root.x = x;
  mTransRoot->set_localPosition(root);
  if (isDynamicBg) {
    if (mForeSpr) {
      Vector3 p = mForeSpr->localPosition();
      mForeSpr->set_localPosition({x - mBgOffset, p.y, root.z});
    }
    // Guards the divisions below. With mid_width at half of bottom_width, a drag of 10 moves the
    // main layer by 5.
    if (bottom_width != 0) {
      changeDeltaX(mMainSpr.get(), delta.x * mid_width / bottom_width);
      changeDeltaX(mSkySpr.get(), delta.x * sky_width / bottom_width);
    }
  }
  if (_scene) _scene->OnDrag(delta);
}

void MainMenuPanel::HandleMessage(int msgId, const BundlePtr& bundle) {
  // A message without a bundle reads as false and so clears the flag it is about.
  auto flag = [&](const char* key) { return bundle && bundle->getValue<bool>(key); };
  switch (msgId) {
    case MsgID::PALACE_SHOW_RED_DOT:
      if (GameObject* dot = ChildNamed(_btnPalace, "Dot")) dot->SetActive(flag("active"));
      break;
    case MsgID::MAINMENU_HEROS_DOT:
      mDotHeros = flag("mainmenu");
      ScaleDot(_btnHero, mDotHeros);
      onRefershParent();
      break;
    case MsgID::MAINMENU_FRIEND_DOT: {
      const int type = bundle ? bundle->getValue<int>("DotType") : 0;
      // Type 0, also used when there is no bundle, overwrites the flag. Type 1 can only raise it:
      // once the dot is on, a type 1 message carrying false leaves it on. Other types just redraw
      // the current state.
      if (type == 0 || (type == 1 && !mDotFriend)) mDotFriend = flag("mainmenu");
      ScaleDot(_btnFriend, mDotFriend);
      onRefershParent();
      break;
    }
    case MsgID::MAINMENU_MAIL_DOT:
      engine::Debug::LogError(std::string(" mDotMail :  ") + (mDotMail ? "True" : "False"));
      mDotMail = flag("mainmenu");
      onRefershParent();
      break;
    case MsgID::GUILD_BOSS_AWARD_DOT:
      mDotGuildBossAward = flag("mainmenu");
      ScaleDot(_btnGuild, mDotGuildBossAward);
      onRefershParent();
      break;
    case MsgID::HEROTEAM_REDDOT: onRefreshTeamRedDot(); break;
    case MsgID::MAIL_REFRESH_TAG:
      if (m_BtnMail) m_BtnMail->RefreshRedDotStatus();
      // Taken from the unread count and not from the message, whereas MAINMENU_MAIL_DOT brings its
      // value in the bundle.
      mDotMail = Player().mUnreadMail > 0;
      onRefershParent();
      break;
    case MsgID::DRAW_CARD_REFRESH_MAIN_DOT:
      // The shop tag sits on the 3D menu, which is made a frame after the scene arrives, so there
      // may be no instance yet.
      if (Menu3D* menu = Menu3D::Instance()) menu->UpdateShopTag();
      break;
    case MsgID::UPDATE_HERO_TEAM:
    case MsgID::REFRESH_HERO_TEAM: InitHeroCounts(); break;
    case MsgID::PET_CHANGE_NOTIFY:
      if (_btnPet) _btnPet->SetActive(HasPet());
      break;
    default: break;
  }
}
