#pragma once
// The guqin score's replies, which keep the player's score and open its
// screens, and the government rank's salary, shown as a gain.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_guqin {
class PBMsgGuqinInfoRes;
class PBMsgGuqinUpgradeRes;
class PBMsgOpenNotify;
class PBMsgGuqinOpenPoemRes;
}  // namespace module_guqin
namespace module_government {
class PBMsgGetGovermentClassSalaryRes;
}

class GuqinReceive {
 public:
  static constexpr const char* kQinpuPanel = "panels/QinpuPanel";
  static constexpr const char* kContentPopup = "panels/QinpuContentPopup";

  static void Register(NetManager& manager);

  static void OnGuqinInfoRes(uint16_t, const std::shared_ptr<module_guqin::PBMsgGuqinInfoRes>& res);
  static void OnGuqinUpgradeRes(uint16_t, const std::shared_ptr<module_guqin::PBMsgGuqinUpgradeRes>& res);
  static void OnGuqinOpenNotify(uint16_t, const std::shared_ptr<module_guqin::PBMsgOpenNotify>& res);
  static void OnGuqinOpenPoemRes(uint16_t, const std::shared_ptr<module_guqin::PBMsgGuqinOpenPoemRes>& res);
  static void onGetGovernmentSalary(uint16_t,
                                    const std::shared_ptr<module_government::PBMsgGetGovermentClassSalaryRes>& res);
};
