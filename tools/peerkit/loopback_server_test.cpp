#include "tools/peerkit/loopback_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <limits>

namespace peerkit {
namespace {

// A lifetime too long for a clock's duration (about 9.2e9 s and more) is as
// good as for ever: the server serves on until it is stopped.
TEST(LoopbackServer, AVeryLongLifetimeKeepsServing) {
  for (const double lifetime : {1e10, 1e300, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(lifetime);
    LoopbackServer server;
    server.server().Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    ASSERT_TRUE(server.Start(0, lifetime, nullptr));
    // One that stops by itself soon, started after it: the long one's timer has had its time.
    LoopbackServer brief;
    ASSERT_TRUE(brief.Start(0, 0.05, nullptr));
    brief.Join();
    httplib::Client client("127.0.0.1", server.port());
    const httplib::Result answer = client.Get("/ping");
    ASSERT_TRUE(answer) << "the server stopped at once";
    EXPECT_EQ(answer->body, "pong");
    server.Stop();
  }
}

}  // namespace
}  // namespace peerkit
