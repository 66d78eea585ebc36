#ifndef VIREO_SQLENGINE_IINDEXMETADATA_H
#define VIREO_SQLENGINE_IINDEXMETADATA_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The description of one index of a data-source table. Only its name
    // stands yet: the key columns and the seek capabilities come with the
    // data stores' index descriptions.
    class IIndexMetadata
    {
    public:
        virtual ~IIndexMetadata();

        // Never empty.
        virtual const Support::vireo_wstring& GetName() const = 0;
    };
}
}

#endif
