// NineGridImage: a frame picture cut into nine pieces by guide pixels, drawn over any
// rectangle with the corners at their own size and the edges and centre tiled.
//
// Guides are opaque magenta pixels (0xFFFF00FF) in the second row (left and right of the top
// edge) and in the second and last columns (above and below the left and right edges).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "drawing/gx_brush.h"
#include "drawing/gx_common.h"
#include "drawing/gx_image.h"

namespace zelvor {

class GxGraphics;
struct GridPiece;

// What drawing one piece takes, made from the piece's bytes on its first draw and kept until
// the piece goes: decoding a PNG and building a brush on every paint made a button's frame
// twenty times slower than the drawing itself. A copied piece starts without and makes its
// own, since a GDI+ object has one owner.
class GridPieceDrawing {
 public:
  GridPieceDrawing() = default;
  GridPieceDrawing(const GridPieceDrawing&) {}
  GridPieceDrawing& operator=(const GridPieceDrawing&);
  GridPieceDrawing(GridPieceDrawing&&) = default;
  GridPieceDrawing& operator=(GridPieceDrawing&&) = default;

  // Null for an absent piece or bytes that do not decode.
  const GxBitmap* Bitmap(const GridPiece& piece);
  // The piece tiled, its first tile at (x, y).
  GxTextureBrush* BrushAt(const GridPiece& piece, float x, float y);

 private:
  GxBitmap bitmap_;
  GxTextureBrush brush_;
};

struct GridPiece {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> png;  // empty for an absent piece; replace the piece to change it
  mutable GridPieceDrawing drawing;
};

// Nine pieces in this order once split; empty when nothing was split.
enum GridPieceIndex {
  kGridTopLeft,
  kGridBottomLeft,
  kGridTopRight,
  kGridBottomRight,
  kGridLeftEdge,
  kGridTopEdge,
  kGridRightEdge,
  kGridBottomEdge,
  kGridCentre,
  kGridPieceCount
};
using GridPieceList = std::vector<GridPiece>;

// The frame's pictures, one per look of the control it frames, in the order Load takes them:
// the first is required, the others optional.
enum FrameState { kFrameNormal, kFrameHover, kFramePressed, kFrameDisabled, kFrameStateCount };

constexpr unsigned kGridGuideColor = 0xFFFF00FF;
constexpr int kGridDefaultNumberA = 10;
constexpr int kGridDefaultNumberB = 3;

// Once drawn, a frame holds GDI+ objects: like every drawing object it must go before the
// GDI+ session ends. UI thread only.
struct NineGridImage {
  int loaded = 0;
  // Two numbers given to Load with the pictures (10 and 3 when not given), kept and returned
  // as they are. Nothing here draws with them: they are for the painter that uses the frame.
  int numberA = kGridDefaultNumberA;
  int numberB = kGridDefaultNumberB;
  std::array<GridPieceList, kFrameStateCount> statePieces;  // by FrameState
  int x = 0, y = 0, width = 0, height = 0;

  // The pictures of the other states are split when given; false, with nothing loaded, when
  // the first picture does not split.
  bool Load(GxBytes normal, std::optional<GxBytes> hover = std::nullopt,
            std::optional<GxBytes> pressed = std::nullopt, std::optional<GxBytes> disabled = std::nullopt,
            std::optional<int> givenNumberA = std::nullopt, std::optional<int> givenNumberB = std::nullopt);
  int IsLoaded() const { return loaded; }
  int GetNumberA() const { return numberA; }
  int GetNumberB() const { return numberB; }
  void SetRect(int left, int top, int w, int h);
  const GridPieceList& Pieces(FrameState state) const { return statePieces[state]; }
  void DrawPieces(GxGraphics& graphics, const GridPieceList& pieces) const;
  void DrawState(GxGraphics& graphics, FrameState state) const { DrawPieces(graphics, Pieces(state)); }

  // Cuts an encoded picture into the nine pieces; false (and an empty list) when it cannot
  // be decoded.
  static bool Split(GxBytes imageBytes, GridPieceList& pieces);
};

}  // namespace zelvor
