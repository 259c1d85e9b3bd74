// The drawing library in one include: wrappers over the GDI+ flat API (each operation named
// after the flat function it calls, without "Gdip") and the nine-grid frame image.
#pragma once

#include "drawing/gx_brush.h"
#include "drawing/gx_common.h"
#include "drawing/gx_font.h"
#include "drawing/gx_font_collection.h"
#include "drawing/gx_graphics.h"
#include "drawing/gx_image.h"
#include "drawing/gx_memory_stream.h"
#include "drawing/gx_object.h"
#include "drawing/gx_path.h"
#include "drawing/gx_pen.h"
#include "drawing/gx_region.h"
#include "drawing/gx_session.h"
#include "drawing/gx_string_format.h"
#include "drawing/nine_grid_image.h"
