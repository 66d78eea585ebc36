#ifndef VIREO_ODBC_ODBCEXPORT_H
#define VIREO_ODBC_ODBCEXPORT_H

// An exported ODBC function: C linkage and visible from the library, which
// hides every other symbol.
#ifndef VIREO_ODBC_EXPORT
#define VIREO_ODBC_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#endif
