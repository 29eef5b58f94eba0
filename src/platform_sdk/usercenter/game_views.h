#pragma once
// One recommended game on screen: the list row (`QMGameSuggestCell`), the
// tile (`QMGameView`) and the detail page (`QMBestGameDetailCtr`). Each shows
// the game's picture from the picture host (the placeholder until it comes)
// and an install button that opens the game's store page.
#include <functional>
#include <memory>
#include <string>

#include "platform_sdk/usercenter/game_info_model.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// Where the user centre's web content lives: the picture host (scheme and
// host, the game's picture path follows directly) and the forum host.
struct UserCenterSettings {
  std::string pictureHost = "https://pic.quillmoor.example";
  std::string forumHost = "https://bbs.quillmoor.example";
};
UserCenterSettings& CenterSettings();

// The picture of a game into an image view: the placeholder, then the fetched one.
void LoadGamePicture(const std::shared_ptr<device::ImageView>& view, const GameInfoModel& game);
// The store page of a game: `appleurl` on a phone, `hdurl` elsewhere; an empty one opens nothing.
void OpenStorePage(const GameInfoModel& game);

class QMGameSuggestCell : public device::View {
 public:
  QMGameSuggestCell();
  std::shared_ptr<device::ImageView> imageV;
  std::shared_ptr<device::Label> nameLabel, versionLabel, sizeLabel;
  std::shared_ptr<device::Button> installBtn, selectBtn;
  std::shared_ptr<const GameInfoModel> infoModel;  // held: a reply may replace the list
  void setInfoModel(std::shared_ptr<const GameInfoModel> model);
  void resetSubViewFrame(device::NativeRect rect);
  void btnClick();
};

class QMGameView : public device::View {
 public:
  explicit QMGameView(device::NativeRect frame);
  std::shared_ptr<device::ImageView> imageV;
  std::shared_ptr<device::Label> nameLabel, versionLabel, sizeLabel;
  std::shared_ptr<device::Button> installBtn, tapArea;
  std::shared_ptr<const GameInfoModel> infoModel;  // held: a reply may replace the list
  // The observer of a tap on the picture (may be left out).
  std::function<void(QMGameView&, const GameInfoModel&)> delegate;
  void addContentViewWith(device::NativeRect rect);
  void setInfoModel(std::shared_ptr<const GameInfoModel> model);
  void btnClick();
  void tgrClick();
};

class QMBestGameDetailCtr : public QMViewController {
 public:
  explicit QMBestGameDetailCtr(std::string nibName);
  std::shared_ptr<device::ImageView> blurBgImageView, productIcon;
  std::shared_ptr<device::Button> backButton, installButton;
  std::shared_ptr<device::Label> titleLabel, productNameLabel, companyName, versionLabel, publicDate, detailInforTextView;
  std::shared_ptr<FilledView> contentBgView;
  std::shared_ptr<GameInfoModel> infoModel;
  void setInfoModel(const GameInfoModel* model);
  void loadView() override;
  void viewWillAppear(bool animated) override;
  void backButtonClick();
  void installButtonCick();
};

}  // namespace platform_sdk
