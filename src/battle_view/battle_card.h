#pragma once
// The card views of a fight and the records its action scripts carry.
// Headless, a card's picture is "loaded" when its hero id is set: what the
// flow reads back (the load finishing, bars, visibility, death and revival
// timings) is real; pictures and meshes are not drawn.
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"

class BattleCardBase;
class BattleObjectBase;

// The numbers a skill's action scripts read by name: the attacker's place ("x0", "y0", "z0") and
// side ("up"), and the target's place ("x1", "y1", "z1") and direction from the attacker ("angle").
struct ScriptVariables {
  float x0 = 0, y0 = 0, z0 = 0, up = 0;
  bool hasTarget = false;
  float x1 = 0, y1 = 0, z1 = 0, angle = 0;
  // NaN for a name it does not hold.
  double Get(const std::string& name) const;
};

struct TargetData {
  int mDamage = 0;
  int damageLeft = 0;
  BattleCardBase* target = nullptr;
  // The hit script, shared by every target of a skill (null or empty: none).
  std::shared_ptr<const std::string> actionAttacked;
  ScriptVariables variables;
  int damage() const { return mDamage; }
  void set_damage(int value) {
    mDamage = value;
    damageLeft = value;
  }
};

struct BufferData {
  BattleObjectBase* card = nullptr;
  std::vector<std::shared_ptr<TargetData>> targets;
};

class BattleObjectBase : public engine::Behaviour {
 public:
  std::shared_ptr<BufferData> bufferData;
  std::shared_ptr<TargetData> targetData;
};

class BattleBulletModel : public BattleObjectBase {};

class BattleCardBase : public BattleObjectBase {
 public:
  using Finish = std::function<void(BattleCardBase* card)>;

  int index = 0;
  int hero_square = 0;
  int square_point = 0;
  int square_hero_type = 1;
  int true_hero_id = 0;
  Finish OnFinish;

  int heroId() const { return mHeroId; }
  virtual void set_heroId(int id);
  virtual std::string HeroName() const { return mHeroName; }
  virtual void set_HeroName(const std::string& name) { mHeroName = name; }
  // The name drawn in the frame's colour level; a boss's name looks like any other.
  virtual void setHeroName(const std::string& name, int color, bool /*isBoss*/) {
    set_HeroName(name);
    mNameColor = color;
  }
  int nameColor() const { return mNameColor; }
  // The bars' ends and values (0 on a card without bars).
  virtual float FloodMax() const { return 0; }
  virtual void set_FloodMax(float) {}
  virtual float FloodCurrent() const { return 0; }
  virtual void set_FloodCurrent(float) {}
  virtual float MoralMax() const { return 0; }
  virtual void set_MoralMax(float) {}
  virtual float MoralCurrent() const { return 0; }
  virtual void set_MoralCurrent(float) {}
  virtual engine::Vector3 position() const { return mPosition; }
  virtual void set_position(engine::Vector3 p) { mPosition = p; }
  virtual void setBloodValue(float, float) {}
  virtual void setMoralValue(float, float) {}
  virtual void IsMoralFull(bool isFull);
  virtual void playMoralEffect() {}
  virtual void stopMoralEffect() {}
  virtual void playBuffEffect(int) {}
  virtual void stopBuffEffect(int) {}
  virtual void stopAllBuff() {}
  virtual void playStatusEffect(int) {}
  virtual void setHeroNameActive(bool) {}
  // Flips the name's shown state.
  virtual void setHeroNameActive() {}
  virtual bool visible() const { return mVisible; }
  virtual void set_visible(bool v) { mVisible = v; }
  virtual void setCardDead(bool) {}
  virtual void removeCardDead() {}

 protected:
  // The picture is in place: the card is ready.
  void LoadFinished();
  // The standard position kept against the card layer's local position: set
  // moves the card there (the first time without the camera's offset), get
  // follows a card moved by its scripts and tweens.
  void PlaceAt(engine::Vector3 p);
  engine::Vector3 PlacedPosition() const;
  int mHeroId = -1;
  std::string mHeroName;
  mutable engine::Vector3 mPosition{};
  mutable engine::Vector3 mTransPos{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::infinity()};
  bool mPositionSet = false;
  bool mVisible = true;
  int mNameColor = 0;
};

// The card of an adviser without a model: nothing to load, nothing shown.
class EmptyCard : public BattleCardBase {
 public:
  void set_heroId(int id) override;
  std::string HeroName() const override { return {}; }
  engine::Vector3 position() const override { return PlacedPosition(); }
  void set_position(engine::Vector3 p) override { PlaceAt(p); }
};

// The 3D card: bars, anger effect, buffs, name and the dead card it hosts.
class BattleCardModel : public BattleCardBase {
 public:
  BattleCardModel() { mBuffs.reserve(4); }
  engine::Vector3 position() const override { return PlacedPosition(); }
  void set_position(engine::Vector3 p) override { PlaceAt(p); }
  void setBloodValue(float blood, float) override { mBlood = blood; }
  void setMoralValue(float moral, float) override { mMoral = moral; }
  float FloodMax() const override { return mFloodMax; }
  void set_FloodMax(float v) override { mFloodMax = v; }
  float FloodCurrent() const override { return mBlood; }
  void set_FloodCurrent(float v) override { mBlood = v; }
  float MoralMax() const override { return mMoralMax; }
  void set_MoralMax(float v) override { mMoralMax = v; }
  float MoralCurrent() const override { return mMoral; }
  void set_MoralCurrent(float v) override { mMoral = v; }
  void IsMoralFull(bool isFull) override;
  void playMoralEffect() override { mMoralEffect = true; }
  void stopMoralEffect() override { mMoralEffect = false; }
  void playBuffEffect(int buffId) override {
    if (std::find(mBuffs.begin(), mBuffs.end(), buffId) == mBuffs.end()) mBuffs.push_back(buffId);
  }
  void stopBuffEffect(int buffId) override { std::erase(mBuffs, buffId); }
  void stopAllBuff() override { mBuffs.clear(); }
  void setHeroNameActive(bool active) override { mNameActive = active; }
  void setHeroNameActive() override { mNameActive = !mNameActive; }
  void setCardDead(bool death) override;
  void removeCardDead() override;

  float blood() const { return mBlood; }
  float moral() const { return mMoral; }
  bool moralEffect() const { return mMoralEffect; }
  bool moralFullShown() const { return mMoralFull; }
  bool nameActive() const { return mNameActive; }
  // In the order they came; a card carries a few at a time.
  const std::vector<int>& buffs() const { return mBuffs; }
  bool dead() const { return mDead; }

 private:
  float mBlood = 0;
  float mMoral = 0;
  float mFloodMax = 0;
  float mMoralMax = 0;
  bool mMoralEffect = false;
  bool mMoralFull = false;
  bool mNameActive = true;
  bool mDead = false;
  std::vector<int> mBuffs;
};

// The falling card shown when a hero dies, played backwards for a revival.
class BattleCardDead : public BattleCardBase {
 public:
  enum class DeathType { Normal = 0, Boss = 1, Final = 2 };
  using FinishDelegate = std::function<void(BattleCardDead* dead)>;

  // Plays the fall of `dType` (in game time); `onFinish` at its end.
  void play(BattleCardBase* model, FinishDelegate onFinish, DeathType dType, bool isReverse, bool isRevive);
  template <class T>
  void play(BattleCardBase* model, std::function<void(BattleCardDead*, T)> onFinish, T param, DeathType dType) {
    play(model, [onFinish, param](BattleCardDead* d) { if (onFinish) onFinish(d, param); }, dType, false, false);
  }

  ~BattleCardDead() override { Forget(); }

  bool played() const { return mPlayed; }
  bool reversed() const { return mReversed; }
  // Put away for reuse: nothing of the last fall is called or held any more.
  void Release() {
    mOnFinish = nullptr;
    Forget();
    mRun = ++s_runs;
  }
  float duration() const { return mDuration; }
  // Names the fall playing now; a new fall, a release or the card's end changes it.
  uint64_t run() const { return mRun; }

 private:
  // The falls whose ends are still to come, by run: the timer of one keeps just its
  // run (small enough for the call to allocate nothing) and finds its card here.
  static BattleCardDead* Playing(uint64_t run);
  void Forget();
  static inline std::vector<std::pair<uint64_t, BattleCardDead*>> s_playing;
  // Runs are unique among all dead cards, so a run never names a later card at the same address.
  static inline uint64_t s_runs = 0;

  FinishDelegate mOnFinish;
  bool mPlayed = false;
  bool mReversed = false;
  float mDuration = 0;
  uint64_t mRun = 0;
};
