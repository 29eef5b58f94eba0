#pragma once
// The pieces several guild screens share: the guild summary (level digits,
// name, id, members, power, experience), a member's face from the icon atlas,
// and a list whose drag is on only while its rows overflow the clipped area.
#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "ui/motion/experience_bar.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/render/ui_sprites.h"

class GuildBriefInfo : public engine::Behaviour {
 public:
  GuildBriefInfo() = default;
  GuildBriefInfo(const GuildBriefInfo&) = default;

  engine::Ref<UISprites> m_guildLevel;
  engine::Ref<uikit::UILabel> m_guildName, m_guildId, m_guildMember, m_labelBar, m_guildPower;
  engine::Ref<ExperienceBar> m_bar;

  void SetGuildBriefInfo(const module_guild::PBGuildBriefInfo* brief);
  void VisitRefs(engine::RefVisitor& v) override;
};

class GuildFaceTex : public engine::Behaviour {
 public:
  GuildFaceTex() = default;
  GuildFaceTex(const GuildFaceTex& o) : engine::Behaviour(o), mTex(o.mTex) {}

  engine::Ref<uikit::UITexture> mTex;

  void SetFaceId(int faceId);
  void ClearTex();
  uikit::UITexture* cachedUITexture();
  int resId() const { return mResId; }
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mTex); }

 protected:
  void OnDestroy() override;

 private:
  int mResId = -1;
};

class SetDragStatus : public engine::Behaviour {
 public:
  SetDragStatus() = default;
  SetDragStatus(const SetDragStatus&) = default;

  engine::Ref<engine::Transform> _contentTransform;
  engine::Ref<uikit::UIPanel> _uiPanel;
  engine::Ref<UIDragableObject> _dragableObject;

  // Drag on exactly when the content is taller than the clipping panel.
  bool RefreshDragableState();
  engine::Transform* contentTransform();
  uikit::UIPanel* uiPanel();
  UIDragableObject* dragableObject();
  void VisitRefs(engine::RefVisitor& v) override;
};
