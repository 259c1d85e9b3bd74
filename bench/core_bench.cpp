// Framing throughput beside a plain copy of the same bytes, and what an idle connection costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "protocol/framing.h"
#include "net/service_client.h"
#include "net/socket_layer.h"

namespace zelvor {
namespace {

constexpr std::size_t kReadSize = 10240;  // what the receive thread reads at a time

void PayloadSizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1 << 20); }

void BM_Memcpy(benchmark::State& state) {
  const std::string payload(static_cast<std::size_t>(state.range(0)), 'p');
  std::string copy(payload.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), payload.data(), payload.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Memcpy)->Apply(PayloadSizes);

void BM_Encode(benchmark::State& state) {
  const std::string payload(static_cast<std::size_t>(state.range(0)), 'p');
  for (auto _ : state) {
    std::string wire = EncodeMessage("0011", payload);
    benchmark::DoNotOptimize(wire.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Encode)->Apply(PayloadSizes);

// The bytes arrive in reads of the receive thread's size.
void BM_Decode(benchmark::State& state) {
  const std::string wire =
      EncodeMessage("0011", std::string(static_cast<std::size_t>(state.range(0)), 'p'));
  ChunkReceiver receiver;
  std::vector<ReceivedMessage> out;
  for (auto _ : state) {
    out.clear();
    for (std::size_t at = 0; at < wire.size(); at += kReadSize) {
      receiver.Feed(wire.data() + at, std::min(kReadSize, wire.size() - at), out);
    }
    if (out.size() != 1) state.SkipWithError("message not rebuilt");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Decode)->Apply(PayloadSizes);

// CPU time of the whole process while a connected client sits idle for three seconds: the
// workers should be asleep in their waits, so this should be close to nothing.
void BM_IdleConnectedClient(benchmark::State& state) {
  SocketLayerStart();
  int port = 0;
  const SocketHandle listener = ListenTcp("127.0.0.1", 0, &port);
  ServiceClient client;
  const bool connected =
      client.Connect(port, "127.0.0.1", [](ServiceClient&, const ServiceEvent&) {});
  const SocketHandle peer = AcceptOne(listener, 5000);
  if (!connected || peer == kNoSocket) state.SkipWithError("no loopback connection");
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(3));
  client.Disconnect();
  CloseSocket(peer);
  CloseSocket(listener);
  SocketLayerStop();
}
BENCHMARK(BM_IdleConnectedClient)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvor
