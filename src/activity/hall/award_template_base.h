#pragma once
// One page of the activity hall. The hall makes a page once, then calls
// setBackgroundPath, setPanelDepth and setData on it; the page keeps itself
// current from bus events afterwards. Pages alive at the same time that show
// the same background share one loaded texture (activity_ui::SharedBackgrounds).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "activity/widgets/shared_backgrounds.h"
#include "config/tables/award.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/texture.h"
#include "player/activity/active_data.h"
#include "uikit/ui_texture.h"

// One page of the hall, made from an activity and its award row.
struct AwardClass {
  int awardId = 0;
  int sort = 0;
  int redDot = 0;
  int realSort = 0;
  AwardType awardType{};
  std::string awardName;
  std::string awardDetail;
  std::string background;
  std::string awardIcon;
  std::string awardRequirement;
  std::string awardMainTexture;
  std::string awardIconEffect;
  // The activity's cell now (null once it has left the model).
  ActiveCell* activeData() const { return ActiveData::Instance().getActive(awardId); }
};

class AwardTemplateBase : public engine::Behaviour, public IMsgHandler {
 public:
  AwardTemplateBase() = default;
  AwardTemplateBase(const AwardTemplateBase& o) : engine::Behaviour(o), IMsgHandler(o), _background1(o._background1) {}

  using Backgrounds = activity_ui::SharedBackgrounds<AwardTemplateBase>;

  virtual void setData(const AwardClass& info);
  // The hall's depth: its own panel is at mainDepth, its tab strip one above.
  virtual void setPanelDepth(int mainDepth);
  void HandleMessage(int /*msgID*/, const BundlePtr& /*bundle*/) override {}

  void setBackgroundPath(const std::string& path);

  static const Backgrounds::Entries& texCache() { return Backgrounds::entries(); }
  bool destroyed() const { return mDestroy; }

  engine::Ref<uikit::UITexture> _background1;
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_background1); }

 protected:
  void OnDestroy() override;
  // A page's picture that arrived: shown, or unloaded at once when the page is gone.
  void loaded(engine::Texture2D* tex, uikit::UITexture* target);

  bool mDestroy = false;

 private:
  friend Backgrounds;
  void showBackground(engine::Texture2D* tex);

  std::string mPath;
  bool holdsBackground = false;  // this page counts on mPath's entry
};
