#include "config/text_table.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "config/text_lines.h"
#include "core/textutil/strings.h"

namespace {

int IndexOf(const std::vector<std::string>* names, std::string_view name) {
  if (!names) return -1;
  auto it = std::find(names->begin(), names->end(), name);
  return it == names->end() ? -1 : static_cast<int>(it - names->begin());
}

// Lines that give each column's type in the spreadsheet the table came from.
bool IsTypeLine(std::string_view line) {
  static constexpr std::array<std::string_view, 5> kTypeWords = {"int", "string", "float", "vector", "rect"};
  return std::any_of(kTypeWords.begin(), kTypeWords.end(), [line](std::string_view w) { return line.starts_with(w); });
}

}  // namespace

const std::string& ProtoLine::getValue(int index) const {
  if (index < 0 || index >= static_cast<int>(contents.size()))
    throw std::out_of_range("text table row has no cell " + std::to_string(index) + " (" +
                            std::to_string(contents.size()) + " cells)");
  return contents[static_cast<size_t>(index)];
}

const std::string& ProtoLine::getValue(std::string_view name) const { return getValue(IndexOf(mNames.get(), name)); }

ProtoFile::ProtoFile(const std::vector<std::string>& names) {
  auto trimmed = std::make_shared<std::vector<std::string>>();
  trimmed->reserve(names.size());
  for (const std::string& name : names) trimmed->emplace_back(textutil::Trim(name));
  mNames = std::move(trimmed);
}

void ProtoFile::addLine(ProtoLine line) {
  line.mNames = mNames;
  mLines.push_back(std::move(line));
}

int ProtoFile::getValueIndex(std::string_view name) const { return IndexOf(mNames.get(), name); }

std::optional<ProtoLine> ProtoFile::readLine() {
  if (mLines.empty()) return std::nullopt;
  ProtoLine line = std::move(mLines.front());
  mLines.pop_front();
  return line;
}

std::optional<ProtoFile> ReadProtoFile(std::string_view text) {
  size_t cursor = config_text::SkipByteOrderMark(text);
  std::string_view line;
  if (!config_text::NextLine(text, cursor, line)) return std::nullopt;
  ProtoFile file(textutil::Split(line, ';'));
  while (config_text::NextLine(text, cursor, line) && !line.empty()) {
    if (IsTypeLine(line)) continue;
    file.addLine(ProtoLine(textutil::Split(line, ';')));
  }
  return file;
}
