/*
 * Downloads a key=value text in a coroutine, parses it and keeps the values on the component for
 * lookup. Load starts the coroutine, which passes the text to Parse, warns about skipped and
 * unread lines and stores the map. The finish callback comes last after success and failure alike,
 * so a caller asks loaded() whether values are there.
 */
#include "login/bridge/key_value_loader.h"

#include "core/textutil/strings.h"
#include "engine/debug.h"
#include "core/media/timed_download.h"

void KeyValueLoader::Load(const std::string& url, FCallBack onFinish) {
  StartCoroutine(load(this, url, std::move(onFinish)));
}

std::string KeyValueLoader::getValue(const std::string& key) const {
  if (!mValues) return {};
  auto it = mValues->find(key);
  return it == mValues->end() ? std::string() : it->second;
}

KeyValueText KeyValueLoader::Parse(const std::string& text) {
  KeyValueText out;
  std::string_view rest(text);
  // Left in place, the three mark bytes would become part of the first key, and a lookup of that
  // key would miss.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  int lineNo = 0;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++lineNo;
    std::string_view trimmed = textutil::Trim(line);
    // Past the stop a line is noted by its number and key without its value, so a secret there
    // does not reach the warning.
    if (out.stoppedAtLine) {
      if (!trimmed.empty()) {
        size_t eq = trimmed.find('=');
        std::string key(textutil::Trim(trimmed.substr(0, eq)));
        out.notRead.push_back("line " + std::to_string(lineNo) + (eq == std::string_view::npos ? "" : " (" + key + ")"));
      }
      continue;
    }
    if (trimmed.empty()) {
      out.stoppedAtLine = lineNo;
      continue;
    }
    size_t eq = line.find('=');
    std::string key = eq == std::string_view::npos ? std::string() : std::string(textutil::Trim(line.substr(0, eq)));
    if (key.empty()) {
      out.withoutSeparator.push_back(lineNo);
      continue;
    }
    out.values[key] = std::string(textutil::Trim(line.substr(eq + 1)));
  }
  return out;
}

engine::Coroutine KeyValueLoader::load(KeyValueLoader* self, std::string url, FCallBack onFinish) {
  auto request = TimedDownload::Get(url, 0);
  co_await request;
  if (!request->succeeded()) {
    engine::Debug::LogError("fail to load '" + url + "'");
  } else {
    KeyValueText read = Parse(request->text());
    for (int line : read.withoutSeparator)
      engine::Debug::LogWarning("'" + url + "': line " + std::to_string(line) + " has no key=value; skipped");
    if (!read.notRead.empty()) {
      std::string lines;
      for (const std::string& l : read.notRead) lines += (lines.empty() ? "" : ", ") + l;
      engine::Debug::LogWarning("'" + url + "': reading stops at the empty line " + std::to_string(read.stoppedAtLine) +
                                "; not read: " + lines);
    }
    // A failed download does not touch mValues, so values from an earlier load stay readable.
    self->mValues = std::move(read.values);
  }
  request->Dispose();
  if (onFinish) onFinish();
}
