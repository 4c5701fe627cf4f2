// The engine linked at build time, as a program would do without the
// binding: the dynamic linker loads it before main, which asks its version.
#include <vlc/vlc.h>

int main() { return libvlc_get_version() != nullptr ? 0 : 1; }
