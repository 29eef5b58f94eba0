/*
 * Declares the popup and its rows. The opener's bundle says where the hero goes: "hero" holds the
 * kind of team (1 battle, 2 support), not a hero, and "teamIndex" the position to fill. Each
 * listed hero gets one PartnerChangeItem, which keeps its own copy of the hero message and hands
 * itself to its callback on a tap. The popup then sends that row's HeroPos with the position, and
 * hears of the result later through HandleMessage.
 */
#pragma once
// Putting a hero into a team position: every owned hero that stands in
// neither team, best first; a tap asks the server to place it, and the
// popup closes on the team update that follows.
#include <functional>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/not_copied.h"
#include "hero/hero_widgets.h"
#include "hero/module_hero.pb.h"
#include "player/player_services.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/hero_card.h"

class PartnerChangeItem : public MonoBase {
 public:
  PartnerChangeItem();
  PartnerChangeItem(const PartnerChangeItem& o);

  engine::NotCopied<std::function<void(PartnerChangeItem*)>> ClickPartnerChangeItem;
  engine::Ref<engine::Transform> m_itemParent;
  engine::Ref<uikit::UILabel> m_nameLabel, m_powerLabel, m_aptituteLabel, m_hpLabel, m_atkLabel, m_atkTypeLabel,
      m_wDefLabel, m_fDefLabel, m_levelLabel;
  engine::Ref<uikit::UISprite> m_tagSprite;
  engine::Ref<HeroOrientation> mHeroOrientation;

  // -1 marks a row that has no hero yet; mHasHero decides, because pack_pos of an unfilled message
  // reads like an ordinary number.
  int HeroPos() const { return mHasHero ? mHero.pack_pos() : -1; }
  HeroCard* card() const { return mHeroCard.get(); }
  void SetHero(const module_hero::PBHero& hero);
  void SetTag(HeroStatus state);
  void OnClickItem(engine::GameObject* go);
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<HeroCard> mHeroCard;
  module_hero::PBHero mHero;
  bool mHasHero = false;
};

class PartnerChangePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/partner/PartnerChangePopup";
  // The popup's size (its backdrop's); the list hangs 80 below its top.
  static constexpr int kFrameWidth = 580;
  static constexpr int kFrameHeight = 820;

  PartnerChangePopup() = default;
  PartnerChangePopup(const PartnerChangePopup& o);
  ~PartnerChangePopup() override;

  engine::Ref<engine::Transform> m_itemParent;
  engine::Ref<engine::GameObject> m_itemProto;
  engine::Ref<engine::Transform> m_rectRoot;
  // Vertical step from row to row, negative because the list runs downwards: row 0 sits at y 0,
  // row 2 at -300.
  float m_distance = -150;

  void initialize(const BundlePtr& bundle) override;
  void CreateItems(const std::vector<module_hero::PBHero>& heroes);
  void OnClickItem(PartnerChangeItem* item);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "PartnerChangePopup"; }
  bool onBackKey() override;
  // The three comparators give an int, not a bool; passed straight to std::sort, both -1 and 1
  // would read as "less".
  static int heroSortByAptitude(const module_hero::PBHero& a, const module_hero::PBHero& b);
  static int heroSortByLevel(const module_hero::PBHero& a, const module_hero::PBHero& b);
  static int heroSortByTime(const module_hero::PBHero& a, const module_hero::PBHero& b);

  const std::vector<engine::Ref<PartnerChangeItem>>& items() const { return mItems; }
  HeroStatus heroState() const { return mHeroState; }
  int teamIndex() const { return mTeamIndex; }
  std::string panelClassName() const override { return "PartnerChangePopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  HeroStatus mHeroState = HeroStatus::Idle;
  // With -1, no position given, a tap logs an error and sends nothing.
  int mTeamIndex = -1;
  std::vector<engine::Ref<PartnerChangeItem>> mItems;
};
