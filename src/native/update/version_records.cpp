/*
 * Reads and writes the small key=value and XML records behind the update flow, and compares the
 * versions found in them. Key=value files pass through one parser, whose blank handling each
 * caller picks; the game configuration also sits in a cache shared between threads under a lock.
 * The update description makes a round trip: SaveUpdateData stores it and ReadUpdateData later
 * picks the entry for one platform from the same path. A reader that returns false has changed
 * none of its object's fields, so earlier values or defaults still stand.
 */
#include "native/update/version_records.h"

#include <pugixml.hpp>

#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "native/update/file_util.h"
#include "native/update/file_list.h"

namespace native {
namespace {

// These paths are relative: the same game config path is looked up under the documents folder and
// under the bundle, the ADID one under the bundle alone, the others under the documents folder.
constexpr const char* kGameConfig = "Data/Raw/gameconfig/gameConfig.txt";
constexpr const char* kAdidConfig = "Data/Raw/gameconfig/qv_adid.cfg";
constexpr const char* kUpdateXml = "Data/Raw/gameconfig/update.xml";
constexpr const char* kServerListXml = "Data/Raw/gameconfig/serverlist.xml";
constexpr const char* kClientVersion = "Data/clientVersion.txt";
constexpr const char* kGameDefine = "Data/gameDefine.txt";
constexpr const char* kMiniPackage = "Data/MiniPackage.txt";

// Empty parts are kept, so "1..2" gives three parts and an empty text gives one empty part. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A configuration file's text, or nothing with the reader's error logged.
std::optional<std::string> ReadConfigText(const std::filesystem::path& path) {
  const std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    CCLog::showError("Read Text File Error [cannot read " + path.string() + "]");
    return std::nullopt;
  }
  // An empty file counts as a failure like an unreadable one, so callers that get a text can rely
  // on it holding at least one byte.
  if (text->empty()) {
    CCLog::showError("Text File Content Null[" + path.string() + "]");
    return std::nullopt;
  }
  return text;
}

// The choice is made anew on each call, so a documents copy that appears or goes during the run
// takes effect at the next read.
std::filesystem::path GameConfigPath() {
  const std::filesystem::path copy = FileUtil::GetDocumentFilePath(kGameConfig);
  return engine::FileExists(copy) ? copy : FileUtil::GetMainBundleFilePath(kGameConfig);
}

// The game config's table, parsed again only when the file's bytes change: the
// update flow and the game's calls read it many times a run. Read off the main
// thread too.
std::shared_ptr<const KeyValues> GameConfigTable() {
  static std::mutex mutex;
  static std::filesystem::path cached_path;
  static std::string cached_text, cached_version;
  static std::shared_ptr<const KeyValues> cached;
  const std::filesystem::path path = GameConfigPath();
  // The file is read on each call, outside the lock; the cache spares the parsing, not the
  // reading, and so notices changed bytes without being told.
  std::optional<std::string> text = ReadConfigText(path);
  if (!text) return nullptr;
  // The application version is part of the cache key because it is written into the table below.
  std::string version = Roots().appVersion;
  std::lock_guard lock(mutex);
  // A hit needs the same path, bytes and version. The table is const and shared, so a caller still
  // holding the old one is undisturbed when another thread replaces it.
  if (cached && cached_path == path && cached_text == *text && cached_version == version) return cached;
  KeyValues table = ParseKeyValues(*text, KeyValueBlanks::AllWhitespace);
  // Set after parsing, so it replaces any lanchversion line of the file itself.
  table["lanchversion"] = version;
  cached = std::make_shared<const KeyValues>(std::move(table));
  cached_path = path;
  cached_text = std::move(*text);
  cached_version = std::move(version);
  return cached;
}

// An absent attribute gives nothing while an empty one gives an empty text; ReadUpdateData relies
// on telling them apart.
std::optional<std::string> Attribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return std::nullopt;
  return std::string(a.value());
}

std::string Shown(const std::optional<std::string>& v) { return v ? *v : "(null)"; }

}  // namespace

// Blanks are dropped from the whole line, not just its ends: unless they are kept, "a b = c d"
// becomes key "ab" with value "cd". With BlanksOnly a carriage return before the line feed stays
// at the end of the value.
KeyValues ParseKeyValues(std::string_view text, KeyValueBlanks blanks) {
  KeyValues out;
  for (std::string_view raw : Split(text, '\n')) {
    std::string line;
    line.reserve(raw.size());
    for (char c : raw) {
      if (blanks == KeyValueBlanks::Kept) {
        line.push_back(c);
        continue;
      }
      if (c == ' ') continue;
      if (blanks == KeyValueBlanks::AllWhitespace && (c == '\r' || c == '\t')) continue;
      line.push_back(c);
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first "=" divides, so "a=b=c" stores "b=c" under "a", and "=x" stores "x" under an
    // empty key.
    out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

// Examples: " -12a" gives -12, "3beta" gives 3 and "beta" gives 0.
long long LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The check comes before the multiplication, so the value can reach at most about ten to the
    // sixteenth, well inside a long long; further digits are ignored instead of overflowing.
    if (value > 1000000000000000LL) break;  // far beyond any version part
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

// Only the first character after the skipped ones decides: "007" and "-1" are true, "000", "no"
// and an empty text are false.
bool BoolText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i >= text.size()) return false;
  const char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

bool Larger(std::string_view a, const std::optional<std::string>& b) {
  if (!b) return false;
  const std::vector<std::string_view> pa = Split(a, '.');
  const std::vector<std::string_view> pb = Split(*b, '.');
  const size_t n = std::max(pa.size(), pb.size());
  for (size_t i = 0; i < n; ++i) {
    const long long ai = i < pa.size() ? LeadingInteger(pa[i]) : 0;
    const long long bi = i < pb.size() ? LeadingInteger(pb[i]) : 0;
    // The first differing part settles it, so 2.0 is larger than 1.9.9 whatever follows. Equal
    // versions, such as 1.0 and 1.0.0, run through the loop and give false both ways.
    if (ai != bi) return ai > bi;
  }
  return false;
}

bool GameDefine::ReadGameConfig() {
  const std::shared_ptr<const KeyValues> table = GameConfigTable();
  if (!table) return false;
  // A key the file lacks becomes an empty text and does not make the read fail.
  auto value = [&](const char* key) {
    auto it = table->find(key);
    return it == table->end() ? std::string() : it->second;
  };
  version = Roots().appVersion;
  platform = value("PlatformCode");
  // Without a ":" find returns npos and substr takes the whole code; "abc:1" gives "abc".
  platformName = platform.substr(0, platform.find(':'));
  serverlistUrl = value("ServerListURL");
  updateUrl = value("Update");
  return true;
}

// Hands out a copy, so a caller may change its table without touching the cached one.
std::optional<KeyValues> GameDefine::getGameConfigDic() {
  const std::shared_ptr<const KeyValues> table = GameConfigTable();
  if (!table) return std::nullopt;
  return *table;
}

// Reads no file: it only loads the running application's version, which KeepGameDefine later
// writes. Either this or ReadGameConfig has to run on the object before KeepGameDefine, or the
// record gets an empty version.
bool GameDefine::ReadGameDefine() {
  version = Roots().appVersion;
  return true;
}

bool GameDefine::ExistSDGameDefine() { return FileUtil::FileExist(FileUtil::GetDocumentFilePath(kGameDefine)); }

bool GameDefine::ReadSDGameDefine() {
  const std::filesystem::path path = FileUtil::GetDocumentFilePath(kGameDefine);
  if (!ExistSDGameDefine()) return false;
  const std::optional<std::string> text = ReadConfigText(path);
  if (!text) return false;
  const KeyValues table = ParseKeyValues(*text, KeyValueBlanks::BlanksOnly);
  auto it = table.find("Version");
  // A record without a Version line still counts as read and stands for 0.0.0, which Larger ranks
  // below a real release number.
  sdVersion = it == table.end() ? "0.0.0" : it->second;
  return true;
}

// The order matters: the list names the files to delete, so it is read first and removed only
// after them. A run broken off among the files leaves the list for the next call, and the version
// marker is written last.
bool GameDefine::KeepGameDefine() {
  // Only what the update flow itself placed goes: the files of the documents
  // list (only resources, never a record of the phone), the list and the records.
  // A phone that never patched holds no list: nothing of it to drop, and nothing to log.
  FileList listed;
  const std::filesystem::path list = FileUtil::GetDocumentFilePath(kFileListPath);
  if (FileUtil::FileExist(list) && ReadFileList(list, &listed)) {
    for (const auto& [path, value] : listed)
      if (IsResourceListPath(path)) FileUtil::FileDelete(LocalFilePath(path));
  }
  for (const char* record : {kFileListPath, kClientVersion, kMiniPackage})
    FileUtil::FileDelete(FileUtil::GetDocumentFilePath(record));
  if (!engine::WriteFileAtomically(FileUtil::GetDocumentFilePath(kGameDefine), "Version=" + version))
    CCLog::showError("KeepGameDefine Error:[" + FileUtil::GetDocumentFilePath(kGameDefine).string() + "]");
  return true;
}

// Looks only in the bundle; unlike the game config, no documents copy can shadow it.
bool GameDefine::ReadADIDConf() {
  const std::optional<std::string> text = ReadConfigText(FileUtil::GetMainBundleFilePath(kAdidConfig));
  if (!text) return false;
  const KeyValues table = ParseKeyValues(*text, KeyValueBlanks::AllWhitespace);
  auto it = table.find("ADID");
  adidStr = it == table.end() ? std::string() : it->second;
  return true;
}

// Set platform_code before the call, since it selects the entry. Fields outside the attributes
// read here are not reset, so a fresh object gives the declared defaults.
bool UpdateData::ReadUpdateData() {
  const std::filesystem::path path = FileUtil::GetDocumentFilePath(kUpdateXml);
  engine::Debug::Log("UpdatePath = " + path.string());
  if (!FileUtil::FileExist(path)) return false;
  // One open and one read: the stream's read costs a buffer and seeks on every start's frames.
  std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) return false;
  pugi::xml_document doc;
  // The parser works inside the text's own buffer and the nodes point into it, so the text must
  // live as long as the document and must not be changed meanwhile.
  if (!doc.load_buffer_inplace(text->data(), text->size())) return false;
  const pugi::xml_node root = doc.document_element();
  if (!root) return false;
  // The first element under the root is taken as the global settings, whatever its name; comments
  // and other nodes before it are passed over.
  const pugi::xml_node global = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
  std::optional<std::string> globalVersion = std::string("0.0.0.0");
  if (global) {
    // These assignments replace the declared defaults even when an attribute is absent: a global
    // element without while_update leaves that field empty, not "false".
    updateinfourl = Attribute(global, "updateinfourl");
    check_version_name = Attribute(global, "check_version_name");
    updateUrl = Attribute(global, "updateserver");
    while_update = Attribute(global, "while_update");
    resversion = Attribute(global, "res_version");
    globalVersion = Attribute(global, "version");
  }
  for (const pugi::xml_node& group : root.children()) {
    if (group.type() != pugi::node_element || std::string_view(group.attribute("value").value()) != "ios") continue;
    // Two passes: the first finds out whether an entry names this platform, the second reads the
    // chosen one. One pass could not know, on meeting the "default" entry, whether a specific one
    // follows.
    std::string chosen = "default";
    for (const pugi::xml_node& entry : group.children()) {
      const bool match = platform_code == entry.attribute("platform_code").value();
      engine::Debug::Log(std::string("platform_code ") + entry.attribute("platform_code").value() +
                         (match ? " == " : " != ") + platform_code);
      if (match) chosen = platform_code;
    }
    for (const pugi::xml_node& entry : group.children()) {
      // There is no break, so if several entries carry the chosen code the last one wins. If none
      // does, version keeps its value from before the call, as the global version is used only
      // here.
      if (entry.type() != pugi::node_element || chosen != entry.attribute("platform_code").value()) continue;
      const std::optional<std::string> entryVersion = Attribute(entry, "version");
      const long long v = LeadingInteger(globalVersion ? *globalVersion : std::string());
      // Only the leading numbers are compared: a global 2.0 beats an entry's 1.9, and when both
      // start with the same number the entry's version is taken. An absent version counts as 0.
      version = v > LeadingInteger(entryVersion ? *entryVersion : std::string()) ? globalVersion : entryVersion;
      const std::optional<std::string> whileUpdate = Attribute(entry, "while_update");
      // The entry overrides the global while_update only with a non-empty value, whereas the three
      // fields below take the entry's value even when it is absent.
      if (whileUpdate && !whileUpdate->empty()) while_update = whileUpdate;
      use_client_addr = Attribute(entry, "use_client_addr");
      client_addr = Attribute(entry, "client_addr");
      is_Mini = Attribute(entry, "ismini");
    }
  }
  engine::Debug::Log("updateinfourl == " + Shown(updateinfourl) + ", version == " + Shown(version) +
                     ", updateUrl == " + Shown(updateUrl) + ", check_version_name == " + Shown(check_version_name) +
                     ", use_client_addr == " + Shown(use_client_addr) + ", client_addr == " + Shown(client_addr) +
                     ", is_Mini == " + Shown(is_Mini));
  return true;
}

// The bytes are parsed before anything is written, so a reply that is not XML leaves the stored
// description as it was.
bool UpdateData::SaveUpdateData(std::string_view bytes) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
  if (!parsed || !doc.document_element()) {
    CCLog::showError(std::string("fwError=") + (parsed ? "no root element" : parsed.description()));
    return false;
  }
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  std::string text = out.str();
  // pugixml writes version 1.0 and no encoding; the stored file names it.
  const std::string declaration = "<?xml version=\"1.0\"?>";
  // The search is pinned to position 0, so only a declaration at the very start is replaced.
  if (text.rfind(declaration, 0) == 0) text.replace(0, declaration.size(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  engine::Debug::Log("update::::::" + text);
  const std::filesystem::path path = FileUtil::GetDocumentFilePath(kUpdateXml);
  if (!FileUtil::CheckPath(path)) {
    CCLog::showError("saveData CheckPath Failed[" + path.string() + "]");
    return false;
  }
  if (!engine::WriteFileAtomically(path, text)) {
    CCLog::showError("fwError=cannot write " + path.string());
    return false;
  }
  return true;
}

bool ClientVersion::ReadClientVersion() {
  const std::filesystem::path path = FileUtil::GetDocumentFilePath(kClientVersion);
  // A missing record is an ordinary state and returns without a log line; one that exists but is
  // empty or unreadable is logged by ReadConfigText.
  if (!FileUtil::FileExist(path)) return false;
  const std::optional<std::string> text = ReadConfigText(path);
  if (!text) return false;
  const KeyValues table = ParseKeyValues(*text, KeyValueBlanks::BlanksOnly);
  auto it = table.find("ClientVersion");
  version = it == table.end() ? "0.0.0" : it->second;
  return true;
}

// Writes the single line that ReadClientVersion parses, such as "ClientVersion=1.0.4".
void ClientVersion::KeepClientVersion(const std::string& version) {
  const std::filesystem::path path = FileUtil::GetDocumentFilePath(kClientVersion);
  if (!engine::WriteFileAtomically(path, "ClientVersion=" + version))
    CCLog::showError("writeClientVersionError:" + path.string());
}

namespace ServerList {

// The platform serves only the log line. A missing folder fails before any write is tried, with
// the same message as a failed write.
bool SaveServerList(std::string_view bytes, const std::string& platform) {
  engine::Debug::Log("current platform is " + platform);
  const std::filesystem::path path = FileUtil::GetDocumentFilePath(kServerListXml);
  if (!FileUtil::DirectoryExist(path.parent_path()) || !engine::WriteFileAtomically(path, bytes)) {
    CCLog::showError("fwError=cannot write " + path.string());
    return false;
  }
  return true;
}

}  // namespace ServerList

namespace MiniPackageHelper {

// A list in the bundle settles the answer without reading the record; otherwise it turns false
// once RecordMiniPackage has run for this application version.
bool checkIsMiniPackage() {
  if (FileUtil::FileExist(FileUtil::GetMainBundleFilePath(kFileListPath))) return false;
  return !checkMiniPackageRecord();
}

bool checkMiniPackageRecord() {
  const std::optional<std::string> text = engine::ReadWholeFile(FileUtil::GetDocumentFilePath(kMiniPackage));
  // The whole file must equal the version exactly, with no key or line end, which is how
  // RecordMiniPackage writes it. After an application update the old record no longer matches.
  return text && *text == Roots().appVersion;
}

void RecordMiniPackage() {
  const std::filesystem::path path = FileUtil::GetDocumentFilePath(kMiniPackage);
  if (!engine::WriteFileAtomically(path, Roots().appVersion)) CCLog::showError("KeepMiniPackage Error:[" + path.string() + "]");
}

}  // namespace MiniPackageHelper

// The record is read from disk on each call. The application version steps in when the record is
// missing, empty or unreadable, but a record without a ClientVersion line gives 0.0.0.
std::string CurrentClientVersion() {
  ClientVersion record;
  return record.ReadClientVersion() ? record.version : Roots().appVersion;
}

}  // namespace native
