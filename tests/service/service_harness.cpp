/*
 * Runs the service binary as a child process and talks to it over loopback TCP. Starting the child
 * yields a port, parsed from the line it prints; a client connects to that port, frames request
 * texts as numbered messages and queues the decoded replies. Process and socket handles fall back
 * to -1 once reaped or closed, which the later calls and destructors rely on. Raw sends and
 * hand-built headers bypass the encoder, so tests can send malformed input.
 */
#include "service_harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "protocol/service_message.h"

namespace servicetest {
namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 10000;
constexpr int kWaitStepMs = 20;

void PutU32(std::string& out, unsigned value) {
  // Lowest byte first: 34 becomes the bytes 22 00 00 00 in hex.
  for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/zelvor-svc-XXXXXX";
  // mkdtemp rewrites the X's in place, so it needs a writable, null-terminated copy. If it fails,
  // path_ stays empty and the destructor removes nothing.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data())) path_ = buffer.data();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

ServiceProcess::~ServiceProcess() {
  // The guard matters: kill with pid -1 would signal every process the user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ServiceProcess::Start(const std::string& database, const std::string& logFile,
                           const std::vector<std::string>& extraArgs) {
  int out[2];
  // The flag closes both pipe ends at exec; the copy dup2 puts on stdout does not inherit it.
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  // Port 0 lets the system pick a free port, which the child then reports.
  std::vector<std::string> args = {ZELVOR_SERVICE_BINARY, "--port", "0", "--db", database};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  pid_ = fork();
  if (pid_ == 0) {
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(out[1], STDOUT_FILENO);
    if (log >= 0) dup2(log, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers that fork copied from the test process.
    _exit(127);
  }
  // With the parent's write end closed, read returns 0 if the child dies early, instead of waiting
  // out the timeout.
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
    return false;
  }
  // Read the first line of stdout: "listening on 127.0.0.1:PORT".
  std::string line;
  char c;
  pollfd p{out[0], POLLIN, 0};
  // The timeout restarts for each byte.
  while (line.find('\n') == std::string::npos && poll(&p, 1, kStartTimeoutMs) > 0) {
    if (read(out[0], &c, 1) != 1) break;
    line.push_back(c);
  }
  close(out[0]);
  std::size_t colon = line.rfind(':');
  if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) return false;
  port_ = std::atoi(line.c_str() + colon + 1);
  return port_ > 0;
}

int ServiceProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  // Up to 500 polls of 20 ms. After a timeout pid_ is kept, leaving the SIGKILL to the destructor.
  for (int waited = 0; waited < kStopTimeoutMs; waited += kWaitStepMs) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(kWaitStepMs * 1000);
  }
  return -1;
}

bool ServiceProcess::IsRunning() {
  if (pid_ <= 0) return false;
  int status = 0;
  // This reaps an exited child, so a later Stop returns -1 rather than its exit code.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

bool WireClient::Connect(int port) {
  Close();
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool WireClient::SendRaw(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // Without MSG_NOSIGNAL, sending to a closed connection would kill the test with SIGPIPE.
    ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += std::size_t(n);
  }
  return true;
}

bool WireClient::SendRequest(const std::string& text) {
  counter_ = zelvor::NextMessageCounter(counter_);
  return SendRaw(zelvor::EncodeMessage(zelvor::MessageNumberText(counter_), text));
}

bool WireClient::Receive(std::string& text, int timeoutMs) {
  // One recv may complete several messages or none; extras stay queued for later calls. A timeout
  // of 0 takes only what has already arrived.
  while (replies_.empty()) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[16384];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    std::vector<zelvor::ReceivedMessage> messages;
    receiver_.Feed(buffer, std::size_t(n), messages);
    for (auto& m : messages) {
      if (m.kind == zelvor::ReceivedMessage::kData) replies_.push_back(zelvor::PayloadText(m.payload));
    }
  }
  text = replies_.front();
  replies_.pop_front();
  return true;
}

std::string WireClient::Ask(const std::string& text) {
  std::string reply;
  // Takes the oldest queued reply, so earlier replies must be read first.
  if (!SendRequest(text) || !Receive(reply)) return std::string();
  return reply;
}

bool WireClient::WaitClosedByService(int timeoutMs) {
  char buffer[16384];
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n == 0) return true;
    // A reset counts as closed too.
    if (n < 0) return errno == ECONNRESET;
  }
}

void WireClient::Abort() {
  if (fd_ < 0) return;
  // Zero linger time makes close send a reset and drop unsent data.
  linger hard{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  Close();
}

void WireClient::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

std::string Register(const std::string& account, const std::string& password,
                     const std::string& email, const std::string& nickname) {
  return zelvor::RegisterRequest(account, password, email, nickname);
}

std::string Login(const std::string& account, const std::string& password) {
  return zelvor::LoginRequest(account, password);
}

std::string ChunkHeader(const std::string& number, unsigned total, unsigned index,
                        unsigned length) {
  // With a four-character number the header is 4 + 4 + 12 = 20 bytes. Fields are not checked
  // against each other.
  std::string header = "EMSG" + number;
  PutU32(header, total);
  PutU32(header, index);
  PutU32(header, length);
  return header;
}

std::string ReadAllFiles(const std::string& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    all += bytes.str();
  }
  return all;
}

}  // namespace servicetest
