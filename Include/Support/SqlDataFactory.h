#ifndef VIREO_SUPPORT_SQLDATAFACTORY_H
#define VIREO_SUPPORT_SQLDATAFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace Support
{
    // Picks the holder class of a value from its type description; a driver
    // adds custom types by overriding CreateNewCustomSqlData.
    class SqlDataFactory
    {
    public:
        SqlDataFactory();

        virtual ~SqlDataFactory();

        // A new holder for the metadata (which must outlive it), owned by the
        // caller.
        AutoPtr<SqlData> CreateNewSqlData(const SqlTypeMetadata& in_metadata);

    protected:
        // The base adds no custom type: an empty result.
        virtual AutoPtr<SqlData> CreateNewCustomSqlData(const SqlTypeMetadata& in_metadata);
    };
}
}

#endif
