#pragma once
// Ends the process once the program has destroyed everything it owns.
//
// Qt 6.4's PulseAudio backend disconnects from the audio server without
// holding its own lock when the library shuts down at exit, and now and then
// aborts the process there, after the store was saved. Ending without the
// libraries' exit-time teardown avoids that. In sanitizer builds the leak
// check runs first, so leaks are still reported.
[[noreturn]] void EndProcess(int status);
