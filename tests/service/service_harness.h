// Test helpers: the real service binary as a child process, and a raw TCP client that
// speaks the framing with the core's own encoder and receiver.
#pragma once
#include <sys/types.h>

#include <deque>
#include <string>
#include <vector>

#include "protocol/framing.h"

namespace servicetest {

// A fresh folder under the system's temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class ServiceProcess {
 public:
  ~ServiceProcess();
  // Starts the binary with --port 0 --db `database` plus `extraArgs`, its stderr going to
  // `logFile`, and waits for its "listening on" line.
  bool Start(const std::string& database, const std::string& logFile,
             const std::vector<std::string>& extraArgs = {});
  // SIGTERM, then waits; the exit code, or -1 when it did not exit normally.
  int Stop();
  bool IsRunning();
  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

class WireClient {
 public:
  WireClient() = default;
  WireClient(const WireClient&) = delete;
  WireClient& operator=(const WireClient&) = delete;
  ~WireClient() { Close(); }
  bool Connect(int port);
  bool SendRequest(const std::string& text);
  bool SendRaw(const std::string& bytes);
  // The text of the next reply; false on timeout or when the service closed the connection.
  bool Receive(std::string& text, int timeoutMs = 5000);
  // Sends and returns the reply's text ("" when none came).
  std::string Ask(const std::string& text);
  // True once the service has closed the connection (reading past any replies).
  bool WaitClosedByService(int timeoutMs = 5000);
  // Closes with a reset instead of an orderly shutdown.
  void Abort();
  void Close();
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
  int counter_ = zelvor::kFirstMessageCounter;
  zelvor::ChunkReceiver receiver_;
  std::deque<std::string> replies_;
};

// Request texts the tests send (GBK).
std::string Register(const std::string& account, const std::string& password,
                     const std::string& email = "a@example.com",
                     const std::string& nickname = "");
std::string Login(const std::string& account, const std::string& password);

// A chunk header with the given fields, for hand-made hostile input.
std::string ChunkHeader(const std::string& number, unsigned total, unsigned index,
                        unsigned length);

// Every byte of every file in the folder, for looking for texts that must not be stored.
std::string ReadAllFiles(const std::string& folder);

}  // namespace servicetest
