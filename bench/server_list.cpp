// The server list as the login screen reads it: the document of `servers`
// servers parsed into the block that applies, each server marked when the
// account has a role on it (a role on every other server).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/debug.h"
#include "login/serverlist/server_list.h"

namespace {

std::string Document(int servers) {
  std::string xml = "<servers>\n  <serverlist open=\"1\" random_count=\"2\" version=\"7\" comment=\"main\">\n";
  for (int i = 1; i <= servers; ++i) {
    xml += "    <server gateway_id=\"" + std::to_string(i) + "\" addr=\"10.0." + std::to_string(i / 250) + "." +
           std::to_string(i % 250) + ":9000\" label=\"Server " + std::to_string(i) + "\" status=\"ok\" tag=\"" +
           std::to_string(i % 4) + "\"/>\n";
  }
  xml += "  </serverlist>\n</servers>\n";
  return xml;
}

void BM_ParseServerListWithRoles(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(false);
  const int servers = static_cast<int>(state.range(0));
  const std::string xml = Document(servers);
  std::vector<std::string> roles;
  for (int i = 1; i <= servers; i += 2) roles.push_back(std::to_string(i));
  const std::optional<std::vector<std::string>> serverIds = roles;
  size_t marked = 0;
  for (auto _ : state) {
    std::optional<ServerList> list = ServerListLoader::ParseServerList(serverIds, xml, false);
    marked = 0;
    if (list)
      for (const ServerListItem& item : list->servers) marked += item.role ? 1 : 0;
    benchmark::DoNotOptimize(list);
  }
  if (marked != roles.size()) state.SkipWithError("not every role's server marked");
  state.counters["roles"] = static_cast<double>(roles.size());
  state.SetItemsProcessed(state.iterations() * servers);
}
// The argument is the count of servers, so that the growth with it shows.
BENCHMARK(BM_ParseServerListWithRoles)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
