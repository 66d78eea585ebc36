#ifndef VIREO_SQLENGINE_IINDEXMETADATA_H
#define VIREO_SQLENGINE_IINDEXMETADATA_H

#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/RURExtIndexType.h"
#include "Support/AutoVector.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class IUseableIndexMetadata;

    // The description of one index of a data-source table, read by the
    // statistics catalog, by CREATE and DROP INDEX and, for the indexes that
    // can seek, by the table materializer.
    class IIndexMetadata
    {
    public:
        virtual ~IIndexMetadata();

        // The description as one the engine can seek with; the default
        // raises SEInvalidOperationException "GetAsUseableIndexMetadata".
        virtual const IUseableIndexMetadata* GetAsUseableIndexMetadata() const;

        // Key column i is the column of key segment i; owned by the
        // description.
        virtual const Support::AutoVector<RURExtIndexColumn>& GetIndexColumns() const = 0;

        // Never empty.
        virtual const Support::vireo_wstring& GetName() const = 0;

        virtual RURExtIndexType GetType() const = 0;

        virtual bool IsPrimaryKey() const = 0;

        virtual bool IsUnique() const = 0;

        // Whether GetAsUseableIndexMetadata answers; the default says no.
        virtual bool IsUseable() const;
    };
}
}

#endif
