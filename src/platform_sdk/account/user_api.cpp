#include "platform_sdk/account/user_api.h"

#include "platform_sdk/account/http_client.h"

namespace platform_sdk {
namespace {

void PostJson(const VXQuillmoorUserAPIClient& client, const char* method, std::optional<FormFields> fields,
              bool credentials, Reply success, Failed failure) {
  client.Post(
      method, fields, credentials,
      [success](const std::string& body) {
        if (success) success(VXQuillmoorUser::vxUrlDecodeForUserWithJSONData(body));
      },
      [failure](const HttpError& error) {
        if (failure) failure(error);
      });
}

void User(const char* method, FormFields fields, bool credentials, Reply success, Failed failure) {
  PostJson(VXQuillmoorUserAPIClient::sharedClient(), method, std::move(fields), credentials, std::move(success),
           std::move(failure));
}

}  // namespace

nlohmann::json VXQuillmoorUser::vxUrlDecodeForUserWithJSONData(const std::string& body) {
  if (!IsValidUtf8(body)) return nlohmann::json::object();
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return nlohmann::json::object();
  return parsed;
}

std::optional<std::string> VXQuillmoorUser::vxUrlDecodeToNSStringForUserWithJSONData(const std::string& body) {
  if (!IsValidUtf8(body)) return std::nullopt;
  return body;
}

void VXQuillmoorUser::requestForLoginWithPassportName(const std::string& name, const std::string& password,
                                                      const std::string& iosUid, Reply s, Failed f) {
  User(VXLoginPath, {{"passportName", name}, {"password", password}, {"userMAC", iosUid}}, true, std::move(s),
       std::move(f));
}

void VXQuillmoorUser::requestForRandomPassport(Reply s, Failed f) {
  PostJson(VXQuillmoorUserAPIClient::sharedClient(), VXRandomPassportPath, std::nullopt, true, std::move(s),
           std::move(f));
}

void VXQuillmoorUser::requestForFastRegister(const std::string& name, const std::string& password,
                                             const std::string& mac, Reply s, Failed f) {
  User(VXFastRegisterPath, {{"passportName", name}, {"password", password}, {"userMAC", mac}}, true, std::move(s),
       std::move(f));
}

void VXQuillmoorUser::requestForRandomRegister(const std::string& name, const std::string& gameId,
                                               const std::string& password, const std::string& mac, Reply s, Failed f) {
  User(VXRandomRegisterPath, {{"gameId", gameId}, {"passportName", name}, {"password", password}, {"userMAC", mac}}, true,
       std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForUserBind(const std::string& name, const std::string& newName,
                                         const std::string& oldPassword, const std::string& newPassword, Reply s,
                                         Failed f) {
  User(VXBindPassPort,
       {{"passportName", name}, {"newPassportName", newName}, {"oldPassword", oldPassword}, {"newPassword", newPassword}},
       true, std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForSendMessageForMobilePhoneRegister(const std::string& phone, Reply s, Failed f) {
  User(VXSendMessageForMobilePhoneRegisterPath, {{"phoneNum", phone}}, false, std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForMobilePhoneRegister(const std::string& name, const std::string& password,
                                                    const std::string& code, const std::string& mac, Reply s, Failed f) {
  User(VXMobilePhoneRegisterPath, {{"passportName", name}, {"password", password}, {"validate", code}, {"userMAC", mac}},
       true, std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForSendMessageForBindMobilePhone(const std::string& name, const std::string& password,
                                                              const std::string& phone, Reply s, Failed f) {
  User(VXSendMessageForBindMobilePhonePath, {{"passportName", name}, {"password", password}, {"phoneNum", phone}}, true,
       std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForBindMobilePhone(const std::string& name, const std::string& password,
                                                const std::string& phone, const std::string& code, Reply s, Failed f) {
  User(VXBindMobilePhonePath,
       {{"passportName", name}, {"password", password}, {"phoneNum", phone}, {"valiCode", code}}, true, std::move(s),
       std::move(f));
}

void VXQuillmoorUser::requestForSendMessageForRetrievePassword(const std::string& name, const std::string& phone,
                                                               Reply s, Failed f) {
  User(VXSendMessageForRetrievePasswordPath, {{"passportName", name}, {"phoneNum", phone}}, false, std::move(s),
       std::move(f));
}

void VXQuillmoorUser::requestForRetrievePassword(const std::string& name, const std::string& newPassword,
                                                 const std::string& code, Reply s, Failed f) {
  User(VXRetrievePasswordPath, {{"passportName", name}, {"newPW", newPassword}, {"phoneValiCode", code}}, true,
       std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForDirectlyChangePassword(const std::string& name, const std::string& originalPassword,
                                                       const std::string& newPassword, Reply s, Failed f) {
  User(VXDirectlyChangePasswordPath, {{"passportName", name}, {"originalPW", originalPassword}, {"newPW", newPassword}},
       true, std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForGetGameInfo(int page, Reply s, Failed f) {
  User(VXGetGameInfoPath, {{"offset", std::to_string(page)}}, false, std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForUploadCrashLog(const FormFields& record, TextReply s, Failed f) {
  VXQuillmoorUserAPIClient::sharedClient().Post(
      VXUploadCrashLogPath, record, false,
      [s](const std::string& body) {
        if (s) s(vxUrlDecodeToNSStringForUserWithJSONData(body).value_or(""));
      },
      [f](const HttpError& e) {
        if (f) f(e);
      });
}

void VXQuillmoorUser::requestForDeviceActivation(const std::string& json, Reply s, Failed f) {
  User(VXDeviceActivationPath, {{"data", json}}, false, std::move(s), std::move(f));
}

void VXQuillmoorUser::requestForGetPassportInfoByUID(const std::string& iosUid, Reply s, Failed f) {
  User(VXGetPassportInfoByUIDPath, {{"mac", iosUid}}, false, std::move(s), std::move(f));
}

void VXQuillmoorUserExtern::requestForIsBindPhoneNum(const std::string& name, Reply s, Failed f) {
  PostJson(VXQuillmoorUserAPIClient::sharedExternClient(), VXIsBindPhoneNum, FormFields{{"passportName", name}}, false,
           std::move(s), std::move(f));
}

void VXQuillmoorUserExtern::requestForIsBindPassport(const std::string& name, Reply s, Failed f) {
  PostJson(VXQuillmoorUserAPIClient::sharedExternClient(), VXIsBindPassPort, FormFields{{"passportName", name}}, false,
           std::move(s), std::move(f));
}

}  // namespace platform_sdk
