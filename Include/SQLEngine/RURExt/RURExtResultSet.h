#ifndef VIREO_SQLENGINE_RUREXTRESULTSET_H
#define VIREO_SQLENGINE_RUREXTRESULTSET_H

#include "RUR/IResult.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace Support
{
    class vireo_wstring;
}

namespace SQLEngine
{
    class IIndexMetadataList;

    // A table of the data source as the engine sees it: a row result with
    // its identity in the catalog. Held through SharedPtr; its count is not
    // atomic, so a table is used by one thread at a time. Only what the
    // algebraic tree reads stands yet; positioning, bookmarks and data
    // changes come with the data stores' table contract.
    class RURExtResultSet : public RUR::IResult, public Support::UnsafeSharedObject
    {
    public:
        ~RURExtResultSet() override;

        // A new table over the same data, for a copy of a statement; null
        // when the table cannot be copied.
        virtual Support::SharedPtr<RURExtResultSet> Clone() = 0;

        // An empty catalog or schema name means none; the table name is
        // never empty.
        virtual void GetCatalogName(Support::vireo_wstring& out_catalogName) = 0;
        virtual void GetSchemaName(Support::vireo_wstring& out_schemaName) = 0;
        virtual void GetTableName(Support::vireo_wstring& out_tableName) = 0;

        // The table's index descriptions, owned by the table; never null.
        virtual const IIndexMetadataList* GetIndexes() const = 0;

    protected:
        RURExtResultSet();
    };
}
}

#endif
