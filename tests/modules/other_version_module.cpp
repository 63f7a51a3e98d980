// A module that says it belongs to another version of the program.

extern "C" __attribute__((visibility("default"))) const char* tactivo_module_version()
{
    return "0.0.0-another";
}

extern "C" __attribute__((visibility("default"))) int tactivo_test_entry()
{
    return 1;
}
