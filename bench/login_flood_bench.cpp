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

// The conditions take turns, so that a change in the machine's other load reaches each alike.
constexpr int kTurns = 5;
constexpr int kRoundsPerTurn = 400;
constexpr int kWarmUp = 50;
// Logins each flooding connection keeps asked and unanswered.
constexpr int kLoginsInFlight = 50;
constexpr int kFlooders[] = {0, 1, 4};

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[std::size_t(double(values.size() - 1) * fraction)];
}

// Appends the round trips of kRoundsPerTurn statistics queries, in microseconds.
bool MeasureStatsQuery(servicetest::WireClient& client, std::vector<double>& micros) {
  for (int i = 0; i < kRoundsPerTurn; ++i) {
    auto start = std::chrono::steady_clock::now();
    if (client.Ask(zelvor::QueryStatsRequest()).empty()) return false;
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  return true;
}

// Keeps kLoginsInFlight logins asked until told to stop; counts the answers.
void Flood(int port, const std::atomic<bool>& stop, std::atomic<long>& answered) {
  servicetest::WireClient client;
  if (!client.Connect(port)) return;
  const std::string login = servicetest::Login("flood", "flood-password");
  for (int i = 0; i < kLoginsInFlight; ++i) client.SendRequest(login);
  std::string reply;
  // Generous: on a busy machine one connection's logins come slowly.
  while (!stop.load() && client.Receive(reply, 60000)) {
    ++answered;
    client.SendRequest(login);
  }
}

struct Condition {
  int flooders = 0;
  std::vector<double> micros;
  long logins = 0;
  double seconds = 0;
};

}  // namespace

int main() {
  servicetest::TempFolder folder;
  servicetest::ServiceProcess service;
  if (!service.Start(folder.File("bench.db"), folder.File("service.log"))) {
    std::fprintf(stderr, "the service did not start\n");
    return 1;
  }
  servicetest::WireClient asker;
  if (!asker.Connect(service.Port()) ||
      asker.Ask(servicetest::Register("flood", "flood-password")) != "&用户注册っ成功") {
    std::fprintf(stderr, "could not register\n");
    return 1;
  }
  for (int i = 0; i < kWarmUp; ++i) asker.Ask(zelvor::QueryStatsRequest());

  std::vector<Condition> conditions;
  for (int flooders : kFlooders) conditions.push_back({flooders, {}, 0, 0});
  for (int turn = 0; turn < kTurns; ++turn) {
    for (Condition& condition : conditions) {
      std::atomic<bool> stop{false};
      std::atomic<long> answered{0};
      std::vector<std::thread> threads;
      for (int i = 0; i < condition.flooders; ++i) {
        threads.emplace_back(Flood, service.Port(), std::cref(stop), std::ref(answered));
      }
      // Until the flood is under way: its first answers have come.
      while (condition.flooders > 0 && answered.load() < condition.flooders) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      const long before = answered.load();
      auto start = std::chrono::steady_clock::now();
      bool ok = MeasureStatsQuery(asker, condition.micros);
      condition.seconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      condition.logins += answered.load() - before;
      stop = true;
      for (std::thread& t : threads) t.join();
      if (!ok) {
        std::fprintf(stderr, "no answer to the statistics query\n");
        return 1;
      }
    }
  }

  std::printf("statistics query round trip on loopback, %d rounds per condition in %d turns\n",
              kTurns * kRoundsPerTurn, kTurns);
  const double idleP99 = Percentile(conditions[0].micros, 0.99);
  for (const Condition& c : conditions) {
    const double p99 = Percentile(c.micros, 0.99);
    std::printf("  %d flooding connections: median %8.1f us  p99 %8.1f us  p99/idle %5.2f"
                "  logins answered %6.1f/s\n",
                c.flooders, Percentile(c.micros, 0.5), p99, p99 / idleP99,
                c.seconds > 0 ? double(c.logins) / c.seconds : 0.0);
  }
  return 0;
}
