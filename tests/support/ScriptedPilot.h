#pragma once

// The ship flown by a script, for tests that play battles: each call is one
// logic step's worth of flying. The shield is kept full, so the ship
// survives to the end; it moves under the lowest enemy in view (at most
// 1.5 units a step) and keeps its first weapon firing.
void flyScriptedShip();
