#pragma once
// The soul fragment page of the partner popup: one item per soul stack the
// player holds, ready combinations first, each counting towards combining a
// new hero or towards evolving the owned hero of its series. Built two items
// a frame, refreshed in place.
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "config/tables/hero.h"
#include "engine/not_copied.h"
#include "hero/hero_widgets.h"
#include "hero/partner_popup.h"
#include "player/model/records.h"
#include "ui/motion/experience_bar.h"
#include "uikit/ui_label.h"
#include "widgets/cards/hero_card.h"

class PFragItem : public MonoBase {
 public:
  enum class ProType { none = 0, combine = 1, evolution = 2 };

  PFragItem();
  PFragItem(const PFragItem& o);

  engine::Ref<engine::Transform> m_itemParent;
  engine::Ref<uikit::UILabel> m_nameLabel, m_aptituteLabel, m_progressLabel;
  engine::Ref<ExperienceBar> m_bar;
  engine::Ref<engine::GameObject> m_dragGo, m_redDot;
  engine::Ref<HeroOrientation> m_heroOrt;
  engine::NotCopied<std::function<void(PFragItem*)>> callback;

  bool CanCombine() const { return mCanCombine; }
  int CostSilver() const { return mCostSilver; }
  int PackPos() const { return mProps ? mProps->pos() : 0; }
  int HeroID() const { return mSoulData.HeroId; }
  int SoulNum() const { return mProps ? mProps->props().props_info().props_num() : 0; }
  int HeroSeriesID() const { return mHeroData.seriesId; }
  void set_HeroSeriesID(int s) { mHeroData.seriesId = s; }
  void set_MaxNum(int value) { SetValue(SoulNum(), value, ProType::evolution); }
  const HeroConfigData& heroData() const { return mHeroData; }
  HeroCard* card() const { return mHeroCard.get(); }

  void SetPBPropsGrid2(const ConstGridPtr& stack);
  void SetValue(int cur, int max, ProType type);
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<HeroCard> mHeroCard;
  bool mCanCombine = false;
  ConstGridPtr mProps;
  int mCombineCount = 0;
  int mCostSilver = 0;
  // Copies: the leader's soul names the hero of the leader's gender.
  SoulConfigData mSoulData;
  HeroConfigData mHeroData;
};

class PartnerFragmentPage : public PageBase {
 public:
  PartnerFragmentPage() = default;
  PartnerFragmentPage(const PartnerFragmentPage& o);

  engine::Ref<PFragItem> m_item;
  engine::Ref<engine::Transform> m_itemRoot;
  float mSpace = 5;
  float mHeight = 150;
  float mWidht = 282;

  void InitPage() override;
  void RefreshData();
  void SetAllSoul();
  static GridRecords GetAllValidHeroSouls();
  bool asyncCallback(const std::vector<engine::GameObject*>& objects, int startIndex, const BundlePtr& bundle);
  void ClickFragItemCallback(PFragItem* item);

  int soulSortByHad(const ConstGridPtr& a, const ConstGridPtr& b) const;
  int soulSortByCollect(const ConstGridPtr& a, const ConstGridPtr& b) const;
  int soulSortByCombine(const ConstGridPtr& a, const ConstGridPtr& b) const;
  int soulSortByColor(const ConstGridPtr& a, const ConstGridPtr& b) const;
  int soulSortByNum(const ConstGridPtr& a, const ConstGridPtr& b) const;
  int soulSortByAptitude(const ConstGridPtr& a, const ConstGridPtr& b) const;
  static bool getCollectionFinished(const ConstGridPtr& stack);

  const GridRecords& allSouls() const { return mAllSouls; }
  const std::vector<engine::Ref<PFragItem>>& items() const { return mItems; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  // What a refresh shows, with its frame: a refresh in that frame from the same stacks,
  // owned series, team and leader (the bag's, the pack's and a combine's updates together)
  // has nothing to do.
  struct ShownInputs {
    int frame = -1;
    GridRecords souls;
    std::vector<std::pair<int, int>> owned;  // series, hero
    std::map<int, int> team;
    int leaderId = 0;
    size_t items = 0;
    bool operator==(const ShownInputs&) const = default;
  };
  ShownInputs ReadShownInputs() const;

  GridRecords mAllSouls;
  std::vector<engine::Ref<PFragItem>> mItems;
  std::optional<ShownInputs> mShown;
  std::map<int, HeroConfigData> mHeroDataDict;
  std::map<int, int> mTeamHeroSeriesId;
};
