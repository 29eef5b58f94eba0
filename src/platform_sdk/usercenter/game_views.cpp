#include "platform_sdk/usercenter/game_views.h"

#include "device/phone_system.h"
#include "platform_sdk/account/http_client.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {
namespace {

std::shared_ptr<device::Label> TextLabel(const std::string& name, float size) {
  auto l = std::make_shared<device::Label>();
  l->name = name;
  l->fontSize = size;
  l->color = "dark";
  return l;
}

void FitText(device::Label& label) {
  device::NativeRect f = label.frame();
  f.width = static_cast<float>(CharacterCount(label.text)) * label.fontSize * 0.75f;
  f.height = label.fontSize * 1.2f;
  label.SetFrame(f);
}

}  // namespace

UserCenterSettings& CenterSettings() {
  static UserCenterSettings settings;
  return settings;
}

void LoadGamePicture(const std::shared_ptr<device::ImageView>& view, const GameInfoModel& game) {
  if (!view) return;
  view->image = "qm_sdk_gameinfo_icon.jpg";
  engine::DownloadRequest request;
  request.url = CenterSettings().pictureHost + game.gamePicUrl;
  request.headers = {"Accept: image/*"};
  std::weak_ptr<device::ImageView> weak = view;
  SendHttp(request, [weak, url = request.url](const engine::DownloadResult& result) {
    std::shared_ptr<device::ImageView> v = weak.lock();
    if (!v || !result.error.empty() || result.status < 200 || result.status >= 300) return;  // the placeholder stays
    v->image = url.substr(url.rfind('/') + 1);  // the fetched picture, by its file name
  });
}

void OpenStorePage(const GameInfoModel& game) {
  const std::string& url = IsPhone() ? game.appleurl : game.hdurl;
  if (url.find("://") == std::string::npos) return;  // not an address: nothing opens
  device::PhoneSystem::OpenURL(url);
}

QMGameSuggestCell::QMGameSuggestCell() : device::View({}, "QMGameSuggestCell") {
  selectBtn = std::make_shared<device::Button>();
  AddSubview(selectBtn);
  imageV = std::make_shared<device::ImageView>(device::NativeRect{}, "gamePic.png");
  AddSubview(imageV);
  installBtn = std::make_shared<device::Button>(device::NativeRect{}, "安装");
  installBtn->action = [this] { btnClick(); };
  AddSubview(installBtn);
  nameLabel = TextLabel("nameLabel", 10.5f);
  versionLabel = TextLabel("versionLabel", 10);
  sizeLabel = TextLabel("sizeLabel", 10);
  for (const auto& l : {nameLabel, versionLabel, sizeLabel}) AddSubview(l);
}

void QMGameSuggestCell::setInfoModel(std::shared_ptr<const GameInfoModel> model) {
  if (!model) return;
  infoModel = std::move(model);
  nameLabel->text = infoModel->gameName;
  versionLabel->text = infoModel->currentVersion;
  sizeLabel->text = infoModel->gameSize;
  LoadGamePicture(imageV, *infoModel);
}

void QMGameSuggestCell::resetSubViewFrame(device::NativeRect r) {
  const float s = IsPhone() ? 50 : 64, W = r.width, H = r.height;
  selectBtn->SetFrame({0, 0, W, H});
  imageV->SetFrame({26, (H - s) / 2, s, s});
  const float nameWidth = W - (s + 36) - 80;
  nameLabel->SetFrame({s + 36, H - s, nameWidth, 20});
  versionLabel->SetFrame({s + 36, H - s + 20 + 3, nameWidth, 10});
  sizeLabel->SetFrame({s + 36, H - s + 20 + 3 + 10 + 3, nameWidth, 10});
  installBtn->SetFrame({W - 80, (H - 30) / 2, 50, 30});
}

void QMGameSuggestCell::btnClick() {
  SdkLog("1");
  if (infoModel) OpenStorePage(*infoModel);
}

QMGameView::QMGameView(device::NativeRect frame) : device::View(frame, "QMGameView") {
  addContentViewWith(frame);
}

void QMGameView::addContentViewWith(device::NativeRect r) {
  const float W = r.width, H = r.height;
  // The picture takes the tap (its recogniser), drawn over the area that catches it.
  tapArea = std::make_shared<device::Button>(device::NativeRect{0, 0, W, W});
  tapArea->action = [this] { tgrClick(); };
  AddSubview(tapArea);
  imageV = std::make_shared<device::ImageView>(device::NativeRect{0, 0, W, W}, "gamePic.png");
  AddSubview(imageV);
  const float b = W * 55 / 101;
  installBtn = std::make_shared<device::Button>(device::NativeRect{0, H - b - 10, W, b}, "安装");
  installBtn->action = [this] { btnClick(); };
  AddSubview(installBtn);
  const float t = (H - W) - (b + 10) - 15;
  nameLabel = TextLabel("nameLabel", 10.5f);
  nameLabel->SetFrame({0, W + 5, W, t / 2});
  versionLabel = TextLabel("versionLabel", 10);
  versionLabel->SetFrame({0, W + 5 + t / 2 + 3, W, t / 4});
  sizeLabel = TextLabel("sizeLabel", 10);
  sizeLabel->SetFrame({0, W + 5 + t / 2 + 3 + t / 4 + 3, W, t / 4});
  for (const auto& l : {nameLabel, versionLabel, sizeLabel}) AddSubview(l);
}

void QMGameView::setInfoModel(std::shared_ptr<const GameInfoModel> model) {
  if (!model) return;
  infoModel = std::move(model);
  nameLabel->text = infoModel->gameName;
  versionLabel->text = infoModel->currentVersion;
  sizeLabel->text = infoModel->gameSize;
  LoadGamePicture(imageV, *infoModel);
}

void QMGameView::btnClick() {
  if (infoModel) OpenStorePage(*infoModel);
}

void QMGameView::tgrClick() {
  if (delegate && infoModel) delegate(*this, *infoModel);
}

QMBestGameDetailCtr::QMBestGameDetailCtr(std::string nibName) : QMViewController("QMBestGameDetailCtr", std::move(nibName)) {}

void QMBestGameDetailCtr::setInfoModel(const GameInfoModel* model) {
  if (model) infoModel = std::make_shared<GameInfoModel>(*model);
}

void QMBestGameDetailCtr::loadView() {
  const device::NativeRect b = view()->bounds();
  std::weak_ptr<QMBestGameDetailCtr> weak = std::static_pointer_cast<QMBestGameDetailCtr>(shared_from_this());
  blurBgImageView = std::make_shared<device::ImageView>(b);
  view()->AddSubview(std::make_shared<FilledView>(b, Rgb255(236, 240, 243), "DetailBackground"));
  auto top = std::make_shared<FilledView>(device::NativeRect{0, 0, b.width, 44}, Rgb255(56, 169, 225), "DetailTopBar");
  backButton = std::make_shared<device::Button>(device::NativeRect{8, 7, 60, 30}, "返回");
  backButton->name = "detailBackButton";
  backButton->action = [weak] {
    if (auto s = weak.lock()) s->backButtonClick();
  };
  top->AddSubview(backButton);
  titleLabel = std::make_shared<device::Label>(device::NativeRect{b.width / 2 - 50, 10, 100, 24}, "游戏详情");
  titleLabel->fontSize = 18;
  top->AddSubview(titleLabel);
  view()->AddSubview(top);
  contentBgView = std::make_shared<FilledView>(device::NativeRect{20, 54, b.width - 40, b.height - 64}, Rgb255(255, 255, 255),
                                               "contentBgView");
  view()->AddSubview(contentBgView);
  productIcon = std::make_shared<device::ImageView>(device::NativeRect{16, 16, 64, 64}, "qm_sdk_gameinfo_icon.jpg");
  productIcon->name = "productIcon";
  contentBgView->AddSubview(productIcon);
  productNameLabel = TextLabel("productNameLabel", 16);
  productNameLabel->SetFrame({96, 16, 200, 20});
  companyName = TextLabel("companyName", 12);
  companyName->SetFrame({96, 40, 200, 16});
  versionLabel = TextLabel("versionLabel", 12);
  versionLabel->SetFrame({96, 58, 200, 16});
  publicDate = TextLabel("publicDate", 12);
  publicDate->SetFrame({96, 76, 200, 16});
  detailInforTextView = TextLabel("detailInforTextView", 12);
  detailInforTextView->lines = 0;
  detailInforTextView->SetFrame({16, 100, contentBgView->frame().width - 32, 80});
  for (const auto& l : {productNameLabel, companyName, versionLabel, publicDate, detailInforTextView}) contentBgView->AddSubview(l);
  installButton = std::make_shared<device::Button>(device::NativeRect{contentBgView->frame().width - 106, 16, 90, 32}, "安装");
  installButton->name = "detailInstallButton";
  installButton->action = [weak] {
    if (auto s = weak.lock()) s->installButtonCick();
  };
  contentBgView->AddSubview(installButton);
}

void QMBestGameDetailCtr::viewWillAppear(bool) {
  if (!infoModel) return;
  productIcon->image = "qm_sdk_gameinfo_icon.jpg";
  productNameLabel->text = infoModel->gameName;
  versionLabel->text = "版本" + infoModel->currentVersion + "/" + infoModel->gameSize;
  publicDate->text = infoModel->releaseDate;
  detailInforTextView->text = infoModel->gameDesc;
  companyName->text = infoModel->gameCompany;
  for (const auto& l : {companyName, publicDate, productNameLabel, versionLabel}) FitText(*l);
  LoadGamePicture(productIcon, *infoModel);
}

void QMBestGameDetailCtr::backButtonClick() {
  if (QMNavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
  else DismissController(selfController(), true);
}

void QMBestGameDetailCtr::installButtonCick() {
  if (infoModel) OpenStorePage(*infoModel);
}

}  // namespace platform_sdk
