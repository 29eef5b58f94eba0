/*
 * Declares the line-up card, the entry and the page that owns the entries. The page drives the
 * entry's private fold state and hears back through the callbacks it hands over. Copying matters
 * here, as entries and cards are cloned from templates: the copy constructors take over the
 * references set while building and leave run-time state at its defaults, while VisitRefs covers
 * both kinds of reference.
 */
#pragma once
// The arena's ranked list: one entry per ranked role, by ascending rank, the
// player's own among them. Tapping an entry unfolds it like an accordion (its
// strip grows, then its guild and line-up show); one entry is unfolded at a
// time and the entries below follow its height every frame of the tween.
#include <functional>
#include <vector>

#include "arena/module_arena.pb.h"
#include "core/mono_base.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/hero_card.h"

class UIDragableObject;
class UISprites;

using OnConsume = std::function<void(engine::GameObject* go, const module_arena::PBArenaRankInfo& arenaRankInfo)>;

// The copy constructor passes on the level label but not m_heroCard, so a cloned card creates a
// picture of its own when it is first filled.
class ArenaHeroCard : public engine::Behaviour {
 public:
  ArenaHeroCard() = default;
  ArenaHeroCard(const ArenaHeroCard& o) : engine::Behaviour(o), m_level(o.m_level) {}

  engine::Ref<uikit::UILabel> m_level;
  void SetHeroSimpleInfo(module_define::E_ARENA_ROLE_TYPE roleType, const module_hero::PBHeroSimpleInfo& hero,
                         int faceId);
  HeroCard* card() const { return m_heroCard.get(); }
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_level);
    v.Visit(m_heroCard);
  }

 private:
  // Empty until the first SetHeroSimpleInfo, so card() can return null.
  engine::Ref<HeroCard> m_heroCard;
};

class ArenaItem : public MonoBase {
 public:
  ArenaItem() = default;
  ArenaItem(const ArenaItem& o);

  engine::Ref<engine::Transform> _faceTex;
  engine::Ref<uikit::UILabel> _rankLabel, _labelName;
  engine::Ref<engine::GameObject> m_partOther, _buttonFight, _buttonFightHard, _detilBtn;
  engine::Ref<uikit::UILabel> _powerNum, m_textLevel;
  engine::Ref<engine::GameObject> _details;
  engine::Ref<uikit::UISprite> _dropBg;
  engine::Ref<uikit::UILabel> _guildName;
  engine::Ref<ArenaHeroCard> _heroCard;
  engine::Ref<engine::GameObject> _dragObject;
  engine::Ref<engine::GameObject> MonthCard, VipRoot;
  engine::Ref<UISprites> m_SpritesVipLevel;
  int WIDGET_SPACE = 10;
  // Has to match the strip height given in BuildItem; otherwise an entry would come back from its
  // first folding with a different height than it started with.
  int DROPBG_MIN_HEIGHT = 150;
  int DROPBG_MAX_HEIGHT = 300;

  void SetArenaRankInfo(const module_arena::PBArenaRankInfo* arenaRankInfo, std::function<void()> callback,
                        OnConsume consume);
  bool IsShowDetail() const { return mIsShowDetail; }
  // Starts the tween without raising the page's mTweening, so the entries below move when the
  // tween ends and not on each frame.
  void set_IsShowDetail(bool value) {
    mIsShowDetail = value;
    ChangeState();
  }
  float ItemHeight() const;
  void SetClickItemCallback(std::function<void(ArenaItem*)> callback) { mClickItemCallback = std::move(callback); }
  void ChangeState();
  bool isSelf() const { return m_isSelf; }
  bool isNpc() const { return m_IsNpc; }
  // Values below 1 mean that no badge is shown.
  int VIPLevel = 0;
  bool isHasMonthCard = false;
  const module_arena::PBArenaRankInfo& info() const { return mArenaRankInfo; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // The page writes mIsShowDetail itself and then calls ChangeState, after raising its own tween
  // flag.
  friend class ArenaPageArena;
  void ChangeDropbgState();
  void ChangeDetailState();
  void InitDetail();
  void ShowVIP();

  bool m_isSelf = false;
  engine::Ref<HeroCard> mHeroCard;
  OnConsume mOnConsume;
  bool m_IsNpc = false;
  // The entry's own copy, handed to mOnConsume when a fight button is pressed.
  module_arena::PBArenaRankInfo mArenaRankInfo;
  int roleId = 0;
  std::function<void(ArenaItem*)> mClickItemCallback;
  std::function<void()> mTweenEndCallback;
  // Set once the guild name and the cards have been filled in; filling the entry again does not
  // clear it.
  bool mInitDetail = false;
  bool mIsShowDetail = false;
};

class ArenaPageArena : public engine::Behaviour {
 public:
  // Added to the WIDGET_SPACE already inside ItemHeight, so neighbouring strips are 20 apart.
  static constexpr float ITEM_SPACE = 10.0f;

  ArenaPageArena() = default;
  // mRankItems is left out: a copied page starts without entries and needs SetArenaRankList.
  ArenaPageArena(const ArenaPageArena& o)
      : engine::Behaviour(o), _itemProto(o._itemProto), _itemRoot(o._itemRoot), m_dragObj(o.m_dragObj) {}

  // The list object with its entry template under `parent`.
  static ArenaPageArena* Create(engine::GameObject* parent);

  engine::Ref<ArenaItem> _itemProto;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<UIDragableObject> m_dragObj;

  void SetArenaRankList(std::vector<module_arena::PBArenaRankInfo> rankList, OnConsume consume);
  void ClearRankItems();
  void OnClickArenaItem(ArenaItem* item);
  void TweeningEnd();
  static int SortByRank(const module_arena::PBArenaRankInfo& a, const module_arena::PBArenaRankInfo& b);

  // In ascending rank order. A reference can be empty if its object was destroyed, so check before
  // use.
  const std::vector<engine::Ref<ArenaItem>>& items() const { return mRankItems; }
  bool tweening() const { return mTweening; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void LateUpdate() override;

 private:
  void Restack();
  std::vector<engine::Ref<ArenaItem>> mRankItems;
  // True from a tap until TweeningEnd, and for a moment while a new list is laid out.
  bool mTweening = false;
};
