// Round trip of a 100-byte request between ServiceClient and the reference service on
// loopback: from Send to the reply's event on the dispatcher thread.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "net/service_client.h"
#include "service_harness.h"
#include "protocol/service_message.h"

namespace {

struct ReplySignal {
  std::mutex lock;
  std::condition_variable arrived;
  int count = 0;
};

}  // namespace

int main() {
  constexpr int kWarmUp = 200;
  constexpr int kRounds = 5000;
  constexpr std::size_t kRequestSize = 100;

  servicetest::TempFolder folder;
  servicetest::ServiceProcess service;
  if (!service.Start(folder.File("bench.db"), folder.File("service.log"))) {
    std::fprintf(stderr, "the service did not start\n");
    return 1;
  }
  ReplySignal signal;
  zelvor::ServiceClient client;
  bool connected = client.Connect(service.Port(), "127.0.0.1",
                                  [&signal](zelvor::ServiceClient&, const zelvor::ServiceEvent& e) {
                                    if (e.kind != 1) return;
                                    std::lock_guard<std::mutex> hold(signal.lock);
                                    ++signal.count;
                                    signal.arrived.notify_one();
                                  });
  if (!connected) {
    std::fprintf(stderr, "could not connect\n");
    return 1;
  }
  // The statistics query with padding fields: the service reads only the command word.
  std::string request = zelvor::QueryStatsRequest() + zelvor::kFieldSeparator;
  request.append(kRequestSize - request.size(), 'p');

  std::vector<double> micros;
  micros.reserve(kRounds);
  for (int i = 0; i < kWarmUp + kRounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> hold(signal.lock);
    const int before = signal.count;
    client.Send(request);
    if (!signal.arrived.wait_for(hold, std::chrono::seconds(5),
                                 [&] { return signal.count > before; })) {
      std::fprintf(stderr, "no reply\n");
      return 1;
    }
    auto end = std::chrono::steady_clock::now();
    if (i >= kWarmUp) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  client.Disconnect();
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (double m : micros) sum += m;
  std::printf("round trip of a %zu-byte request, ServiceClient <-> reference service, loopback\n",
              kRequestSize);
  std::printf("  rounds %d  mean %.1f us  median %.1f us  p99 %.1f us  min %.1f us\n", kRounds,
              sum / micros.size(), micros[micros.size() / 2], micros[micros.size() * 99 / 100],
              micros.front());
  return 0;
}
