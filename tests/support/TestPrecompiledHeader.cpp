// Compiles the test programs' shared precompiled header; the program itself
// has no tests.
