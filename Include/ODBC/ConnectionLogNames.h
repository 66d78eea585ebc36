#ifndef VIREO_ODBC_CONNECTIONLOGNAMES_H
#define VIREO_ODBC_CONNECTIONLOGNAMES_H

#include <cstddef>

#include <sql.h>

namespace Vireo
{
namespace ODBC
{
    // The ODBC names of connection attributes and information types, for
    // readable log lines. The tables are built when the library loads and
    // only read afterwards.
    class ConnectionLogNames
    {
    public:
        // "Unknown Attribute" for a number without a name.
        static const char* GetAttributeName(SQLINTEGER in_attribute);

        // "Unknown InfoType" for a number without a name.
        static const char* GetInfoTypeName(SQLUSMALLINT in_infoType);

        static std::size_t GetNumAttributeNames();
        static std::size_t GetNumInfoTypeNames();

    private:
        ConnectionLogNames() = delete;
    };
}
}

#endif
