/*
 * Builds the pack on the first call to FullSizePack and hands the same one to later callers. Rows
 * are made by reflection from each table's prototype, so no row type is named here. Each row goes
 * to the pack builder, while its offset and encoded length are noted in parallel, so a benchmark
 * can parse rows straight from the bytes without reading the index.
 */
#pragma once
// A full-size generated config pack (every row-typed table, 60,000 rows, about
// 20 MB), written once per process to a temporary folder, for the start-up
// benchmarks.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "config/config_catalogue.h"
#include "config/config_store.h"
#include "engine/atomic_file.h"
#include "tools/config-pack/pack_builder.h"

namespace bench_pack {

namespace gp = google::protobuf;

constexpr int kRows = 60000;

struct Pack {
  std::filesystem::path folder;
  std::string bytes;  // the packed file, for the bare loop
  // Where one encoded row lies in `bytes`, and the message type to parse it with; the prototype is
  // borrowed, not owned.
  struct Row {
    const gp::Message* prototype;
    int64_t offset;
    int length;
  };
  std::vector<std::vector<Row>> tables;  // rows by table, in pack order
  int64_t indexBytes = 0;
};

// Fills every field of a row with varied values; field 1 carries the row number
// so that every key form stays unique.
inline void FillRow(gp::Message& row, int number, std::mt19937& random) {
  const gp::Descriptor* d = row.GetDescriptor();
  const gp::Reflection* r = row.GetReflection();
  std::uniform_int_distribution<int> small(-50, 5000);
  std::uniform_int_distribution<int> textLength(16, 300);
  std::uniform_int_distribution<int> count(1, 6);
  std::uniform_real_distribution<float> real(-500, 500);
  auto text = [&](int n) {
    std::string s(static_cast<size_t>(n), 'a');
    for (char& c : s) c = static_cast<char>('a' + random() % 26);
    return s;
  };
  for (int i = 0; i < d->field_count(); ++i) {
    const gp::FieldDescriptor* f = d->field(i);
    // Numbers restart at 1 in each table, so keys are unique within a table, not across the pack.
    if (f->number() == 1) {
      if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_STRING) {
        r->SetString(&row, f, "key_" + std::to_string(number));
      } else {
        r->SetInt32(&row, f, number);
      }
      continue;
    }
    // Repeated fields are taken to be int32, and get one to six values; another element type would
    // fail inside protobuf's reflection.
    if (f->is_repeated()) {
      for (int k = count(random); k > 0; --k) r->AddInt32(&row, f, small(random));
      continue;
    }
    switch (f->cpp_type()) {
      case gp::FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&row, f, small(random)); break;
      case gp::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&row, f, real(random)); break;
      case gp::FieldDescriptor::CPPTYPE_STRING: r->SetString(&row, f, text(textLength(random))); break;
      case gp::FieldDescriptor::CPPTYPE_MESSAGE: {
        gp::Message* v = r->MutableMessage(&row, f);
        const gp::Descriptor* vd = v->GetDescriptor();
        // Nested messages are filled one level deep and must hold only singular float fields.
        for (int j = 0; j < vd->field_count(); ++j) v->GetReflection()->SetFloat(v, vd->field(j), real(random));
        break;
      }
      default: break;
    }
  }
}

inline const Pack& FullSizePack() {
  // Built once under the static's initialisation and never deleted, so references to it stay valid
  // until the process ends.
  static Pack* pack = [] {
    auto* p = new Pack;
    std::vector<const ConfigTableInfo*> tables;
    for (const ConfigTableInfo& t : AllConfigTables()) {
      if (t.hasRows()) tables.push_back(&t);
    }
    config_pack::PackBuilder builder;
    // The fixed seed makes repeated runs with the same build and tables produce the same rows.
    std::mt19937 random(7);
    int64_t offset = 0;
    for (size_t t = 0; t < tables.size(); ++t) {
      // The remainder goes one row each to the first tables, so the total is exactly kRows: 7
      // tables would get 8571 each, and the first three one more.
      int rows = kRows / static_cast<int>(tables.size()) + (static_cast<int>(t) < kRows % static_cast<int>(tables.size()) ? 1 : 0);
      p->tables.emplace_back();
      for (int i = 1; i <= rows; ++i) {
        std::unique_ptr<gp::Message> row(tables[t]->prototype()->New());
        FillRow(*row, i, random);
        std::string error;
        if (!builder.Add(tables[t]->file, *row, &error)) abort();
        int length = static_cast<int>(config_pack::PackBuilder::EncodeRow(*row).size());
        p->tables.back().push_back({tables[t]->prototype(), offset, length});
        // Offsets are a running sum of encoded lengths, which relies on the pack holding rows back
        // to back in the order added.
        offset += length;
      }
    }
    p->folder = std::filesystem::temp_directory_path() / ("config-read-bench-" + std::to_string(getpid()));
    if (!builder.WriteTo(p->folder)) abort();
    std::string fights;
    for (int i = 1; i <= 200; ++i) fights += "{\"id\":" + std::to_string(i) + ",\"rounds\":[1,2,3]}\n";
    if (!engine::WriteFileAtomically(p->folder / kConfigFightName, fights)) abort();
    p->bytes = builder.PackBytes();
    p->indexBytes = static_cast<int64_t>(builder.IndexText().size());
    return p;
  }();
  return *pack;
}

}  // namespace bench_pack
