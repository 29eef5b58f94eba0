#pragma once
// The client's main job until the real start-up takes over: start the
// platform bridge on the demo phone (the native stand-in) with the game
// configuration file, read the config tables, look a few rows up, log in to
// the platform, then to a game server (the scripted one in-process unless one
// is named), take the session and the role, set the clock from the server's,
// and quit. A web peer serves the notices on a free port. Each step is logged
// as a "client: ..." line.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "headless_services.h"
#include "options.h"

namespace gameserver {
class GameServer;
}
namespace httpserver {
class HttpServer;
}

namespace client {

struct MainJobSettings {
  std::optional<ServerAddress> server;  // none: the scripted server, in-process
  bool quitWhenDone = true;             // false when a frame or time bound ends the run
  // Longest wait for each answer of the server, in frame time.
  float answerTimeout = 8;
  // The in-process server stops by itself after this many seconds.
  double serverLifetime = 600;
  DemoAccount account;
  // Rows looked up to show that the tables read are coherent.
  int sampleHero = 10001;
  int sampleItem = 1001;
  int sampleError = -2;
};

// What the run came to; it outlives the job, which the player destroys at quit.
struct MainJobOutcome {
  bool done = false;  // every step was walked
  bool failed = false;
  std::string error;  // why it failed
  std::string step;   // the step it stopped at
  int exitCode() const { return failed ? 1 : 0; }
};

class MainJob : public engine::Behaviour {
 public:
  enum class Step { Config, Platform, Session, Role, Clock, Done, Failed };

  MainJob(MainJobSettings settings, std::shared_ptr<MainJobOutcome> outcome);
  ~MainJob() override;

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;

  Step step() const { return step_; }
  // The port of the in-process server (0 before it runs or with --server).
  int serverPort() const;
  // The port of the web peer (0 before it runs).
  int webPort() const;

 private:
  void StartWebPeer();
  void ConfigReady();
  void PlatformStep();
  bool CheckSampleRows();
  bool StartNetwork();
  void NetworkStep();
  void Advance(Step next);
  void Finish();
  void Fail(const std::string& message);
  std::string Waiting() const;

  MainJobSettings settings_;
  std::shared_ptr<MainJobOutcome> outcome_;
  std::shared_ptr<HeadlessUi> ui_;
  std::unique_ptr<gameserver::GameServer> server_;
  std::unique_ptr<httpserver::HttpServer> web_;
  size_t statisticsBeforeLogin_ = 0;
  std::string address_;
  Step step_ = Step::Config;
  float waited_ = 0;
  int alertsSeen_ = 0;
  bool networkStarted_ = false;
  bool roleArrived_ = false;
  std::string roleName_;
  int roleLevel_ = 0;
};

const char* ToString(MainJob::Step step);

// Creates the main job's object in the current player's scene.
MainJob* CreateMainJob(MainJobSettings settings, std::shared_ptr<MainJobOutcome> outcome);

// The whole client run: the player on the given folders and frame pace, the
// main job in it, until a bound, the job's own end or the stop request. The
// process's exit status.
int RunClient(const Options& options, const std::function<float()>& next_dt, const std::function<bool()>& interrupted,
              MainJobSettings settings = {});

}  // namespace client
