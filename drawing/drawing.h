// The drawing library in one include: wrappers over the GDI+ flat API (each operation named
// after the flat function it calls, without "Gdip"), the tooltip object and the nine-grid
// frame image.
#pragma once

#include "gx_brush.h"
#include "gx_common.h"
#include "gx_font.h"
#include "gx_graphics.h"
#include "gx_image.h"
#include "gx_memory_stream.h"
#include "gx_object.h"
#include "gx_path.h"
#include "gx_pen.h"
#include "gx_session.h"
#include "gx_string_format.h"
#include "nine_grid_image.h"
#include "skin_tooltip.h"
