/*
 * Declares the page and its small counter view. The public references are the parts wired in from
 * outside, while the private members hold the state of the moving strip, shared by Update,
 * dragging and the recycling steps.
 */
#pragma once
// The draw-card page inside the shop's two draw tabs: the drifting showcase
// of configured heroes, the single and ten-times draw buttons with their
// costs, free draws, countdown, held tickets, the half-price offer and the
// counter towards a guaranteed partner.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/object.h"
#include "store/draw/draw_card_scene.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

// The counter of diamond draws left until a guaranteed partner.
class DrawCardTimes : public engine::Behaviour {
 public:
  DrawCardTimes() = default;
  DrawCardTimes(const DrawCardTimes&) = default;
  void setTimes(int32_t times, bool cheng);

  engine::Ref<uikit::UISprite> _spriteTimes;
  engine::Ref<engine::GameObject> _thisTimes;
  engine::Ref<engine::GameObject> _leftTimes;
  engine::Ref<uikit::UILabel> _labelBenci;
  engine::Ref<uikit::UILabel> _labelZaici;
  engine::Ref<uikit::UILabel> _labelZaiChou;
  void VisitRefs(engine::RefVisitor& v) override;
};

class DrawCardPanel : public engine::Behaviour, public IMsgHandler {
 public:
  // The recycling code also uses a literal 3 for its modulo and jump width, so this cannot be
  // changed alone.
  static constexpr int32_t HeroItemNumber = 3;
  // Speed lost per second after a flick; falling from 3000 to 40 takes about one second.
  static constexpr float kDecay = 3000.0f;

  DrawCardPanel() = default;
  // Copies the wired references only. Colliders, cards, hero ids and motion state start at their
  // defaults, so a copy builds its own cards in Awake.
  DrawCardPanel(const DrawCardPanel& o);
  ~DrawCardPanel() override;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "DrawCardPanel"; }

  void refreshConfigHeros();
  void refreshAllData();
  void RefreshTime();
  void refreshDataGold();
  void refreshDataDimaond();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool press);
  void OnDrawOne(engine::GameObject* button);
  void OnDrawTen(engine::GameObject* button);
  void OnCharge(engine::GameObject* button);
  void OnTeam(engine::GameObject* button);
  void moveCard(float distance);

  static int32_t GetFrontTime(int32_t t) { return t / 3600; }
  static int32_t GetMiddleTime(int32_t t) { return (t % 3600) / 60; }
  static int32_t GetBackTime(int32_t t) { return t % 60; }
  // Minutes within the hour, rounded up: 125 seconds gives 3. The result is not carried into the
  // hour, so 3599 gives 60.
  static int32_t GetBackMinuteTime(int32_t t) { return GetMiddleTime(t) + (t % 60 >= 1 ? 1 : 0); }

  // Inspection.
  const std::array<engine::Ref<DrawCardHeroItem>, HeroItemNumber>& showcase() const { return _showHeroArray; }
  float currentSpeed() const { return _currentSpeed; }
  engine::BoxCollider* oneCollider() const { return _buttonOneCollider.get(); }
  engine::BoxCollider* tenCollider() const { return _buttonTenCollider.get(); }

  engine::Ref<uikit::UISprite> _spriteOneCost;
  engine::Ref<uikit::UISprite> _spriteTenCost;
  engine::Ref<uikit::UILabel> _labelOneCost;
  engine::Ref<uikit::UILabel> _labelTenCost;
  engine::Ref<uikit::UILabel> _labelFreeCost;
  engine::Ref<uikit::UILabel> _labelOneFreeTime;
  engine::Ref<uikit::UILabel> _labelZihuoban;
  engine::Ref<uikit::UILabel> _labelDotNum;
  engine::Ref<uikit::UILabel> _labelNotify;
  engine::Ref<uikit::UILabel> _labelActive;
  engine::Ref<engine::GameObject> _buttonOne;
  engine::Ref<engine::GameObject> _buttonTen;
  engine::Ref<engine::GameObject> _buttonCharge;
  engine::Ref<engine::GameObject> _buttonTeam;
  engine::Ref<engine::GameObject> _JiuZhe;
  engine::Ref<engine::GameObject> _banjia;
  engine::Ref<engine::GameObject> _dot;
  engine::Ref<engine::GameObject> _leftTime;
  engine::Ref<engine::GameObject> _cost;
  engine::Ref<DrawCardHeroItem> _heroItemPerfab;
  engine::Ref<DrawCardTimes> _drawTimes;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void createHeroCards();
  void initHeroList();
  void showNextHeroGrounp();
  void showNextHeroGrounp2();
  void ShowCost(uikit::UILabel* label, int32_t cost, bool ticket);
  void ShowDot(int32_t ticketItem, bool freeDraw);

  engine::Ref<engine::BoxCollider> _buttonOneCollider;
  engine::Ref<engine::BoxCollider> _buttonTenCollider;
  // Indexed by slot, not by place on screen; the two part ways once a card is recycled.
  std::array<engine::Ref<DrawCardHeroItem>, HeroItemNumber> _showHeroArray;
  std::vector<int32_t> _configHeroIds;
  // Index in _configHeroIds of the hero on the leftmost card.
  int32_t _currentEdgeHeroIndex = 1;
  // Slot of the card at the centre; its neighbours are one step away modulo 3.
  int32_t _currentHeroPos = 1;
  // Shift since the last recycling, negative when the cards have moved left.
  float _moveDistance = 0;
  // Distance between card centres, in UI units.
  int32_t _heroWidth = 460;
  bool _init = false;
  float _startDragTime = 0;
  float _moveTime = 0;
  // Drag distance since the press, positive to the left.
  float _moveDis = 0;
  // Slowest drift in units per second; Update raises lower speeds to it.
  float _normalSpeed = 40.0f;
  float _maxSpeed = 3000.0f;
  float _currentSpeed = 40.0f;
};
