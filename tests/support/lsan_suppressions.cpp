// Compiled into every test program: the leak suppressions of tests/support/lsan.supp.
// fontconfig and D-Bus keep a few blocks of their own for the life of the
// process without a pointer LeakSanitizer can see; they are not our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
