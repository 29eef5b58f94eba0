/*
 * Writes three error rows into a pack, runs the config read steps on it and checks the ErrorConfig
 * wrapper that results. The tests cover the conversion of a row, the caching of found rows and the
 * default values of an entry. Caching is judged by the store's lookup and read counters, so each
 * test depends on the fresh setup.
 */
#include "config/error_config.h"

#include <gtest/gtest.h>

#include "config/config_test_support.h"
#include "config_rows/error_config.pb.h"

namespace {

class ErrorConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_pack::PackBuilder builder;
    config::error_config full;
    full.set_errorcode(-5);
    full.set_alerttype(-10);
    full.set_title("Bag full");
    full.set_content("Make room first");
    builder.Add(ConfigFile::error_config, full);
    config::error_config bare;  // no display type, no texts
    bare.set_errorcode(-7);
    builder.Add(ConfigFile::error_config, bare);
    config::error_config odd;  // a display type outside the enumeration
    odd.set_errorcode(12);
    odd.set_alerttype(-4);
    builder.Add(ConfigFile::error_config, odd);
    folders_.WritePack(builder);
    ConfigTestFolders::ReadAllSteps(
        {{9, "ErrorConfig", &RegisterConfigWrapper<ErrorConfig>::Create}}, false);
    // A fatal failure here keeps the test body from running, so errors_ is not null in any test.
    ASSERT_TRUE(MainState::g_isProtoInited);
    errors_ = ProtoManager::Instance().getProto<ErrorConfig>();
    ASSERT_TRUE(errors_);
  }
  ConfigStore& store() { return DBProtoManager::Instance().store(); }

  ConfigTestFolders folders_;
  ErrorConfig* errors_ = nullptr;
};

TEST_F(ErrorConfigTest, RowsAreConvertedFieldForField) {
  struct Case {
    int code;
    ErrorAlertType type;
    const char* title;
    const char* content;
  };
  // Row -7 sets nothing but its code, so its type reads as 0 (None) and its texts as empty. Row 12
  // shows that -4 passes through the cast unchanged.
  const Case cases[] = {
      {-5, ErrorAlertType::BagOverflow, "Bag full", "Make room first"},
      {-7, ErrorAlertType::None, "", ""},
      {12, static_cast<ErrorAlertType>(-4), "", ""},
  };
  for (const Case& c : cases) {
    const ErrorConfigData* data = errors_->getErrorConfigData(c.code);
    ASSERT_TRUE(data) << c.code;
    EXPECT_EQ(data->errorCode, c.code);
    EXPECT_EQ(data->alertType, c.type) << c.code;
    EXPECT_EQ(data->title, c.title) << c.code;
    EXPECT_EQ(data->content, c.content) << c.code;
  }
}

TEST_F(ErrorConfigTest, AFoundRowIsReadOnceAndKept) {
  const ErrorConfigData* first = errors_->getErrorConfigData(-5);
  const ErrorConfigData* second = errors_->getErrorConfigData(-5);
  // Equal addresses show that the second call returned the kept map element, not a new conversion.
  EXPECT_EQ(first, second);
  EXPECT_EQ(store().rowLookups(22), 1);
  EXPECT_EQ(store().rowReads(22), 1);
}

TEST_F(ErrorConfigTest, AMissingRowIsReadAgainEachTime) {
  EXPECT_FALSE(errors_->getErrorConfigData(-6));
  EXPECT_FALSE(errors_->getErrorConfigData(-6));
  // A miss stores nothing in mConfigs, so both calls reach the store, and neither finds a row to
  // read.
  EXPECT_EQ(store().rowLookups(22), 2);
  EXPECT_EQ(store().rowReads(22), 0);
}

TEST_F(ErrorConfigTest, TheNetworkClientCanBuildItsOwnEntry) {
  ErrorConfigData data;
  EXPECT_EQ(data.errorCode, 0);
  EXPECT_EQ(data.alertType, ErrorAlertType::None);
  EXPECT_TRUE(data.title.empty());
}

}  // namespace
