#pragma once

#include <functional>

class Rejilla;

// An Enter (either key) typed in `grid`'s editor belongs to the grid: the
// editor ends, the grid takes the focus back and `siguiente` moves the cursor
// on, as an Enter on the grid itself would.
void TomarEnterDelEditor(Rejilla *grid, const std::function<void()> &siguiente);
