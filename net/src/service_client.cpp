#include "net/service_client.h"

#include <chrono>
#include <utility>
#include <vector>

#include "protocol/framing.h"

namespace zelvor {

namespace {

constexpr auto kQueueWait = std::chrono::milliseconds(1000);
// Consecutive one-second waits after which the receive side forgets an unfinished message,
// and the send side gives up on a message the socket will not take.
constexpr int kMaxFruitlessWaits = 21;
constexpr std::size_t kReadSize = 10240;
constexpr int kKindLost = 0;
constexpr int kKindData = 1;

// Which client's receive thread this is, so that a Disconnect or a destructor coming from the
// event routine does not wait for its own thread.
thread_local const ServiceClient* tReceivingClient = nullptr;

}  // namespace

ServiceClient::ServiceClient(int socketWaitMs) : socketWaitMs_(socketWaitMs), socket_(kNoSocket) {}

ServiceClient::~ServiceClient() {
  const bool onReceiver = OnReceiveThread();
  StopAndJoin(onReceiver);
  if (onReceiver) {
    // Only possible when the event routine ends the program: that thread never comes back.
    std::lock_guard<std::mutex> join(joinLock_);
    if (receiveThread_.joinable()) receiveThread_.detach();
  }
}

bool ServiceClient::Connect(long port, const std::string& address,
                            ServiceEventRoutine routine) {
  if (port < 0 || port > 65535 || !routine || OnReceiveThread()) return false;
  // Once the connection is lost the client is as good as stopped: wait for the receive thread
  // to hand over the loss and tear down, rather than refuse.
  if (!stopped_.load() && !lossFound_.load()) return false;
  JoinReceiver();
  std::lock_guard<std::mutex> life(lifeLock_);
  if (session_) return false;
  if (!SocketLayerStart()) return false;
  const SocketHandle s = ConnectTcp(address, static_cast<int>(port));
  if (s == kNoSocket) {
    SocketLayerStop();
    return false;
  }
  if (!SetNonBlocking(s) || !wake_.Open()) {
    CloseSocket(s);
    SocketLayerStop();
    return false;
  }
  ClearSendQueue();
  socket_ = s;
  routine_ = std::move(routine);
  session_ = true;
  lossFound_ = false;
  stopped_ = false;
  std::lock_guard<std::mutex> join(joinLock_);
  receiveThread_ = std::thread(&ServiceClient::ReceiveLoop, this);
  return true;
}

// When nothing is queued and nobody is writing, the caller writes the message itself: the
// socket is non-blocking, so this returns as soon as a queue would, and the request does not
// wait for the send thread to wake up. What the socket does not take goes to the send thread.
bool ServiceClient::Send(const std::string& bytes) {
  bool writeNow = false, queued = false;
  {
    // Checked under the queue's lock, so that nothing is queued after a disconnect has
    // emptied the queue.
    std::lock_guard<std::mutex> lock(sendLock_);
    if (stopped_.load()) return false;
    if (bytes.empty()) return true;  // an empty message would read as a close notice
    writeNow = !writing_ && sendQueue_.empty() && unsentRest_.empty();
    if (writeNow) {
      writing_ = true;
    } else {
      sendQueue_.push_back(bytes);
      queued = true;
      // A writer at work looks at the queue when it is done.
      if (!writing_) StartSenderLocked();
    }
  }
  if (writeNow) WriteNow(bytes);
  if (queued) sendReady_.notify_one();
  return true;
}

// Runs while this thread holds the writer's turn; gives it back whatever happens.
void ServiceClient::WriteNow(const std::string& payload) {
  std::string wire;
  long sent = kFailed;
  try {
    wire = FrameNext(payload);
    sent = SendSome(socket_, wire.data(), wire.size());
  } catch (...) {
    // No memory to frame it: dropped, as a message the socket refuses is.
  }
  if (sent == kWouldBlock) sent = 0;
  if (sent >= 0) wire.erase(0, static_cast<std::size_t>(sent));
  bool handOver;
  {
    std::lock_guard<std::mutex> lock(sendLock_);
    if (sent >= 0 && !wire.empty()) unsentRest_ = std::move(wire);
    writing_ = false;
    handOver = !unsentRest_.empty() || !sendQueue_.empty() || stopped_.load();
    if (handOver) StartSenderLocked();
  }
  // Also wakes a disconnect that waits for this write to end before it closes the socket.
  if (handOver) sendReady_.notify_all();
}

std::string ServiceClient::FrameNext(const std::string& payload) {
  counter_ = NextMessageCounter(counter_);
  return EncodeMessage(MessageNumberText(counter_), payload);
}

int ServiceClient::EventKind(const ServiceEvent* event) const {
  if (stopped_.load() || event == nullptr) return -1;
  return event->kind;
}

bool ServiceClient::TakeData(const ServiceEvent* event, std::string& bytes) const {
  if (stopped_.load() || event == nullptr || event->kind != kKindData) return false;
  bytes = event->payload;
  return true;
}

void ServiceClient::Disconnect() { StopAndJoin(OnReceiveThread()); }

void ServiceClient::StopAndJoin(bool fromReceiver) {
  bool tearDown = false;
  {
    std::lock_guard<std::mutex> life(lifeLock_);
    if (session_) {
      session_ = false;
      stopped_ = true;
      ShutdownBoth(socket_);
      WakeWorkers();
      tearDown = true;
    }
  }
  // Outside lifeLock_: the receive thread takes that lock on its way out. From the event
  // routine this is the receive thread itself, which reads the socket no more.
  if (!fromReceiver) JoinReceiver();
  if (!tearDown) return;
  std::thread sender;
  {
    // Once the stopped flag is seen under this lock, nobody starts the send thread.
    std::lock_guard<std::mutex> lock(sendLock_);
    sender = std::move(sendThread_);
  }
  if (sender.joinable()) sender.join();
  {
    // A caller may still be in the middle of writing its message.
    std::unique_lock<std::mutex> lock(sendLock_);
    sendReady_.wait(lock, [this] { return !writing_; });
  }
  // Closed only once nobody waits on it, so the number cannot be reused under a worker.
  CloseSocket(socket_);
  socket_ = kNoSocket;
  wake_.Close();
  SocketLayerStop();
  ClearSendQueue();
}

void ServiceClient::WakeWorkers() {
  wake_.Raise();
  // Taking each lock once orders the stopped flag before a worker's next look at it.
  { std::lock_guard<std::mutex> lock(sendLock_); }
  sendReady_.notify_all();
}

// Called with sendLock_ held, when a message has to wait for the send thread.
void ServiceClient::StartSenderLocked() {
  if (sendThread_.joinable() || stopped_.load()) return;
  try {
    sendThread_ = std::thread(&ServiceClient::SendLoop, this);
  } catch (...) {
    // No thread to be had: what waits is dropped at the disconnect, as undeliverable.
  }
}

void ServiceClient::ClearSendQueue() {
  std::lock_guard<std::mutex> lock(sendLock_);
  sendQueue_.clear();
  unsentRest_.clear();
}

void ServiceClient::JoinReceiver() {
  std::lock_guard<std::mutex> join(joinLock_);
  if (receiveThread_.joinable()) receiveThread_.join();
}

bool ServiceClient::OnReceiveThread() const { return tReceivingClient == this; }

// The rest of a message a caller began to write goes out first, then the queue in order.
void ServiceClient::SendLoop() {
  while (!stopped_.load()) {
    std::string wire, payload;
    {
      std::unique_lock<std::mutex> lock(sendLock_);
      auto hasWork = [this] {
        return !writing_ && (!unsentRest_.empty() || !sendQueue_.empty());
      };
      sendReady_.wait_for(lock, kQueueWait, [&] { return stopped_.load() || hasWork(); });
      if (stopped_.load() || !hasWork()) continue;
      if (!unsentRest_.empty()) {
        wire.swap(unsentRest_);
      } else {
        payload = std::move(sendQueue_.front());
        sendQueue_.pop_front();
      }
      writing_ = true;
    }
    try {
      if (wire.empty()) wire = FrameNext(payload);
      SendWhole(wire);
    } catch (...) {
      // No memory to frame it: dropped, as a message the socket refuses is.
    }
    std::lock_guard<std::mutex> lock(sendLock_);
    writing_ = false;
  }
}

// Writes every chunk of one message. A message the socket refuses is dropped silently: the
// application is never told about a failure after queuing. The socket is waited for only when
// it takes nothing: a wait before every write would put one more call on the way of every
// request, and the socket nearly always has room.
void ServiceClient::SendWhole(const std::string& wire) {
  std::size_t sent = 0;
  int unwritableWaits = 0;
  while (sent < wire.size() && !stopped_.load()) {
    const long moved = SendSome(socket_, wire.data() + sent, wire.size() - sent);
    if (moved > 0) {
      sent += static_cast<std::size_t>(moved);
      unwritableWaits = 0;
      continue;
    }
    if (moved != kWouldBlock) return;
    const WaitResult wait = WaitWritable(socket_, socketWaitMs_, &wake_);
    if (wait == WaitResult::kError || wait == WaitResult::kWoken) return;
    if (wait == WaitResult::kReady) {
      unwritableWaits = 0;
    } else if (++unwritableWaits >= kMaxFruitlessWaits) {
      return;
    }
  }
}

void ServiceClient::ReceiveLoop() {
  tReceivingClient = this;
  // A message that cannot be taken in (no memory for it) fails the connection as a broken
  // socket does.
  try {
    ReceiveUntilLost();
  } catch (...) {
  }
  DispatchLoss();
  StopAndJoin(true);
  tReceivingClient = nullptr;
}

// Hands one event to the application's routine; false when the routine failed.
bool ServiceClient::Dispatch(const ServiceEvent& event) {
  try {
    routine_(*this, event);
    return true;
  } catch (...) {
    return false;
  }
}

// The one connection-lost event, unless the client was stopped meanwhile; the client stops
// once the routine has seen it.
void ServiceClient::DispatchLoss() {
  if (stopped_.load() || lossFound_.exchange(true)) return;
  Dispatch(ServiceEvent{kKindLost, {}, {}});
  stopped_ = true;
}

void ServiceClient::ReceiveUntilLost() {
  ChunkReceiver receiver;
  std::vector<ReceivedMessage> messages;
  std::vector<char> buffer(kReadSize);
  int silentWaits = 0;
  while (!stopped_.load()) {
    const WaitResult wait = WaitReadable(socket_, socketWaitMs_, &wake_);
    if (wait == WaitResult::kWoken || stopped_.load()) return;
    if (wait == WaitResult::kError) return;
    if (wait == WaitResult::kTimeout) {
      if (++silentWaits >= kMaxFruitlessWaits) {
        receiver.DropPending();
        silentWaits = 0;
      }
      continue;
    }
    const long got = ReceiveSome(socket_, buffer.data(), buffer.size());
    if (got == kWouldBlock) continue;
    if (got <= 0) return;  // closed by the service, or failed
    silentWaits = 0;
    messages.clear();
    const ChunkReceiver::Status status =
        receiver.Feed(buffer.data(), static_cast<std::size_t>(got), messages);
    for (ReceivedMessage& message : messages) {
      if (message.kind == ReceivedMessage::kCloseNotice) return;
      // A routine that fails fails the connection: the loss is reported next.
      ServiceEvent event{kKindData, std::move(message.payload), std::move(message.number)};
      if (!Dispatch(event)) return;
      if (stopped_.load()) return;  // the routine disconnected
    }
    // Garbage after a chunk, in this read or a later one, and a header declaring sizes out of
    // bounds: stricter than the framing asks (see protocol/src/framing.cpp).
    if (status == ChunkReceiver::Status::kLost) return;
  }
}

}  // namespace zelvor
