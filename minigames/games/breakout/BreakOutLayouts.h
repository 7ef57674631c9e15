// The brick breaker's three wall layouts, 12 columns a row, row 0 at the top: a non-zero cell
// of brickN holds a brick and the same cell of colorN gives its colour group 1 to 5. Layout 0
// has 13 rows (114 bricks), layout 1 15 rows (114), layout 2 16 rows (109; its last row is
// empty, whatever color2 holds there).
#pragma once

extern const int brick0[13 * 12];
extern const int color0[13 * 12];
extern const int brick1[15 * 12];
extern const int color1[15 * 12];
extern const int brick2[16 * 12];
extern const int color2[16 * 12];
