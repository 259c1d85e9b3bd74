#include "drawing/gx_common.h"

namespace zelvor {

thread_local int gxLastStatus = 0;

}  // namespace zelvor
