#pragma once
// Drives the presentation of one fight from its provider: brings each wave on
// screen, asks for the next step, plays its sections, pauses where the player
// may release a super skill, and reacts to a won wave and to the fight's end.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle_view/f_tween.h"

class FAnimation : public std::enable_shared_from_this<FAnimation> {
 public:
  using FAnimationCallback = std::function<void(bool isWin)>;

  // Story trigger types.
  static constexpr int ENTER_BATTLE = 3;
  static constexpr int FIGHT_NPC_BEFORE = 5;
  static constexpr int FIGHT_NPC_AFTER = 6;

  float LoopEnd2DeathEnd = 2.0f;
  float releaseSuperSkillDelayTime = 0.3f;

  static std::shared_ptr<FAnimation> Create(std::shared_ptr<IFightReportProvider> report);
  ~FAnimation();
  // Puts every card's picture (512 square for an NPC boss, else 256) and name into the atlas;
  // `callback` once all pictures are there.
  void initAnimation(FCallBack callback);
  static constexpr int kCardPicture = 256;
  static constexpr int kBossPicture = 512;
  void play(FAnimationCallback animationComplete, FCallBack openScreen);
  void resetData(FCallBack complete);
  // An abandoned driver (the fight was skipped) asks nothing more and reports nothing.
  void Abandon() {
    mAbandoned = true;
    playing_ = false;
  }
  // Whether a wave's sections are being played now: from its cards' coming in (and its plot)
  // to the rules' answer that it is over. Its set-up and its end (the wave's last pause, the next
  // wave's walk, the result) are not.
  static bool SectionsPlaying() { return playing_; }
  // Which stretch of play this is (counted from 1 over the program's run), 0 outside one: a
  // frame in which a wave ends and the next begins shows as another stretch.
  static int64_t PlayStretch() { return playing_ ? stretches_ : 0; }

  bool isPlaying() const { return _isPlay; }
  std::shared_ptr<FSquare> getSquare() const { return square; }
  std::shared_ptr<IFightReportProvider> GetReport() const { return mReport; }
  // The pause after a won wave or a lost fight, in game seconds.
  float waveEndPause() const;

 private:
  explicit FAnimation(std::shared_ptr<IFightReportProvider> report);
  // The driver of that serial while it lives, else null: a timer names its driver by the two, so
  // its callback holds two words (no allocation) and a driver nobody holds any more is not called.
  static FAnimation* Alive(FAnimation* driver, uint64_t serial);
  void getRoundCardData(FCallBack openscreen);
  void playWalk(FCallBack openscreen);
  void createRoundCard(FCallBack complete);
  void createRoundCardRun(FCallBack complete);
  void createRoundCardComplete(bool selfNotChange);
  // createRoundCardComplete(selfNotChange) and playPlot on this driver while it lives, as callbacks
  // that hold no share of it (and allocate nothing).
  FCallBack CompleteCall(bool selfNotChange);
  FCallBack PlotCall();
  // After the walk: the camera turns to the wave, then createRoundCardComplete.
  void arriveAfterWalk();
  // createRoundCard(complete) once the work asked ahead of the wave (its skills' scripts, and with
  // `art` its cards' art and views) is done, a frame at a time.
  void createWhenReady(FCallBack complete, bool art = true);
  void waitForAhead();
  void CreatePets();
  void showIn(bool self, FCallBack done);
  void playPlot();
  void playNextSection();
  void getNextSection();
  void getNextSectionRun();
  void ask();
  void askOnce();
  void waveWon();
  // The next wave's views, built ahead during this wave's end.
  void prepareNextWave();
  void fightLost();
  void getNextRoundCardData();
  void BgMove();
  void playComplete(bool isWin);
  bool live() const;
  static inline bool playing_ = false;
  static inline int64_t stretches_ = 0;

  std::shared_ptr<IFightReportProvider> mReport;
  FAnimationCallback fAnimationComplete;
  std::shared_ptr<FSquare> square;
  std::vector<std::optional<FSectionList>> sections;
  // The list playing now; it calls back through a plain pointer, so it is abandoned with the driver.
  std::shared_ptr<FTween> mTween;
  // A played list handed back by the tween, parsed into at the next step.
  std::optional<FSectionList> mSpare;
  // A won wave's closing sections, played after the pause.
  std::optional<FSectionList> mWonSections;
  size_t numSection = 0;
  bool _isPlay = false;
  bool mAbandoned = false;
  bool mAsking = false;
  bool mAskPending = false;
  // What the wave's cards call once built, while the story before them may play; whether its call
  // is still inside TryToTrigger.
  FCallBack mRoundComplete;
  bool mTriggerInCall = false;
  std::vector<int> mAdvisers;  // the wave's advisers' indexes
  FCallBack mWaitComplete;  // createWhenReady's
  float mWaited = 0;
  bool mWaitArt = true;
  uint64_t mSerial = 0;
  // The wave's room and scripts, readied in the frame after its cards are made, are still to ready:
  // its play does not begin before they are (a wave that comes on at once would begin it first).
  bool mRoomDue = false;
  void readyRoom();
};
