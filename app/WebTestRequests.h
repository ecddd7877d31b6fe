#pragma once

namespace sky {

class Engine;

// What the browser test asks the page's test hook (skyloft.test(request)):
//   "dump"               the scenario runner's `dump` JSON line (its sounds member stays empty here)
//   "press SLOT"         [x, y]: the canvas pixel (origin bottom-left) over the first cube of the figure in that slot
//   "release COL ROW"    [x, y]: where the held figure's first cube is carried over that cell
//   "widget NAME"        [x, y]: the canvas pixel where a tap on the shown widget NAME lands (the runner's `tap`)
//   "set bool KEY true|false" writes the key-value store (a test's set-up, as the runner's `set`); true when done
// A point that does not exist (no figure there, nothing held, a cell out of reach) is null.
void InstallWebTestRequests(Engine& engine);

}  // namespace sky
