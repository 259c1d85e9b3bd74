// Exceptions stop where the system or a thread calls into the program: window procedures
// (the application's, and the skin's, which sit in front of them), hook and thread entry
// points, and the connection's event routine. One that went further would end
// the process in std::terminate, past the program's own end. Each of those callbacks runs its
// body through Guarded, which turns an exception into a call of the program's failure
// routine.
#pragma once

namespace zelvor {

// What the program does when a callback fails; set once at start. Without one, a failure is
// only stopped.
void SetFailureRoutine(void (*routine)());

// Runs the failure routine. A failure while the routine runs (its message box lets other
// messages through) is only stopped.
void ReportFailure() noexcept;

template <typename Body>
void Guarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    ReportFailure();
  }
}

// For a callback with a result: `onFailure` when the body fails.
template <typename Result, typename Body>
Result Guarded(Body&& body, Result onFailure) noexcept {
  try {
    return body();
  } catch (...) {
    ReportFailure();
    return onFailure;
  }
}

}  // namespace zelvor
