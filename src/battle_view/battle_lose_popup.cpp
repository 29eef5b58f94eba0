/*
 * Builds the defeat popup's template, then runs one lost fight's screen from it. Start hides every
 * optional part and wires the taps, initialize fills the title, hint, drop and advice row from the
 * bundle and FightData, so Start has to come first or it would hide the buttons again. Every way
 * out leads to jumpToAndBack, which closes the popup and posts FIGHT_END with the chosen jump.
 * m_FightEndCalled keeps that to one message, and OnDestroy posts an empty end if none was sent.
 */
#include "battle_view/battle_lose_popup.h"

#include "arena/module_arena.pb.h"
#include "battle_view/battle_result_host.h"
#include "battle_view/battle_services.h"
#include "battle_view/hud/battle_hud_atlas.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "battle_view/player_view.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "ui/overlay/toasts.h"

namespace {

// Indexed by advice value, in step with the captions below and the handler table in Start. A new
// value needs an entry in all three, and the bounds 7 and 8 used with them have to grow.
const char* const kButtonNames[] = {"",
                                    "buttonAdviceToChouka",
                                    "buttonAdviceToShangZhen",
                                    "buttonAdviceToEquip",
                                    "buttonAdviceToUpgrade",
                                    "buttonAdviceToHeroEvo",
                                    "buttonAdviceToEquipEvo",
                                    "buttonAdviceToGemInlay"};
// Each advice button's caption: where it takes the player.
const char* const kButtonCaptions[] = {"",
                                       "BattleLoseAdvice_ChouKa",
                                       "BattleLoseAdvice_ShangZhen",
                                       "BattleLoseAdvice_Equip",
                                       "BattleLoseAdvice_Upgrade",
                                       "BattleLoseAdvice_HeroEvo",
                                       "BattleLoseAdvice_EquipEvo",
                                       "BattleLoseAdvice_GemInlay"};

using namespace prefab_kit;

}  // namespace

// The defeat word over its gloom near the top, the hint under it, the advice
// row below it (one at 0, two at -70 and 70: the buttons are narrower than that
// step), and a dark full-screen mask under it all that takes every other tap.
void BattleLosePopup::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, [] {
    engine::GameObject* root = engine::GameObject::Create("BattleLosePopup");
    root->AddComponent<uikit::UIPanel>()->set_depth(40);
    auto* popup = root->AddComponent<BattleLosePopup>();
    Tappable(Sprite("mask", root, {}, 2000, 2000, "mask_black", 0)->gameObject(), 2000, 2000);
    engine::GameObject* offset = Child("Offset", root);
    Sprite("Background", offset, {0, 40, 0}, 560, 480, "popup_bg", 1);
    // A dark band across the screen under the words and the advice: the fight's cards stay under it.
    Sprite("Band", offset, {0, 90, 0}, 2000, 440, "lose_band", 2);
    // An empty holder: Start hangs the two scene effects on it, at the height of the title.
    Child("face_hf_2", offset, {0, 200, 0});
    engine::GameObject* titleRoot = Child("Root", Child("TittleGo", offset, {0, 200, 0}));
    Sprite("Title", titleRoot, {}, 320, 72, "txt_shibai", 5);
    Label("LoseTips", offset, {0, 110, 0}, {.width = 480, .fontSize = 22, .depth = 8});
    Label("AdviceTips", offset, {0, 10, 0}, OneLine(480, 8, 20), LanguageUtil::Get("BattleLoseAdvice"));
    // Eight slots so that an advice value indexes its button directly; slot 0 stays null and is
    // skipped by the null checks.
    popup->adviceButtons.resize(8);
    // All seven are built on the same spot. Only the x of those shown is changed later, so this y
    // of -60 is the row's height.
    for (int i = 1; i <= 7; ++i)
      popup->adviceButtons[static_cast<size_t>(i)] =
          Button(kButtonNames[i], offset, {0, -60, 0}, 130, 60, "btn_advice", 4, LanguageUtil::Get(kButtonCaptions[i]),
                 OneLine(120, 9, 18));
    engine::GameObject* drop = Child("Drop", offset, {0, -170, 0});
    Label("Count", drop, {}, OneLine(300, 8, 20));
    popup->Drop = drop;
    Label("GoOnTips", offset, {0, -300, 0}, OneLine(480, 8, 18), LanguageUtil::Get("BattleLoseGoOn"));
    battle_hud::Dress(root, battle_hud::Atlas());
    return root;
  });
}

void BattleLosePopup::Start() {
  for (auto& b : adviceButtons)
    if (b) b->SetActive(false);
  if (engine::Transform* bg = transform()->Find("Offset/Background")) bg->gameObject()->SetActive(false);
  if (Drop) Drop->SetActive(false);
  // The host may give back no effect, or one with a scale of its own; the scale is set to one so
  // that it fits the popup.
  if (engine::Transform* face = transform()->Find("Offset/face_hf_2"))
    for (int id : {kFaceGloomEffect, kFaceAshEffect})
      if (engine::GameObject* effect = BattleResultHost::Get().ShowSceneEffect(id, face))
        effect->transform()->set_localScale(engine::Vector3::one());
  PanelBase::Start();
  if (engine::Transform* mask = transform()->Find("mask"))
    uikit::OnClick(mask->gameObject(), this, &BattleLosePopup::onBack);
  // By advice value: 2 and 5 share onEnhance, while 3, 4 and 6 share onEquip, so several buttons
  // lead to the same module.
  void (BattleLosePopup::*handlers[])(engine::GameObject*) = {
      nullptr, &BattleLosePopup::onChouKa, &BattleLosePopup::onEnhance, &BattleLosePopup::onEquip,
      &BattleLosePopup::onEquip, &BattleLosePopup::onEnhance, &BattleLosePopup::onEquip, &BattleLosePopup::onGemInlay};
  for (size_t i = 1; i < adviceButtons.size() && i < 8; ++i)
    uikit::OnClick(adviceButtons[i].get(), this, handlers[i]);
  BattleServices::sound().StopMusic();
}

void BattleLosePopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("res")) {
    mFightResult = bundle->getValue<std::shared_ptr<module_arena::PBMsgArenaFightRes>>("res");
    // The drop line shows only for an arena result that carries a fight drop. Its number is the
    // count of the first prop of the first drop; further entries are not displayed.
    if (mFightResult && mFightResult->has_fight_drop() && Drop) {
      Drop->SetActive(true);
      const auto& drop = mFightResult->fight_drop();
      if (drop.arena_drop_size() > 0 && drop.arena_drop(0).drop().props_list_size() > 0)
        if (engine::Transform* count = Drop->transform()->Find("Count"))
          if (auto* label = count->gameObject()->GetComponent<uikit::UILabel>())
            label->set_text(LanguageUtil::Get("Common_Num", std::vector<std::string>{std::to_string(drop.arena_drop(0).drop().props_list(0).props_num())}));
    }
  }
  // -1 stands for no voice line, whether the key is absent or holds that value; the common defeat
  // sound plays then.
  int audio = bundle && bundle->contains("AudioId") ? bundle->getValue<int>("AudioId") : -1;
  if (audio != -1)
    BattleServices::sound().PlayTalk(audio);
  else
    BattleServices::sound().PlayOneShot("audio/sound/zd_lose");

  _star = FightData::Instance().Star;
  engine::Transform* titleT = transform()->Find("Offset/TittleGo/Root/Title");
  auto* title = titleT ? titleT->gameObject()->GetComponent<uikit::UISprite>() : nullptr;
  if (title == nullptr) return;
  std::string sprite = "txt_shibai";
  // Stars outside 1 to 3 match none of the cases below and keep the default picture with an empty
  // hint: 0 or 4 gives txt_shibai and a blank label.
  mHintKey.clear();
  if (_star == 3) mHintKey = "BattleLoseStar3", sprite = "txt_wanbai";
  if (_star == 2) mHintKey = "BattleLoseStar2", sprite = "txt_shibai";
  if (_star == 1) mHintKey = "BattleLoseStar1", sprite = "txt_xibai";
  title->set_spriteName(sprite);
  // Each word as wide as its picture: the three are of different lengths.
  title->MakePixelPerfect();
  if (engine::Transform* tipsT = transform()->Find("Offset/LoseTips"))
    if (auto* tips = tipsT->gameObject()->GetComponent<uikit::UILabel>())
      tips->set_text(mHintKey.empty() ? std::string() : LanguageUtil::Get(mHintKey));

  mItem = player_view::Advices();
  btnGos.clear();
  // Values outside 1 to 7, or without a built button, are skipped. The order of the advice is the
  // order from left to right.
  for (int a : mItem)
    if (a >= 1 && a <= 7 && static_cast<size_t>(a) < adviceButtons.size() && adviceButtons[static_cast<size_t>(a)]) {
      engine::GameObject* b = adviceButtons[static_cast<size_t>(a)].get();
      b->SetActive(true);
      btnGos.push_back(b);
    }
  // Centred on 0, 140 apart (the stage tables' position helper shares a header with another fight-type enum).
  std::vector<float> xs;
  // x = (i - (n - 1) / 2) * 140, so three buttons would stand at -140, 0 and 140. With no button
  // the loop body never runs, and the unsigned size() - 1 is not reached.
  for (size_t i = 0; i < btnGos.size(); ++i)
    xs.push_back((static_cast<float>(i) - static_cast<float>(btnGos.size() - 1) / 2.0f) * 140.0f);
  // Height and depth come from the first button even when it is hidden, since all were built at
  // the same place.
  engine::Vector3 base = adviceButtons.size() > 1 && adviceButtons[1] ? adviceButtons[1]->transform()->localPosition()
                                                                       : engine::Vector3();
  for (size_t i = 0; i < btnGos.size() && i < xs.size(); ++i)
    btnGos[i]->transform()->set_localPosition(engine::Vector3(xs[i], base.y, base.z));
}

// Jumps once the player's level reaches the module's; below it a toast says from which level.
void BattleLosePopup::jumpFromLevel(BattleFinishJumpTo jump, int openLevel, const char* toastKey) {
  // The level itself is enough: with openLevel 4, level 4 jumps and level 3 gets the toast. A
  // refused tap leaves the popup open and the end unsent, so another button can still be chosen.
  if (player_view::Level() >= openLevel)
    jumpToAndBack(jump);
  else
    ToastText(LanguageUtil::Get(toastKey, std::vector<std::string>{std::to_string(openLevel)}), ToastStay::Long);
}

void BattleLosePopup::onChouKa(engine::GameObject*) { jumpFromLevel(BattleFinishJumpTo::ChouKa, 4, "ChouKa_Open"); }

void BattleLosePopup::onEnhance(engine::GameObject*) { jumpToAndBack(BattleFinishJumpTo::Army); }

void BattleLosePopup::onEquip(engine::GameObject*) { jumpFromLevel(BattleFinishJumpTo::Equip, 13, "Equip_Open"); }

void BattleLosePopup::onGemInlay(engine::GameObject*) { jumpToAndBack(BattleFinishJumpTo::GemInlay); }
void BattleLosePopup::onBack(engine::GameObject*) { jumpToAndBack(BattleFinishJumpTo::None); }

bool BattleLosePopup::onBackKey() {
  jumpToAndBack(BattleFinishJumpTo::None);
  return true;
}

// Common end of every tap and of the back key. The flag is set last: if closing or sending throws,
// it stays false, and a later tap or OnDestroy can still end the fight.
void BattleLosePopup::jumpToAndBack(BattleFinishJumpTo jump) {
  // One end per popup: taps during its closing would post the fight's end again.
  if (m_FightEndCalled) return;
  if (BattleServices::guide().IsGuiding()) MsgManager::Instance().SendMsg(GUIDE_NEXT);
  try {
    PanelManager::Instance().ClosePopup(gameObject(), 0.2f);
    auto b = std::make_shared<Bundle>();
    bool military = FightData::Instance().fightType == FightData::BattleType::Military;
    // A military fight overrides the button's own jump, even None from the mask or the back key.
    b->setValue("jump", static_cast<int>(military ? BattleFinishJumpTo::Military : jump));
    b->setValue("win", false);
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, b, 0);
    m_FightEndCalled = true;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("BattleLosePopup: ") + e.what());
  }
}

// Covers a popup closed by something other than a tap. The bundle is null here, so receivers of
// FIGHT_END have to accept an end without jump or win. The manager is used only while it exists,
// as the popup may be destroyed after it.
void BattleLosePopup::OnDestroy() {
  if (!m_FightEndCalled && MsgManager::isInstance()) MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr, 0);
}
