// How long the program has been running, counted from the start of the process (its
// exec, the dynamic loader included), not from main: the start-up figure a player
// waits through.
#pragma once

// Seconds since the process started. The kernel keeps the start in 10 ms ticks, so
// the time the program used before its own code ran (the loader's CPU) refines it.
double secondsSinceProcessStart();
