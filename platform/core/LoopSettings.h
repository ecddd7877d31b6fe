#pragma once

namespace sky {

// What the desktop loop and the headless runner share, so a scripted run plays like the window does.
inline constexpr double kFixedStep = 1.0 / 60.0;  // seconds of one fixed frame (60 Hz)
inline constexpr double kLongestStep = 0.1;  // a stall (window drag, hidden tab) is not played back as one huge step
inline constexpr int kDefaultScreenWidth = 540;    // the portrait window, in pixels
inline constexpr int kDefaultScreenHeight = 960;

}  // namespace sky
