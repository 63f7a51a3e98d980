// The window suites' shared precompiled headers are made for this library;
// it has nothing of its own to compile.
