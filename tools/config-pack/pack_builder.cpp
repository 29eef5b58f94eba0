/*
 * Turns config rows into an index text and a pack of concatenated row bytes. BuildConfigPack reads
 * the sources of a folder into a map, parses each one into row messages, and adds them to a
 * PackBuilder, which checks and encodes them before writing both files. The builder's list of
 * lines is the shared state: index and pack are both generated from it in the same order, and the
 * index stores lengths but no offsets, so the two outputs must come from the same list. Failures
 * travel back as false with a text in `error`.
 */
#include "tools/config-pack/pack_builder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include "config/config_catalogue.h"
#include "config/config_store.h"
#include "engine/atomic_file.h"

namespace config_pack {

namespace gp = google::protobuf;

namespace {

// The limit is inclusive: a row of 32767 encoded bytes is accepted, one of 32768 is refused.
constexpr int kMaxRowLength = 32767;

// Returns false so that callers can write `return SetError(...)`. A null `error` is allowed and
// drops the text.
bool SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Expects a singular field, since the reflection getters used here do not accept repeated ones.
// Embedded messages count as not default, because Normalise keeps them present instead of clearing
// them.
bool IsDefault(const gp::Message& m, const gp::FieldDescriptor* f) {
  const gp::Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(m, f) == f->default_value_int32();
    case gp::FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(m, f) == f->default_value_int64();
    case gp::FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(m, f) == f->default_value_uint32();
    case gp::FieldDescriptor::CPPTYPE_UINT64: return r->GetUInt64(m, f) == f->default_value_uint64();
    case gp::FieldDescriptor::CPPTYPE_FLOAT: return r->GetFloat(m, f) == f->default_value_float();
    case gp::FieldDescriptor::CPPTYPE_DOUBLE: return r->GetDouble(m, f) == f->default_value_double();
    case gp::FieldDescriptor::CPPTYPE_BOOL: return r->GetBool(m, f) == f->default_value_bool();
    case gp::FieldDescriptor::CPPTYPE_ENUM: return r->GetEnumValue(m, f) == f->default_value_enum()->number();
    case gp::FieldDescriptor::CPPTYPE_STRING: return r->GetString(m, f) == f->default_value_string();
    case gp::FieldDescriptor::CPPTYPE_MESSAGE: return false;
  }
  return false;
}

// Leaves out fields equal to their default; makes every embedded message present.
void Normalise(gp::Message& m) {
  const gp::Descriptor* d = m.GetDescriptor();
  const gp::Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const gp::FieldDescriptor* f = d->field(i);
    // Elements of a repeated scalar are kept even when zero, since dropping one would shift those
    // after it: 3, -4, 0 stays three elements. Repeated messages are normalised in place, and none
    // are added.
    if (f->is_repeated()) {
      if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
        for (int j = 0; j < r->FieldSize(m, f); ++j) Normalise(*r->MutableRepeatedMessage(&m, f, j));
      }
      continue;
    }
    if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
      // MutableMessage creates an absent message and marks it present, so even an untouched one is
      // serialized with length 0. The recursion relies on row types that do not contain
      // themselves, or it would not end.
      Normalise(*r->MutableMessage(&m, f));
    } else if (r->HasField(m, f) && IsDefault(m, f)) {
      // A field with explicit presence would be written even when its value equals the default, so
      // it has to be cleared before encoding.
      r->ClearField(&m, f);
    }
  }
}

// Field `number` of a row as key text, or empty.
std::string FieldText(const gp::Message& m, int number) {
  const gp::FieldDescriptor* f = m.GetDescriptor()->FindFieldByNumber(number);
  // Missing and repeated fields give an empty text, as do types other than int32 and string below.
  // An unset int32 still reads as its default, so a row without its id gets a key such as "0", not
  // an empty one.
  if (!f || f->is_repeated()) return {};
  const gp::Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32: return std::to_string(r->GetInt32(m, f));
    case gp::FieldDescriptor::CPPTYPE_STRING: return r->GetString(m, f);
    default: return {};
  }
}

// Keeps the first parse error and ignores later ones, which often just follow from it. The parser
// counts lines and columns from 0, so both are raised by one: column 10 is reported as 11.
class CollectErrors : public gp::io::ErrorCollector {
 public:
  void AddError(int line, gp::io::ColumnNumber column, const std::string& message) override {
    if (text.empty()) text = "line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1) + ": " + message;
  }
  std::string text;
};

}  // namespace

// Works on a copy because Normalise changes the message and the caller's row is const.
std::string PackBuilder::EncodeRow(const gp::Message& row) {
  std::unique_ptr<gp::Message> copy(row.New());
  copy->CopyFrom(row);
  Normalise(*copy);
  return copy->SerializeAsString();
}

// For the IdId form both parts are required: fields 3 and 2 give "3,2", and one empty part makes
// the whole key empty. Other tables, also those not in the catalogue, use field 1 alone.
std::string PackBuilder::KeyOf(ConfigFile table, const gp::Message& row) {
  const ConfigTableInfo* info = FindConfigTable(table);
  if (info && info->key == KeyForm::IdId) {
    std::string first = FieldText(row, 1);
    std::string second = FieldText(row, 2);
    if (first.empty() || second.empty()) return {};
    return first + "," + second;
  }
  return FieldText(row, 1);
}

// Derives the key, then leaves the remaining checks to the overload that takes one.
bool PackBuilder::Add(ConfigFile table, const gp::Message& row, std::string* error) {
  std::string key = KeyOf(table, row);
  if (key.empty()) return SetError(error, "no key for a row of " + ConfigFileName(table));
  return Add(table, std::move(key), row, error);
}

// Checks the table, the row type, the key and the encoded size, and appends a line after all of
// them pass, so a refused row leaves the builder unchanged.
bool PackBuilder::Add(ConfigFile table, std::string key, const gp::Message& row, std::string* error) {
  const ConfigTableInfo* info = FindConfigTable(table);
  if (!info || !info->hasRows()) return SetError(error, "table " + ConfigFileName(table) + " has no row type");
  // Compares descriptor pointers, which works because a type has a single descriptor within its
  // pool. A message of the same name built from another pool would be refused.
  if (row.GetDescriptor() != info->prototype()->GetDescriptor()) {
    return SetError(error, "a " + row.GetDescriptor()->name() + " row given for " + info->name + ", whose rows are " +
                               info->rowType);
  }
  // The semicolon separates the parts of an index line and the line breaks end it, so a key
  // holding one of them would corrupt the index.
  if (key.empty() || key.find_first_of(";\r\n") != std::string::npos) {
    return SetError(error, "unusable key \"" + key + "\" in " + ConfigFileName(table));
  }
  // The limit applies to the encoded bytes, after defaults are dropped and embedded messages
  // added, not to the row as given.
  std::string bytes = EncodeRow(row);
  if (bytes.size() > static_cast<size_t>(kMaxRowLength)) {
    return SetError(error, "row " + key + " of " + ConfigFileName(table) + " is " + std::to_string(bytes.size()) +
                               " bytes, more than " + std::to_string(kMaxRowLength));
  }
  AddRaw(static_cast<int32_t>(table), std::move(key), std::move(bytes));
  return true;
}

// Does none of the checks of Add: the table number, key and length go into the outputs as they
// are.
void PackBuilder::AddRaw(int32_t table, std::string key, std::string bytes) {
  Line line;
  line.table = table;
  line.key = std::move(key);
  line.bytes = std::move(bytes);
  lines_.push_back(std::move(line));
}

// `bytes` stays empty, so the line adds nothing to the pack and does not move the rows after it.
void PackBuilder::AddIndexLine(std::string text) {
  Line line;
  line.text = std::move(text);
  line.raw = true;
  lines_.push_back(std::move(line));
}

// Writes the lines in the order they were added. A row's place in the pack is the sum of the
// lengths before it: with lengths 25 and 20, the third row starts at 45. Reordering here without
// doing the same in PackBytes would break that.
std::string PackBuilder::IndexText(const PackOptions& options) const {
  std::string out;
  if (options.byteOrderMark) out += "\xEF\xBB\xBF";
  for (const Line& line : lines_) {
    if (line.raw) {
      out += line.text;
    } else {
      out += std::to_string(line.table);
      out += ';';
      out += line.key;
      out += ';';
      out += std::to_string(line.bytes.size());
    }
    // The last line gets its line end too.
    out += options.lineEnd;
  }
  return out;
}

std::string PackBuilder::PackBytes() const {
  std::string out;
  for (const Line& line : lines_) out += line.bytes;
  return out;
}

bool PackBuilder::WriteTo(const std::filesystem::path& folder, std::string* error, const PackOptions& options) const {
  // The index is written first, and when that fails the pack is not attempted.
  if (!engine::WriteFileAtomically(folder / kConfigIndexName, IndexText(options)) ||
      !engine::WriteFileAtomically(folder / kConfigPackName, PackBytes())) {
    return SetError(error, "could not write the config pack into " + folder.string());
  }
  return true;
}

// The text format describes one message, not a list, so the rows are parsed as the repeated field
// of a wrapper message whose type is built at run time for this table. Text without entries gives
// no rows and succeeds.
bool ReadTableRows(ConfigFile table, std::string_view text, std::vector<std::unique_ptr<gp::Message>>* rows,
                   std::string* error) {
  const ConfigTableInfo* info = FindConfigTable(table);
  if (!info || !info->hasRows()) return SetError(error, "table " + ConfigFileName(table) + " has no row type");
  const gp::Descriptor* rowType = info->prototype()->GetDescriptor();

  // A container of the rows, "row { ... }" in text, built over the generated types.
  gp::DescriptorPool pool(gp::DescriptorPool::generated_pool());
  gp::FileDescriptorProto file;
  file.set_name(std::string("config_pack_source_") + info->name + ".proto");
  file.set_package("config_pack_source");
  // The pool resolves the row type through this dependency; without it BuildFile could not find
  // the type and would return null.
  file.add_dependency(rowType->file()->name());
  gp::DescriptorProto* rowList = file.add_message_type();
  rowList->set_name("Rows");
  gp::FieldDescriptorProto* field = rowList->add_field();
  field->set_name("row");
  field->set_number(1);
  field->set_label(gp::FieldDescriptorProto::LABEL_REPEATED);
  field->set_type(gp::FieldDescriptorProto::TYPE_MESSAGE);
  // The leading dot marks the name as fully qualified, so it is not searched for relative to this
  // file's own package.
  field->set_type_name("." + rowType->full_name());
  const gp::FileDescriptor* built = pool.BuildFile(file);
  if (!built) return SetError(error, std::string("could not describe the rows of ") + info->name);
  // The factory has to outlive the messages made from its prototypes. Locals are destroyed in
  // reverse order, so the container goes first, then the factory, then the pool; keep the
  // declarations in this order.
  gp::DynamicMessageFactory factory(&pool);
  // Makes the rows inside the container objects of their generated classes instead of dynamic
  // ones.
  factory.SetDelegateToGeneratedFactory(true);
  std::unique_ptr<gp::Message> container(factory.GetPrototype(built->message_type(0))->New());

  gp::TextFormat::Parser parser;
  CollectErrors errors;
  // Routes parse errors into `errors` so that they reach the caller instead of the protobuf log.
  parser.RecordErrorsTo(&errors);
  if (!parser.ParseFromString(std::string(text), container.get())) {
    return SetError(error, std::string(info->name) + ": " + (errors.text.empty() ? "unreadable text" : errors.text));
  }

  const gp::Reflection* r = container->GetReflection();
  const gp::FieldDescriptor* rowField = built->message_type(0)->field(0);
  const int count = r->FieldSize(*container, rowField);
  // Cleared after the parse has succeeded, so on failure the caller's vector keeps what it held.
  rows->clear();
  rows->reserve(count);
  for (int i = 0; i < count; ++i) {
    // A copy of the generated type: the container's pool lives only as long as this call.
    std::unique_ptr<gp::Message> row(info->prototype()->New());
    row->CopyFrom(r->GetRepeatedMessage(*container, rowField, i));
    rows->push_back(std::move(row));
  }
  return true;
}

bool AddTableSource(PackBuilder& builder, ConfigFile table, std::string_view text, std::string* error) {
  std::vector<std::unique_ptr<gp::Message>> rows;
  if (!ReadTableRows(table, text, &rows, error)) return false;
  const ConfigTableInfo* info = FindConfigTable(table);
  const int count = static_cast<int>(rows.size());
  std::vector<std::string> keys;
  keys.reserve(count);
  for (const auto& row : rows) keys.push_back(PackBuilder::KeyOf(table, *row));
  std::set<std::string> seen;
  // Stops at the first empty or repeated key. `seen` may then hold just part of the keys, which is
  // why the search below starts over with its own set.
  bool unique = std::all_of(keys.begin(), keys.end(), [&seen](const std::string& k) {
    return !k.empty() && seen.insert(k).second;
  });
  if (!unique) {
    // A table with a key form cannot fall back to row numbers, as key reads would not find its
    // rows. The first offending row is reported, counted from 1.
    if (info->key != KeyForm::None) {
      std::set<std::string> again;
      for (int i = 0; i < count; ++i) {
        if (keys[i].empty() || !again.insert(keys[i]).second) {
          return SetError(error, std::string(info->name) + ": row " + std::to_string(i + 1) + " repeats the key \"" +
                                     keys[i] + "\"");
        }
      }
    }
    // Replaces the keys of all rows, not just the repeated ones, so that a number cannot clash
    // with a remaining field value. Two rows that both have 1 in field 1 become "1" and "2".
    for (int i = 0; i < count; ++i) keys[i] = std::to_string(i + 1);
  }
  for (int i = 0; i < count; ++i) {
    // Rows added before a refused one stay in the builder, so after a failure its contents are a
    // partial table.
    if (!builder.Add(table, keys[i], *rows[i], error)) return false;
  }
  return true;
}

std::string SourceTableName(const std::string& stem, std::string_view text) {
  constexpr std::string_view kHeader = "# table:";
  // The header counts at the very start of the text alone; a comment line before it makes the file
  // name decide. It needs no stripping, since the text format treats # lines as comments.
  if (text.substr(0, kHeader.size()) != kHeader) return stem;
  std::string_view rest = text.substr(kHeader.size());
  // Without a line break find_first_of returns npos, and substr then takes all of the rest.
  // Cutting at \r as well keeps Windows line ends out of the name.
  rest = rest.substr(0, rest.find_first_of("\r\n"));
  const size_t first = rest.find_first_not_of(" \t");
  if (first == std::string_view::npos) return stem;
  const size_t last = rest.find_last_not_of(" \t");
  return std::string(rest.substr(first, last - first + 1));
}

bool ReadTableSources(const std::filesystem::path& sources, std::map<int32_t, TableSource>* out, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(sources, ec)) return SetError(error, "no config source folder " + sources.string());
  std::map<int32_t, TableSource> tables;
  // If the folder cannot be opened the iterator equals the end, so the loop does not run and the
  // check of `ec` below reports it. The listing order is unspecified; the map puts the tables in
  // number order.
  for (const auto& entry : std::filesystem::directory_iterator(sources, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txtpb") continue;
    std::optional<std::string> text = engine::ReadWholeFile(entry.path());
    if (!text) return SetError(error, "could not read " + entry.path().string());
    const std::string name = SourceTableName(entry.path().stem().string(), *text);
    const ConfigTableInfo* info = FindConfigTableByName(name);
    if (!info || !info->hasRows()) return SetError(error, entry.path().string() + ": no config table has rows named " + name);
    // Checked by table number, so a file found by its name and another found by its header line
    // still collide.
    if (tables.count(info->number())) return SetError(error, entry.path().string() + ": a second source of " + name);
    tables[info->number()] = {static_cast<ConfigFile>(info->number()), entry.path(), std::move(*text)};
  }
  if (ec) return SetError(error, "could not list " + sources.string() + ": " + ec.message());
  *out = std::move(tables);
  return true;
}

bool BuildConfigPack(const std::filesystem::path& sources, const std::filesystem::path& rawFolder, std::string* error) {
  std::map<int32_t, TableSource> tables;
  if (!ReadTableSources(sources, &tables, error)) return false;

  PackBuilder builder;
  for (const auto& [number, source] : tables) {
    (void)number;
    // Collects the reason separately so that the path of the source can be put in front of it.
    std::string why;
    if (!AddTableSource(builder, source.table, source.text, &why)) {
      return SetError(error, source.path.string() + ": " + why);
    }
  }
  std::filesystem::path out = rawFolder / kConfigFolderName;
  // Reached after every source has been accepted, so a bad source leaves earlier output files as
  // they were.
  if (!builder.WriteTo(out, error)) return false;
  std::filesystem::path fights = sources / "fight_config.jsonl";
  std::error_code ec;
  // The fight file is optional: without one the build still succeeds, and a copy from an earlier
  // build stays in place. Its content is copied whole, without parsing.
  if (std::filesystem::exists(fights, ec)) {
    std::optional<std::string> text = engine::ReadWholeFile(fights);
    if (!text || !engine::WriteFileAtomically(out / kConfigFightName, *text)) {
      return SetError(error, "could not copy " + fights.string());
    }
  }
  return true;
}

}  // namespace config_pack
