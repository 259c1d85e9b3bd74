// A UI thread for tests: the test's own thread, with the window layer started once.
#pragma once
#include <windows.h>

#include <functional>

namespace zelvor {

// Starts the window layer and the UI thread's call window on the calling thread, once.
void UseThisThreadAsUiThread();

// Handles this (UI) thread's messages until `done` says so, looking at it after each message
// and every few milliseconds; false after `timeoutMs`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

// A key press as the keyboard delivers it, posted to `target`: down and up, the character
// made by whichever loop takes them.
void PostKeystroke(HWND target, WORD key);

// Runs `work` on another thread while this (UI) thread handles the calls it makes; returns
// when the work is done, or false after `timeoutMs`.
bool RunOnWorkerWhilePumping(const std::function<void()>& work, DWORD timeoutMs);

}  // namespace zelvor
