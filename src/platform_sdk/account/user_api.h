#pragma once
// The platform's user web API (`VXQuillmoorUser`): one form POST per server
// method through the user API's client, the reply decoded into a JSON object
// for the success callback, the transport error for the failure callback.
// The extern API (`VXQuillmoorUserExtern`) asks two questions of its own client.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

inline constexpr const char* VXLoginPath = "userLogin";
inline constexpr const char* VXRandomPassportPath = "randomUser";
inline constexpr const char* VXFastRegisterPath = "userRegister";
inline constexpr const char* VXRandomRegisterPath = "regRandomUser";
inline constexpr const char* VXBindPassPort = "bindPassport";
inline constexpr const char* VXSendMessageForMobilePhoneRegisterPath = "sendMsgForUserReg";
inline constexpr const char* VXMobilePhoneRegisterPath = "userRegForPhone";
inline constexpr const char* VXSendMessageForBindMobilePhonePath = "bindUserSendMessage";
inline constexpr const char* VXBindMobilePhonePath = "bindPhoneForUser";
inline constexpr const char* VXSendMessageForRetrievePasswordPath = "sendMsgForModifyUserPwd";
inline constexpr const char* VXRetrievePasswordPath = "phoneModifyUserPWD";
inline constexpr const char* VXDirectlyChangePasswordPath = "directModifyUserPWD";
inline constexpr const char* VXGetGameInfoPath = "getGameInfo";
inline constexpr const char* VXUploadCrashLogPath = "postClientLog";
inline constexpr const char* VXDeviceActivationPath = "activationSdkIos";
inline constexpr const char* VXGetPassportInfoByUIDPath = "getInfoByMac";
inline constexpr const char* VXIsBindPhoneNum = "isBindPhoneNum";
inline constexpr const char* VXIsBindPassPort = "isBindPassport";

using Reply = std::function<void(const nlohmann::json& reply)>;
using TextReply = std::function<void(const std::string& reply)>;
using Failed = std::function<void(const HttpError& error)>;

class VXQuillmoorUser {
 public:
  static void requestForLoginWithPassportName(const std::string& name, const std::string& password,
                                              const std::string& iosUid, Reply success, Failed failure);
  static void requestForRandomPassport(Reply success, Failed failure);
  static void requestForFastRegister(const std::string& name, const std::string& password, const std::string& mac,
                                     Reply success, Failed failure);
  static void requestForRandomRegister(const std::string& name, const std::string& gameId, const std::string& password,
                                       const std::string& mac, Reply success, Failed failure);
  static void requestForUserBind(const std::string& name, const std::string& newName, const std::string& oldPassword,
                                 const std::string& newPassword, Reply success, Failed failure);
  static void requestForSendMessageForMobilePhoneRegister(const std::string& phone, Reply success, Failed failure);
  static void requestForMobilePhoneRegister(const std::string& name, const std::string& password,
                                            const std::string& code, const std::string& mac, Reply success,
                                            Failed failure);
  static void requestForSendMessageForBindMobilePhone(const std::string& name, const std::string& password,
                                                      const std::string& phone, Reply success, Failed failure);
  static void requestForBindMobilePhone(const std::string& name, const std::string& password, const std::string& phone,
                                        const std::string& code, Reply success, Failed failure);
  static void requestForSendMessageForRetrievePassword(const std::string& name, const std::string& phone, Reply success,
                                                       Failed failure);
  static void requestForRetrievePassword(const std::string& name, const std::string& newPassword,
                                         const std::string& code, Reply success, Failed failure);
  static void requestForDirectlyChangePassword(const std::string& name, const std::string& originalPassword,
                                               const std::string& newPassword, Reply success, Failed failure);
  static void requestForGetGameInfo(int page, Reply success, Failed failure);
  static void requestForUploadCrashLog(const FormFields& record, TextReply success, Failed failure);
  static void requestForDeviceActivation(const std::string& json, Reply success, Failed failure);
  static void requestForGetPassportInfoByUID(const std::string& iosUid, Reply success, Failed failure);

  // A reply body as a JSON object: anything else (not UTF-8, not an object) is {}.
  static nlohmann::json vxUrlDecodeForUserWithJSONData(const std::string& body);
  // The body as text, none when it is not UTF-8.
  static std::optional<std::string> vxUrlDecodeToNSStringForUserWithJSONData(const std::string& body);
};

class VXQuillmoorUserExtern {
 public:
  static void requestForIsBindPhoneNum(const std::string& name, Reply success, Failed failure);
  static void requestForIsBindPassport(const std::string& name, Reply success, Failed failure);
};

}  // namespace platform_sdk
