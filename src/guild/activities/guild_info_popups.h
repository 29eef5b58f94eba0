/*
 * Each popup class pairs public engine references with run-time data held privately. The copy
 * constructors carry over the references but not that data, so a copied popup starts empty and
 * needs its own initialize, and a copied build row needs its own SetPBGuildBuild.
 */
#pragma once
// The guild's counted activities and its record: the building donations, the
// daily study with the master's silver, and the log of guild events.
#include <memory>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class GuildBuildItem : public engine::Behaviour {
 public:
  GuildBuildItem() = default;
  // mBuildType is left out on purpose of the list: the copy has -1 and sends no request until
  // SetPBGuildBuild fills it.
  GuildBuildItem(const GuildBuildItem& o)
      : engine::Behaviour(o), m_labelCost(o.m_labelCost), m_labelGain(o.m_labelGain), m_btnBuild(o.m_btnBuild) {}

  engine::Ref<uikit::UILabel> m_labelCost, m_labelGain;
  engine::Ref<engine::GameObject> m_btnBuild;

  void SetPBGuildBuild(const module_guild::PBGuildBuild* build);
  void OnClickItem();
  void SetButtonEnable(bool enable);
  int BuildType() const { return mBuildType; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  // Stays -1 until an entry from the server is set; OnClickItem sends only values of 0 and above.
  int mBuildType = -1;
};

class GuildBuildPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildBuildPopup";

  GuildBuildPopup() = default;
  GuildBuildPopup(const GuildBuildPopup& o)
      : PanelBase(o), IMsgHandler(o), m_labelBuildNum(o.m_labelBuildNum), m_silverItem(o.m_silverItem), m_goldItem(o.m_goldItem) {}
  ~GuildBuildPopup() override;

  engine::Ref<uikit::UILabel> m_labelBuildNum;
  engine::Ref<GuildBuildItem> m_silverItem, m_goldItem;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildBuildPopup"; }
  void RefreshCount();
  void OnClickBuild();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // The answer the popup was opened with, null until initialize. HandleMessage writes the new
  // count into it, so the total and the used count are read from one place.
  std::shared_ptr<module_guild::PBMsgEnterGuildBuildRes> mGuildBuild;
};

class GuildStudyPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildStudyPopup";

  GuildStudyPopup() = default;
  GuildStudyPopup(const GuildStudyPopup& o)
      : PanelBase(o), IMsgHandler(o),
        m_btnClose(o.m_btnClose),
        m_remainTimes(o.m_remainTimes),
        m_btnStudy(o.m_btnStudy),
        m_expAward(o.m_expAward),
        m_goldReceive(o.m_goldReceive),
        m_btnGain(o.m_btnGain) {}
  ~GuildStudyPopup() override;

  engine::Ref<engine::GameObject> m_btnClose;
  engine::Ref<uikit::UILabel> m_remainTimes;
  engine::Ref<engine::GameObject> m_btnStudy;
  engine::Ref<uikit::UILabel> m_expAward, m_goldReceive;
  engine::Ref<engine::GameObject> m_btnGain;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildStudyPopup"; }
  void Refresh();
  void OnClickStudy();
  void OnClickGain();
  // Null until initialize has received a valid answer. The popup keeps ownership, so the pointer
  // should not be held longer than the popup.
  const module_guild::PBMsgEnterGuildStudyRes* study() const { return mGuildStudy.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Feeds both the labels and the click guards; replies change it first, then Refresh reads it.
  std::shared_ptr<module_guild::PBMsgEnterGuildStudyRes> mGuildStudy;
};

class GuildLogItem : public engine::Behaviour {
 public:
  static constexpr float SPACE_DIS = 20.0f;

  GuildLogItem() = default;
  GuildLogItem(const GuildLogItem& o) : engine::Behaviour(o), m_label(o.m_label), m_labelTime(o.m_labelTime) {}

  engine::Ref<uikit::UILabel> m_label, m_labelTime;

  void SetGuildLog(const module_guild::PBGuildLog& log);
  // tpl is the table text for the log type. Both builders are static and return the string,
  // leaving it to SetGuildLog to put it in the label.
  static std::string LogBuild(const std::string& tpl, const module_guild::PBGuildLog& log);
  static std::string LogBossKilled(const std::string& tpl, const module_guild::PBGuildLog& log);
  float LogHeight() const;
  void SetLogText(const std::string& text);
  void VisitRefs(engine::RefVisitor& v) override;
};

class GuildLogPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/guild/GuildLogPopup";
  // The scroll round the log's window.
  static constexpr int kFrameHeight = 760;

  GuildLogPopup() = default;
  GuildLogPopup(const GuildLogPopup& o) : PanelBase(o), m_logProto(o.m_logProto), m_itemRoot(o.m_itemRoot) {}

  // Template that initialize clones under m_itemRoot; without it no log is shown.
  engine::Ref<GuildLogItem> m_logProto;
  engine::Ref<engine::Transform> m_itemRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildLogPopup"; }
  const std::vector<engine::Ref<GuildLogItem>>& rows() const { return mRows; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // The rows in display order, newest event first. initialize appends and does not clear, so it
  // expects to run once per popup.
  std::vector<engine::Ref<GuildLogItem>> mRows;
};
