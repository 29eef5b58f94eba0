#include "tools/peerkit/peer_options.h"

#include <iostream>

#include "tools/peerkit/peer_program.h"

namespace peerkit {

std::string Usage(const std::string& program, const std::vector<PeerOption>& options) {
  std::string usage = "usage: " + program;
  for (const PeerOption& o : options) usage += " [" + o.name + " " + o.value + "]";
  return usage;
}

int ReadOptions(const std::string& program, const std::vector<std::string>& args,
                const std::vector<PeerOption>& options, std::ostream& out, std::ostream& err) {
  auto wrong = [&](const std::string& why) {
    err << program << ": " << why << "\n" << Usage(program, options) << "\n";
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << Usage(program, options) << "\n";
      return 0;
    }
    const PeerOption* option = nullptr;
    for (const PeerOption& o : options)
      if (o.name == arg) option = &o;
    if (!option) return wrong("unknown option " + arg);
    if (i + 1 >= args.size()) return wrong(arg + " needs a value (" + option->value + ")");
    const std::string& value = args[++i];
    if (!option->read(value)) return wrong("wrong " + arg + " value \"" + value + "\"");
  }
  return kGoOn;
}

int ReadOptions(const std::string& program, int argc, char** argv, const std::vector<PeerOption>& options) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return ReadOptions(program, args, options, std::cout, std::cerr);
}

PeerOption PortOption(int* port) {
  return {"--port", "N", [port](const std::string& v) { return ParsePort(v, port); }};
}

PeerOption LifetimeOption(double* seconds) {
  return {"--lifetime", "SECONDS", [seconds](const std::string& v) { return ParseSeconds(v, seconds); }};
}

PeerOption TextOption(std::string name, std::string value, std::string* text) {
  return {std::move(name), std::move(value), [text](const std::string& v) {
            *text = v;
            return true;
          }};
}

}  // namespace peerkit
