/*
 * Passes the arguments after the program name to RunConfigDump and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/config-dump/config_dump.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunConfigDump(args, std::cout, std::cerr);
}
