#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETKEYSET_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETKEYSET_H

#include <vector>

#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/Executor/TemporaryTable/ETColumnKey.h"
#include "SQLEngine/Executor/TemporaryTable/ETColumnKeyInfo.h"
#include "SQLEngine/RURExt/ICellComparator.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class TemporaryTableInfo;
}

namespace SQLEngine
{
    class IBookmarkComparator;
    class RURExtCustomBehaviorProvider;

    // The key columns by which rows are ordered, most significant first,
    // each with its cell comparator (the provider's for the key's type when
    // it has one, else the engine's choice by SQL type), its direction and
    // its NULL place. Immutable once built; it must outlive every row
    // comparator that reads it. It deletes the comparators it made, never a
    // borrowed bookmark comparator.
    class ETKeySet
    {
    public:
        // NULLs go first for null collation 2, for 1 on an ascending key and
        // for 0 on a descending key, else last. No key, a key without type
        // metadata, or a null collation other than 0, 1, 2 and 4 raises
        // SEInvalidArgumentException; an SQL type without a comparator
        // raises SE_ERR_INVALID_SQL_TYPE. A failed construction releases the
        // comparators made so far.
        ETKeySet(const std::vector<ETColumnKeyInfo>& in_keys, RURExtCustomBehaviorProvider& in_provider,
                 vireo_uint32 in_nullCollation);

        // One ascending key on the column with NULLs first, compared with the
        // data store's bookmark comparator (borrowed).
        ETKeySet(const IBookmarkComparator& in_comparator, vireo_uint16 in_column);

        ~ETKeySet();

        // One key per specification, of its column's type and collation. No
        // specification fails the assertion "!in_sortSpecs.empty()".
        static std::vector<ETColumnKeyInfo> KeysOf(const std::vector<SESortSpec>& in_sortSpecs,
                                                   const RUR::IColumns& in_columns);

        // The same over a table's columns, cut where the table keeps the
        // first bytes of long data.
        static std::vector<ETColumnKeyInfo> KeysOf(const std::vector<SESortSpec>& in_sortSpecs,
                                                   const RUR::TemporaryTableInfo& in_table);

        const std::vector<ETColumnKey>& GetKeySet() const
        {
            return m_keys;
        }

        size_t GetKeyCount() const
        {
            return m_keys.size();
        }

        vireo_uint16 GetColumn(size_t in_key) const
        {
            return m_keys[in_key].m_column;
        }

        // The order of two values of key in_key, direction and NULL place
        // applied: negative, 0 or positive. NULL equals NULL.
        vireo_int32 Compare(size_t in_key, bool in_leftNull, const void* in_left, vireo_uint32 in_leftLength,
                            bool in_rightNull, const void* in_right, vireo_uint32 in_rightLength) const
        {
            const ETColumnKey& key = m_keys[in_key];
            if (in_leftNull || in_rightNull)
            {
                if (in_leftNull && in_rightNull)
                {
                    return 0;
                }
                return (in_leftNull == key.m_nullsFirst) ? -1 : 1;
            }
            const vireo_int32 order = key.m_cellComparator->Compare(in_left, in_leftLength, in_right, in_rightLength);
            // Reversed by sign: a comparator may answer INT32_MIN.
            return key.m_isAscending ? order : ((order < 0) ? 1 : ((order > 0) ? -1 : 0));
        }

    private:
        ETKeySet(const ETKeySet&) = delete;
        ETKeySet& operator=(const ETKeySet&) = delete;

        void DeleteOwnedComparators();

        std::vector<ETColumnKey> m_keys;
    };
}
}

#endif
