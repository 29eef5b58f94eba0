#pragma once
// For the activity hall's tests: the inventory screens' scene (player state,
// UI root, panel manager, scripted peer) with the hall's prefabs and the
// handlers installed, fresh gift models, and helpers to hand the client a
// server message, read what it sent and build activity records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/activity_prefabs.h"
#include "activity/hall/award_popup.h"
#include "google/protobuf/text_format.h"
#include "handlers/message_handlers.h"
#include "inventory/inventory_test_support.h"
#include "net/net_test_support.h"
#include "player/activity/gift_info.h"
#include "ui/items/item_prefabs.h"

namespace acttest {

class Scene : public invtest::Scene {
 protected:
  Scene() {
    GiftInfo::clearInstance();
    SignInInfo::clearInstance();
    ActivityPrefabs::Register();
    ItemPrefabs::Register();
    MessageHandlers::Install();
  }
  ~Scene() override {
    GiftInfo::clearInstance();
    SignInInfo::clearInstance();
  }

  // A message from the server in text form, handled in the next frame.
  template <class Message>
  void Receive(uint16_t id, const std::string& text) {
    if (net::DeliverText<Message>(*world.peer, id, text)) Frame();
  }
  // The frames sent since the last call, with their bodies.
  std::vector<net::ClientFrame> SentFrames() { return net::SentSince(*world.peer, seenFrames_); }
  std::vector<uint16_t> SentIdsOnly() {
    std::vector<uint16_t> ids;
    for (const auto& f : SentFrames()) ids.push_back(f.id);
    return ids;
  }
  template <class Message>
  static Message Body(const net::ClientFrame& f) {
    Message m;
    m.ParseFromString(f.body);
    return m;
  }
  // Applies an activity list whose records are in text form, one a string.
  static void Activities(const std::vector<std::string>& records) {
    module_core::PBMsgActiveListNotify list;
    for (const auto& r : records) {
      module_core::PBActiveOpen* p = list.add_active_list();
      EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(r, p)) << r;
    }
    ActiveData::Instance().RefreshData(list);
  }
  void ShowHall(int awardId = -1) {
    BundlePtr bundle;
    if (awardId >= 0) {
      bundle = std::make_shared<Bundle>();
      bundle->setValue("AwardId", awardId);
    }
    pm().ShowPopup(AwardPopup::kPath, bundle);
    Frames(3);
  }
  AwardPopup* Hall() { return Open<AwardPopup>(AwardPopup::kPath); }

 private:
  size_t seenFrames_ = 0;
};

}  // namespace acttest
