// NineGridImage: a frame picture cut into nine pieces by guide pixels, drawn over any
// rectangle with the corners at their own size and the edges and centre tiled.
//
// Guides are opaque magenta pixels (0xFFFF00FF) in the second row (left and right of the top
// edge) and in the second and last columns (above and below the left and right edges).
#pragma once

#include <optional>
#include <vector>

#include "drawing/gx_common.h"

namespace zelvor {

class GxGraphics;

struct GridPiece {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> png;  // empty for an absent piece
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

constexpr unsigned kGridGuideColor = 0xFFFF00FF;
constexpr int kGridDefaultNumberA = 10;
constexpr int kGridDefaultNumberB = 3;

struct NineGridImage {
  int loaded = 0;
  int numberA = kGridDefaultNumberA;
  int numberB = kGridDefaultNumberB;
  GridPieceList state1Pieces, state2Pieces, state3Pieces, state4Pieces;
  int x = 0, y = 0, width = 0, height = 0;

  // Pictures 2 to 4 (other states of the frame) are split when given; false, with nothing
  // loaded, when the first picture does not split.
  bool Load(GxBytes image1, std::optional<GxBytes> image2 = std::nullopt,
            std::optional<GxBytes> image3 = std::nullopt, std::optional<GxBytes> image4 = std::nullopt,
            std::optional<int> givenNumberA = std::nullopt, std::optional<int> givenNumberB = std::nullopt);
  int IsLoaded() const { return loaded; }
  int GetNumberA() const { return numberA; }
  int GetNumberB() const { return numberB; }
  void SetRect(int left, int top, int w, int h);
  void DrawPieces(GxGraphics& graphics, const GridPieceList& pieces) const;
  void DrawState1(GxGraphics& graphics) const { DrawPieces(graphics, state1Pieces); }
  void DrawState2(GxGraphics& graphics) const { DrawPieces(graphics, state2Pieces); }
  void DrawState3(GxGraphics& graphics) const { DrawPieces(graphics, state3Pieces); }
  void DrawState4(GxGraphics& graphics) const { DrawPieces(graphics, state4Pieces); }

  // Cuts an encoded picture into the nine pieces; false (and an empty list) when it cannot
  // be decoded.
  static bool Split(GxBytes imageBytes, GridPieceList& pieces);
};

}  // namespace zelvor
