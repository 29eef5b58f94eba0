#include "battle_view/f_animation.h"
#include "battle_view/fight_sounds.h"

#include <utility>

#include "battle/rules/fight_manager.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/crad_move_effect.h"
#include "battle_view/effects/image_effects.h"
#include "battle_view/f_control.h"
#include "battle_view/f_first_battle_show_in.h"
#include "battle_view/f_move_control.h"
#include "battle_view/f_show_in.h"
#include "battle_view/f_walk.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "widgets/controls/time_scale_manager.h"
#include "engine/debug.h"
#include "guide/tutorial/guide_camera_3d_mask.h"
#include "engine/game_object.h"
#include "tween/tweener/tweener_transform.h"
#include "widgets/render/image_3d.h"
#include "widgets/render/render_texture_atlas.h"

namespace {
// Made with the program, past a short string's room: a lost wave's sound names it without allocating.
const std::string& kLostSound = fight_sounds::kLost;

struct LiveDriver {
  FAnimation* driver;
  uint64_t serial;
};
// The drivers alive (one a fight, rarely two); each registers itself for its life.
std::vector<LiveDriver>& LiveDrivers() {
  // Never destroyed: a fight driver a timer still holds at exit lets go of its tweens after
  // the statics of this file would be gone.
  static auto* drivers = new std::vector<LiveDriver>();
  return *drivers;
}
uint64_t g_lastSerial = 0;
// A frame of the walk's ahead work, in game seconds.
constexpr float kWalkFrame = 1.0f / 30;
const std::vector<int>& NoSkills() {
  static const std::vector<int> none;
  return none;
}
}  // namespace

FAnimation::FAnimation(std::shared_ptr<IFightReportProvider> report)
    : mReport(std::move(report)), mSerial(++g_lastSerial) {
  LiveDrivers().push_back({this, mSerial});
  mAdvisers.reserve(8);
  FCardRegistry::ForgetArtAsked();
  FTween::ForgetScriptsAsked();
}

std::shared_ptr<FAnimation> FAnimation::Create(std::shared_ptr<IFightReportProvider> report) {
  return std::shared_ptr<FAnimation>(new FAnimation(std::move(report)));
}

FAnimation::~FAnimation() {
  if (!mAbandoned) playing_ = false;
  std::erase_if(LiveDrivers(), [this](const LiveDriver& d) { return d.driver == this; });
  if (mTween) mTween->Abandon();
  FTween::ReleaseHeld();
}

FAnimation* FAnimation::Alive(FAnimation* driver, uint64_t serial) {
  for (const LiveDriver& d : LiveDrivers())
    if (d.driver == driver && d.serial == serial) return driver;
  return nullptr;
}

bool FAnimation::live() const { return !mAbandoned; }

float FAnimation::waveEndPause() const {
  // By the fight speed, not the time scale: a frozen or script-slowed scale would make it endless.
  return LoopEnd2DeathEnd / TimeScaleManager::fightSpeed();
}

void FAnimation::initAnimation(FCallBack callback) {
  struct Waiting {
    int toload = 0;
    FCallBack callback;
  };
  auto waiting = std::make_shared<Waiting>();
  waiting->callback = std::move(callback);
  static const std::vector<int> kNone;
  const std::vector<int>& ids = mReport ? mReport->heroIds() : kNone;
  waiting->toload = static_cast<int>(ids.size());
  auto* res = ProtoManager::Instance().getProto<HeroResConfig>();
  RenderTextureAtlas* atlas = RenderTextureAtlas::Instance();
  for (int id : ids) {
    int resId = -1;
    int color = 0;
    int size = kCardPicture;
    std::string name;
    // The registry's rule: the shipped NPC tables number some enemies below the NPC range.
    if (const NPCHeroConfigData* row = FCardRegistry::NpcRowOf(id)) {
      resId = row->resId;
      name = row->npcName();
      color = row->color;
      if (row->isBoss) size = kBossPicture;
    } else if (const HeroConfigData* row = FCardRegistry::HeroRowOf(id)) {
      resId = row->resId;
      name = row->heroName;
      color = row->color;
    }
    const HeroResConfigData* art = resId >= 0 && res ? res->getHeroResConfigData(resId) : nullptr;
    if (art == nullptr || atlas == nullptr) {
      --waiting->toload;
      continue;
    }
    atlas->getTexture(
        art->battleImage,
        [waiting](engine::Material*, engine::Rect) {
          if (--waiting->toload > 0 || !waiting->callback) return;
          FCallBack done = std::move(waiting->callback);
          waiting->callback = nullptr;
          done();
        },
        size, size);
    atlas->getLabelTexture(name, color, nullptr);
  }
  if (waiting->toload < 1 && waiting->callback) {
    FCallBack done = std::move(waiting->callback);
    waiting->callback = nullptr;
    done();
  }
}

void FAnimation::play(FAnimationCallback animationComplete, FCallBack openScreen) {
  fAnimationComplete = std::move(animationComplete);
  _isPlay = true;
  if (FightData::Instance().fightType != FightData::BattleType::FirstBattle) {
    getRoundCardData(openScreen);
    return;
  }
  if (openScreen) openScreen();
  // The first battle has no walk before its wave: its cards' art, views and skill scripts are made
  // while the words show, one piece a frame after the looks, not in the wave's frame.
  if (mReport) {
    const float looksDone = FCardRegistry::PrepareArtOf(mReport->heroIds());
    if (std::shared_ptr<FSquare> wave = mReport->PeekSquare()) {
      const uint64_t run = BattleResManager::Instance().aheadRun();
      FTimer::addTimer(looksDone, [wave, skills = mReport->skillIds(), run] {
        // A fight left before then readies nothing.
        if (run != BattleResManager::Instance().aheadRun()) return;
        FCardRegistry::PrepareArt(wave->cards, wave->selfLeaderFaceId, wave->enemyLeaderFaceId);
        FTween::PrepareScriptsAhead(skills, wave->cards.size(), kWalkFrame / 2, kWalkFrame);
      });
    }
  }
  auto self = shared_from_this();
  BattleServices::hud().ShowWordEffect("FirstEnter_", 1, 34, [self] { self->getRoundCardData(nullptr); });
}

void FAnimation::resetData(FCallBack complete) {
  if (mReport) mReport->resetData();
  createRoundCard(std::move(complete));
}

void FAnimation::getRoundCardData(FCallBack openscreen) {
  TimeScaleManager::ChangeTimeScale(1.0f);
  auto self = shared_from_this();
  BattleServices::story().TryToTrigger(ENTER_BATTLE, FightData::Instance().battleId, [self, openscreen] {
    if (!self->live()) return;
    if (!self->mReport) {
      self->playComplete(false);
      return;
    }
    // Without a first wave nothing was fought: a loss, never a win.
    if (self->mReport->getSquare(self->square) != Ret::Success || !self->square) {
      engine::Debug::LogError("fight has no wave to play");
      self->playComplete(false);
      return;
    }
    FightData::Instance().decId = self->square->decId;
    // The round counter shows the fight's own limit; the rules know it for the fights they compute.
    if (IsClientComputed(FightData::Instance().fightType) && CFightManager::isInstance())
      BattleServices::hud().SetLoopLimit(CFightManager::Instance().FightLogic().LoopMax());
    BattleServices::sound().PlayMusic(FightData::Instance().mAudioId);
    self->playWalk(openscreen);
  });
  if (openscreen) openscreen();
}

void FAnimation::playWalk(FCallBack openscreen) {
  auto self = shared_from_this();
  // The walk or the opening screen comes first: the cards' art is drawn during it.
  FCardRegistry::PrepareArt(square->cards, square->selfLeaderFaceId, square->enemyLeaderFaceId);
  // And the skills' scripts, listed in the next frame and parsed one a frame: the wave's frame parses none.
  FTween::PrepareScriptsAhead(mReport ? mReport->skillIds() : NoSkills(), square->cards.size(),
                              kWalkFrame / 2, kWalkFrame);
  FCallBack built = CompleteCall(false);
  if (!square->bWalk) {
    BattleServices::hud().switchUI(0);
    if (Battle3DRoot* root = Battle3DRoot::Instance())
      if (FMoveControl* mc = root->moveControl()) {
        mc->ChangePosition();
        mc->CameraSkipToFinal(false);
      }
    if (openscreen) {
      openscreen();
      // After the screen's opening, and not before the skills' scripts asked ahead are ready: in long
      // frames their timers outlast the opening, and what they make would be made in the wave's play.
      FTimer::addTimer(0.4f, [self, built] { self->createWhenReady(built, false); });
    } else {
      // Nothing shows before this wave: it waits the few frames its cards' art, views and scripts are
      // made in, rather than make them in its own.
      createWhenReady(std::move(built));
    }
    return;
  }
  // The camera backs out of the battle view, walks to the wave and turns to it.
  const int aniNum = FWalk::AniNumOf(FightData::Instance().battleId);
  const int decId = square->decId;
  auto walk = [self, aniNum, decId] {
    if (!self->live()) return;
    if (Battle3DRoot::Instance()) FMoveControl::IsInvalidSkyBox(false);
    FWalk::play5(0, [self, aniNum, decId] {
      if (!self->live()) return;
      BattleServices::hud().switchUI(1);
      FWalk::play4(decId, aniNum, 0, [self] {
        if (!self->live()) return;
        // The battle screen's controls come on in this frame, the wave in the next: the two are not
        // laid out and drawn for the first time in one frame.
        BattleServices::hud().switchUI(0);
        FTimer::addTimer(kWalkFrame, [driver = self.get(), serial = self->mSerial] {
          FAnimation* a = Alive(driver, serial);
          if (a == nullptr || !a->live()) return;
          a->shared_from_this()->createRoundCard([driver, serial] {
            if (FAnimation* arrived = Alive(driver, serial)) arrived->shared_from_this()->arriveAfterWalk();
          });
        });
      });
    });
    FTimer::addTimer(0.6f, [] {
      FCardRegistry::ShowSelf(false);
      FCardRegistry::ShowEnemy(false);
    });
  };
  if (openscreen)
    FTimer::addTimer(0.4f, walk);
  else
    walk();
}

void FAnimation::createRoundCard(FCallBack complete) {
  // The story manager calls back inside the call when nothing plays; later, after a story, whose own
  // music replaced the battle's. The callback names the driver by its serial and finds what to call
  // next on it: it holds two words, and the wave's frame allocates nothing for it.
  mRoundComplete = std::move(complete);
  mTriggerInCall = true;
  BattleServices::story().TryToTrigger(FIGHT_NPC_BEFORE, FightData::Instance().decId, [driver = this, serial = mSerial] {
    FAnimation* a = Alive(driver, serial);
    if (a == nullptr) return;
    std::shared_ptr<FAnimation> keep = a->shared_from_this();
    if (!a->mTriggerInCall) BattleServices::sound().PlayMusic(FightData::Instance().mAudioId);
    FCallBack done = std::move(a->mRoundComplete);
    a->mRoundComplete = nullptr;
    a->createRoundCardRun(std::move(done));
  });
  mTriggerInCall = false;
}

void FAnimation::arriveAfterWalk() {
  auto arrived = [driver = this, serial = mSerial] {
    FMoveControl::IsInvalidSkyBox(true);
    if (FAnimation* a = Alive(driver, serial)) a->shared_from_this()->createRoundCardComplete(false);
  };
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root && root->moveControl())
    root->moveControl()->StartPlayCamera(arrived);
  else
    arrived();
}

void FAnimation::createWhenReady(FCallBack complete, bool art) {
  mWaitComplete = std::move(complete);
  mWaited = 0;
  mWaitArt = art;
  waitForAhead();
}

void FAnimation::waitForAhead() {
  // At most a second: a wave whose work was not asked ahead does not hang on it.
  constexpr float kMostWait = 1.0f;
  if (((!mWaitArt || FCardRegistry::ArtReady()) && FTween::ScriptsReady()) || mWaited >= kMostWait) {
    FCallBack complete = std::move(mWaitComplete);
    mWaitComplete = nullptr;
    createRoundCard(std::move(complete));
    return;
  }
  mWaited += kWalkFrame;
  FTimer::addTimer(kWalkFrame, [driver = this, serial = mSerial] {
    if (FAnimation* a = Alive(driver, serial); a && a->live()) a->shared_from_this()->waitForAhead();
  });
}

FCallBack FAnimation::CompleteCall(bool selfNotChange) {
  if (selfNotChange)
    return [driver = this, serial = mSerial] {
      if (FAnimation* a = Alive(driver, serial)) a->shared_from_this()->createRoundCardComplete(true);
    };
  return [driver = this, serial = mSerial] {
    if (FAnimation* a = Alive(driver, serial)) a->shared_from_this()->createRoundCardComplete(false);
  };
}

void FAnimation::createRoundCardRun(FCallBack complete) {
  FCardRegistry::Clear();
  if (square)
    for (const auto& card : square->cards) FCardRegistry::addCardHero(card);
  FTween::PrepareKept();
  const size_t cards = square ? square->cards.size() : 0;
  if (FTween::HasRoomFor(cards)) {
    // Readied before the wave (its walk or the last wave's end): what its closing sections took
    // is given back in the next frame, within the wave's set-up, not in the frame it comes on.
    mRoomDue = true;
    FTimer::addTimer(kWalkFrame, [driver = this, serial = mSerial] {
      if (FAnimation* a = Alive(driver, serial)) a->readyRoom();
    });
  } else {
    FTween::PrepareFight(mReport ? mReport->skillIds() : NoSkills(), cards);
  }
  if (square)
    FCardRegistry::CreateCard(square->selfLeaderFaceId, square->selfLeaderName, square->enemyLeaderFaceId,
                              square->enemyLeaderName, std::move(complete));
  else
    FCardRegistry::CreateCard(std::move(complete));
}

void FAnimation::readyRoom() {
  if (!std::exchange(mRoomDue, false)) return;
  FTween::PrepareFight(mReport ? mReport->skillIds() : NoSkills(), square ? square->cards.size() : 0);
}

void FAnimation::CreatePets() {
  // A list kept from wave to wave, its room made when the driver is.
  std::vector<int>& advisers = mAdvisers;
  advisers.clear();
  for (const CardEntry& e : FCardRegistry::entries())
    if (e.card && e.card->square_hero_type == 2) advisers.push_back(e.card->hero_index);
  BattleServices::hud().CreatePet(advisers);
}

void FAnimation::showIn(bool self, FCallBack done) {
  // The show-ins call back at once for a side without cards.
  if (self)
    FCardShowIn().play(std::move(done));
  else
    FEnemyShowIn().play(std::move(done));
}

void FAnimation::createRoundCardComplete(bool selfNotChange) {
  if (!live()) return;
  CreatePets();
  if (Battle3DRoot* root = Battle3DRoot::Instance()) {
    engine::Camera* camera = root->cameraBattle();
    if (auto* blend = camera ? camera->GetComponent<BlendColor>() : nullptr) blend->CloseMask(0.5f);
    FControl::canIntegrateMoral = true;
    // No 3D taps while the wave comes in: a hole of no size in the middle of the screen.
    if (auto* mask = camera ? camera->GetComponent<GuideCamera3DMask>() : nullptr) mask->setRect(-1, {320, 480}, {0, 0});
  }
  if (!square->bCardMovie) {
    FCardRegistry::ShowSelf(true);
    FCardRegistry::ShowEnemy(true);
    playPlot();
    return;
  }
  FCardRegistry::ShowEnemy(false);
  FightData& data = FightData::Instance();
  if (data.fightType == FightData::BattleType::FirstBattle) {
    // The first battle's HUD waits for its show-in, which raises it; a wave
    // without a choreography gets the standard show-in there.
    if (FFirstBattleShowIn::Scripted(data.decId) || !selfNotChange) {
      if (!selfNotChange) FCardRegistry::ShowSelf(false);
      FFirstBattleShowIn().play(PlotCall());
      return;
    }
    BattleServices::hud().SetAlpha(1);
  }
  if (selfNotChange) {
    FCardRegistry::ShowSelf(true);
    showIn(false, PlotCall());
    return;
  }
  FCardRegistry::ShowSelf(false);
  showIn(true, [driver = this, serial = mSerial] {
    if (FAnimation* a = Alive(driver, serial)) a->shared_from_this()->showIn(false, a->PlotCall());
  });
}

FCallBack FAnimation::PlotCall() {
  return [driver = this, serial = mSerial] {
    if (FAnimation* a = Alive(driver, serial)) a->shared_from_this()->playPlot();
  };
}

void FAnimation::playPlot() {
  if (!live()) return;
  if (Battle3DRoot* root = Battle3DRoot::Instance(); root && root->cameraBattle())
    if (auto* mask = root->cameraBattle()->GetComponent<GuideCamera3DMask>()) mask->clear();
  auto self = shared_from_this();
  auto go = [self] {
    if (!self->live()) return;
    TimeScaleManager::ResetToFightSpeed();
    Battle3DRoot* root = Battle3DRoot::Instance();
    if (root == nullptr || root->IsQuitFight) return;
    self->readyRoom();
    playing_ = true;
    ++stretches_;
    FTween::ReleaseSuperSkill(true);
    if (self->square && self->square->bPlot)
      FPlot::play([self] { self->playNextSection(); });
    else
      self->playNextSection();
  };
  bool manual = !Fight::AutoOfScene();
  bool ready = false;
  for (FCard* c : FCardRegistry::getSelfCards())
    if (c->isMoralReady() && !c->isMoralPlaying) ready = true;
  if (manual && ready)
    FTimer::addTimer(1.0f, go);
  else
    go();
}

void FAnimation::playNextSection() {
  if (!live()) return;
  std::shared_ptr<FAnimation> keep = shared_from_this();  // the steps below may drop the fight's hold
  while (numSection < sections.size()) {
    std::optional<FSectionList>& list = sections[numSection++];
    if (!list) continue;
    FControl::canIntegrateMoral = false;
    std::shared_ptr<FTween> tween = FTween::Take(*list);
    mSpare = std::move(list);
    mTween = tween;
    tween->reportProvider = mReport;
    // A plain pointer keeps the callback free of allocation: the destructor abandons the list.
    tween->play([a = this] { a->playNextSection(); });
    return;
  }
  numSection = 0;
  sections.clear();
  FControl::canIntegrateMoral = true;
  if (!mReport) {
    playComplete(false);
    return;
  }
  getNextSection();
}

void FAnimation::getNextSection() {
  if (!live()) return;
  if (!FCardRegistry::IsEnemyAllDie() && !FTween::autoFight) {
    FCardRegistry::GuideTrigger();
    if (FBattleControl::IsMoralReleaseGuide) {
      auto self = shared_from_this();
      FBattleControl::getNectSectionRun = [self] { self->getNextSectionRun(); };
      return;
    }
  }
  getNextSectionRun();
}

void FAnimation::getNextSectionRun() {
  if (!live() || Battle3DRoot::Instance() == nullptr) return;
  if (FCardRegistry::IsCanReleaseSkill() && !FCardRegistry::IsEnemyAllDie() && !FTween::autoFight) {
    // The driver by its serial, not a shared hold: the delayed call is kept in place, at every section.
    FTimer::addTimer(releaseSuperSkillDelayTime, [driver = this, serial = mSerial] {
      if (FAnimation* a = Alive(driver, serial); a && a->live()) a->shared_from_this()->ask();
    });
  } else {
    ask();
  }
}

// Steps that end within the call ask again from here instead of nesting deeper.
void FAnimation::ask() {
  if (mAsking) {
    mAskPending = true;
    return;
  }
  mAsking = true;
  do {
    mAskPending = false;
    askOnce();
  } while (mAskPending && live());
  mAsking = false;
}

void FAnimation::askOnce() {
  if (!live()) return;
  FTween::ReleaseSuperSkill(false);
  std::optional<FSectionList>& list = mSpare;  // parsed into in place
  Ret r = mReport->getSection(list);
  auto self = shared_from_this();
  // The rules' answer that the wave or the fight is over: what follows is its end.
  if (r != Ret::Success && r != Ret::Repeated) playing_ = false;
  switch (r) {
    case Ret::Success:
      sections.push_back(std::move(list));
      playNextSection();
      break;
    case Ret::Repeated: getNextSection(); break;
    case Ret::Win:
      mWonSections = std::move(list);  // the wave's closing sections, kept with their room
      prepareNextWave();
      FTimer::addTimer(waveEndPause(), [driver = this, serial = mSerial] {
        if (FAnimation* a = Alive(driver, serial); a && a->live()) a->shared_from_this()->waveWon();
      });
      break;
    case Ret::Lose: {
      BattleServices::sound().PlayOneShot(kLostSound);
      FTimer::addTimer(waveEndPause(), [driver = this, serial = mSerial] {
        if (FAnimation* a = Alive(driver, serial); a && a->live()) a->shared_from_this()->fightLost();
      });
      break;
    }
    case Ret::WinEnd:
    case Ret::Complete: playComplete(true); break;
    default:
      engine::Debug::LogError("fLogic.getCommand error");
      playComplete(false);
      break;
  }
}

void FAnimation::prepareNextWave() {
  // The pause, the closing sections and the walk give the next wave's views their frames: its own
  // frame then only takes them.
  if (!mReport) return;
  if (std::shared_ptr<FSquare> next = mReport->PeekSquare())
    FCardRegistry::PrepareArt(next->cards, next->selfLeaderFaceId, next->enemyLeaderFaceId);
}

void FAnimation::waveWon() {
  FCardRegistry::ClearAllStatus();
  auto self = shared_from_this();
  BattleServices::story().TryToTrigger(FIGHT_NPC_AFTER, FightData::Instance().decId, [self] {
    if (!self->live()) return;
    self->mReport->disableHeroSkill();
    FControl::canIntegrateMoral = false;
    FightData& data = FightData::Instance();
    bool special = data.fightType == FightData::BattleType::FirstBattle && data.decId == FControl::specialDecid;
    auto next = [self, special] {
      if (!self->live()) return;
      if (!special) {
        self->getNextRoundCardData();
        return;
      }
      Battle3DRoot* root = Battle3DRoot::Instance();
      if (root) root->gameObject()->SetActive(false);
      BattleServices::hud().ShowWordEffect("FirstBattleStory1_", 1, 34, [self] {
        if (Battle3DRoot* r = Battle3DRoot::Instance()) r->gameObject()->SetActive(true);
        self->getNextRoundCardData();
      });
    };
    if (!self->mWonSections) self->mWonSections.emplace();
    std::shared_ptr<FTween> tween = FTween::Take(*self->mWonSections);
    // The played list comes back to be parsed into, unless a step already waits there.
    if (!self->mSpare || self->mSpare->empty()) self->mSpare = std::move(self->mWonSections);
    self->mWonSections.reset();
    tween->reportProvider = self->mReport;
    tween->playRecovey(next, special ? 0.0f : 1.2f);
  });
}

void FAnimation::fightLost() {
  FightData& data = FightData::Instance();
  auto self = shared_from_this();
  if (data.fightType == FightData::BattleType::FirstBattle && data.decId == FControl::specialDecid2) {
    bool started = BattleServices::story().TryToTrigger(FIGHT_NPC_AFTER, data.decId, [self] {
      self->playComplete(false);
    });
    if (started && _isPlay) BattleServices::hud().SetAlpha(0);
    return;
  }
  playComplete(false);
}

void FAnimation::getNextRoundCardData() {
  TimeScaleManager::ChangeTimeScale(1.0f);
  if (!mReport) {
    playComplete(false);
    return;
  }
  if (mReport->getSquare(square) != Ret::Success || !square) {
    playComplete(true);
    return;
  }
  FightData::Instance().decId = square->decId;
  auto self = shared_from_this();
  if (square->bWalk) {
    BgMove();
    return;
  }
  createRoundCard(self->CompleteCall(true));
}

// The own side walks on: the background slides down while the own cards step, one after another.
void FAnimation::BgMove() {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr) return;
  auto self = shared_from_this();
  auto next = [self] {
    if (self->live()) self->createRoundCard(self->CompleteCall(true));
  };
  int i = 0;
  for (FCard* c : FCardRegistry::getSelfCards()) {
    BattleCardBase* view = FCardRegistry::getModel(c->hero_index);
    if (view == nullptr) continue;
    CradMoveEffect* walk = view->gameObject()->GetComponent<CradMoveEffect>();
    if (walk == nullptr) {
      walk = view->gameObject()->AddComponent<CradMoveEffect>();
      walk->delayTime = static_cast<float>(i) * 0.1f;
    }
    ++i;
  }
  Image3DSpecifier* background = root->getBackground();
  TweenerPositionY* move = background ? TweenerPositionY::By(background->gameObject(), 1.5f, -264) : nullptr;
  if (move == nullptr) {
    next();
    return;
  }
  // The background's tween is the one of the last walk, restarted: its callback is replaced, or the
  // last walk's would build the wave a second time. It names the driver by its serial: the tween's
  // end copies its callbacks, and a copy of this one allocates nothing.
  move->onFinish().clear();
  move->onFinish().push_back([driver = this, serial = mSerial](TweenerBase*) {
    if (FAnimation* a = Alive(driver, serial); a && a->live()) a->shared_from_this()->createRoundCard(a->CompleteCall(true));
  });
}

void FAnimation::playComplete(bool isWin) {
  if (!_isPlay) return;
  _isPlay = false;
  if (fAnimationComplete && live()) fAnimationComplete(isWin);
}
