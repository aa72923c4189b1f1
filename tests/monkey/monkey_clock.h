#pragma once
// The monkey's wall clock. The program names things by the time of day (a new
// document's default name has the second in it), so a replay, which runs at
// its own pace, would meet other names than the run it replays. In the monkey
// the wall clock is a count: it starts at a fixed moment and every action
// moves it one second on, in a run and its replay alike. Elapsed time (timers,
// the watchdog) stays real.
namespace monkey {

void startVirtualClock();
void tickVirtualClock();

} // namespace monkey
