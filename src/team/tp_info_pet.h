#pragma once
// The pet slot of the information tab (the leading position only): the
// chosen pet's card and level, or a grey placeholder with the role level
// that unlocks pets. A tap opens the pet's details, the task list that leads
// to a first pet, or says there is none yet.
#include "core/mono_base.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "uikit/ui_label.h"

class HeroCard;
namespace module_pet {
class PBPet;
}

class TpInfoPet : public MonoBase {
 public:
  // The card shown while the role has no pet.
  static constexpr int kPlaceholderHero = 640101;

  TpInfoPet();
  TpInfoPet(const TpInfoPet& o);

  engine::Ref<engine::Transform> mTransLevelBg;
  engine::Ref<uikit::UILabel> mLabelLevel, mLabelName, mLabelUnLockLevel;

  void onRefreshPetInfo();
  void OnClick();
  const module_pet::PBPet* pet() const { return mPet; }
  bool canSelectPet() const { return mCanSelectPet; }
  int unlockLevel() const { return unLockLevel; }
  HeroCard* card() const { return mPetCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void onDelayForLoadTex();

  engine::Ref<HeroCard> mPetCard;
  const module_pet::PBPet* mPet = nullptr;
  bool mCanSelectPet = false;
  engine::Ref<engine::Transform> mTransform;
  int unLockLevel = 0;
};
