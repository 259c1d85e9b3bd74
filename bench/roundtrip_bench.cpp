// Round trip of a 100-byte request on loopback, four ways side by side in one run:
//  - a plain blocking TCP ping-pong with a tiny echo in a thread (the floor the wire allows),
//  - the same with the echo in a child process, as the service is one,
//  - the framed statistics query written straight to the reference service on a blocking
//    socket (what the service itself adds),
//  - the same query through ServiceClient: from Send to the reply's event on the receive
//    thread (what the connection's threads add).
// They take turns round by round, so that a busy moment of the machine falls on all of them
// alike.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/service_client.h"
#include "net/socket_layer.h"
#include "protocol/service_message.h"
#include "service_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUp = 200;
constexpr int kRounds = 5000;
constexpr std::size_t kRequestSize = 100;

double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

void NoDelay(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool MoveAll(int fd, char* data, std::size_t size, bool out) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = out ? send(fd, data + done, size - done, MSG_NOSIGNAL)
                          : recv(fd, data + done, size - done, 0);
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// The floor: one blocking socket each side, both without Nagle, 100 bytes each way. The echo
// runs in a thread of this program, or in a child process, as the service does: between two
// processes every hand-off also switches address spaces, which costs more on some machines
// (virtual ones especially).
class PingPong {
 public:
  bool Start(bool echoInChild) {
    int port = 0;
    listener_ = zelvor::ListenTcp("127.0.0.1", 0, &port);
    if (listener_ == zelvor::kNoSocket) return false;
    if (echoInChild) {
      child_ = fork();
      if (child_ < 0) return false;
      if (child_ == 0) {
        Echo();
        _exit(0);
      }
    } else {
      echo_ = std::thread([this] { Echo(); });
    }
    socket_ = zelvor::ConnectTcp("127.0.0.1", port);
    if (socket_ == zelvor::kNoSocket) return false;
    NoDelay(socket_);
    return true;
  }
  ~PingPong() {
    if (socket_ != zelvor::kNoSocket) shutdown(socket_, SHUT_RDWR);
    if (echo_.joinable()) echo_.join();
    if (child_ > 0) waitpid(child_, nullptr, 0);
    zelvor::CloseSocket(socket_);
    zelvor::CloseSocket(listener_);
  }
  bool Round() {
    char buffer[kRequestSize] = {'p'};
    return MoveAll(socket_, buffer, sizeof buffer, true) &&
           MoveAll(socket_, buffer, sizeof buffer, false);
  }

 private:
  void Echo() {
    const int peer = zelvor::AcceptOne(listener_, 5000);
    if (peer == zelvor::kNoSocket) return;
    NoDelay(peer);
    char buffer[kRequestSize];
    while (MoveAll(peer, buffer, sizeof buffer, false) &&
           MoveAll(peer, buffer, sizeof buffer, true)) {
    }
    close(peer);
  }

  int listener_ = zelvor::kNoSocket;
  int socket_ = zelvor::kNoSocket;
  std::thread echo_;
  pid_t child_ = -1;
};

// The reply's moment is taken on the receive thread, where the application gets it; the
// benchmark's own wake-up after that is not the connection's time.
struct ReplySignal {
  std::mutex lock;
  std::condition_variable arrived;
  int count = 0;
  Clock::time_point at;
};

struct Samples {
  const char* what;
  std::vector<double> micros;

  double Median() {
    std::sort(micros.begin(), micros.end());
    return micros[micros.size() / 2];
  }
  double Min() const { return *std::min_element(micros.begin(), micros.end()); }
  void Print() {
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (double m : micros) sum += m;
    std::printf("  %-34s median %7.1f us  mean %7.1f us  p99 %7.1f us  min %6.1f us\n", what,
                micros[micros.size() / 2], sum / double(micros.size()),
                micros[micros.size() * 99 / 100], micros.front());
  }
};

}  // namespace

int main() {
  servicetest::TempFolder folder;
  servicetest::ServiceProcess service;
  if (!service.Start(folder.File("bench.db"), folder.File("service.log"))) {
    std::fprintf(stderr, "the service did not start\n");
    return 1;
  }
  PingPong pingPong, pingPongChild;
  if (!pingPong.Start(false) || !pingPongChild.Start(true)) {
    std::fprintf(stderr, "the echo did not start\n");
    return 1;
  }
  servicetest::WireClient wire;
  if (!wire.Connect(service.Port())) {
    std::fprintf(stderr, "could not connect the plain client\n");
    return 1;
  }
  NoDelay(wire.Fd());
  ReplySignal signal;
  zelvor::ServiceClient client;
  const bool connected =
      client.Connect(service.Port(), "127.0.0.1",
                     [&signal](zelvor::ServiceClient&, const zelvor::ServiceEvent& e) {
                       if (e.kind != 1) return;
                       const Clock::time_point now = Clock::now();
                       std::lock_guard<std::mutex> hold(signal.lock);
                       signal.at = now;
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

  auto clientRound = [&](double& micros) {
    std::unique_lock<std::mutex> hold(signal.lock);
    const int before = signal.count;
    const Clock::time_point start = Clock::now();
    client.Send(request);
    if (!signal.arrived.wait_for(hold, std::chrono::seconds(5),
                                 [&] { return signal.count > before; })) {
      return false;
    }
    micros = Micros(start, signal.at);
    return true;
  };
  auto wireRound = [&](double& micros) {
    const Clock::time_point start = Clock::now();
    std::string reply;
    if (!wire.SendRequest(request) || !wire.Receive(reply)) return false;
    micros = Micros(start, Clock::now());
    return true;
  };
  auto pingRound = [](PingPong& pair) {
    return [&pair](double& micros) {
      const Clock::time_point start = Clock::now();
      if (!pair.Round()) return false;
      micros = Micros(start, Clock::now());
      return true;
    };
  };

  Samples ping{"plain TCP ping-pong, echo thread", {}};
  Samples pingChild{"plain TCP ping-pong, echo process", {}};
  Samples direct{"framed query, blocking socket", {}};
  Samples through{"ServiceClient <-> service", {}};
  struct Way {
    std::function<bool(double&)> round;
    Samples* samples;
  };
  const Way ways[] = {{pingRound(pingPong), &ping},
                      {pingRound(pingPongChild), &pingChild},
                      {wireRound, &direct},
                      {clientRound, &through}};
  for (int i = 0; i < kWarmUp + kRounds; ++i) {
    for (const Way& way : ways) {
      double micros = 0;
      if (!way.round(micros)) {
        std::fprintf(stderr, "no reply\n");
        return 1;
      }
      if (i >= kWarmUp) way.samples->micros.push_back(micros);
    }
  }
  client.Disconnect();
  std::printf("round trip of a %zu-byte request on loopback, %d rounds each\n", kRequestSize,
              kRounds);
  ping.Print();
  pingChild.Print();
  direct.Print();
  through.Print();
  std::printf("  ServiceClient / ping-pong, echo thread:  median %.2f  min %.2f\n",
              through.Median() / ping.Median(), through.Min() / ping.Min());
  std::printf("  ServiceClient / ping-pong, echo process: median %.2f  min %.2f\n",
              through.Median() / pingChild.Median(), through.Min() / pingChild.Min());
  return 0;
}
