#ifndef VIREO_SQLENGINE_IUSEABLEINDEXMETADATA_H
#define VIREO_SQLENGINE_IUSEABLEINDEXMETADATA_H

#include <map>
#include <set>

#include "SQLEngine/RURExt/IIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtColumnConditionType.h"

namespace Vireo
{
namespace SQLEngine
{
    // The description of an index the engine may seek: what a seek on it
    // may ask and what its rows carry. A data source implements it for
    // every such index; it answers IsUseable with true and
    // GetAsUseableIndexMetadata with itself.
    class IUseableIndexMetadata : public IIndexMetadata
    {
    public:
        ~IUseableIndexMetadata() override;

        // Whether an equality seek on NULL finds the rows whose key column
        // in_column is NULL.
        virtual bool SupportsNullSeek(vireo_uint16 in_column) const = 0;

        // Whether the opened index gives the table bookmark of each row.
        virtual bool CanProduceTableBookmarks() const = 0;

        // The table column numbers whose values the index's rows carry.
        virtual const std::set<vireo_uint16>& GetIncludedColumns() const = 0;

        // Table column number to column number in the index's rows; every
        // key below the table's column count, no value SE_INVALID_COLUMN_NUMBER.
        virtual const std::map<vireo_uint16, vireo_uint16>& GetColumnMap() const = 0;

        // Whether a last column condition of the kind may follow the
        // equality segments on key column in_column.
        virtual bool IsColumnConditionSupported(RURExtColumnConditionType in_type,
                                                vireo_uint16 in_column) const = 0;

        // Whether the index returns rows in the table's bookmark order.
        virtual bool AreBookmarksOrdered() const = 0;

        // Whether a seek may fix fewer key columns than the index has.
        virtual bool SupportsPartialKeySeek() const = 0;

        // 0 (the default): the index cannot serve an UPDATE.
        virtual vireo_int32 GetUpdateSupport() const;

        // 0 (the default); the engine ignores bit 0.
        virtual vireo_int32 GetUpsertSupport() const;

        // 0 (the default): the index cannot serve a DELETE.
        virtual vireo_int32 GetDeleteSupport() const;

        // False by default.
        virtual bool RequireBookmarkCaching() const;

        // The description itself.
        const IUseableIndexMetadata* GetAsUseableIndexMetadata() const override;

        bool IsUseable() const override;
    };
}
}

#endif
