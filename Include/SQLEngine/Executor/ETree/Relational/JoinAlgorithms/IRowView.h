#ifndef VIREO_SQLENGINE_IROWVIEW_H
#define VIREO_SQLENGINE_IROWVIEW_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace SQLEngine
{
    // One row as the join parts see it: its columns by the input relation's
    // column numbers, and its info column, the last column of a stored join
    // row, which holds the row's 64-bit hash (8 bytes, native byte order).
    // The master unit hands it to the slave unit's Seek; the conditioned
    // join itself never reads through it.
    class IRowView
    {
    public:
        virtual ~IRowView();

        // The bytes of one column of the current row, null when the value is
        // NULL (out_length then 0); they stay valid until the same column is
        // read again.
        virtual const void* GetColumn(vireo_uint32& out_length, vireo_uint16 in_column) = 0;

        // The metadata of one column.
        virtual RUR::IColumn* GetColumn(vireo_uint16 in_column) = 0;

        // The current row's hash value.
        virtual vireo_uint64 ReadInfoColumn() = 0;

        // Rewrites the stored info column of the current row (8 bytes).
        virtual void UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length) = 0;

        // Sets the cached hash value of the current row.
        virtual void UpdateInfoColumn(vireo_uint64 in_value) = 0;

        // Marks the cached hash value as not (true) or as (false) belonging
        // to the current row.
        virtual void SetIsInfoStale(bool in_isStale) = 0;

        virtual bool GetIsInfoStale() const = 0;

    protected:
        IRowView();

        // The info cell of the current row as stored: column in_infoColumn
        // through GetColumn, which must give 8 bytes.
        vireo_uint64 ReadStoredInfo(vireo_uint16 in_infoColumn);

    private:
        IRowView(const IRowView&) = delete;
        IRowView& operator=(const IRowView&) = delete;
    };
}
}

#endif
