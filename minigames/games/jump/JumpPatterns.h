// The tilt jump's 21 platform patterns, indexed by pattern number: rows (matrixWidth) x
// columns (matrixHeight) of cells, row 0 at the bottom, row-major, 1 a platform; the gaps
// between columns and rows and the random start range in design units; the shift of each row in
// platform widths. Every pattern has a platform in its top row.
#pragma once

constexpr int kJumpPatterns = 21;

extern const int matrixWidth[kJumpPatterns];
extern const int matrixHeight[kJumpPatterns];
extern const int matrixDisX[kJumpPatterns];
extern const int matrixDisY[kJumpPatterns];
extern const float matrixDisOffX[kJumpPatterns];
extern const int matrixRandomMax[kJumpPatterns];
extern const int* const matrixCells[kJumpPatterns];
