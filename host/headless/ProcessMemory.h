// The runner's own memory, as the system counts it: the resident set now and its
// peak since the process started, in kilobytes, for run reports and the monkey's
// start/end figures. Linux: /proc/self/statm and getrusage. Never allocates much,
// never fails loudly: an unreadable figure is -1.
#pragma once

namespace eng::host {

long residentKb();
long peakResidentKb();

}  // namespace eng::host
