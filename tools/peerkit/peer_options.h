#pragma once
// The command line of a peer's program: "--name VALUE" options, "--help" (or
// "-h") for its usage. Every program reads its line the same way:
//
//   int port = 20000;
//   const int status = peerkit::ReadOptions("userapi", argc, argv, {peerkit::PortOption(&port)});
//   if (status != peerkit::kGoOn) return status;
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace peerkit {

struct PeerOption {
  std::string name;   // "--port"
  std::string value;  // what the usage calls its value: "N"
  // Takes the value; false when it is wrong.
  std::function<bool(const std::string&)> read;
};

// The program goes on (ReadOptions' answer when the line is good).
constexpr int kGoOn = -1;

// "usage: NAME [--port N] [--script FILE] ...".
std::string Usage(const std::string& program, const std::vector<PeerOption>& options);

// Reads the arguments after the program's name: kGoOn when they are good; 0
// after "--help" (the usage on `out`); 2 after an unknown option, a missing
// or a wrong value (why and the usage on `err`).
int ReadOptions(const std::string& program, const std::vector<std::string>& args,
                const std::vector<PeerOption>& options, std::ostream& out, std::ostream& err);
// The same for main's arguments, on standard output and standard error.
int ReadOptions(const std::string& program, int argc, char** argv, const std::vector<PeerOption>& options);

// The options the peers share.
PeerOption PortOption(int* port);                // a port from 0 to 65535
PeerOption LifetimeOption(double* seconds);      // seconds above 0
PeerOption TextOption(std::string name, std::string value, std::string* text);  // any value

}  // namespace peerkit
