#pragma once
// What the client starts with: one object whose behaviour logs that the client
// is running and where its folders are. The real start-up replaces it later.
#include <string>

#include "engine/behaviour.h"

namespace client {

class ClientStartup : public engine::Behaviour {
 public:
  ClientStartup() = default;
  ClientStartup(std::string data, std::string documents)
      : data_(std::move(data)), documents_(std::move(documents)) {}
  void Start() override;

 private:
  std::string data_;
  std::string documents_;
};

// Creates the start-up object in the current player's scene.
ClientStartup* CreateStartupObject(const std::string& data, const std::string& documents);

}  // namespace client
