// What the leak checker of the sanitizer builds leaves out in every test. libpulse, under SDL's
// sound output through a sound server, loses a few small blocks on its own threads when a device
// is closed; a LeaksIgnored cannot cover them, since it only quiets the thread that makes it.
#include "LeaksIgnored.h"

#ifdef GORB_LEAK_CHECKS
extern "C" const char* __lsan_default_suppressions() { return "leak:libpulse.so\nleak:libpulsecommon\n"; }
#endif
