#pragma once
// config-dump <folder holding db_index.txt and config_big_file.wqz> <table number or name> [key]
// Prints the row of that key, or every row of the table in index order, in
// protobuf text form, each after a line with its row type's name. Exit status 0,
// 1 for a missing file, table or key (with a message on `err`), 2 for bad usage.
#include <ostream>
#include <string>
#include <vector>

int RunConfigDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
