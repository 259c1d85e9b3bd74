/*
 * Starts GDI+ in the constructor and shuts it down in the destructor if startup succeeded.
 */
#include "drawing/gx_session.h"

namespace zelvor {

GxSession::GxSession() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (GxStore(Gdiplus::GdiplusStartup(&token, &input, nullptr))) token_ = token;
}

GxSession::~GxSession() {
  if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}

}  // namespace zelvor
