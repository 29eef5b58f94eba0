/*
 * Shows the role's pet in one panel and lets the player pick another in a second one. The two meet
 * through messages: the detail panel opens the change list, a tapped row asks the server for the
 * pet at its pack position, and a pet change notice refreshes the detail and closes the list. The
 * drag helper stands apart and works on whatever object it is given.
 */
#pragma once
// The chosen pet: its pictures, values, skill, experience and the cost of a
// feeding paid in the role's xinji experience; a feeding floats the
// experience gained. The pet picture springs back inside its rectangle when
// let go. And the popup that lists the other pets to choose one.
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/not_copied.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/hero_card.h"

namespace module_hero {
// Named here through references and const references to vectors, so the declaration is enough; a
// source that calls SetPet or CreateItems needs the full message type.
class PBHero;
}

// Takes what it shows from the role's pet data, so it can be opened with a null bundle.
class PetDetailPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PetDetailPopup";
  // Item id handed to the item source popup when the role's xinji experience is below the feeding
  // cost.
  static constexpr int mXinJiId = 33;
  static constexpr int kLevelUpEffect = 7000102;
  static constexpr float kEffectSeconds = 1.6f;

  PetDetailPopup() = default;
  PetDetailPopup(const PetDetailPopup& o);
  ~PetDetailPopup() override;

  engine::Ref<engine::Transform> mTransEffectRoot;
  engine::Ref<engine::GameObject> mBtnFade, mBtnChange, wndMoney;
  engine::Ref<uikit::UITexture> mTexback, mTexPet, mTexSkillIcon;
  engine::Ref<uikit::UILabel> mLabelSkillTitle, mLabelSkillDecs, mLabelExp, mLabelName, mLabelInfoHp, mLabelInfoAtc,
      mLabelInfowDef, mLabelInfofDef, mLabelEatXinji, mLabelLevel, mLabelUpTip;
  engine::Ref<ExperienceBar> mExpBar;

  void initialize(const BundlePtr& bundle) override;
  void onInitInfos(bool first);
  void SetSkillContent(int skillId);
  void onPlayUpEffect();
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "PetDetailPopup"; }
  void onPlayAddExp(int addExp, int parm);
  void PlayShowMoney(int money, float delayTime, float showTime, bool bao);
  static void playMoveUpAinm(engine::GameObject* go, float showTime);
  void onClickFade(engine::GameObject* go);
  void onClickChange(engine::GameObject* go);
  void onBack(engine::GameObject* go);
  bool onBackKey() override;

  int eatXinji() const { return mEatXinji; }
  int lastLevel() const { return mLastLevel; }
  engine::GameObject* levelUpEffect() const { return mEffectUpLevel.get(); }
  std::string panelClassName() const override { return "PetDetailPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadInto(const std::string& path, std::string& held, engine::Ref<uikit::UITexture>& slot, int petId);

  engine::Ref<engine::GameObject> mEffectUpLevel;
  std::string mPath;
  // Stands until the cost in the role's pet data replaces it; a cost of 20 there makes eatXinji()
  // return 20.
  int mEatXinji = 100;
  // Level last put on show, -1 before that. A pet that reaches the last configured level leaves it
  // alone: going from 3 to a final 4 keeps 3 here.
  int mLastLevel = -1;
  std::string mBgImage, mPetImage;
};

// Puts the pet back inside its rectangle when the finger lets go.
class PetDragManager : public MonoBase {
 public:
  PetDragManager() = default;
  PetDragManager(const PetDragManager&) = default;

  engine::Ref<engine::GameObject> mGoPet;
  // Limits for the pet's local position. With x and y both limited to 0..100, a pet let go at
  // (140, 130) goes back to (100, 100) and keeps its z.
  float _LeftEdge = -200, _RightEdge = 200, _TopEdge = 300, _BottomEdge = 0;

  void onEnable();
  // Acts on the release, when isPress is false; a pet already inside the limits stays where it is.
  void onPetPress(engine::GameObject* go, bool isPress);

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mGoPet); }

 protected:
  void Start() override;
  void OnEnable() override { onEnable(); }

 private:
  bool reTween = false;
};

class PetChangeItem : public MonoBase {
 public:
  PetChangeItem();
  PetChangeItem(const PetChangeItem& o);

  engine::Ref<engine::Transform> m_itemParent;
  engine::Ref<uikit::UILabel> m_nameLabel, m_powerLabel, m_levelLabel, m_desLabel;
  engine::NotCopied<std::function<void(PetChangeItem*)>> ClickPartnerChangeItem;

  void SetPet(const module_hero::PBHero& hero);
  void OnClickItem(engine::GameObject* go);
  // A row takes the finger that lands on it, so press and drag must reach the list from here or a
  // list full of rows could not be scrolled.
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  int heroPos() const { return mPackPos; }
  HeroCard* card() const { return mHeroCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<HeroCard> mHeroCard;
  // Pack position of the pet shown, -1 while there is none; it is the value the choose request
  // carries.
  int mPackPos = -1;
};

class PetChangePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PetChangePopup";
  // The frame holds three rows under its title bar.
  static constexpr int kFrameHeight = 560;

  PetChangePopup() = default;
  PetChangePopup(const PetChangePopup& o);
  ~PetChangePopup() override;

  engine::Ref<engine::Transform> m_itemParent;
  engine::Ref<PetChangeItem> m_itemProto;
  engine::Ref<engine::Transform> m_rectRoot;
  // Step in local y between rows, negative because the list grows downward: the second row lies at
  // -150.
  float m_distance = -150;

  void initialize(const BundlePtr& bundle) override;
  void CreateItems(const std::vector<module_hero::PBHero>& list);
  void OnClickItem(PetChangeItem* item);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "PetChangePopup"; }
  bool onBackKey() override;
  static int heroSortByAptitude(const module_hero::PBHero& h1, const module_hero::PBHero& h2);
  static int heroSortByLevel(const module_hero::PBHero& h1, const module_hero::PBHero& h2);

  // In display order, quality before level: a level 5 pet of color 4 stands ahead of a level 7 pet
  // of color 3.
  const std::vector<engine::Ref<PetChangeItem>>& items() const { return mItems; }
  std::string panelClassName() const override { return "PetChangePopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<PetChangeItem>> mItems;
};
