#ifndef VIREO_ODBC_INFOTYPESTRINGS_H
#define VIREO_ODBC_INFOTYPESTRINGS_H

#include <cstddef>

#include <sql.h>

namespace Vireo
{
namespace ODBC
{
    // The ODBC names of the information types, for the connection's log line
    // of SQLGetInfoW. The table is built while the library loads and only
    // read afterwards, so lookups take no lock.
    class InfoTypeStrings
    {
    public:
        // The name of the information type, or null when it has none (the
        // caller then writes "Unknown InfoType").
        static const char* Find(SQLUSMALLINT in_infoType);

        static std::size_t GetCount();

        // How many (number, name) pairs the table was built from; a pair
        // whose number is already present keeps the earlier name.
        static std::size_t GetInsertionCount();

    private:
        InfoTypeStrings() = delete;
    };
}
}

#endif
