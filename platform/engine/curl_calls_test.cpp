#include "engine/curl_calls.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "engine/background_jobs.h"

namespace engine {
namespace {

// Opened ahead on the worker, the library answers the later callers with the same calls, set up.
TEST(CurlCallsTest, OpenedAheadOnTheWorkerItIsTheOneEveryCallerGets) {
  OpenCurlAhead();
  BackgroundJobs::Finish();
  EXPECT_NE(dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr) << "the worker opened the library";
  const CurlCalls* curl = OpenCurl();
  ASSERT_NE(curl, nullptr);
  EXPECT_EQ(OpenCurl(), curl);
  EXPECT_EQ(std::string(curl->easy_strerror(CURLE_COULDNT_CONNECT)), "Couldn't connect to server");
  CURL* easy = curl->easy_init();
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(curl->easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:1/"), CURLE_OK);
  curl_slist* headers = curl->slist_append(nullptr, "Expect:");
  EXPECT_NE(headers, nullptr);
  curl->slist_free_all(headers);
  curl->easy_cleanup(easy);
}

}  // namespace
}  // namespace engine
