// One hop of a penguin's course over the race grid: the grid point it hops
// to (row 0 is the start line, lanes 0-5) and the sideways direction that
// was drawn for it (-1, +1; 0 for a plain forward hop).
#pragma once

struct WayPointInfo {
    int row = 0;
    int lane = 0;
    int direction = 0;
};
