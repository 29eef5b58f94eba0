// config-pack <source folder> <output folder>
// Builds extraconfig/db_index.txt, extraconfig/config_big_file.wqz and
// extraconfig/fight_config.wqz under the output folder from the table sources
// (<table>.txtpb) and fight_config.jsonl of the source folder.
#include <iostream>
#include <string>

#include "tools/config-pack/pack_builder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: config-pack <source folder> <output folder>\n";
    return 2;
  }
  std::string error;
  if (!config_pack::BuildConfigPack(argv[1], argv[2], &error)) {
    std::cerr << "config-pack: " << error << "\n";
    return 1;
  }
  return 0;
}
