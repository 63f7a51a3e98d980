// The program version a module was built with: the program uses a module of
// its own version only (see publish/program_module.h).

extern "C" __attribute__((visibility("default"))) const char* tactivo_module_version()
{
    return TACTIVO_VERSION;
}
