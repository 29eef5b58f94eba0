/*
 * Declares the static handlers that Register binds to their reply ids. The message classes are
 * merely forward-declared, which is enough for shared_ptr references and spares includers the
 * generated protobuf headers.
 */
#pragma once
// Xinji refinement and pets.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_xinji {
class PBMsgXinjiXilianRes;
class PBMsgXinjiXilianReplaceRes;
}  // namespace module_xinji
namespace module_pet {
class PBMsgPetInfoNotify;
class PBMsgPetEatRes;
}  // namespace module_pet

class PetReceive {
 public:
  static void Register(NetManager& manager);

  static void onXinjiChange(uint16_t, const std::shared_ptr<module_xinji::PBMsgXinjiXilianRes>& res);
  static void onXinjiReplace(uint16_t, const std::shared_ptr<module_xinji::PBMsgXinjiXilianReplaceRes>& res);
  static void onChangePet(uint16_t, const std::shared_ptr<module_pet::PBMsgPetInfoNotify>& notify);
  static void onEatFinish(uint16_t, const std::shared_ptr<module_pet::PBMsgPetEatRes>& res);
};
