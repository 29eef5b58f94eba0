/*
 * The owner of a BattleMap sets ClickCall and OnCreate, then calls createMap, and later refreshMap
 * for each change of state. The order matters, because createMap hands each node its own copy of
 * ClickCall as it builds it. Data flows from UIMapData through SetData into the nodes, and a click
 * comes back through ClickCall with the node's current item.
 */
#pragma once
// The emperor trip's battle map: a node per battle at the place its battle
// row gives, a dotted path into every passed or open node, each node's state
// (locked, open, passed) with its stars and the fragment it drops, and the
// short unlock when a won battle opens the next node.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config_rows/battle_bezier_config.pb.h"
#include "engine/behaviour.h"
#include "player/palace/where_go_info.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class BigMapLine;
class BigMapLineItem;
class TweenerBase;

class MapItem;
using FCallBackMap = std::function<void(const UIMapItemData& item)>;
using FCallBackCreate = std::function<void(MapItem* item, const UIMapItemData& data)>;
using OnNewItemOpen = std::function<void()>;

class MapItem : public engine::Behaviour {
 public:
  engine::Ref<uikit::UISprite> _SmallNewIcon, _SmallBgSprite, _SoulFlag;
  engine::Ref<engine::GameObject> _SmallPassIcon, _SmallGateGo, _DropFragGo;
  engine::Ref<uikit::UILabel> _SmallLockedGo, _labelName;
  engine::Ref<uikit::UITexture> _texFragItem, _spriteLight;
  engine::Ref<engine::Transform> _StarTrans;

  engine::NotCopied<FCallBackMap> ClickCall;
  // Lent by the map and shared with its other nodes; the node never creates it.
  engine::Ref<engine::GameObject> doingEffect;

  void SetData(const UIMapItemData& battle, int32_t bossId, bool anim);
  void setStaus(bool show);
  void SetStars(int count);
  void PlayUnlockAni(engine::GameObject* effect, float delay);
  void loadItemIcon(uikit::UITexture* tex, int32_t itemId);
  void OnEnterBattle();
  int32_t GetId() const { return _mapItemData.battleId; }
  bool IsBoss() const { return mBossId > 0; }
  bool IsLock() const { return mIsLock; }
  uikit::UITexture* GetLightTex() const { return _spriteLight.get(); }
  const UIMapItemData& data() const { return _mapItemData; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Above 0 on a boss node; once positive, later SetData calls don't change it.
  int32_t mBossId = -1;
  // True until the first SetData, so an earlier click only meets the lock toast.
  bool mIsLock = true;
  UIMapItemData _mapItemData;
  engine::Ref<TweenerBase> _twMove;
  // Path of the atlas icon this node has to release; empty when it holds none.
  std::string mItemPath;
};

class BattleMap : public engine::Behaviour {
 public:
  static constexpr const char* kUnlockEffect = "effects/UI/whereyougo/whereyougo_star";
  static constexpr const char* kOpenEffect = "effects/UI/whereyougo/whereyougo_always";

  engine::Ref<MapItem> _MapItemPerfab;
  std::vector<engine::Ref<BigMapLineItem>> _LineStylePrefabs;

  engine::NotCopied<FCallBackMap> ClickCall;
  engine::NotCopied<FCallBackCreate> OnCreate;
  // Called when the unlock fade's time is up, not when the line is drawn.
  engine::NotCopied<OnNewItemOpen> onNewItemOpen;

  void createMap(const UIMapData& data);
  void refreshMap(const UIMapData& data);
  void ShowEffect(MapItem* gateItem, const config::battle_bezier_config* bz, bool isAni);
  MapItem* getMapItem(int32_t battleId) const;
  BigMapLine* getLine(const std::string& name) const;
  size_t lineCount() const { return mLines.size(); }
  void ClearLine();
  engine::GameObject* openLockEffect() const { return _openLockEffect.get(); }
  engine::GameObject* doingEffect() const { return _doingEffect.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void loadEffects();
  void onNewLineDrawn(int32_t battleId);

  engine::Ref<engine::GameObject> _openLockEffect, _doingEffect;
  // Keyed by battle id; battles without a config row are absent.
  std::map<int32_t, engine::Ref<MapItem>> _MapItemDic;
  // Keyed by the BigmapLine name built from the two gate numbers.
  std::map<std::string, engine::Ref<BigMapLine>> mLines;
  // The map's own copy of the latest data, null before createMap.
  std::shared_ptr<UIMapData> _mapData;
};
