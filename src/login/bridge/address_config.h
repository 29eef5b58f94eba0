#pragma once
// Where the login road reads its files from: a packaged resource R is read
// from the documents folder's "Data/Raw/R" when the update flow downloaded a
// copy there, else from the application's data folder "Raw/R". Also the
// server list, notice and role-list addresses and the local picture paths.
#include <string>

class AddressConfig {
 public:
  // The native documents folder, asked every time.
  static std::string GetDocumentPath();
  // "file://" + the path the rule chooses for `file`; the first call also
  // takes the documents folder from the native side and logs it.
  static std::string getIosDocumentPath(const std::string& file);
  // The same address, or with bPrefix false the plain path.
  static std::string GetResPath(const std::string& file, bool bPrefix);

  // The configured "ServerListURL", else the packaged list.
  static std::string get_ServerListURL();
  static std::string get_ServerNoticeURL();
  // The publisher's role-list service; "" while no host is set (nothing requests it).
  static std::string get_RoleInfoURL();
  static void SetRoleInfoHost(std::string host);

  // The documents folder, taken from the native side whenever it is empty.
  static std::string getDocmentPath();
  static std::string getSDKCardDatapath();
  // The local head image of `id`. Its existence is tested on the "file://"
  // form, which names no file, so the answer is "" and callers fetch the
  // picture from the image service.
  static std::string getHeadImagePath(const std::string& id);

  // A "file:" address with its slashes dropped (Windows) or one slash kept (OS X).
  static std::string getWindowsFilePath(const std::string& url);
  static std::string getOSXFilePath(const std::string& url);

  // Forgets the documents folder (a new test, another device).
  static void Reset();

 private:
  static inline std::string documentPath;
  static inline std::string roleInfoHost;
};
