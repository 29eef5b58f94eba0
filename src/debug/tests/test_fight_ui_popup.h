#pragma once
// The test scenes' layer of fight pop-ups: floating damage and cure numbers
// built from digit sprites, status words, buff marks and the skill-name
// banner. Numbers of one call can be queued and released 0.1 s apart, each
// rising a little before it goes.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"

class TestFightUIPopup : public engine::Behaviour {
 public:
  enum class UIEffectType : int {
    AddHP = 0, SubHP = 1, Dodge = 2, Critical = 3, Block = 4, CritBlock = 5, BuQu = 6, JianRen = 7, Fanji = 8, Lianji = 9
  };
  struct DamageData {
    engine::Vector3 position;
    int Hp = 0;
    UIEffectType uiType = UIEffectType::SubHP;
    float delta = 0;
    engine::Vector3 offsetPos;
  };

  TestFightUIPopup() = default;
  TestFightUIPopup(const TestFightUIPopup& o)
      : engine::Behaviour(o), StatusEffect(o.StatusEffect), SkillEffect(o.SkillEffect), Parent(o.Parent) {}

  // The pop-up of numbers and words (children "Offset/NumEffect" and
  // "Offset/StatusEffect", each a sprite row), and the banner (child "SkillNameTex").
  engine::Ref<engine::GameObject> StatusEffect;
  engine::Ref<engine::GameObject> SkillEffect;
  engine::Ref<engine::Transform> Parent;

  // The first layer that woke while none was alive.
  static TestFightUIPopup* Instance() { return instance_.get(); }

  void PlayFightUIEffect(engine::Vector3 position, UIEffectType uiType, int HP);
  void PlayFightUIEffect(engine::Vector3 position, UIEffectType uiType, const std::vector<int>& data);
  void SetStatusEffect(engine::Vector3 pos, engine::GameObject* go, UIEffectType uiType, int HP);
  static std::vector<std::string> getHp(const std::string& s, int HP);
  void PlayBuffEffect(engine::Vector3 position, int buffId, bool isTween);
  void PlayBuffEffect(engine::Vector3 position, const std::vector<int>* buffIds);
  void PlaySkillAnim(int resId);

  const std::vector<DamageData>& queued() const { return mData; }
  bool releasing() const { return timer; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(StatusEffect);
    v.Visit(SkillEffect);
    v.Visit(Parent);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::GameObject* NewPopup(engine::Vector3 localPosition);

  std::vector<DamageData> mData;
  bool timer = false;
  static inline engine::Ref<TestFightUIPopup> instance_;
};
