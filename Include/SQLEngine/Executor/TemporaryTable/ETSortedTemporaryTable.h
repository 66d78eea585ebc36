#ifndef VIREO_SQLENGINE_ETSORTEDTEMPORARYTABLE_H
#define VIREO_SQLENGINE_ETSORTEDTEMPORARYTABLE_H

#include <string>
#include <vector>

#include "RUR/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRelationalExpr;
    class ICellComparator;
    class RURExtCustomBehaviorProvider;

    // A swap-capable table that is filled, sorted once, and then read in key
    // order. The rows stay in the row blocks of the temporary table; the
    // sort keys are kept apart, sorted in runs (unstable) and merged. NULL
    // goes first for null collation 2, for 1 with an ascending key and for 0
    // with a descending key, else last.
    class ETSortedTemporaryTable : public RUR::TemporaryTable
    {
    public:
        // An empty spec list fails the assertion; a null collation other than
        // 0, 1, 2 and 4 raises SEInvalidArgumentException. Keys of a type the
        // provider has a cell comparator for are compared with it.
        ETSortedTemporaryTable(const RUR::IMemoryContext& in_context, const std::vector<SESortSpec>& in_sortSpecs,
                               Support::AutoPtr<RUR::TemporaryTableInfo> in_info, ETRelationalExpr* in_source,
                               vireo_uint32 in_blockSizeHint, vireo_uint32 in_sortBlockCount,
                               const volatile bool& in_cancel, RURExtCustomBehaviorProvider& in_provider,
                               vireo_uint32 in_nullCollation, bool in_compress);

        ~ETSortedTemporaryTable() override;

        void AppendRow() override;

        // A value of a key column is kept for the sort as well.
        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_sqlData, vireo_uint32 in_offset) override;

        // Once, after the last row; a set cancel flag raises
        // "OperationCanceled".
        void Sort();

        // After Sort: 0 goes to the first row, RUR_DIR_NEXT to the next.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        // How a key is compared when the provider has no comparator.
        enum KeyKind
        {
            KEY_SIGNED,
            KEY_UNSIGNED,
            KEY_FLOATING,
            KEY_UTF16_LE,
            KEY_UTF32_LE,
            KEY_BYTES
        };

        struct SortKey
        {
            vireo_uint16 m_column;
            bool m_isAscending;
            KeyKind m_kind;
            ICellComparator* m_comparator;
        };

        void StorePendingKeys();
        bool RowLess(vireo_uint64 in_left, vireo_uint64 in_right) const;
        vireo_int32 CompareKey(const SortKey& in_key, const unsigned char* in_left, vireo_uint32 in_leftLength,
                               const unsigned char* in_right, vireo_uint32 in_rightLength) const;
        void CheckCancel() const;
        bool PositionAt(vireo_uint64 in_sortedIndex);

        std::vector<SortKey> m_keys;
        Support::AutoVector<ICellComparator> m_comparators;
        vireo_uint32 m_sortBlockCount;
        const volatile bool& m_cancel;
        vireo_uint32 m_nullCollation;
        // The keys of every row: per key a NULL byte, a 32-bit length and
        // the bytes; m_keyOffsets[i] is where row i begins.
        std::vector<unsigned char> m_keyArena;
        std::vector<vireo_uint64> m_keyOffsets;
        // The key values of the row being written, by key.
        std::vector<std::string> m_pendingKeys;
        std::vector<unsigned char> m_pendingNulls;
        bool m_hasPendingRow;
        std::vector<vireo_uint64> m_order;
        bool m_isSorted;
        vireo_uint64 m_position;
    };
}
}

#endif
