#pragma once
// What the main job hands the game about its local peers: the documents copy
// of the game configuration (the shipped file with the peers' addresses put
// in), which the resource path rule prefers to the shipped one, and the
// server list the web peer serves, pointing at the game server.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace client {

inline constexpr const char* kGameConfigName = "gameconfig/gameConfig.txt";
inline constexpr const char* kServerListTemplate = "serverlist.xml";  // in data/web
inline constexpr const char* kServerListRoute = "/serverlist.xml";
inline constexpr const char* kNoticeRoute = "/notice.xml";
// The roles' uploaded photos: "<route>fileId_<server>_<role>" on the web peer.
inline constexpr const char* kPhotoRoute = "/photo/";
// The head image's signature service ("getSignUrl" of the upload settings).
inline constexpr const char* kPhotoSignRoute = "/photosign";
// The support desk's submit and list addresses (answered from data/web/service).
inline constexpr const char* kQuestionSubmitRoute = "/service/insert_question.json";
inline constexpr const char* kQuestionListRoute = "/service/list_questions.xml";
inline constexpr const char* kUpdateRoute = "/update.xml";

using ConfigValues = std::vector<std::pair<std::string, std::string>>;

// The shipped text with each key of `values` set: a line of that key gets the
// new value, a key without a line is added before the first empty line (the
// reader stops there), so everything else is kept as shipped.
std::string WithValues(const std::string& shipped, const ConfigValues& values);

// Writes "<documents>/Data/Raw/gameconfig/gameConfig.txt" from the shipped
// "<data>/Raw/gameconfig/gameConfig.txt" with `values` (through a temporary
// file and a rename, so an old copy stays whole when the write fails). False,
// with `error`, when the shipped file cannot be read or the copy not written.
bool WriteDocumentsGameConfig(const std::filesystem::path& data, const std::filesystem::path& documents,
                              const ConfigValues& values, std::string* error);
// The same copy written on the engine's worker, off the start-up's frame; the
// process reads the new bytes at once (engine::ReadWholeFile, FileExists).
// False, with `error`, only when the shipped file cannot be read; a write the
// disk refuses is told to `failed` on the main thread, the old copy kept whole.
bool WriteDocumentsGameConfigInBackground(const std::filesystem::path& data, const std::filesystem::path& documents,
                                          const ConfigValues& values, std::string* error,
                                          std::function<void(const std::string& failure)> failed);

// The server list document: the template's "{gameserver}" replaced by
// "HOST:PORT" wherever it stands. None when the template holds no such mark.
std::optional<std::string> ServerListFor(const std::string& templ, const std::string& gameServer);

}  // namespace client
