#ifndef VIREO_SQLENGINE_RUREXTMETADATAHELPER_H
#define VIREO_SQLENGINE_RUREXTMETADATAHELPER_H

namespace Vireo
{
namespace SQLEngine
{
    struct RURExtMetadataIdentifier;

    // The data store's enumerator of its tables and procedures for the
    // engine's default catalog sources, made by the data engine per catalog
    // call. The store decides the order; the sources keep it.
    class RURExtMetadataHelper
    {
    public:
        virtual ~RURExtMetadataHelper();

        // Writes the next procedure's catalog, schema and name; false when
        // there are no more.
        virtual bool GetNextProcedureName(RURExtMetadataIdentifier& out_identifier) = 0;

        // The same for tables.
        virtual bool GetNextTableName(RURExtMetadataIdentifier& out_identifier) = 0;
    };
}
}

#endif
