#ifndef VIREO_SQLENGINE_RUREXTINDEXTYPE_H
#define VIREO_SQLENGINE_RUREXTINDEXTYPE_H

namespace Vireo
{
namespace SQLEngine
{
    // The kind of an index. The statistics catalog writes the value into
    // its TYPE column unchanged, so these are ODBC's index-type codes.
    enum RURExtIndexType
    {
        RUREXT_INDEX_CLUSTERED = 1,
        RUREXT_INDEX_HASHED = 2,
        RUREXT_INDEX_OTHER = 3
    };
}
}

#endif
