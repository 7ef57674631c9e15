// The two free helpers every mini-game uses. Game thread only.
#pragma once

// A random integer in the closed range [a, b], one draw from the engine's random source (no
// retries, so it never loops). The range's ends may come in either order; a lower end below 0
// acts as 0, as the games' ranges expect (createRandomInt(-96, 192) gives 0 to 192); a range
// wholly below 0 gives its lower end without drawing.
int createRandomInt(int a, int b);

// Distances and speeds authored for the 320 x 480 base, in design units: x + x.
float dynamicValue(float x);
