/*
 * Runs the opening of a battle wave as a chain of callbacks: play picks a route from the wave's
 * decId, and each step starts the next one when it ends. A scripted wave goes through an opera
 * into ShowIn1 or ShowIn2, and both address cards by hero id and hand them to playCardAni or
 * relive. Those two pass a missing card on to the continuation at once, so an absent hero does not
 * hold up the chain. Callbacks hold a shared copy of the object, because timers and actions
 * outlast the call that started them.
 */
#include "battle_view/f_first_battle_show_in.h"

#include <exception>
#include <iterator>
#include <map>
#include <memory>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_show_in.h"
#include "battle_view/fight_data.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "tween/action/action_player.h"
#include "tween/tweener/f_timer.h"
#include "uikit/tweens.h"
#include "uikit/ui_texture.h"

namespace {

// A callable no-op for steps whose end nothing waits for, such as the overlapping entrances in
// ShowIn1.
const FCallBack kNothing = [] {};

// The names are the ones an action script may refer to, as the inline script in ShowIn1 does with
// x0, y0, z0 and delay. For a card at (3, 1, 0) that script waits 0.3 and then moves to (3, 1, 0).
// Renaming a key here means changing the scripts that use it.
VariablesFloat EntranceVariables(engine::Vector3 p) {
  VariablesFloat v;
  v.Set("x0", p.x);
  v.Set("y0", p.y);
  v.Set("z0", p.z);
  v.Set("delay", FFirstBattleShowIn::kEntranceDelay);
  return v;
}

// The hero table wins and the NPC table is asked only when it has no row, so an id present in both
// takes the hero's picture. A result of -1 tells ShowInTexAni to show none.
int PictureResId(int heroId) {
  if (auto* heroes = ProtoManager::Instance().getProto<HeroConfig>())
    if (const HeroConfigData* row = heroes->getHeroConfigData(heroId)) return row->resId;
  if (auto* npcs = ProtoManager::Instance().getProto<NPCHeroConfig>())
    if (const NPCHeroConfigData* row = npcs->getNPCHeroConfigData(heroId)) return row->resId;
  return -1;
}

// The heroes after the first group, one after another, each after a story step;
// then every card of the wave is up and the wave may start.
void LaterEntrance(const std::shared_ptr<FFirstBattleShowIn>& self, size_t i, FCallBack callback) {
  static const int kLater[] = {95001011, 95001013, 95001014, 95001016};
  // The index grows only in the completion callback of playCardAni, which keeps the entrances
  // strictly in sequence: i = 0 brings in 95001011, its end calls this with 1, and i = 4 lands
  // here. The activation below also catches cards that no entrance addressed.
  if (i >= std::size(kLater)) {
    for (FCard* c : self->cards)
      if (BattleCardBase* view = FCardRegistry::getModel(c->hero_index)) view->gameObject()->SetActive(true);
    if (callback) callback();
    return;
  }
  FFirstBattleShowIn::StoryTalk(0, [self, i, callback] {
    FFirstBattleShowIn::playCardAni(true, self->getCardByHeroId(kLater[i]), FFirstBattleShowIn::kEntrance,
                                    [self, i, callback] { LaterEntrance(self, i + 1, callback); }, 0);
  }, 0);
}

}  // namespace

// The list is taken once, here. Copies of the object carry the same pointers, so a card registered
// afterwards is not found by getCardByHeroId.
FFirstBattleShowIn::FFirstBattleShowIn() : cards(FCardRegistry::getAllCardHeros()) {}

// A dead card gets an active object too but stays invisible, which leaves it ready for relive to
// bring back. Cards without a view are skipped.
void FFirstBattleShowIn::ShowCards(const std::vector<FCard*>& list) {
  for (FCard* c : list)
    if (BattleCardBase* view = FCardRegistry::getModel(c->hero_index)) {
      view->gameObject()->SetActive(true);
      view->set_visible(!c->isDeath);
    }
}

void FFirstBattleShowIn::play(FCallBack callback) {
  const int decId = FightData::Instance().decId;
  // The callbacks own this copy, so the object on which play was called may be gone by the time
  // the opera ends.
  auto self = std::make_shared<FFirstBattleShowIn>(*this);
  if (decId == kEntranceWave || decId == kReviveWave) {
    // decId is captured with the callback, so the route chosen after the opera matches the opera
    // that was started, even if FightData has moved on. The HUD becomes opaque only once the opera
    // is over, whereas the standard route shows it at once.
    BattleServices::story().ShowOpera(decId == kEntranceWave ? kEntranceOpera : kReviveOpera, true,
                                      [self, decId, callback] {
                                        BattleServices::hud().SetAlpha(1);
                                        if (decId == kEntranceWave)
                                          self->ShowIn1(callback);
                                        else
                                          self->ShowIn2(callback);
                                      });
    return;
  }
  BattleServices::hud().SetAlpha(1);
  FCardShowIn().play([callback] { FEnemyShowIn().play(callback); });
}

// A matching card without a view does not end the search, so with duplicate hero ids the first one
// that has a view is returned. Callers may pass the null result straight to playCardAni or relive.
BattleCardBase* FFirstBattleShowIn::getCardByHeroId(int heroId) const {
  for (FCard* c : cards)
    if (c->hero_id == heroId)
      if (BattleCardBase* view = FCardRegistry::getModel(c->hero_index)) return view;
  engine::Debug::LogError("can not find this hero id, please check first battle!!!");
  return nullptr;
}

void FFirstBattleShowIn::playCardAni(bool isShowInTexAni, BattleCardBase* card, int actionScriptId, FCallBack cback,
                                     float delay) {
  // A missing script row becomes an empty string, which the overload below treats as an entrance
  // that has already ended.
  const std::string* script = BattleServices::scripts().getActionScript(actionScriptId);
  playCardAni(isShowInTexAni, card, script ? *script : std::string(), std::move(cback), delay);
}

// Places the card, optionally flashes its picture, and plays the script on the card's
// ActionPlayer. Each way out either calls cback or leaves it to the player to call when the action
// ends. Keep that when adding an exit, because LaterEntrance and ShowIn1 continue only through it.
void FFirstBattleShowIn::playCardAni(bool isShowInTexAni, BattleCardBase* card, const std::string& script,
                                     FCallBack cback, float) {
  if (card == nullptr) {
    if (cback) cback();
    return;
  }
  card->gameObject()->SetActive(true);
  card->set_visible(true);
  // The flash runs beside the entrance and gets no callback, so the choreography never waits for
  // the picture to load.
  if (isShowInTexAni) ShowInTexAni(card, nullptr, 0.5f, 0.1f);
  ActionPlayer* player = ActionPlayer::Get(card->gameObject());
  // An action still running on this card is stopped first, so the entrance starts from its own
  // variables and script.
  if (player->isPlaying()) player->stop();
  player->setVariables(std::vector<VariablesFloat>{EntranceVariables(card->position())});
  Battle3DRoot* root = Battle3DRoot::Instance();
  // Without a scene nothing plays; the choreography goes on rather than wait for good.
  if (root == nullptr || script.empty()) {
    // A missing row would hold the choreography for good: the hero simply stands at its place.
    engine::Debug::LogWarning("first battle entrance without a script");
    if (cback) cback();
    return;
  }
  // The two converters stay on the player after this call. They check the scene through a Ref and
  // return the position unchanged once it is gone.
  engine::Ref<Battle3DRoot> ref(root);
  player->positionInvert = [ref](engine::Vector3 p) { return ref ? ref->getPositionInCanvas1(p) : p; };
  player->positionRevert = [ref](engine::Vector3 p) { return ref ? ref->getStandardPositionInCanvas1(p) : p; };
  try {
    player->playAction(script, [cback](ActionPlayer*) {
      if (cback) cback();
    });
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("first battle entrance: ") + e.what());
    if (player->isPlaying()) player->stop();
    if (cback) cback();
  }
}

// The step is purely a timer. Even with a delay of 0 the continuation goes through FTimer instead
// of being called from here.
void FFirstBattleShowIn::StoryTalk(int, FCallBack callback, float delay) { FTimer::addTimer(delay, std::move(callback)); }

// Puts 95001015 in place, then starts 95001025 with its picture and four more heroes at 0.5, 1.0,
// 1.5 and 2.0 seconds. These start by the clock and may overlap, unlike those of LaterEntrance.
void FFirstBattleShowIn::ShowIn1(FCallBack callback) {
  auto self = std::make_shared<FFirstBattleShowIn>(*this);
  if (BattleCardBase* first = getCardByHeroId(95001015))
    playCardAni(false, first, std::string("Sequence(Delay(delay),MoveTo(x0,y0,z0,0))"), kNothing, 0);
  StoryTalk(0, [self, callback] {
    playCardAni(true, self->getCardByHeroId(95001025), kFirstEntrance, kNothing, 0);
    FTimer::addTimer(0.5f, [self] { playCardAni(false, self->getCardByHeroId(95001021), kEntrance, kNothing, 0); });
    FTimer::addTimer(1.0f, [self] { playCardAni(false, self->getCardByHeroId(95001023), kEntrance, kNothing, 0); });
    FTimer::addTimer(1.5f, [self] { playCardAni(false, self->getCardByHeroId(95001024), kEntrance, kNothing, 0); });
    // Only this last hero carries the chain on: LaterEntrance begins when its action ends, whether
    // or not the earlier four have finished.
    FTimer::addTimer(2.0f, [self, callback] {
      playCardAni(false, self->getCardByHeroId(95001026), kEntrance, [self, callback] { LaterEntrance(self, 0, callback); }, 0);
    });
  }, 0);
}

void FFirstBattleShowIn::ShowIn2(FCallBack callback) {
  ShowCards(FCardRegistry::getSelfCards());
  auto self = std::make_shared<FFirstBattleShowIn>(*this);
  BattleCardBase* first = getCardByHeroId(95001035);
  // Without the hero who is revived first there is no scene to play, so the enemies appear and the
  // wave starts at once.
  if (first == nullptr) {
    ShowCards(FCardRegistry::getEnemyCards());
    if (callback) callback();
    return;
  }
  // The view may be destroyed before the timer fires. relive then receives null and goes straight
  // on to its callback.
  engine::Ref<BattleCardBase> firstRef(first);
  StoryTalk(0, [self, firstRef, callback] {
    relive(firstRef.get(), [self, callback] {
      // Both heroes start coming back together, but only the end of 95001023 brings up the enemies
      // and finishes the show-in.
      relive(self->getCardByHeroId(95001021), kNothing);
      relive(self->getCardByHeroId(95001023), [callback] {
        ShowCards(FCardRegistry::getEnemyCards());
        if (callback) callback();
      });
    });
  }, 0);
}

// Attaches a BattleCardDead to the card and plays it, then detaches it in the completion callback.
// The colour falls back to 0 when the registry has no card for the model's index.
void FFirstBattleShowIn::relive(BattleCardBase* model, FCallBack callback) {
  if (model == nullptr) {
    if (callback) callback();
    return;
  }
  FCard* card = FCardRegistry::getCardHeroByIndex(model->index);
  BattleCardDead* dead = BattleResManager::Instance().getBattleCardDead(*model, card ? card->hero_color : 0);
  model->gameObject()->SetActive(true);
  model->setCardDead(dead);
  model->setHeroNameActive(false);
  engine::Ref<BattleCardBase> ref(model);
  dead->play(
      model,
      [ref, callback](BattleCardDead*) {
        // The card may have been destroyed during the effect. The clean-up is then skipped, but
        // the callback still runs so that ShowIn2 can go on.
        if (BattleCardBase* m = ref.get()) {
          if (auto* player = m->gameObject()->GetComponent<ActionPlayer>(); player && player->isPlaying()) player->stop();
          m->gameObject()->SetActive(true);
          m->removeCardDead();
        }
        if (callback) callback();
      },
      BattleCardDead::DeathType::Normal, true, false);
}

void FFirstBattleShowIn::ShowInTexAni(BattleCardBase* card, FCallBack callback, float duration, float delay) {
  if (card == nullptr) return;
  const int resId = PictureResId(card->heroId());
  if (resId < 0) return;
  auto* resTable = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* res = resTable ? resTable->getHeroResConfigData(resId) : nullptr;
  if (res == nullptr) return;
  engine::GameObject* go = engine::GameObject::Create("ShowInTexAni", card->transform());
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localScale(engine::Vector3::one());
  auto* widget = go->AddComponent<uikit::UITexture>();
  widget->set_width(6);
  widget->set_height(6);
  // Stays inactive until the texture has arrived and the delay has passed, so no blank widget
  // shows over the card.
  go->SetActive(false);
  engine::Ref<uikit::UITexture> ref(widget);
  TextureLoader::Load<int>(
      res->imageName,
      [ref, callback, duration, delay](engine::Texture2D* tex, int) {
        uikit::UITexture* w = ref.get();
        // The card, and the widget with it, may vanish while loading. Nothing else here would then
        // release the loaded texture.
        if (w == nullptr) {
          if (tex) engine::Object::DestroyImmediate(tex);
          return;
        }
        w->set_mainTexture(tex);
        engine::Ref<engine::Texture2D> texRef(tex);
        FTimer::addTimer(delay, [ref, texRef, callback, duration] {
          uikit::UITexture* w2 = ref.get();
          if (w2 == nullptr) return;
          w2->gameObject()->SetActive(true);
          uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(w2->gameObject(), duration, 0);
          // Shared ending for the faded and the immediate case. It releases the texture as well as
          // the temporary object, since the texture was loaded for this one flash.
          auto end = [ref, texRef, callback] {
            if (texRef) engine::Object::DestroyImmediate(texRef.get());
            // the callback runs even when the picture is gone
            if (ref) engine::Object::Destroy(ref->gameObject());
            if (callback) callback();
          };
          if (fade == nullptr || duration <= 0) {
            end();
            return;
          }
          fade->method = uikit::UITweener::Method::EaseIn;
          uikit::EventDelegate::Add(fade->onFinished, end, true);
        });
      },
      0);
}
