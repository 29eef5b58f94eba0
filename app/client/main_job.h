#pragma once
// The client's main job: it sets the local peers up for the game (a web peer
// serving the notices and the server list, the scripted game server of the
// road unless one is named, the documents copy of the game configuration
// pointing at them), checks the config tables once start-up has read them,
// and plays the road (data/autoplay/<road>.txt) on the real screens as a
// player would. The run ends when the road's last step is reached, or fails
// with the step and its reason. Each step is logged as a "client: ..." line.
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "art_names.h"
#include "autoplay.h"
#include "covered_widgets.h"
#include "label_contrast.h"
#include "look_keys.h"
#include "screen_walk.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "headless_services.h"
#include "options.h"
#include "tools/gameserver/game_server.h"
#include "tools/httpserver/http_server.h"
#include "tools/payapi/payment_peer.h"
#include "tools/userapi/user_api_peer.h"

namespace client {

class ServerProcess;

// A game server's script as read from its file: the script, or why not.
struct ServerScriptRead {
  std::optional<gameserver::Script> script;
  std::string error;
};
ServerScriptRead ReadServerScript(const std::filesystem::path& file);
// The same on a thread of its own, so the start-up goes on meanwhile.
std::shared_future<ServerScriptRead> ReadServerScriptAhead(std::filesystem::path file);

struct MainJobSettings {
  std::optional<ServerAddress> server;  // none: the scripted server, in-process
  // A web peer of one's own (its base URL): no local peer starts, and its
  // server list names the game server. None: both peers run in-process.
  std::optional<std::string> webPeer;
  // The platform's user API and the payment service of one's own (base URLs):
  // the SDK is pointed at them and their peers do not start. None: in-process.
  std::optional<std::string> userApi;
  std::optional<std::string> payApi;
  bool quitWhenDone = true;             // false when a frame or time bound ends the run
  // The road file, and the game server's script for it (empty: the built-in one).
  std::filesystem::path roadFile;
  std::filesystem::path serverScript;
  // That script being read off the main thread (ReadServerScriptAhead); none:
  // the job reads it itself when it starts the server.
  std::shared_future<ServerScriptRead> serverScriptRead;
  // The scripted server's own process (the client's main forks it before any thread);
  // none: the scripted server runs in-process.
  std::shared_ptr<ServerProcess> serverProcess;
  // Once the game has started, the prefabs' sprite names go to this file and the
  // run ends instead of playing the road (empty: the road is played).
  std::filesystem::path artNames;
  std::filesystem::path artPictures;
  // Whether the harness looks at the screens (false: --no-looks, the game's figures alone).
  bool looks = true;
  // The in-process peers stop by themselves after this many seconds.
  double serverLifetime = 600;
  DemoAccount account;
  // Starts the game (its start-up scene) once the native launch and update
  // flow let it; none: the game is not started.
  std::function<void()> startGame;
};

// What the run came to; it outlives the job, which the player destroys at quit.
struct MainJobOutcome {
  bool done = false;  // the road's last step was reached
  bool failed = false;
  std::string error;  // why it failed
  std::string step;   // the step it stopped at
  std::vector<std::string> screens;  // the screens and popups the road reached
  // What the client sent the in-process peers, kept when they stop.
  std::vector<gameserver::ReceivedFrame> frames;
  std::vector<httpserver::Request> webRequests;
  // What the platform SDK sent the user-API peer.
  std::vector<userapi::PeerRequest> userApiRequests;
  // What the pay centre sent the payment peer.
  std::vector<payapi::PayRequest> payRequests;
  // The pictures saved to the phone's photo album, kept before the phone is reset.
  std::vector<std::string> album;
  // The tappable scene objects seen with nothing drawing them, by their paths.
  std::set<std::string> withoutModel;
  // The in-process server's digest checks of the fight results it received.
  std::vector<gameserver::GameServer::DigestVerdict> digestVerdicts;
  // The sprites the screens showed without a picture, each with the first screen that showed it.
  std::map<std::string, std::string> missingSprites;
  // The pictures asked for that no file answered, each with the screen on when first noted.
  std::map<std::string, std::string> missingPictures;
  // The texture widgets and renderers shown without a picture, by their paths, each with its first screen.
  std::map<std::string, std::string> withoutPicture;
  // The texts and icons a settled screen drew under an opaque picture of its own ("widget under
  // ground"), each with the first screen that showed it.
  std::map<std::string, std::string> coveredWidgets;
  // The widgets of a settled screen that a tap reached under an open popup ("widget under
  // popup"), each with the first screen that showed it.
  std::map<std::string, std::string> tapsUnderPopups;
  // The labels of a settled screen printed outside their room ("label past room": its box,
  // its clip or the ground it lies on), each with the first screen that showed it.
  std::map<std::string, std::string> labelsOutOfRoom;
  // The widgets of a settled screen out of their place ("widget outside frame", "widget off the
  // screen", "widget taps on WxH": frame_room.h), each with the first screen that showed it.
  std::map<std::string, std::string> outOfPlace;
  // The texts a settled screen printed too close in colour to what is drawn under them
  // (label_contrast.h's line for each), each with the first screen that showed it.
  std::map<std::string, std::string> lowContrastLabels;
  // The screens the looks judged at rest, by their pictures' names (SnapshotScreenName): a road's
  // mark names what it opened under it.
  std::set<std::string> settledScreens;
  // Stops the in-process peers and keeps what they received (above). The quit hands them over, so that
  // joining their threads falls after the last frame; the run calls it once the player has quit.
  std::function<void()> stopPeers;
  int exitCode() const { return failed ? 1 : 0; }
};

class MainJob : public engine::Behaviour {
 public:
  enum class Step { Config, Road, Done, Failed };

  MainJob(MainJobSettings settings, std::shared_ptr<MainJobOutcome> outcome);
  ~MainJob() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  Step step() const { return step_; }
  // The port of the in-process server (0 before it runs or with --server).
  int serverPort() const;
  // The port of the web peer (0 before it runs).
  int webPort() const;

 private:
  void ReadDigestPrefix();
  void WriteArtNames();
  void WatchFights();
  void WatchModels();
  // The harness's looks for missing sprites, pictures and models, timed apart from the frame.
  void Look();
  void LookForMissingSprites(const std::string& screen);
  bool StartWebPeer();
  void UseWebPeer();
  std::string WebUrl(const std::string& route) const;
  bool StartGameServer();
  bool StartUserApiPeer();
  bool StartPaymentPeer();
  void UseUserApi(const std::string& base);
  void UsePaymentService(const std::string& base);
  std::filesystem::path RoadScriptIn(const std::string& peer) const;
  bool ServeServerList();
  bool WriteGameConfig();
  bool WriteUploadConfig();
  bool ServeUpdateDescription();
  void LaunchNative();
  void ConfigReady();
  void StartRoad();
  void RoadEnded(const AutoplayResult& result);
  void Finish();
  void Fail(const std::string& message);

  MainJobSettings settings_;
  std::shared_ptr<MainJobOutcome> outcome_;
  std::unique_ptr<gameserver::GameServer> server_;
  std::unique_ptr<httpserver::HttpServer> web_;
  std::unique_ptr<userapi::UserApiPeer> userApi_;
  std::unique_ptr<payapi::PaymentPeer> pay_;
  // Who hears of an order the payment peer's page paid, on the peer's thread; the quit empties it.
  struct PaidRelay;
  std::shared_ptr<PaidRelay> paidRelay_;
  std::optional<AutoplayRoad> road_;
  engine::Ref<AutoPlayer> player_;
  std::string gameServerAddress_;
  std::optional<std::string> digestPrefix_;
  // Logs the fights the road plays: their start and their result.
  std::unique_ptr<FuncMsgHandler> fightLog_;
  Step step_ = Step::Config;
  // The screen shown last, and whether its missing sprites wait to be looked for.
  std::optional<std::string> lookedAt_;
  std::string screenNow_;  // the screen's name this frame
  std::string settledOn_;  // the screen's name when it was last settled
  bool lookDue_ = false;
  // Each look is left out while nothing it reads has changed since the last one.
  LookGate spritesGate_;
  MissingSpritesWatch sprites_;
  LookGate modelsGate_;
  LookKey lookKey_;
  std::vector<engine::GameObject*> lookRoots_;
  ScreenWalk walk_;
  CoveredLook covered_;
  ContrastLook contrast_;
  PicturelessWatch pictureless_;
};

const char* ToString(MainJob::Step step);

// Creates the main job's object in the current player's scene.
MainJob* CreateMainJob(MainJobSettings settings, std::shared_ptr<MainJobOutcome> outcome);

// data/autoplay/<road>.txt, or the file of --autoplay; and the game server's
// script of that road (data/gameserver/<road name>.txt, else the existing
// role's), for a data folder.
std::filesystem::path RoadFile(const Options& options);
std::filesystem::path ServerScriptFor(const std::filesystem::path& data, const std::filesystem::path& roadFile);

// Takes the app to the background as the phone does, then logs "client: in
// the background, its saves on disk": the pause's saves and their flush are done
// once entering the background has returned, and an outside check may end the
// process as soon as it reads that line (the event's own line comes before them).
void EnterBackground();

// The whole client run: the player on the given folders and frame pace, the
// main job in it, until a bound, the job's own end or the stop request. The
// process's exit status: 1 when the job failed, kLooksFoundExit when the harness's
// looks found something on the screens (look_findings.h), else 0. `outcome`, when
// given, receives what the job came to.
inline constexpr int kLooksFoundExit = 3;
int RunClient(const Options& options, const std::function<float()>& next_dt, const std::function<bool()>& interrupted,
              MainJobSettings settings = {}, std::shared_ptr<MainJobOutcome> outcome = nullptr);

}  // namespace client
