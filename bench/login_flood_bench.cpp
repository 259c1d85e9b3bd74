// The statistics query's round trip to the reference service while other connections flood
// it with logins, beside the same query on an idle service. Each login costs a password
// hash; the figures show whether those hashes hold up a connection that asks nothing of
// the kind.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "protocol/service_message.h"
#include "service_harness.h"

namespace {

constexpr int kWarmUp = 50;
constexpr int kRounds = 2000;
// Logins each flooding connection keeps asked and unanswered.
constexpr int kLoginsInFlight = 50;

struct Figures {
  double median = 0, p99 = 0, max = 0;
};

bool MeasureStatsQuery(int port, Figures& figures) {
  servicetest::WireClient client;
  if (!client.Connect(port)) return false;
  std::vector<double> micros;
  for (int i = 0; i < kWarmUp + kRounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    if (client.Ask(zelvor::QueryStatsRequest()).empty()) return false;
    auto end = std::chrono::steady_clock::now();
    if (i >= kWarmUp) {
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  figures.median = micros[micros.size() / 2];
  figures.p99 = micros[micros.size() * 99 / 100];
  figures.max = micros.back();
  return true;
}

// Keeps kLoginsInFlight logins asked until told to stop; counts the answers.
void Flood(int port, const std::atomic<bool>& stop, std::atomic<long>& answered) {
  servicetest::WireClient client;
  if (!client.Connect(port)) return;
  const std::string login = servicetest::Login("flood", "flood-password");
  for (int i = 0; i < kLoginsInFlight; ++i) client.SendRequest(login);
  std::string reply;
  while (!stop.load() && client.Receive(reply, 1000)) {
    ++answered;
    client.SendRequest(login);
  }
}

}  // namespace

int main() {
  servicetest::TempFolder folder;
  servicetest::ServiceProcess service;
  if (!service.Start(folder.File("bench.db"), folder.File("service.log"))) {
    std::fprintf(stderr, "the service did not start\n");
    return 1;
  }
  {
    servicetest::WireClient setup;
    if (!setup.Connect(service.Port()) ||
        setup.Ask(servicetest::Register("flood", "flood-password")) != "&用户注册っ成功") {
      std::fprintf(stderr, "could not register\n");
      return 1;
    }
  }
  std::printf("statistics query round trip, %d rounds each, loopback\n", kRounds);
  Figures idle;
  if (!MeasureStatsQuery(service.Port(), idle)) return 1;
  std::printf("  idle service          median %8.1f us  p99 %8.1f us  max %8.1f us\n",
              idle.median, idle.p99, idle.max);
  for (int flooders : {1, 4}) {
    std::atomic<bool> stop{false};
    std::atomic<long> answered{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < flooders; ++i) {
      threads.emplace_back(Flood, service.Port(), std::cref(stop), std::ref(answered));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the flood under way
    const long before = answered.load();
    auto start = std::chrono::steady_clock::now();
    Figures busy;
    bool ok = MeasureStatsQuery(service.Port(), busy);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long logins = answered.load() - before;
    stop = true;
    for (std::thread& t : threads) t.join();
    if (!ok) return 1;
    std::printf("  %d flooding connection%s median %8.1f us  p99 %8.1f us  max %8.1f us"
                "  (%.0f logins/s answered meanwhile)\n",
                flooders, flooders == 1 ? " " : "s", busy.median, busy.p99, busy.max,
                logins / seconds);
    std::printf("    p99 ratio to idle: %.2f\n", busy.p99 / idle.p99);
  }
  return 0;
}
