#ifndef VIREO_SQLENGINE_IINDEXMETADATALIST_H
#define VIREO_SQLENGINE_IINDEXMETADATALIST_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class vireo_wstring;
}

namespace SQLEngine
{
    class IIndexMetadata;

    // The index descriptions of one data-source table, in the table's order.
    class IIndexMetadataList
    {
    public:
        virtual ~IIndexMetadataList();

        // in_index not below the count raises SEInvalidArgumentException.
        virtual const IIndexMetadata* GetIndexMetadata(vireo_uint32 in_index) const = 0;

        // Null when no index bears the name.
        virtual const IIndexMetadata* GetIndexMetadata(const Support::vireo_wstring& in_name) const = 0;

        virtual vireo_uint32 GetIndexCount() const = 0;
    };
}
}

#endif
