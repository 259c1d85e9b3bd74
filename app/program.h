// Start-up and the ways the program ends.
#pragma once
#include <windows.h>

namespace zelvor {

// The whole run: start-up, the UI thread's message loop, the end. Returns the exit code.
int RunClient(HINSTANCE instance);

// Creates the global state empty: the client state cleared, the connection created but not
// connected, the reply thread waiting.
void InitGlobals();

// Ends the program: runs the clean-up and ends the process with `code`. From any thread;
// from another thread, the ending is handed to the UI thread, which alone may tear down
// what it paints with, and the call returns (also when the UI thread is ending the program
// already).
void EndProgram(int code);

// The way out when connecting at start fails, and when a window procedure or a thread fails
// with an exception: the connection is given up, the user is asked to check the network and
// the program ends. From any thread.
void EndAfterConnectionFailure();

// The clean-up of the program's end. Runs once, however the program ends; later calls do
// nothing.
void ExitCleanup();

}  // namespace zelvor
