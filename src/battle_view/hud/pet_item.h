#pragma once
// A side's pet in the battle HUD: the adviser card's animated icon, a row of
// anger segments beside it with a flash on the segment just filled and a
// ready effect when the bar is full. Tapping one's own full pet hands its
// skill to the fight; an enemy pet casts by itself once full. The grey
// preview stands in the own adviser place before pets are unlocked.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_sprite_animation.h"

class PetItem : public engine::Behaviour {
 public:
  static constexpr int kReadyEffect = 8000000;
  static constexpr int kSegmentFlash = 8000001;
  // The prefabs the UI effect rows of the ready effect and the segment flash name.
  static constexpr const char* kReadyEffectPath = "effects/UI/pet_ready";
  static constexpr const char* kSegmentFlashPath = "effects/UI/pet_flash";

  engine::Ref<uikit::UISprite> _bar_di;
  std::vector<engine::Ref<uikit::UISprite>> _bars;
  std::vector<engine::Ref<uikit::UISprite>> _barsOff;
  engine::Ref<uikit::UISpriteAnimation> _icon_ani;
  engine::Ref<engine::Transform> _barTrans, _barTransOff, _aniTrans;
  engine::Ref<uikit::UISprite> _icon_ani_Orientation;
  float spaceX = 37.0f;
  float space = 3.0f;
  int moralMax = 3;
  std::vector<engine::Ref<engine::GameObject>> mEffectOne;
  engine::Ref<engine::GameObject> mEffectSkillready;
  int moralBarParentOffsetX = 20, moralBarParentOffsetY = 11;
  int orientationOffsetX = 50, orientationOffsetY = 20;
  int index = 0;
  bool isPreView = false;

  // The item template as the HUD's prefab holds it: three segments of width 41, inactive.
  static PetItem* BuildTemplate(engine::Transform* parent);
  // The prefabs of the ready glow and the segment flash, drawn from the fight's atlas.
  static void RegisterEffects();

  void Awake() override { SetEffect(); }
  void SetEffect();
  void Init(int heroIndex);
  void SetData(int heroIndex) {
    index = heroIndex;
    Init(heroIndex);
  }
  void PreView(bool isEnemy);
  // The widgets shown and hidden as the bar fills keep their buffers' room, and the HUD's panel
  // has room for all of them shown at once: a moral change in the fight allocates nothing. The
  // notes' room too: binding the item to a card allocates nothing either.
  void MakeRoom();
  void SetMoral(float value);
  void BarReset(bool isLeft);
  void ReleaseSkill(bool autoRelease);
  void onClick(engine::GameObject* go);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  // In the HUD's plane, at its side's spot (the enemy's at the top).
  void PlaceAt(bool isTop);
  bool mReversed = false;  // the rows are in the enemy side's (mirrored) order
  bool mRoomMade = false;
  // The log lines of a tapped and of an automatic cast the fight took, then of those it did not
  // take, made when the item is bound.
  std::string mCastNotes[2];  // a tap taken, and not taken
  static constexpr size_t kNoteRoom = 64;
};
