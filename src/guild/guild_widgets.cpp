/*
 * Writes guild data into the shared guild widgets. The summary takes one brief message, looks up
 * its level in GuildConfig and fills whichever labels are set. The face widget obtains a hero
 * avatar by resource id and remembers that id, so the next change of face or the widget's
 * destruction can release it. The drag switch finds its transform, panel and dragable object on
 * first use, keeps them, and compares heights anew at each refresh.
 */
#include "guild/guild_widgets.h"

#include <string>

#include "config/proto_manager.h"
#include "player/model/config_tables.h"
#include "config/tables/guild.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "engine/debug.h"
#include "hud/hud_services.h"
#include "uikit/ui_math.h"
#include "uikit/ui_tools.h"
#include "widgets/controls/sprites_name_tool.h"

void GuildBriefInfo::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_guildLevel);
  for (auto* r : {&m_guildName, &m_guildId, &m_guildMember, &m_labelBar, &m_guildPower}) v.Visit(*r);
  v.Visit(m_bar);
}

void GuildBriefInfo::SetGuildBriefInfo(const module_guild::PBGuildBriefInfo* brief) {
  if (!brief) return;
  GuildConfig* levels = ConfigTable<GuildConfig>();
  // Without a row for the level, the member limit is shown as 0 and experience counts from 0.
  const GuildData* row = levels ? levels->GetGuildData(brief->guild_level()) : nullptr;
  if (m_guildLevel) {
    m_guildLevel->set_spriteNames(SpritesNameTool::GetNumStrings(brief->guild_level(), "", "txt_vip_{0}"));
    m_guildLevel->transform()->set_localScale(engine::Vector3::one());
  }
  if (m_guildName) m_guildName->set_text(brief->guild_name());
  if (m_guildId) m_guildId->set_text(LanguageUtil::Get("Guildd_Member_ID", {brief->guild_id()}));
  if (m_guildPower) m_guildPower->set_text(LanguageUtil::Get("Guild_Power", {brief->guild_power()}));
  if (m_guildMember)
    m_guildMember->set_text(LanguageUtil::Get("Guildd_Member_Num", {brief->member_num(), row ? row->guildMember : 0}));
  // A level row's experience is the total at which that level begins.
  const int64_t base = row ? row->guildExp : 0;
  // With levels starting at 100 and 300 and a total of 150, the bar shows 50 of 200. At the last
  // level there is no next row, so the total is its own top: 1200 over a base of 1000 gives 200 of
  // 200.
  const GuildData* next = levels ? levels->GetGuildData(brief->guild_level() + 1) : nullptr;
  const int64_t top = next ? next->guildExp : static_cast<int64_t>(brief->cur_guild_exp());
  const int64_t cur = static_cast<int64_t>(brief->cur_guild_exp()) - base;
  if (m_bar) m_bar->setValue(cur, top - base);
  if (m_labelBar) m_labelBar->set_text(LanguageUtil::Get("Common_Num1OfNum2", {cur, top - base}));
}

uikit::UITexture* GuildFaceTex::cachedUITexture() {
  if (!mTex) mTex = GetComponent<uikit::UITexture>();
  return mTex.get();
}

void GuildFaceTex::SetFaceId(int faceId) {
  // The old avatar goes back before the lookup, while its id is still known; each early return
  // below then leaves -1, meaning nothing is held.
  if (mResId >= 0) {
    HudServices::features().ReleaseHeroAvatar(mResId);
    mResId = -1;
  }
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  const auto* row = heroes ? heroes->getHeroConfigData(faceId) : nullptr;
  if (!row) {
    engine::Debug::LogError("Can not find the HeroConfigData, faceId : " + std::to_string(faceId));
    return;
  }
  engine::Material* material = nullptr;
  engine::Rect uv;
  if (!HudServices::features().GetHeroAvatar(row->resId, material, uv)) {
    ClearTex();
    return;
  }
  if (uikit::UITexture* tex = cachedUITexture(); tex && material) {
    tex->set_material(material);
    tex->set_uvRect(uv);
  } else {
    ClearTex();
  }
  // Recorded even if there was no texture to draw on, because a successful GetHeroAvatar still has
  // to be matched by a release.
  mResId = row->resId;
}

void GuildFaceTex::ClearTex() {
  if (uikit::UITexture* tex = cachedUITexture()) {
    tex->set_material(nullptr);
    tex->set_mainTexture(nullptr);
  }
}

void GuildFaceTex::OnDestroy() {
  if (mResId >= 0) HudServices::features().ReleaseHeroAvatar(mResId);
  mResId = -1;
}

void SetDragStatus::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_contentTransform);
  v.Visit(_uiPanel);
  v.Visit(_dragableObject);
}

engine::Transform* SetDragStatus::contentTransform() {
  if (!_contentTransform) _contentTransform = transform();
  return _contentTransform.get();
}

// A failed search leaves the field empty, so the next call searches again.
uikit::UIPanel* SetDragStatus::uiPanel() {
  if (!_uiPanel && contentTransform()) _uiPanel = uikit::UITools::FindInParents<uikit::UIPanel>(contentTransform()->gameObject());
  if (!_uiPanel) engine::Debug::LogError("+++++++++++++++++++++++++");
  return _uiPanel.get();
}

UIDragableObject* SetDragStatus::dragableObject() {
  if (!_dragableObject && contentTransform()) _dragableObject = contentTransform()->gameObject()->GetComponent<UIDragableObject>();
  if (!_dragableObject) engine::Debug::LogError("-------------------------");
  return _dragableObject.get();
}

bool SetDragStatus::RefreshDragableState() {
  engine::Transform* content = contentTransform();
  uikit::UIPanel* panel = uiPanel();
  UIDragableObject* drag = dragableObject();
  if (!content || !panel || !drag) return false;
  const auto bounds = uikit::UIMath::CalculateRelativeWidgetBounds(content);
  // Equal heights count as fitting: content of 330 in a panel of 330 leaves the drag off. False is
  // also returned when a part is missing, and then the drag is not touched.
  const bool on = bounds.size.y > panel->height();
  drag->set_enabled(on);
  return on;
}
