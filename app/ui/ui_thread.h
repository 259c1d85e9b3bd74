// Window changes from other threads. Windows belong to the UI thread; a reply thread that
// wants one changed hands the change to the UI thread with a synchronous message and waits
// for it to be done, so the UI thread itself never waits for anyone.
#pragma once
#include <functional>

namespace zelvor {

// Creates the UI thread's hidden message window. Call on the UI thread.
bool StartUiThreadCalls();
// Destroys it; later calls from other threads are dropped.
void StopUiThreadCalls();

// True on the UI thread.
bool OnUiThread();

// Runs `call` on the UI thread and returns when it has run (at once when called there).
// Dropped when the UI thread no longer takes calls, as while the program ends.
void RunOnUiThread(const std::function<void()>& call);

// Asks the UI thread to run `call` later, without waiting. False when it cannot be queued.
bool PostToUiThread(void (*call)(int), int argument);

}  // namespace zelvor
