#pragma once
// The update flow that runs before the game starts, and again when the game
// asks: it fetches the update description and the server list, decides
// whether to enter the game, copy the packed resources, offer a new build or
// download a patch, asks the user through system alerts over the loading
// screen, and lets the application start the game at the end.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "native/update/file_list.h"
#include "native/update/http_loads.h"
#include "native/update/resource_download.h"
#include "native/update/version_records.h"

namespace native {

class VersionUtil;

// What the flow tells at its end when it was started with a delegate.
class EnterGamePro {
 public:
  virtual ~EnterGamePro() = default;
  virtual void prepareToEnterGame() = 0;
};

class UpdateHelper {
 public:
  struct Settings {
    double loadTimeoutSeconds = 60;  // the description files and the remote list
    DownloadQueue::Options queue;    // the patch files
    UpdateBounds bounds;
  };

  static UpdateHelper& getInstance();
  // With a delegate (the first activation) the game is entered at the end;
  // without one (the game's checkUpdate) the flow only hides its screen.
  static void StartUpdate(EnterGamePro* delegate);

  EnterGamePro* delegate = nullptr;
  int updateType = 0;      // 1 with a delegate, 2 without
  int downLoadType = 0;    // the open question: 1 patch, 2 new build, 3 copy
  int alertType = 0;       // 1 about an update, 2 about the network
  int downLoadRecord = 0;  // 0 checking, 2 patch started, 1 game started
  std::string downLoadUrl;
  Settings settings;

  // The steps below that load or store run their loads and writes off the
  // main thread, one after another, and go on with the answer on the main run
  // loop, so that no frame waits for the network or the disk.
  void prepareCheckUpdate();
  void checkMiniUpdate();
  // Blocking (the flow calls them off the main thread).
  void DownloadUpdateAndServerList();
  int checkMINI();
  // -1 no description, -2 no remote list, 0 enter, 1 patch, 2 new build.
  int isNeedUpdate();
  void checkUpdate();
  void DownLoadIPA(const std::string& address);
  void execUpdate();
  void MiniCopy();
  void Entergame();
  bool hasNetWork();
  int checkNetWork();
  // The buttons of the flow's questions and notices.
  void alertClicked(int index);

  // The patch download in progress, if any.
  const std::shared_ptr<VersionUtil>& download() const { return download_; }
  // Back to a new process's state (tests and quit); a copy still running
  // stops at its next file and is waited for.
  void Reset();

 private:
  UpdateHelper() = default;
  void Question(const char* title, const char* message, bool withNo);
  void Notice(const char* title, const char* message, bool endsProcess);
  bool ReadDescription(GameDefine* config, UpdateData* description);
  // Runs `work` off the main thread after the flow's earlier pieces; what it
  // hands back runs on the main run loop, unless the flow was reset or
  // started anew meanwhile.
  void OffMain(std::function<std::function<void()>()> work);

  std::shared_ptr<VersionUtil> download_;
  std::thread copy_;
  std::atomic<bool> stopping_{false};  // the copy is to end (a quit)
  std::atomic<unsigned> run_{0};       // which start the answers in flight belong to
};

// The packed resources' copy into the documents folder.
namespace MiniPackageHelper {
bool getIsNeedCopy();
// Copies the bundle's listed files that the documents folder lacks; progress
// goes to `progress(total, done)`, whose false stops the copy.
void CopyFileListRecord(const std::function<bool(double total, double done)>& progress);
FileList getFileListRecord();
void removeFileListRecord(const FileList& list);
}  // namespace MiniPackageHelper

}  // namespace native
