#pragma once
// The bond bars (one per bond: name, description, a small card per member,
// in colour while the bond is active), the support screen's block of one
// team hero's bars, and the talent list of a hero series.
#include <optional>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "engine/math.h"
#include "hero/hero_detail_popup.h"
#include "team/bond_calc.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

namespace BondBars {

inline constexpr engine::Color kGreen{0, 120.0f / 255.0f, 0, 1};
inline constexpr engine::Color kBlack{20.0f / 255.0f, 5.0f / 255.0f, 0, 1};
inline constexpr float kCardStep = 70.0f;

// Green title and dark text with coloured sprites when active, else all grey.
void Colour(bool active, uikit::UILabel* title, uikit::UILabel* des, const std::vector<uikit::UISprite*>& sprites);
// Card `id` in colour or grey by the player's teams (`BondCalc::MemberValid`).
void ShowMember(HeroJoinCard* card, const JoinDetailData& data, int32_t id);
// The members of a bond as copies of `tpl` under `parent`, in a row whose
// last card stands 70 left of the parent; the template is hidden after.
// The same in a row that already holds `cards`: the ones that can show the new
// members are kept in place, the others destroyed; `cards` becomes the row.
void FillMembers(engine::GameObject* tpl, engine::Transform* parent, const JoinDetailData& data,
                 std::vector<engine::Ref<HeroJoinCard>>& cards);
std::vector<engine::Ref<HeroJoinCard>> AddMembers(engine::GameObject* tpl, engine::Transform* parent,
                                                  const JoinDetailData& data);

}  // namespace BondBars

class TpDetailJoinBar : public MonoBase {
 public:
  static constexpr float mDistance = BondBars::kCardStep;

  TpDetailJoinBar() = default;
  TpDetailJoinBar(const TpDetailJoinBar& o);

  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<engine::GameObject> mGoHeroJoinCard;
  engine::Ref<uikit::UILabel> mLabelTitle, mLabelDes;
  engine::Ref<uikit::UIWidget> mWidget, mFrameWidget;
  engine::Ref<uikit::UISprite> mSpriteLeft, mSpriteRight;
  std::vector<engine::Ref<HeroJoinCard>> HeroJoins;

  // Builds the bar; answers the description's height + 200.
  float onSetJoinInfo(const JoinDetailData& data);
  // Recolours the bar and its cards; texts and cards stay.
  void onRefershActive(const JoinDetailData& data);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void Colour(const JoinDetailData& data);
};

// One battle-team hero's bonds on the support screen: a title and a bar per
// bond of its series, refreshed in place after a support change.
class HeroJoinInfos : public MonoBase {
 public:
  static constexpr float mDisTance = -110.0f;

  HeroJoinInfos() = default;
  HeroJoinInfos(const HeroJoinInfos& o);

  engine::Ref<uikit::UIWidget> mWidget;
  engine::Ref<uikit::UILabel> mLabelTitle;
  engine::Ref<TpDetailJoinBar> mTpJoinBar;

  // Fills the block once; answers its height (0 when nothing was filled).
  float SetContent(int teamPos);
  // Refreshes the active flags of a filled block (fills an empty one).
  void RefresContent(int teamPos);

  static BondCalc::ActiveBonds getHeroJoinIds(int heroPos) { return BondCalc::ActiveJoinIds(heroPos); }
  static std::vector<int32_t> getHeroIds(const std::vector<int32_t>& seriesIds) { return BondCalc::FirstHeroIds(seriesIds); }
  static std::vector<int32_t> getEquips(int equipId) { return {equipId}; }

  bool filled() const { return mJoinDatas.has_value(); }
  const std::vector<JoinDetailData>* joinDatas() const { return mJoinDatas ? &*mJoinDatas : nullptr; }
  const std::vector<engine::Ref<TpDetailJoinBar>>& bars() const { return mJoinBars; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  struct Hero {
    int32_t heroId = 0;
    BondCalc::ActiveBonds active;
  };
  // The hero at the team position with its active bonds; none (logged) when
  // its pack position, hero row or series is missing.
  std::optional<Hero> Find(int teamPos, bool setTitle);
  float onSetDetails();

  std::vector<engine::Ref<TpDetailJoinBar>> mJoinBars;
  std::optional<std::vector<JoinDetailData>> mJoinDatas;
};

class TpDetailInfosBar : public MonoBase {
 public:
  TpDetailInfosBar() = default;
  TpDetailInfosBar(const TpDetailInfosBar&) = default;

  engine::Ref<uikit::UILabel> mLabelTitle, mLabelDes;
  engine::Ref<uikit::UIWidget> mWidget;

  // Answers the description's height.
  float InitInfoBar(const std::string& title, const std::string& des);
  void VisitRefs(engine::RefVisitor& v) override;
};

// The talents of a hero series, one bar per stage with a talent, green for
// the stages the hero's evolution reached.
class TpDetailInfoTalent : public MonoBase {
 public:
  static constexpr float mHeightDis = 10.0f;

  TpDetailInfoTalent() = default;
  TpDetailInfoTalent(const TpDetailInfoTalent&) = default;

  engine::Ref<uikit::UIWidget> mWidget, mFramWidget, mNullWidget;
  engine::Ref<TpDetailInfosBar> mTpTalentBar;

  float SetTalentDetails(int seriesId, int evo);
  float SetContent(const std::vector<ItemDataCom>& datas);
  const std::vector<engine::Ref<TpDetailInfosBar>>& bars() const { return mBars; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<TpDetailInfosBar>> mBars;
};

namespace BondPrefabs {

// The templates, built hidden under `parent`.
TpDetailJoinBar* DetailBar(engine::GameObject* parent, engine::Vector3 pos);
HeroJoinInfos* JoinBlock(engine::GameObject* parent, engine::Vector3 pos);
TpDetailInfoTalent* TalentList(engine::GameObject* parent, engine::Vector3 pos);
// A member card template (a tappable `HeroJoinCard` with its name label).
engine::GameObject* MemberCard(engine::GameObject* parent);

}  // namespace BondPrefabs
