/*
 * Pins down what ToBundle puts into a bundle: the items in every case, each optional key only when
 * its field is set, and values under their exact types. No fixture is needed, since a request
 * depends on its own fields alone.
 */
#include "player/model/gain_props_request.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

module_props::PBPropsInfo Item(int id, int num) {
  module_props::PBPropsInfo p;
  p.set_props_id(id);
  p.set_props_num(num);
  return p;
}

TEST(GainPropsRequest, ABareRequestGivesItsItemsAlone) {
  const BundlePtr bundle = GainPropsRequest{.props = {Item(7, 2)}}.ToBundle();
  ASSERT_EQ(bundle->size(), 1u);
  const auto props = bundle->getValue<std::vector<module_props::PBPropsInfo>>("props");
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(props[0].props_id(), 7);
  EXPECT_EQ(props[0].props_num(), 2);
}

// The key must exist even without items, so a reader can fetch the vector without asking first.
TEST(GainPropsRequest, AnEmptyListIsStillGiven) {
  const BundlePtr bundle = GainPropsRequest{}.ToBundle();
  ASSERT_TRUE(bundle->contains("props"));
  EXPECT_TRUE(bundle->getValue<std::vector<module_props::PBPropsInfo>>("props").empty());
}

TEST(GainPropsRequest, EachGivenFieldAddsItsKeyOfItsType) {
  struct Row {
    const char* key;
    // Lambdas without captures convert to plain function pointers, which lets the table hold one
    // setter per field.
    void (*give)(GainPropsRequest&);
    const std::type_info* type;
  };
  const Row rows[] = {
      {"callback", [](GainPropsRequest& r) { r.callback = [] {}; }, &typeid(std::function<void()>)},
      {"adapter", [](GainPropsRequest& r) { r.adapter = GainPropsRequest::Adapter::Bottom; },
       &typeid(GainPropsRequest::Adapter)},
      {"offset", [](GainPropsRequest& r) { r.offset = engine::Vector3(1, 2, 0); }, &typeid(engine::Vector3)},
      {"title", [](GainPropsRequest& r) { r.title = "t"; }, &typeid(std::string)},
      {"bottomLabel", [](GainPropsRequest& r) { r.bottomLabel = "b"; }, &typeid(std::string)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    GainPropsRequest request;
    row.give(request);
    const BundlePtr bundle = request.ToBundle();
    // The items key plus the one under test; a third would mean that an unset field had leaked in.
    EXPECT_EQ(bundle->size(), 2u);
    ASSERT_TRUE(bundle->contains(row.key));
    // Readers name the type when they call getValue, so a title stored as a char pointer instead
    // of std::string would fail here.
    EXPECT_EQ(bundle->getTypeOf(row.key), row.type);
  }
}

TEST(GainPropsRequest, ValuesArriveAsGiven) {
  int called = 0;
  GainPropsRequest request = GainPropsRequest::Of(std::vector<module_props::PBPropsInfo>{Item(1, 1), Item(2, 5)});
  // Counts through a reference, so running the function taken from the bundle proves it is the one
  // given.
  request.callback = [&called] { ++called; };
  request.adapter = GainPropsRequest::Adapter::Center;
  request.offset = engine::Vector3(5, 6, 0);
  request.title = "txt_title";
  request.bottomLabel = "Grabbed from Li";
  const BundlePtr bundle = request.ToBundle();
  EXPECT_EQ(bundle->getValue<std::vector<module_props::PBPropsInfo>>("props").size(), 2u);
  bundle->getValue<std::function<void()>>("callback")();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(bundle->getValue<GainPropsRequest::Adapter>("adapter"), GainPropsRequest::Adapter::Center);
  EXPECT_EQ(bundle->getValue<engine::Vector3>("offset"), engine::Vector3(5, 6, 0));
  EXPECT_EQ(bundle->getValue<std::string>("title"), "txt_title");
  EXPECT_EQ(bundle->getValue<std::string>("bottomLabel"), "Grabbed from Li");
}

}  // namespace
