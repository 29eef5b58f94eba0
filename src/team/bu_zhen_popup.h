#pragma once
// The formation editor: the heroes of a team on the six squares of the
// battle grid (0-2 the front row, 3-5 the back row). A card pressed and
// dragged within 70 units of another square's anchor swaps with that
// square's card on release, and every swap is committed at once through the
// submit callback (by default the set-square request of the battle team);
// the reply's team redraws the squares. BuZhenView is the embeddable view of
// other line-up screens.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/not_copied.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/hero_card.h"

class HeroTeam;
namespace uikit {
class UIDragObject;
}

// Receives an arrangement: entry d of each array for team position d of the battle team.
using SubmitDelegate = std::function<void(const std::vector<int32_t>& heroposes, const std::vector<int32_t>& squareposes)>;

struct BuZhenData {
  BuZhenData(std::shared_ptr<HeroTeam> t, SubmitDelegate s) : team(std::move(t)), submit(std::move(s)) {}
  std::shared_ptr<HeroTeam> team;
  SubmitDelegate submit;
};

class BuZhenItem : public MonoBase {
 public:
  using BoolDelegate = std::function<bool(BuZhenItem* item, bool val)>;
  using ItemDelegate = std::function<void(BuZhenItem* item)>;

  BuZhenItem() = default;
  BuZhenItem(const BuZhenItem& o);

  engine::Ref<uikit::UILabel> _spritesLevel;
  engine::Ref<engine::Transform> _cardRoot;
  engine::Ref<engine::GameObject> _levelRoot;
  engine::Ref<uikit::UILabel> _textName;
  engine::Ref<engine::GameObject> _orientationRoot;
  engine::Ref<uikit::UISprite> _orientationCircle;
  engine::Ref<uikit::UISprite> _orientationIcon;
  engine::Ref<uikit::UILabel> _textOrder;
  std::vector<engine::Ref<engine::GameObject>> _emptyHideObjects;

  int heroPos = -1;
  engine::NotCopied<BoolDelegate> onPress;
  engine::NotCopied<ItemDelegate> onDrag;
  engine::NotCopied<ItemDelegate> onClick;

  bool isHaveHero() const;
  void setHero(int heroId, bool isPlayer);
  void set_level(int v);
  void set_order(int v);
  void cardMoveTo(engine::Vector3 pos, float duration);
  engine::Vector3 cardLocalPosition() const;
  engine::Vector3 cardWorldPosition() const;

  void onHeroPress(engine::GameObject* go, bool isPress);
  void onHeroClick(engine::GameObject* go);
  void onHeroDrag(engine::GameObject* go, engine::Vector2 delta);

  bool valid() const { return mValid; }
  bool magnified() const { return mMagnified; }
  bool dragEnabled() const;
  HeroCard* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<HeroCard> mCard;
  engine::Ref<uikit::UIDragObject> mDrag;
  bool mValid = false;
  bool mMagnified = false;
};

class BuZhenPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/BuZhenPopup";
  static constexpr float kSnapDistance = 70.0f;
  static constexpr int clear_destroys = 3;
  // The tutorial's one move: the card of this square onto that one.
  static constexpr int kGuideFrom = 2;
  static constexpr int kGuideTo = 4;

  BuZhenPopup() = default;
  BuZhenPopup(const BuZhenPopup& o);
  ~BuZhenPopup() override;

  engine::Ref<engine::GameObject> buttonOK;
  engine::Ref<engine::GameObject> buttonBack;
  engine::Ref<BuZhenItem> buzhenItemTemplate;
  std::array<engine::Ref<engine::GameObject>, 6> points;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "BuZhenPopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "BuZhenPopup"; }

  void updateTeam();
  bool onHeroPress(BuZhenItem* item, bool isPress);
  bool checkPress(BuZhenItem* item, bool isPress);
  void onHeroDrag(BuZhenItem* item);
  void onHeroClick(BuZhenItem* /*item*/) {}
  void commitSquareChanges();
  void onSubmit(engine::GameObject* go = nullptr);
  void onBack(engine::GameObject* go = nullptr);

  BuZhenItem* item(int square) const;
  BuZhenItem* currentItem() const { return mCurrentItem.get(); }
  BuZhenItem* currentTarget() const { return mCurrentTarget.get(); }
  int currentIndex() const { return mCurrentIndex; }
  const HeroTeam* team() const { return mTeam.get(); }
  static int clearCount() { return clear_count; }
  // The trigger kind of the running tutorial, -1 when none (the tutorial manager's by default).
  using GuideProbe = std::function<int()>;
  static void SetGuideProbe(GuideProbe probe) { guideProbe() = std::move(probe); }
  static void ResetClearCount() { clear_count = -1; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Vector3 AnchorInEditor(int square) const;
  void Place(BuZhenItem* moved, int square);
  void ClearDrag();
  static bool Guiding();
  static GuideProbe& guideProbe();

  std::array<engine::Ref<BuZhenItem>, 6> mBuZhenItems;
  std::shared_ptr<const HeroTeam> mTeam;
  SubmitDelegate mSubmit;
  engine::Ref<BuZhenItem> mCurrentItem;
  engine::Ref<BuZhenItem> mCurrentTarget;
  int mCurrentIndex = -1;
  static int clear_count;
};

class BuZhenView : public MonoBase {
 public:
  static constexpr const char* kPath = "panels/BuZhenView";
  static BuZhenView* create();
  void setCurrentHeroByHeroPos(const HeroTeam*, int) {}
  void setCurrentHeroByHeroPos(int) {}
  void setCurrentHeroByTeamPos(const HeroTeam*, int) {}
  void setCurrentHeroByTeamPos(int) {}
  void setCurrentHeroBySquarePos(const HeroTeam*, int) {}
  void setCurrentHeroBySquarePos(int) {}
  void updateTeam(const HeroTeam*, int) {}
};
