/*
 * Checks the HTTP client against a loopback server: how addresses and log lines are written, what
 * a callback receives, how an interception replaces the network and how components are reused. The
 * fixture stores the answers in the order they arrive. Requests are coroutines, so the tests run
 * frames until an answer or a flag shows up. The component count then shows whether requests
 * shared a component or needed another one.
 */
#include "login/bridge/http_client.h"

#include <stdexcept>

#include "login/bridge/bridge_test_support.h"

namespace {

using Answer = std::optional<std::string>;

class HttpClientTest : public bridgetest::BridgeTest {
 protected:
  // The callback captures the fixture, so it must not outlive the test. It stores an answer of
  // none too, so a failed request can be told from one that is still running.
  HttpClient::ResponseCallback Keep() {
    return [this](const Answer& a) { answers.push_back(a); };
  }
  std::vector<Answer> answers;
  bridgetest::Peer peer;
};

TEST(HttpClientAddressTest, QueryAndPostLogForms) {
  EXPECT_EQ(HttpClient::GetAddress("http://h/u", {}), "http://h/u");
  EXPECT_EQ(HttpClient::GetAddress("http://h/u", {{"a", "1"}, {"b", "2"}}), "http://h/u?a=1&b=2");
  // The pairs keep their given order, b before a. The space and the ampersand in "x y&z" become
  // %20 and %26, so the value cannot split into a second parameter.
  EXPECT_EQ(HttpClient::GetAddress("http://h/u", {{"b", "2"}, {"a", "x y&z"}}), "http://h/u?b=2&a=x%20y%26z");
  EXPECT_EQ(HttpClient::PostLogLine("http://h/userLogin", {{"passportName", "li"}, {"password", "secret"}}),
            R"([http post] url : http://h/userLogin, params : {"passportName":"li","password":"***"})");
  EXPECT_EQ(HttpClient::PostLogLine("http://h/x", {}), "[http post] url : http://h/x, params : {}");
}

TEST_F(HttpClientTest, GetsAndPostsOverLoopback) {
  ASSERT_TRUE(peer.started()) << peer.error();
  peer->On("GET", "/randomUser", httpserver::Json(R"({"resultCode":1})"));
  peer->On("POST", "/userLogin", httpserver::Json(R"({"resultCode":1,"token":"tok"})"));
  // The server does answer here, with an error status, yet the callback must receive none, as
  // answers[2] checks below.
  peer->On("GET", "/broken", httpserver::Status(500));
  engine::LogCapture log;
  HttpClient::HttpGet(peer->Url("/randomUser"), {}, Keep());
  // Waiting before the next request fixes the order of the answers and lets the component go back
  // to the pool, which the count of one at the end depends on.
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
  HttpClient::HttpPost(peer->Url("/userLogin"), {{"passportName", "li bai"}, {"password", "p&w"}}, Keep());
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
  HttpClient::HttpGet(peer->Url("/broken"), {{"a", "1"}}, Keep());
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 3; }));
  EXPECT_EQ(answers[0], Answer(R"({"resultCode":1})"));
  EXPECT_EQ(answers[1], Answer(R"({"resultCode":1,"token":"tok"})"));
  EXPECT_EQ(answers[2], std::nullopt);
  auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].query.empty());
  // This compares the form as the server decoded it, so the space in "li bai" and the ampersand in
  // "p&w" must survive encoding and decoding.
  EXPECT_EQ(seen[1].form, (std::vector<std::pair<std::string, std::string>>{{"passportName", "li bai"},
                                                                              {"password", "p&w"}}));
  EXPECT_EQ(seen[2].Param("a"), "1");
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "tok\"")) << "a token in an answer is not logged";
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "p&w"));
  // One request at a time: the same component served all three.
  EXPECT_EQ(HttpClient::clientCount(), 1u);
}

TEST_F(HttpClientTest, AnInterceptionAnswersInsteadOfTheNetwork) {
  ASSERT_TRUE(peer.started()) << peer.error();
  const std::string url = peer->Url("/userRegister");
  std::vector<std::string> heard;
  HttpClient::RegisterPostInterception(url, 0, [&heard](const std::string& u, const HttpClient::Params& p,
                                                        const HttpClient::ResponseCallback& respond) {
    heard.push_back("first " + u + " " + p[0].second);
    respond(std::string("local"));
  });
  HttpClient::RegisterPostInterception(url, 0, nullptr);  // no listener: nothing changes
  HttpClient::HttpPost(url, {{"passportName", "n"}}, Keep());
  // Even with a delay of 0 the listener does not run inside HttpPost; it is heard after the next
  // frame.
  EXPECT_TRUE(heard.empty());
  Frame();
  ASSERT_EQ(heard.size(), 1u) << "one frame later";
  EXPECT_EQ(heard[0], "first " + url + " n");
  EXPECT_EQ(answers, std::vector<Answer>{std::string("local")});

  HttpClient::RegisterPostInterception(url, 0.5f, [&heard](const std::string&, const HttpClient::Params&,
                                                           const HttpClient::ResponseCallback&) {
    heard.push_back("second");
  });
  HttpClient::HttpPost(url, {{"passportName", "n"}}, Keep());
  // The half second must not be over after four frames and must be over after six. The frame in
  // between leaves room for rounding.
  Frames(4);
  EXPECT_EQ(heard.size(), 1u);
  Frames(2);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], "second");
  EXPECT_TRUE(peer->requests().empty()) << "nothing went to the network";
  EXPECT_EQ(HttpClient::clientCount(), 1u);
}

TEST_F(HttpClientTest, FailingCallbacksAreCaughtAndTheComponentReturnsToThePool) {
  ASSERT_TRUE(peer.started()) << peer.error();
  peer->On("GET", "/a", httpserver::Text("a"));
  const std::string intercepted = peer->Url("/intercepted");
  HttpClient::RegisterGetInterception(intercepted, 0, [](const std::string&, const HttpClient::Params&,
                                                         const HttpClient::ResponseCallback&) {
    throw std::runtime_error("listener broke");
  });
  engine::LogCapture log;
  bool called = false;
  HttpClient::HttpGet(peer->Url("/a"), {}, [&called](const Answer&) {
    // The flag is set before the throw, so RunUntil has something to wait for although the
    // callback never returns normally.
    called = true;
    throw std::runtime_error("callback broke");
  });
  HttpClient::HttpGet(intercepted, {}, Keep());
  EXPECT_EQ(HttpClient::clientCount(), 2u) << "two requests at once: two components";
  ASSERT_TRUE(RunUntil([&] { return called; }));
  // These frames let both coroutines finish after the flag is set, so the errors are logged and
  // the components are back in the pool before the checks.
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "callback broke"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "listener broke"));
  HttpClient* first = HttpClient::getHttpClient();
  HttpClient* second = HttpClient::getHttpClient();
  EXPECT_NE(first, second);
  EXPECT_EQ(HttpClient::clientCount(), 2u) << "both came back and were reused";
  HttpClient::HttpGet(peer->Url("/a"), {}, nullptr);  // no callback: the answer is dropped
  // The two getHttpClient calls above took both pooled components and did not give them back, so
  // this request needs a third.
  EXPECT_EQ(HttpClient::clientCount(), 3u);
}

}  // namespace
