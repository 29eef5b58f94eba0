#pragma once
// The item tip: while a finger holds an item, hero or gem icon, a small window
// shows the thing's card, coloured name and description beside the finger
// without leaving the screen, and fades away when the finger lifts. A hero (or
// a hero's soul fragment) opens the hero detail popup instead.
#include <functional>
#include <memory>
#include <string>

#include "core/mono_base.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "uikit/tweens.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

class ItemConfigData;
namespace config {
class DBGemCategory;
}

enum class TipType { Item = 0, Hero = 1, Gem = 2 };
using GetItemId = std::function<int32_t()>;

// The card shown in the tip. The card widgets install their factory; until
// then the tip shows the names and texts of the config rows without a card.
struct TipCard {
  engine::GameObject* object = nullptr;  // the card's own objects, null for none
  std::string CardName;
  int CardColor = 1;
  std::string CardDetail;
};
struct TipCardFactory {
  // CardCreater.CreateCard(id, id, type) and CreateHeroCard(heroId, isNpc).
  std::function<TipCard(int itemId, int type)> createCard;
  std::function<TipCard(int heroId, bool isNpc)> createHeroCard;
  static TipCardFactory& Get();
};

class TipBase : public MonoBase {
 public:
  TipBase() = default;
  TipBase(const TipBase&) = default;

  engine::Ref<engine::Transform> m_ItemParent;
  engine::Ref<uikit::UILabel> m_TextName;
  engine::Ref<uikit::UILabel> m_TextDesc;
  engine::Ref<uikit::UILabel> m_TextSoulAptitude;
  engine::Ref<uikit::UIWidget> m_Background;
  float mOffset = 20;
  float mWidthOverOffset = 10;

  virtual void SetItemData(const ItemConfigData& data, engine::Vector2 touchPos);
  virtual void SetHeroId(int heroId, bool isNpc, engine::Vector2 touchPos);
  virtual void SetGemCategoryData(const config::DBGemCategory& data, engine::Vector2 touchPos);
  void ClearCardBase();
  void SetCardBase();
  void OnClose() { mIsShow = -1; }
  uikit::UIPanel* TipsPanel();
  int pendingFrames() const { return mIsShow; }

  void VisitRefs(engine::RefVisitor& v) override {
    MonoBase::VisitRefs(v);
    v.Visit(m_ItemParent);
    v.Visit(m_TextName);
    v.Visit(m_TextDesc);
    v.Visit(m_TextSoulAptitude);
    v.Visit(m_Background);
    v.Visit(mCardObject);
    v.Visit(mTipsPanel);
  }

 protected:
  void Update() override;

 private:
  void Fill(const TipCard& card, const std::string& name, const std::string& detail, engine::Vector2 touchPos);

  engine::Ref<engine::GameObject> mCardObject;
  int mIsShow = -1;
  engine::Vector2 mTouchPos;
  engine::Ref<uikit::UIPanel> mTipsPanel;
};

class TipManager {
 public:
  static constexpr const char* kTipsPrefab = "tips/ItemTipsNode";

  static TipManager& Instance();
  static void Reset();

  void InitTrans(engine::Transform* trans);
  static void RegisterTipEvent(engine::GameObject* item, GetItemId getId, TipType type = TipType::Item,
                               std::function<void(engine::GameObject*, bool)> onPressCallback = nullptr,
                               std::function<void(engine::GameObject*)> onClickCallback = nullptr);
  void ShowItemTips(int itemId);
  void ShowHeroTips(int heroId);
  void ShowGemCategoryTips(int categoryId);
  void ShowTips();
  void HideTips() { HideTips(0.3f); }
  void HideTips(float duration);

  // Null when the window's prefab is missing.
  TipBase* Tips();
  uikit::TweenAlpha* Tweener();
  uikit::UIPanel* TipsPanel();

 private:
  static engine::Vector2 TouchPos();

  engine::Ref<engine::Transform> mTipsParent;
  engine::Ref<TipBase> mTi;
  engine::Ref<uikit::UIPanel> mTipsPanel;
  engine::Ref<uikit::TweenAlpha> mTweenAlpha;
};
