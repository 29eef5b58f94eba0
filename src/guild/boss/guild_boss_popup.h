/*
 * Declares the boss screen, the damage rank with its row, and a helper without state that starts
 * the fight. The boss screen is filled by initialize through SetData and then kept current by
 * HandleMessage, while the rank popup gets its list once and pages through it without asking
 * again. Copies of the popups take only the wired references, so a clone has nothing to show until
 * initialize runs.
 */
#pragma once
// The guild boss: its hit points and the fights left until the reset, a fight
// replayed from the server's report, bought fights, the award boxes, the
// damage rank and the choice of the next boss.
#include <memory>
#include <vector>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

namespace module_fight {
class PBFightEndReport;
}

class GuildBossFight {
 public:
  // Adds the replay, "isReplay" false and fight type 6 to the very bundle and starts the fight.
  static void StartFight(const module_fight::PBFightEndReport& report, const BundlePtr& bundle);
};

// Listens for messages from Start until OnDestroy.
class GuildBossPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildBossPopup";
  // The value of battleId until a config row for the boss is found; OnPromiseBtnClick ignores
  // clicks while it stands.
  static constexpr int kNoFight = -9999;

  GuildBossPopup() = default;
  // Leaves out heroTex among others: each popup unloads its own picture, so a copy sharing it
  // would unload it twice.
  GuildBossPopup(const GuildBossPopup& o);
  ~GuildBossPopup() override;

  engine::Ref<engine::GameObject> m_btnAward, m_btnAwardPreview, m_btnBossSet, m_btnBossPreview, m_btnColse, m_btnFight,
      m_btnBuy, m_btnDemageRank, m_btnHelp;
  engine::Ref<uikit::UILabel> killedTxt, m_bloodLb, m_name, _refreshTime, remainNumTxt;
  engine::Ref<ExperienceBar> m_bloodBar;
  engine::Ref<uikit::UITexture> m_Hero;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildBossPopup"; }

  void SetData(const module_guild::PBMsgEnterGuildBossRes* res);
  void ShowButton();
  void refreshTime(int seconds);
  void bossBloodset(int current, int max);
  void OnPromiseBtnClick();
  static void ProcessBossFightResult(const BundlePtr& bundle);
  static int getCDTime(int time);

  int remainNum() const { return mRemainNum; }
  int currentHp() const { return current_hp; }
  int nextBossId() const { return NextBossId; }
  const std::vector<int>& unlockBossIds() const { return UnlockBossId; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowRemain();
  void Open(const char* path, const BundlePtr& bundle);

  int CurrentBossId = -1;
  // The face whose picture was last asked for; -1 lets the first response load one.
  int mFaceId = -1;
  std::vector<int> UnlockBossId;
  std::vector<int> BossAwards;
  int mRemainNum = 0;
  int allNum = 0;
  int battleId = kNoFight;
  int NextBossId = 0;
  // Owned by the popup: released when another picture replaces it and in OnDestroy.
  engine::Ref<engine::Texture2D> heroTex;
  int max_hp = 0;
  int current_hp = 0;
};

// The members' damage on the boss, ten rows a page.
class GuildBossRankItem : public engine::Behaviour {
 public:
  GuildBossRankItem() = default;
  // Copying each member is right as long as all of them are wired references; run-time state would
  // need a written constructor, as in the popups.
  GuildBossRankItem(const GuildBossRankItem&) = default;

  engine::Ref<uikit::UIWidget> mWidgetBg;
  engine::Ref<uikit::UILabel> mLabelRank, mLabelDamage, mLabelName;
  engine::Ref<engine::GameObject> mGoMonthCard, mVipPart, mGoDragPanel;
  engine::Ref<uikit::UILabel> mLabelVip;

  void setRankData(const module_guild::PBGuildDamageRank& data, int rank);
  void VisitRefs(engine::RefVisitor& v) override;
};

class GuildBossRankPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/guild/GuildBossRankPopup";
  static constexpr int mListPerPage = 10;
  // The step between rows, downwards: the tenth row lies 9 * 88 = 792 below the first.
  static constexpr float mDistance = 88.0f;
  // The scroll with its rollers, title and close button stays on a 960 high screen.
  static constexpr int kFrameHeight = 880;

  GuildBossRankPopup() = default;
  GuildBossRankPopup(const GuildBossRankPopup& o)
      : PanelBase(o),
        mGoBossItem(o.mGoBossItem),
        mBtnPreview(o.mBtnPreview),
        mBtnNext(o.mBtnNext),
        mTransRoot(o.mTransRoot),
        mTransFrame(o.mTransFrame),
        mGoAnimationRoot(o.mGoAnimationRoot) {}

  engine::Ref<GuildBossRankItem> mGoBossItem;
  engine::Ref<engine::GameObject> mBtnPreview, mBtnNext;
  engine::Ref<engine::Transform> mTransRoot, mTransFrame;
  engine::Ref<engine::GameObject> mGoAnimationRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildBossRankPopup"; }
  // Takes an index from 0, whereas onCheckChangeBtn takes a page from 1: page 3 starts at index
  // 20.
  void setRankList(int startIndex);
  void onCheckChangeBtn(int page);
  // The direction is added to the page number as well as steering the slide, so pass 1 or -1; 2
  // would skip a page.
  void onChangeAnimation(int direction);
  void onClickPreview();
  void onClickNext();
  int curIndex() const { return mCurIndex; }
  const std::vector<engine::Ref<GuildBossRankItem>>& rows() const { return mRankItems; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::vector<module_guild::PBGuildDamageRank> mRankList;
  // Clones of mGoBossItem, reused for each page. Row i shows member start + i, so a row does not
  // belong to one member.
  std::vector<engine::Ref<GuildBossRankItem>> mRankItems;
  int mCurIndex = 1;
  // True while the old page slides out; both paging buttons ignore clicks meanwhile, so a page
  // cannot be turned twice in one slide.
  bool isAnimation = false;
};
