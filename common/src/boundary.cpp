/*
 * Keeps one failure routine and one busy flag for all threads.
 */
#include "common/boundary.h"

#include <atomic>

namespace zelvor {
namespace {

std::atomic<void (*)()> g_failureRoutine{nullptr};
std::atomic<bool> g_reporting{false};

}  // namespace

void SetFailureRoutine(void (*routine)()) { g_failureRoutine = routine; }

void ReportFailure() noexcept {
  void (*routine)() = g_failureRoutine;
  // Null is tested first; an exchange before it would leave the flag set and silence later
  // reports.
  if (!routine || g_reporting.exchange(true)) return;
  try {
    routine();
  } catch (...) {
  }
  g_reporting = false;
}

}  // namespace zelvor
