#pragma once

namespace sky {

// Seconds since this process started (from the kernel's record of its start; about 10 ms resolution).
// Negative when the start time cannot be read.
double SecondsSinceProcessStart();

}  // namespace sky
