#pragma once
// One page of the activity battle popup. The popup makes a page once, then
// calls setBackgroundPath, setPanelDepth and setData; the page keeps itself
// current from bus events afterwards. Pages that show the same background
// share one texture (activity_ui::SharedBackgrounds).
#include <map>
#include <string>
#include <vector>

#include "activity/widgets/shared_backgrounds.h"
#include "config/tables/active_battle.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/texture.h"
#include "player/activity/active_data.h"
#include "uikit/ui_texture.h"

// One listed activity battle, from its cell and its config row.
struct ActiveClass {
  int ActiveBattleId = 0;
  int redDot = 0;
  int realSort = 0;
  int sort = 0;
  ::ActiveType activeType{};
  std::string ActiveBattleName;
  std::string ActiveBattleDetail;
  std::string ActiveBattleNameIcon;
  std::string ActiveBattleBg;
  std::string _openTimeDetail;
  // The activity's cell now (null once it has left the model).
  ActiveCell* activeCell() const { return ActiveData::Instance().getActive(ActiveBattleId); }
};

class ActiveTemplateBase : public engine::Behaviour, public IMsgHandler {
 public:
  ActiveTemplateBase() = default;
  ActiveTemplateBase(const ActiveTemplateBase& o) : engine::Behaviour(o), IMsgHandler(o), _background1(o._background1) {}

  using Backgrounds = activity_ui::SharedBackgrounds<ActiveTemplateBase>;

  virtual void setData(const ActiveClass& info);
  // The popup's depth: the page's own panel sits one below it.
  virtual void setPanelDepth(int mainDepth);
  void HandleMessage(int /*msgID*/, const BundlePtr& /*bundle*/) override {}

  void setBackgroundPath(const std::string& path);
  static const Backgrounds::Entries& texCache() { return Backgrounds::entries(); }
  bool destroyed() const { return mDestroy; }

  engine::Ref<uikit::UITexture> _background1;
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_background1); }

 protected:
  void OnDestroy() override;
  // The screen-height factor of the page's UI root, 0 on 960 units, 1 on 1136.
  float screenFactor();

  bool mDestroy = false;

 private:
  friend Backgrounds;
  void showBackground(engine::Texture2D* tex);

  std::string mPath;
  bool holdsBackground = false;  // this page counts on mPath's entry
};
