#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"

#include <cstring>

#include "RUR/RURException.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/RowBlockProperties.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "RUR/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETLongValueSource.h"
#include "SQLEngine/RURExt/ICellComparator.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // What a present empty cell points at: never null, so that it is not
        // taken for NULL.
        const unsigned char ROW_COMPARATOR_EMPTY_CELL = 0;

        // Whether a cut value has a byte from in_from on that no trimming of
        // blanks and tabs can remove (ET_CUT_TRIMMED_BYTES).
        bool KeepsByteFrom(const unsigned char* in_cell, vireo_uint32 in_length, vireo_uint32 in_from)
        {
            for (vireo_uint32 i = in_length; i > in_from; --i)
            {
                const unsigned char byte = in_cell[i - 1];
                if ((0x00 != byte) && (0x09 != byte) && (0x20 != byte))
                {
                    return true;
                }
            }
            return false;
        }

        // Whether the order of two long values' first bytes, in_order, is the
        // order of the values whole; a cell of the cut length may be the
        // first bytes of a longer value, any shorter one is whole.
        bool FirstBytesDecide(ETCutPrefixOrder in_cutOrder, vireo_int32 in_order, const unsigned char* in_cell1,
                              vireo_uint32 in_length1, bool in_isCut1, const unsigned char* in_cell2,
                              vireo_uint32 in_length2, bool in_isCut2)
        {
            if (!in_isCut1 && !in_isCut2)
            {
                return true;
            }
            // Equal first bytes: what follows them decides.
            if (0 == in_order)
            {
                return false;
            }
            switch (in_cutOrder)
            {
                case ET_CUT_BYTES:
                    // Unequal bytes decide; a common prefix with unequal
                    // lengths has the whole shorter value first.
                    return true;
                case ET_CUT_TRIMMED_BYTES:
                {
                    const vireo_uint32 common = (in_length1 < in_length2) ? in_length1 : in_length2;
                    vireo_uint32 first = 0;
                    while ((first < common) && (in_cell1[first] == in_cell2[first]))
                    {
                        ++first;
                    }
                    // One holds all of the other, a whole shorter value that
                    // the trim left shorter still.
                    if (first == common)
                    {
                        return true;
                    }
                    // Else the first difference decides unless trimming can
                    // reach it: a cut value's blanks may go on past its cut.
                    return (!in_isCut1 || KeepsByteFrom(in_cell1, in_length1, first)) &&
                           (!in_isCut2 || KeepsByteFrom(in_cell2, in_length2, first));
                }
                default:
                    return false;
            }
        }

        // Reversed by sign: a comparator may answer INT32_MIN.
        vireo_int32 Reversed(vireo_int32 in_order)
        {
            return (in_order < 0) ? 1 : ((in_order > 0) ? -1 : 0);
        }

        [[noreturn]] void ThrowInvalidKeyColumn()
        {
            VIREO_THROW(RUR::RURException(Support::DIAG_GENERAL_ERROR, Support::vireo_wstring(L"SwapInvalidColumnNum"),
                                          std::vector<Support::vireo_wstring>(), -1, -1));
        }
    }

    ETRowComparator::ETRowComparator() :
        m_data0(nullptr),
        m_data1(nullptr),
        m_values0(nullptr),
        m_values1(nullptr),
        m_keySet(nullptr),
        m_rowProperties(nullptr),
        m_longValues(nullptr),
        m_isRowBlockMode(false)
    {
    }

    ETRowComparator::ETRowComparator(const RUR::RowProperties& in_properties) : ETRowComparator()
    {
        m_rowProperties = &in_properties;
    }

    ETRowComparator::ETRowComparator(const ETKeySet& in_keySet) : ETRowComparator()
    {
        m_keySet = &in_keySet.GetKeySet();
        VIREO_ASSERT_MSG(m_keySet, "%s", "m_keySet");
    }

    void ETRowComparator::SetKeySet(const ETKeySet& in_keySet)
    {
        m_keySet = &in_keySet.GetKeySet();
    }

    void ETRowComparator::SetData(RUR::RowBlock* in_block0, RUR::RowBlock* in_block1)
    {
        m_data0 = in_block0;
        m_data1 = in_block1;
        m_values0 = nullptr;
        m_values1 = nullptr;
        m_isRowBlockMode = true;
    }

    void ETRowComparator::SetData(RUR::RowBlock* in_block)
    {
        SetData(in_block, in_block);
    }

    void ETRowComparator::SetData(std::vector<Support::SqlData*>* in_row0, std::vector<Support::SqlData*>* in_row1)
    {
        m_values0 = in_row0;
        m_values1 = in_row1;
        m_data0 = nullptr;
        m_data1 = nullptr;
        m_isRowBlockMode = false;
    }

    vireo_int32 ETRowComparator::CompareCells(const ETColumnKey& in_key, const void* in_cell1, vireo_uint32 in_length1,
                                              const void* in_cell2, vireo_uint32 in_length2, bool in_ordered)
    {
        if ((nullptr == in_cell1) || (nullptr == in_cell2))
        {
            if (in_cell1 == in_cell2)
            {
                return 0;
            }
            // Equality needs only "unequal"; the order's NULL place has the
            // direction folded in already.
            return ((nullptr == in_cell1) == (in_key.m_nullsFirst || !in_ordered)) ? -1 : 1;
        }
        VIREO_ASSERT_MSG(in_key.m_cellComparator, "%s", "currKey.m_cellComparator");
        const vireo_int32 order = in_key.m_cellComparator->Compare(in_cell1, in_length1, in_cell2, in_length2);
        if (in_key.m_isAscending || !in_ordered)
        {
            return order;
        }
        return Reversed(order);
    }

    vireo_int32 ETRowComparator::CompareLongCells(const ETColumnKey& in_key, const void* in_cell1,
                                                  vireo_uint32 in_length1, vireo_uint64 in_rowNum1,
                                                  const void* in_cell2, vireo_uint32 in_length2,
                                                  vireo_uint64 in_rowNum2) const
    {
        VIREO_ASSERT_MSG(in_key.m_cellComparator, "%s", "currKey.m_cellComparator");
        const vireo_int32 order = in_key.m_cellComparator->Compare(in_cell1, in_length1, in_cell2, in_length2);
        const vireo_uint32 cutLength = RUR::TemporaryTable::GetMaxCachedLOBSize();
        const bool isCut1 = in_length1 >= cutLength;
        const bool isCut2 = in_length2 >= cutLength;
        if (FirstBytesDecide(in_key.m_cutOrder, order, static_cast<const unsigned char*>(in_cell1), in_length1,
                             isCut1, static_cast<const unsigned char*>(in_cell2), in_length2, isCut2))
        {
            return order;
        }
        const void* whole1 = in_cell1;
        const void* whole2 = in_cell2;
        if (isCut1)
        {
            whole1 = m_longValues->GetWholeValue(in_length1, *m_data0, in_rowNum1, in_key.m_column, 0);
        }
        if (isCut2)
        {
            whole2 = m_longValues->GetWholeValue(in_length2, *m_data1, in_rowNum2, in_key.m_column, 1);
        }
        return in_key.m_cellComparator->Compare(whole1, in_length1, whole2, in_length2);
    }

    const void* ETRowComparator::GetBufferCell(vireo_uint32& out_length, vireo_uint16 in_column,
                                               const unsigned char* in_rowBuffer) const
    {
        if (in_column >= m_rowProperties->m_colProperties.size())
        {
            ThrowInvalidKeyColumn();
        }
        const RUR::ColumnProperties& column = m_rowProperties->m_colProperties[in_column];
        const unsigned char* cell = in_rowBuffer + column.m_offset;
        if (0 == cell[0])
        {
            return nullptr;
        }
        if (column.m_hasLength)
        {
            std::memcpy(&out_length, cell + RUR::RAW_CELL_HEADER, sizeof(out_length));
            return cell + RUR::RAW_CELL_HEADER + RUR::RAW_CELL_LENGTH;
        }
        out_length = column.m_width - RUR::RAW_CELL_HEADER;
        return cell + RUR::RAW_CELL_HEADER;
    }

    vireo_int32 ETRowComparator::CompareBuffers(const unsigned char* in_rowBuffer1, const unsigned char* in_rowBuffer2,
                                                bool in_ordered) const
    {
        VIREO_ASSERT_MSG(IsKeySetSet(), "%s", "IsKeySetSet()");
        VIREO_ASSERT_MSG(in_rowBuffer1, "%s", "in_rowBuffer1");
        VIREO_ASSERT_MSG(in_rowBuffer2, "%s", "in_rowBuffer2");
        VIREO_ASSERT_MSG(m_rowProperties, "%s", "m_rowProperties");
        for (const ETColumnKey& key : *m_keySet)
        {
            vireo_uint32 length1 = 0;
            vireo_uint32 length2 = 0;
            const void* cell1 = GetBufferCell(length1, key.m_column, in_rowBuffer1);
            const void* cell2 = GetBufferCell(length2, key.m_column, in_rowBuffer2);
            const vireo_int32 order = CompareCells(key, cell1, length1, cell2, length2, in_ordered);
            if (0 != order)
            {
                return order;
            }
        }
        return 0;
    }

    bool ETRowComparator::operator()(const unsigned char* in_rowBuffer1, const unsigned char* in_rowBuffer2) const
    {
        return CompareBuffers(in_rowBuffer1, in_rowBuffer2, true) < 0;
    }

    bool ETRowComparator::AreEqual(const unsigned char* in_rowBuffer1, const unsigned char* in_rowBuffer2) const
    {
        return 0 == CompareBuffers(in_rowBuffer1, in_rowBuffer2, false);
    }

    const void* ETRowComparator::GetCellData(vireo_uint32& out_length, vireo_uint16 in_column, vireo_uint64 in_rowNum,
                                             bool in_first) const
    {
        if (m_isRowBlockMode)
        {
            const RUR::RowBlock* block = in_first ? m_data0 : m_data1;
            if (in_first)
            {
                VIREO_ASSERT_MSG(m_data0 && m_data0->HasRow(in_rowNum), "%s", "m_data0->HasRow(in_rowNum)");
            }
            else
            {
                VIREO_ASSERT_MSG(m_data1 && m_data1->HasRow(in_rowNum), "%s", "m_data1->HasRow(in_rowNum)");
            }
            // The compressed cell table is indexed unchecked: its key set
            // must name the block's columns only.
            if (!block->m_properties->m_useCompression)
            {
                block->CheckColumn(in_column);
            }
            const val_s cell = block->GetCell(in_rowNum, in_column);
            if (cell.leng < 0)
            {
                return nullptr;
            }
            out_length = static_cast<vireo_uint32>(cell.leng);
            return (nullptr == cell.data) ? &ROW_COMPARATOR_EMPTY_CELL : cell.data;
        }
        if (in_first)
        {
            VIREO_ASSERT_MSG(0 == in_rowNum, "%s", "0 == in_rowNum");
        }
        else
        {
            VIREO_ASSERT_MSG(1 == in_rowNum, "%s", "1 == in_rowNum");
        }
        const std::vector<Support::SqlData*>* values = in_first ? m_values0 : m_values1;
        VIREO_ASSERT_MSG(values, "%s", in_first ? "m_values0" : "m_values1");
        Support::SqlData* data = (*values)[in_column];
        if (data->IsNull())
        {
            return nullptr;
        }
        out_length = data->GetLength();
        const void* bytes = data->GetBuffer();
        return (nullptr == bytes) ? &ROW_COMPARATOR_EMPTY_CELL : bytes;
    }

    vireo_int32 ETRowComparator::CompareRows(vireo_uint64 in_rowNum1, vireo_uint64 in_rowNum2, bool in_ordered) const
    {
        VIREO_ASSERT_MSG(IsKeySetSet(), "%s", "IsKeySetSet()");
        for (const ETColumnKey& key : *m_keySet)
        {
            vireo_uint32 length1 = 0;
            vireo_uint32 length2 = 0;
            const void* cell1 = GetCellData(length1, key.m_column, in_rowNum1, true);
            const void* cell2 = GetCellData(length2, key.m_column, in_rowNum2, false);
            vireo_int32 order = 0;
            if ((ET_CUT_NEVER != key.m_cutOrder) && (nullptr != m_longValues) && m_isRowBlockMode &&
                (nullptr != cell1) && (nullptr != cell2))
            {
                const vireo_int32 ascending =
                    CompareLongCells(key, cell1, length1, in_rowNum1, cell2, length2, in_rowNum2);
                order = (key.m_isAscending || !in_ordered) ? ascending : Reversed(ascending);
            }
            else
            {
                order = CompareCells(key, cell1, length1, cell2, length2, in_ordered);
            }
            if (0 != order)
            {
                return order;
            }
        }
        return 0;
    }

    vireo_int32 ETRowComparator::Compare(vireo_uint64 in_rowNum1, vireo_uint64 in_rowNum2) const
    {
        return CompareRows(in_rowNum1, in_rowNum2, true);
    }

    bool ETRowComparator::AreEqual(vireo_uint64 in_rowNum1, vireo_uint64 in_rowNum2) const
    {
        return 0 == CompareRows(in_rowNum1, in_rowNum2, false);
    }
}
}
