#ifndef VIREO_SQLENGINE_RUREXTMETADATAIDENTIFIER_H
#define VIREO_SQLENGINE_RUREXTMETADATAIDENTIFIER_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The full name of one table or procedure of the data store. A null
    // catalog or schema means the store has none.
    struct RURExtMetadataIdentifier
    {
        Support::vireo_wstring m_catalog;
        Support::vireo_wstring m_schema;
        Support::vireo_wstring m_name;
    };
}
}

#endif
