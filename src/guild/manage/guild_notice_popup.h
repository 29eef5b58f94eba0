#pragma once
// The notice editor of a leader or elder: at most 20 characters and 40 width
// units; the reply reaches the guild screen, which stores the notice.
#include <memory>

#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class GuildModifyNoticePopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/guild/GuildModifyNoticePopup";
  // What the guild's notice buttons hand it: the guild's brief, whose notice it edits.
  static BundlePtr BriefBundle(std::shared_ptr<module_guild::PBGuildBriefInfo> brief);
  static constexpr const char* kPortrait = "textures/notice/notice_guild.png";
  static constexpr int GUILD_LENGTH = 20;
  static constexpr int kWidthUnits = 40;

  GuildModifyNoticePopup() = default;
  GuildModifyNoticePopup(const GuildModifyNoticePopup& o)
      : PanelBase(o),
        m_guildNotice(o.m_guildNotice),
        m_labelCharacter(o.m_labelCharacter),
        m_btnClose(o.m_btnClose),
        m_btnQuite(o.m_btnQuite),
        m_btnOk(o.m_btnOk),
        _tex(o._tex) {}

  engine::Ref<uikit::UIInput> m_guildNotice;
  engine::Ref<uikit::UILabel> m_labelCharacter;
  engine::Ref<engine::GameObject> m_btnClose, m_btnQuite, m_btnOk;
  engine::Ref<uikit::UITexture> _tex;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildModifyNoticePopup"; }
  void RefreshContents();
  void RefreshCount();
  void OnClickOk();
  void Close();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::shared_ptr<module_guild::PBGuildBriefInfo> mBriefInfo;
  engine::Ref<engine::Texture2D> mLoaded;
};
