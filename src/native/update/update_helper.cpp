/*
 * Drives the start-up update as a chain of steps that alternates between background work and the
 * main run loop. StartUpdate loads the stored documents afresh, then the chain either offers to
 * copy bundled resources or compares versions and file lists, and ends in a question, a notice or
 * Entergame. Answers come back through alertClicked, which picks the next step from alertType and
 * downLoadType, so both must be set before a question is shown. Raising run_ makes results from an
 * earlier run fall away. The MiniPackageHelper functions at the end do the file work behind the
 * copy and keep the local file list in step with the disk.
 */
#include "native/update/update_helper.h"

#include <chrono>
#include <cstdio>
#include <future>

#include "device/main_queue.h"
#include "device/phone_system.h"
#include "device/system_alerts.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/spare_signal_stack.h"
#include "native/launch/loading_screen.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/resource_download.h"

namespace native {
namespace {

std::optional<std::string> Text(const char* key) { return FileUtil::getStringByKey(key); }

// Runs `work` on the main run loop and waits for it (from a background
// thread); false, without waiting further, once `stopping` is set, since the
// main loop that would run it may be the one waiting for this thread.
bool OnMainAndWait(std::function<void()> work, const std::atomic<bool>& stopping) {
  // Shared, because the waiter can give up and return before the posted work runs and sets the
  // promise.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  device::MainQueue::Post([work = std::move(work), done, &stopping] {
    // Checked again when the work's turn comes, as stopping may have been set while it was queued.
    // The promise is set either way, so the waiter is released.
    if (!stopping) work();
    done->set_value();
  });
  while (finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    if (stopping) return false;
  return !stopping;
}

}  // namespace

UpdateHelper& UpdateHelper::getInstance() {
  static UpdateHelper instance;
  return instance;
}

// A null delegate selects updateType 2, in which Entergame only hides the loading view. A delegate
// from an earlier start is then kept but not called.
void UpdateHelper::StartUpdate(EnterGamePro* delegate) {
  UpdateHelper& flow = getInstance();
  ++flow.run_;
  flow.downLoadRecord = 0;
  flow.downLoadType = 0;
  flow.alertType = 0;
  if (delegate) {
    flow.delegate = delegate;
    flow.updateType = 1;
  } else {
    flow.updateType = 2;
  }
  flow.prepareCheckUpdate();
  flow.checkMiniUpdate();
}

// Button order carries meaning: with both texts present, No is index 0, which alertClicked treats
// as declining, and Yes is index 1.
void UpdateHelper::Question(const char* title, const char* message, bool withNo) {
  device::SystemAlert alert;
  alert.title = Text(title).value_or("");
  alert.message = Text(message).value_or("");
  for (const char* key : withNo ? std::vector<const char*>{"cm_no", "cm_yes"} : std::vector<const char*>{"cm_yes"})
    if (std::optional<std::string> button = Text(key)) alert.buttons.push_back(*button);
  alert.clicked = [this](int index) { alertClicked(index); };
  device::SystemAlerts::Show(std::move(alert));
}

// With endsProcess the single button reports index 0, so confirming it makes alertClicked end the
// application. Without it no handler is set and the flow carries on behind the alert.
void UpdateHelper::Notice(const char* title, const char* message, bool endsProcess) {
  device::SystemAlert alert;
  alert.title = Text(title).value_or("");
  alert.message = Text(message).value_or("");
  if (std::optional<std::string> button = Text("cm_yes")) alert.buttons.push_back(*button);
  if (endsProcess) alert.clicked = [this](int index) { alertClicked(index); };
  device::SystemAlerts::Show(std::move(alert));
}

bool UpdateHelper::hasNetWork() {
  alertType = 2;
  if (device::PhoneSystem::internetReachable() || device::PhoneSystem::wifiReachable()) return true;
  // It only informs: the checks go on from what earlier starts stored, and
  // an offline player can still play.
  Notice("NetWorkNotice", "cm_net_instability", false);
  return false;
}

// Returns 1 on Wi-Fi, 0 when another connection needs the player's consent, and -1 when offline.
// Only 1 lets the caller go on at once; after 0 the answer to the question resumes the flow.
int UpdateHelper::checkNetWork() {
  // Set before the question so that Yes leads straight to execUpdate. With the earlier value 1,
  // alertClicked would come back here and ask again.
  alertType = 2;
  if (device::PhoneSystem::wifiReachable()) return 1;
  if (device::PhoneSystem::internetReachable()) {
    Question("NetWorkNotice", "cm_net_tips", true);
    return 0;
  }
  Notice("NetWorkNotice", "cm_net_instability", true);
  return -1;
}

// Runs work in the background and then, on the main loop, the function it returned; an empty
// function means there is nothing left to do. The run number is compared before each half, so a
// restart or Reset in between drops the rest.
void UpdateHelper::OffMain(std::function<std::function<void()>()> work) {
  const unsigned run = run_;
  BackgroundWork::RunInOrder([this, run, work = std::move(work)] {
    if (run_ != run) return;
    std::function<void()> then = work();
    device::MainQueue::Post([this, run, then = std::move(then)] {
      if (run_ == run && then) then();
    });
  });
}

void UpdateHelper::prepareCheckUpdate() {
  if (!hasNetWork()) return;
  // In order before the description's load, which may drop the list.
  BackgroundWork::RunInOrder([] {
    if (!MiniPackageHelper::checkIsMiniPackage()) return;
    const FileList list = MiniPackageHelper::getFileListRecord();
    // This rewrites the record without entries whose files are missing; it doesn't delete the
    // record.
    if (!list.empty()) MiniPackageHelper::removeFileListRecord(list);
  });
}

void UpdateHelper::checkMiniUpdate() {
  OffMain([this] {
    DownloadUpdateAndServerList();
    const bool copy = checkMINI() == 1;
    return [this, copy] {
      if (!copy) {
        checkUpdate();
        return;
      }
      LoadingViewController::showUpdateView();
      // Yes now leads to MiniCopy. The value also tells later steps that the loading view is
      // already showing.
      downLoadType = 3;
      alertType = 1;
      Question("res_tittle", "res_notice", true);
    };
  });
}

void UpdateHelper::DownloadUpdateAndServerList() {
  GameDefine define;
  define.ReadGameDefine();
  // After a newer build replaced this one, what was downloaded for the old
  // one goes once; the record then names this build.
  if (!define.ReadSDGameDefine() || Larger(define.version, define.sdVersion)) define.KeepGameDefine();
  define.ReadGameConfig();
  const std::optional<std::string> update = 
      LoadDocument(define.updateUrl, settings.loadTimeoutSeconds, settings.bounds.description);
  // Without a description the server list isn't requested either, and the documents stored earlier
  // stay in use.
  if (!update) return;
  if (!UpdateData::SaveUpdateData(*update))
    engine::Debug::LogWarning("updateData SaveUpdateData failed,please check update.xml");
  const std::optional<std::string> servers = 
      LoadDocument(define.serverlistUrl, settings.loadTimeoutSeconds, settings.bounds.serverList);
  if (servers && !ServerList::SaveServerList(*servers, define.platformName))
    engine::Debug::LogWarning("pServerList SaveServerList failed,please check serverlist.xml about platform " +
                              define.platformName + " config");
}

int UpdateHelper::checkMINI() {
  GameDefine define;
  define.ReadGameConfig();
  UpdateData description;
  description.platform_code = define.platformName;
  if (!description.ReadUpdateData()) {
    engine::Debug::Log("pServerList ReadServerList failed,please check serverlist.xml");
    return 0;
  }
  engine::Debug::Log("is_Mini=======" + description.is_Mini.value_or("(null)"));
  // Only a value that reads as 0 rules the copy out here. When is_Mini is absent, the check of the
  // files on disk decides.
  if (description.is_Mini && LeadingInteger(*description.is_Mini) == 0) return 0;
  return MiniPackageHelper::getIsNeedCopy() ? 1 : 0;
}

// The order matters: platform_code comes from the game config and has to be filled in before the
// description is read.
bool UpdateHelper::ReadDescription(GameDefine* config, UpdateData* description) {
  config->ReadGameDefine();
  config->ReadGameConfig();
  description->platform_code = config->platformName;
  return description->ReadUpdateData();
}

// Returns 2 for a newer client to fetch from an address, 1 when resource files differ, 0 when
// nothing is needed, -1 when no description can be read and -2 when the remote file list can't be
// loaded.
int UpdateHelper::isNeedUpdate() {
  engine::Debug::Log("checkUpdate");
  GameDefine config;
  UpdateData description;
  if (!ReadDescription(&config, &description)) {
    engine::Debug::Log("pServerList ReadUpdate failed,please check UpdateData.xml");
    return -1;
  }
  const std::string resVersion = description.resversion.value_or("");
  engine::Debug::Log("version=======" + description.version.value_or("") + ", resversion =========== " + resVersion);
  const std::string clientVersion = CurrentClientVersion();
  engine::Debug::Log("clientVersion======" + clientVersion);
  // No hooks are needed, since this instance only compares lists; execUpdate creates another one
  // for the download.
  auto util = VersionUtil::Create({});
  util->loadTimeoutSeconds = settings.loadTimeoutSeconds;
  util->bounds = settings.bounds;
  if (!util->ReadLocalFileList()) engine::Debug::Log("ReadLocalFileList Error");
  // Tested before the remote list is loaded, so a client that is to be replaced spends no time
  // comparing resources. Both conditions must hold: a newer version without the flag goes on to
  // the resource check.
  if (LeadingInteger(description.use_client_addr.value_or("")) == 1 &&
      Larger(description.version.value_or(""), config.version))
    return 2;
  // All three conditions are needed to skip the comparison. With equal resource versions, a set
  // while_update or a mini package still forces the file lists to be compared.
  if (!Larger(resVersion, clientVersion) && !BoolText(description.while_update.value_or("")) &&
      !MiniPackageHelper::checkIsMiniPackage())
    return 0;
  if (!util->ReadRemoteFileList(description.updateUrl.value_or("") + resVersion)) {
    engine::Debug::Log("ReadRemoteFileList Error");
    return -2;
  }
  util->CalcDiffrence();
  return util->NeedUpdate() ? 1 : 0;
}

void UpdateHelper::checkUpdate() {
  OffMain([this] {
    const int need = isNeedUpdate();
    std::string address;
    if (need == 2) {
      GameDefine config;
      UpdateData description;
      // Read here, still in the background, so that the main loop receives just the finished
      // address.
      ReadDescription(&config, &description);
      address = description.client_addr.value_or("");
    }
    return [this, need, address] {
      switch (need) {
        case -2:
          Notice("update_error_tittle", "update_error_content", true);
          return;
        case 2:
          DownLoadIPA(address);
          return;
        case 1:
          if (downLoadType != 3) LoadingViewController::showUpdateView();
          downLoadType = 1;
          alertType = 1;
          Question("update_res_tittle", "update_res_content", true);
          return;
        // Covers 0 and also -1: a missing description doesn't keep the player out, while -2 above
        // shows a notice that ends the application.
        default:
          Entergame();
      }
    };
  });
}

// Downloads nothing itself. It stores the address, and alertClicked opens it once the player
// agrees.
void UpdateHelper::DownLoadIPA(const std::string& address) {
  if (downLoadType != 3) LoadingViewController::showUpdateView();
  downLoadType = 2;
  downLoadUrl = address;
  alertType = 1;
  Question("NewIpa_tittle", "NewIpa_Content", true);
}

// alertType is tested before downLoadType. For a resource update, the first Yes arrives with both
// at 1 and calls checkNetWork. On Wi-Fi that returns 1 and execUpdate is scheduled; otherwise, if
// the internet is reachable, a second question sets alertType to 2, and its Yes schedules
// execUpdate directly.
void UpdateHelper::alertClicked(int index) {
  if (index == 0) {
    engine::Debug::Log("update: the player declined; the application ends");
    device::PhoneSystem::Exit(0);
    return;
  }
  auto later = [this] { device::MainQueue::After(0.1, [this] { execUpdate(); }); };
  if (alertType == 2) {
    later();
  } else if (downLoadType == 2) {
    device::PhoneSystem::OpenURL(downLoadUrl);
  } else if (downLoadType == 1) {
    if (checkNetWork() == 1) later();
  } else if (downLoadType == 3) {
    MiniCopy();
  } else {
    later();
  }
}

// Builds the difference again from the stored description instead of reusing the result of
// isNeedUpdate. If the description or remote list can't be read, or nothing differs any more, the
// game is entered without an update.
void UpdateHelper::execUpdate() {
  // Copied here so that the background work uses the settings as they were when it was queued.
  const Settings chosen = settings;
  // The return type is spelled out because the branches return different lambda types, which can't
  // be deduced to one.
  OffMain([this, chosen]() -> std::function<void()> {
    auto enter = [this] { Entergame(); };
    GameDefine config;
    UpdateData description;
    if (!ReadDescription(&config, &description)) {
      engine::Debug::Log("please check update.xml");
      return enter;
    }
    engine::Debug::Log("start to update");
    const std::string resVersion = description.resversion.value_or("");
    const std::string base = description.updateUrl.value_or("") + resVersion;
    VersionUtil::Hooks hooks;
    // The hooks carry the flow on after StartDownloadUpdate: completion enters the game, and a
    // failed file shows a notice whose button ends the application.
    hooks.complete = [this] { Entergame(); };
    hooks.fileFailed = [this] { Notice("NetWorkNotice", "cm_net_instability", true); };
    auto util = VersionUtil::Create(std::move(hooks));
    util->loadTimeoutSeconds = chosen.loadTimeoutSeconds;
    util->bounds = chosen.bounds;
    util->queueOptions = chosen.queue;
    util->ReadLocalFileList();
    if (!util->ReadRemoteFileList(base)) {
      engine::Debug::Log("ReadRemoteFileList Error");
      return enter;
    }
    util->CalcDiffrence();
    if (!util->NeedUpdate()) return enter;
    return [this, util, base, resVersion] {
      // Holds the download object beyond this function; Reset releases it.
      download_ = util;
      device::MainQueue::After(0.3, [this, util, base, resVersion] {
        downLoadRecord = 2;
        util->StartDownloadUpdate(base, resVersion);
      });
    };
  });
}

void UpdateHelper::MiniCopy() {
  // Assigning to a std::thread that is still joinable terminates the process, so an earlier copy
  // is joined first.
  if (copy_.joinable()) copy_.join();
  // Reset leaves this set, and a new copy would otherwise stop at its first progress report.
  stopping_ = false;
  copy_ = std::thread([this] {
    engine::EnsureSpareSignalStack();
    // Called on the copy thread after each copied file. Returning false, which happens once
    // stopping_ is set, ends the copy.
    MiniPackageHelper::CopyFileListRecord([this](double total, double done) {
      char count[64];
      std::snprintf(count, sizeof count, "%.0f/%.0f", done, total);
      const std::string label = Text("copyNotice1").value_or("") + count + Text("copyNotice2").value_or("");
      return OnMainAndWait(
          [label, total, done] {
            LoadingViewController& screen = LoadingViewController::getInstance();
            screen.UpdateLabel(label);
            // With 30 of 120 done the label shows 30/120 and the bar gets 25. A total of zero
            // counts as complete and avoids the division.
            screen.UpdateProgress(total > 0 ? done / total * 100 : 100);
          },
          stopping_);
    });
    // The update check follows on the main loop once the copy ends by itself. downLoadType is
    // still 3, so checkUpdate doesn't show the loading view a second time.
    if (!stopping_) OnMainAndWait([this] { checkUpdate(); }, stopping_);
  });
}

void UpdateHelper::Entergame() {
  LoadingViewController::hideUpdateView();
  if (updateType == 1 && delegate) delegate->prepareToEnterGame();
}

void UpdateHelper::Reset() {
  // A copy waiting for the main loop gives up: this may be that loop.
  // It stays set, so that what the copy left queued on the main loop does nothing.
  stopping_ = true;
  // Background results already posted to the main loop carry the old number and are ignored.
  ++run_;
  // This can't block on the main loop, because a waiting copy polls stopping_ every 10
  // milliseconds. At worst it waits for the file being copied.
  if (copy_.joinable()) copy_.join();
  // The checks and writes in flight end before the folders they use go.
  BackgroundWork::JoinAll();
  // State is cleared only after both kinds of background thread have finished, since they read it.
  download_.reset();
  delegate = nullptr;
  updateType = downLoadType = alertType = downLoadRecord = 0;
  downLoadUrl.clear();
  settings = Settings();
}

namespace MiniPackageHelper {

// One missing resource file is enough to ask for a copy. An unreadable bundle list counts as
// nothing to copy.
bool getIsNeedCopy() {
  FileList bundle;
  if (!ReadFileList(FileUtil::GetMainBundleFilePath(kFileListPath), &bundle)) return false;
  for (const auto& [path, value] : bundle)
    if (IsResourceListPath(path) && !FileUtil::FileExist(LocalFilePath(path))) return true;
  return false;
}

// Can be interrupted and repeated: files already present are skipped, so a later call continues
// where the last one stopped. Skipped entries still count as done; if the first 40 of 100 exist,
// the first report is 41 of 100.
void CopyFileListRecord(const std::function<bool(double total, double done)>& progress) {
  FileList bundle;
  const std::filesystem::path bundleList = FileUtil::GetMainBundleFilePath(kFileListPath);
  if (!ReadFileList(bundleList, &bundle)) return;
  engine::Debug::Log("Copy Begin:" + std::to_string(bundle.size()));
  const std::filesystem::path localList = FileUtil::GetDocumentFilePath(kFileListPath);
  // The bundle's list is used only when no local list can be read, so an existing record isn't
  // overwritten.
  if (!engine::ReadWholeFile(localList)) {
    if (const std::optional<std::string> text = engine::ReadWholeFile(bundleList))
      engine::WriteFileAtomically(localList, *text);
  }
  double done = 0;
  for (const auto& [path, value] : bundle) {
    ++done;
    if (!IsResourceListPath(path)) continue;
    const std::filesystem::path local = LocalFilePath(path);
    if (FileUtil::FileExist(local)) continue;
    std::string packed = path;
    // The bundle holds these files under names with real spaces: a[32]b.png is read as a b.png.
    // The search resumes after the inserted space.
    for (size_t at = packed.find("[32]"); at != std::string::npos; at = packed.find("[32]", at + 1))
      packed.replace(at, 4, " ");
    const std::optional<std::string> bytes = engine::ReadWholeFile(FileUtil::GetMainBundleFilePath(packed));
    // A failed file doesn't stop the copy. It stays missing, so getIsNeedCopy will report it
    // again.
    if (!bytes || !engine::WriteFileAtomically(local, *bytes)) {
      CCLog::showError("Copy Failed [" + path + "]");
      continue;
    }
    if (!progress(static_cast<double>(bundle.size()), done)) {
      engine::Debug::Log("Copy stopped");
      return;
    }
  }
  engine::Debug::Log("Copy end");
}

// A missing record gives an empty list, which prepareCheckUpdate takes as nothing to tidy.
FileList getFileListRecord() {
  FileList list;
  const std::filesystem::path file = FileUtil::GetDocumentFilePath(kFileListPath);
  if (FileUtil::FileExist(file)) ReadFileList(file, &list);
  return list;
}

// Writes back only resource entries whose file exists, one "path = value" line each, so the record
// doesn't claim files that are gone.
void removeFileListRecord(const FileList& list) {
  std::string text;
  for (const auto& [path, value] : list)
    if (IsResourceListPath(path) && FileUtil::FileExist(LocalFilePath(path))) text += path + " = " + value + "\n";
  const std::filesystem::path file = FileUtil::GetDocumentFilePath(kFileListPath);
  if (!engine::WriteFileAtomically(file, text)) CCLog::showError("KeepLocalFileList Error:" + file.string());
}

}  // namespace MiniPackageHelper

}  // namespace native
