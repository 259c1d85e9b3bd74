// GxSession: GDI+ started for as long as the object lives. Every wrapper must be released
// before the session ends.
#pragma once

#include "drawing/gx_common.h"

namespace zelvor {

class GxSession {
 public:
  GxSession();
  GxSession(const GxSession&) = delete;
  GxSession& operator=(const GxSession&) = delete;
  ~GxSession();
  bool IsStarted() const { return token_ != 0; }

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace zelvor
