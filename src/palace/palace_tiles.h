#pragma once
// The palace tiles of the palace player screen: `RoomInfo` for an own palace
// and `TargetRoomInfo` for a visited one. Each shows the palace's name, lock
// or resident, and the production as five beans that fill one per period,
// with markers on the robbed periods; it redraws itself once a second from
// the palace record and advances the record's clock every frame.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class CPalace;

namespace palace_beans {

// The local x of the robbed marker of period 1..5 (the centre otherwise).
engine::Vector3 GetXinjiRobedSpiritTransform(int32_t iIndex);

// What the five-bean display is made of.
struct Parts {
  std::vector<engine::GameObject*> beans;  // five, each with a filled sprite
  engine::GameObject* bar = nullptr;       // parent of the markers
  engine::GameObject* robedIcon = nullptr; // marker template
};

// Bean k fills over the k-th fifth of the production; the last `robbed` done
// periods are emptied and marked (one marker per period, made once).
void Show(const Parts& parts, int32_t periods, int32_t robbed, int32_t elapsed, int32_t total,
          std::map<int32_t, engine::Ref<engine::GameObject>>& record, std::vector<engine::Ref<engine::GameObject>>& made);

// Destroys the markers made.
void Clear(std::map<int32_t, engine::Ref<engine::GameObject>>& record, std::vector<engine::Ref<engine::GameObject>>& made);

}  // namespace palace_beans

// What both tiles share: the prefab's widgets and the bean display.
class PalaceTileBase : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _palaceInfoParent;
  engine::Ref<engine::GameObject> _PalaceTitle;
  engine::Ref<uikit::UILabel> _labelPalaceName;
  engine::Ref<engine::GameObject> _FlagCouldBeOpen;
  engine::Ref<engine::GameObject> _BeenLocked;
  engine::Ref<uikit::UILabel> _labelUnlockCondition;
  engine::Ref<engine::GameObject> _produceCondition;
  engine::Ref<engine::GameObject> produceProcessBar;
  engine::Ref<engine::GameObject> _robedIcon;
  std::vector<engine::Ref<engine::GameObject>> produceXinjiDou;  // produceXinjiDou1..5
  engine::Ref<engine::GameObject> _haremFaceRoot;
  engine::Ref<uikit::UISprite> _haremFaceIcon;

  int32_t RoomId = 0;
  bool bDataSetCmpFlag = false;
  int32_t m_iTotalProduceTimeLength = 0;
  float m_Timer = 1.0f;

  CPalace* palace() const { return m_CurrPalace; }
  const std::map<int32_t, engine::Ref<engine::GameObject>>& robbedMarkers() const { return m_dRobedIconRecord; }
  // The unlock text of palace 1..5; other ids leave the label.
  void ShowUnlockCondition(int32_t iRoomId);
  // The resident's face icon of the palace row.
  void LoadHaremFaceAnim();
  void ClearGameobjects();
  void OnDestroy() override { ClearGameobjects(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void DrawBeans(int32_t periods, int32_t robbed, int32_t elapsed);
  // The palace is shared with the model, which outlives every screen.
  CPalace* m_CurrPalace = nullptr;
  std::map<int32_t, engine::Ref<engine::GameObject>> m_dRobedIconRecord;
  std::vector<engine::Ref<engine::GameObject>> m_InstGoList;
};

class RoomInfo : public PalaceTileBase {
 public:
  engine::Ref<engine::GameObject> produceTimeRoot;
  engine::Ref<uikit::UILabel> _leftProduceTime;

  void setData(CPalace* CurrPalace);
  void ShowProduceCondition(int32_t ProducePeriodNum, int32_t RobedTimes, int32_t ProducedTimeLength);
  void InitProduceState();
  void Update() override;
  void VisitRefs(engine::RefVisitor& v) override;
};

class TargetRoomInfo : public PalaceTileBase {
 public:
  engine::Ref<uikit::UILabel> _LeftRobNum;
  engine::Ref<engine::GameObject> ShowInteractionRoot;
  engine::Ref<engine::GameObject> BlessedIcon;
  engine::Ref<uikit::UISprite> CursedIcon;
  engine::Ref<engine::GameObject> RobedIcon;
  engine::Ref<uikit::UILabel> _naughtyDescription;
  int32_t bFlagFrom = 0;

  void setData(CPalace* CurrPalace, int32_t flag);
  void ShowProduceCondition(int32_t ProducePeriodNum, int32_t RobedTimes, int32_t ProducedTimeLength);
  void ShowRobNum();
  void ShowInteractionHistory();
  void Update() override;
  void VisitRefs(engine::RefVisitor& v) override;
  std::string robLine() const;
};
