#pragma once
// The card draw's state as the server last sent it, with the free-draw
// countdowns ticking between replies, the shop's red dot, and the checks and
// shortcuts the draw screens share.
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace engine {
class GameObject;
class Collider;
}  // namespace engine
namespace module_drop {
class PBConsume;
}
namespace module_shop {
class PBMsgShopCardsInfoRes;
class PBShowHeroCard;
enum eCardShopType : int;
}  // namespace module_shop

enum class ShowType : int32_t { Gold = 0, Diamond = 1 };

class DrawCardInfo : public Singleton<DrawCardInfo> {
 public:
  static constexpr int32_t NORMAL_TICKET_ITEM = 20802;
  static constexpr int32_t DIAMOND_TICKET_ITEM = 20803;
  static constexpr float kNoOffer = 999999.0f;

  DrawCardInfo();

  // A new state from the server (null: only the red dot again).
  void ReflashData(const module_shop::PBMsgShopCardsInfoRes* res);
  void refreshConfigHeros(const module_shop::PBShowHeroCard* heroCards);
  std::vector<int32_t> getCurConfigHeroIds() const;
  static int32_t GetSafeNum(const module_drop::PBConsume* data);
  static int32_t GetSafeId(const module_drop::PBConsume* data);
  static std::string getIconName(int32_t id);
  void showShopDot();

  void MarkChange() { _changeFlag = true; }
  void RestChange() { _changeFlag = false; }
  bool IsChange() const { return _changeFlag; }
  bool IsSceondChange() const { return _sceondChange; }
  // One frame of the UI kit's real (unscaled) time.
  void onUpdate(float deltaTime);
  void Update();

  ShowType curShowType = ShowType::Gold;
  int32_t _diamondFreeTime = 0;
  int32_t _normalFreeTime = 0;
  int32_t _normalFreeTimes = 0;
  int32_t _normalMaxFreeTimes = 0;
  int32_t _diamondTimes = 0;
  int32_t _normalOneCost = 0;
  int32_t _normalTenCost = 0;
  bool _isNormalTicket = false;
  bool _isNormalTicketTen = false;
  std::string _normalOneSprite;
  std::string _normalTenSprite;
  int32_t _diamondOneCost = 0;
  int32_t _diamondTenCost = 0;
  bool _isDiamondTicket = false;
  bool _isDiamondTicketTen = false;
  std::string _diamondOneSprite;
  std::string _diamondTenSprite;
  bool _isHalfActive = false;
  float _passOverTime = 0;
  bool _changeFlag = false;
  bool _sceondChange = false;
  bool _changeNormalTime = false;
  bool _changeDiamondTime = false;
  float _activeLeftTime = kNoOffer;
  float _activeEndTime = 0;
  bool isHaveFreeDraw = false;
  std::vector<int32_t> _configNormalHeroIds;
  std::vector<int32_t> _configDiamondHeroIds;
};

class DrawCardUtil {
 public:
  static constexpr float kButtonBlockSeconds = 3.0f;

  static std::string getShowNumber(int32_t number);
  // Disables the collider now and enables it again after the block.
  static void ColliderDeay(engine::GameObject* obj, engine::Collider* component);
  static int32_t getNormalCardTicketNum();
  static int32_t getDiamondCardTicketNum();
  static void onPay(int);
  static void onOpenCardPanel(int);
  // Whether `drawn` more heroes fit the hero pack; a full pack takes none.
  static bool HeroPackHasRoom(int32_t drawn);
  // The bag-space check of the draw screens: the alert leading to the smithy when it fails.
  static bool checkBagSpace(int32_t drawn);
  static bool checkDrawCardTest(module_shop::eCardShopType eType, int32_t nNum);
  static void Swap(int32_t& a, int32_t& b);
  static void ConfusedOrder(std::vector<int32_t>& order);
};
