#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <queue>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURDirection.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/RURExt/ICellComparator.h"
#include "SQLEngine/RURExt/ICellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SORTED_TABLE_FILE = "Executor/TemporaryTable/ETSortedTemporaryTable";

        // The ODBC codes of SQL_NULL_COLLATION the sorter knows.
        const vireo_uint32 NULLS_HIGH = 0;
        const vireo_uint32 NULLS_LOW = 1;
        const vireo_uint32 NULLS_AT_START = 2;
        const vireo_uint32 NULLS_AT_END = 4;

        // How often the merge looks at the cancel flag.
        const vireo_uint64 MERGE_CANCEL_INTERVAL = 4096;

        // Long data keeps this many bytes in the row, as the engine's other
        // temporary tables do.
        const vireo_uint32 SORTED_LONG_DATA_WIDTH = 256;

        template <typename T>
        T ReadSortKeyValue(const unsigned char* in_bytes)
        {
            T value;
            std::memcpy(&value, in_bytes, sizeof(value));
            return value;
        }

        template <typename T>
        vireo_int32 CompareSortKeyValues(T in_left, T in_right)
        {
            return (in_left < in_right) ? -1 : ((in_right < in_left) ? 1 : 0);
        }

        vireo_int64 ReadSignedKey(const unsigned char* in_bytes, vireo_uint32 in_length)
        {
            switch (in_length)
            {
                case 1: return ReadSortKeyValue<vireo_int8>(in_bytes);
                case 2: return ReadSortKeyValue<vireo_int16>(in_bytes);
                case 4: return ReadSortKeyValue<vireo_int32>(in_bytes);
                default: return ReadSortKeyValue<vireo_int64>(in_bytes);
            }
        }

        vireo_uint64 ReadUnsignedKey(const unsigned char* in_bytes, vireo_uint32 in_length)
        {
            switch (in_length)
            {
                case 1: return ReadSortKeyValue<vireo_uint8>(in_bytes);
                case 2: return ReadSortKeyValue<vireo_uint16>(in_bytes);
                case 4: return ReadSortKeyValue<vireo_uint32>(in_bytes);
                default: return ReadSortKeyValue<vireo_uint64>(in_bytes);
            }
        }

        vireo_int32 CompareKeyBytes(const unsigned char* in_left, vireo_uint32 in_leftLength,
                                    const unsigned char* in_right, vireo_uint32 in_rightLength)
        {
            const int common = std::memcmp(in_left, in_right, std::min(in_leftLength, in_rightLength));
            if (0 != common)
            {
                return (common < 0) ? -1 : 1;
            }
            return CompareSortKeyValues(in_leftLength, in_rightLength);
        }

        // Little-endian code units of in_width bytes, in code-unit order;
        // big-endian units and UTF-8 already order as their bytes do.
        vireo_uint32 ReadLittleEndianUnit(const unsigned char* in_bytes, vireo_uint32 in_width)
        {
            vireo_uint32 unit = 0;
            for (vireo_uint32 i = in_width; i > 0; --i)
            {
                unit = (unit << 8) | in_bytes[i - 1];
            }
            return unit;
        }

        vireo_int32 CompareLittleEndianUnits(vireo_uint32 in_width, const unsigned char* in_left,
                                             vireo_uint32 in_leftLength, const unsigned char* in_right,
                                             vireo_uint32 in_rightLength)
        {
            const vireo_uint32 units = std::min(in_leftLength, in_rightLength) / in_width;
            for (vireo_uint32 i = 0; i < units; ++i)
            {
                const vireo_uint32 left = ReadLittleEndianUnit(in_left + in_width * i, in_width);
                const vireo_uint32 right = ReadLittleEndianUnit(in_right + in_width * i, in_width);
                const vireo_int32 unit = CompareSortKeyValues(left, right);
                if (0 != unit)
                {
                    return unit;
                }
            }
            return CompareSortKeyValues(in_leftLength, in_rightLength);
        }

        // One key of a row in the arena.
        struct StoredSortKey
        {
            bool m_isNull;
            vireo_uint32 m_length;
            const unsigned char* m_bytes;
        };

        StoredSortKey ReadStoredSortKey(const unsigned char*& io_cursor)
        {
            StoredSortKey key;
            key.m_isNull = (0 != io_cursor[0]);
            std::memcpy(&key.m_length, io_cursor + 1, sizeof(key.m_length));
            key.m_bytes = io_cursor + 1 + sizeof(key.m_length);
            io_cursor = key.m_bytes + key.m_length;
            return key;
        }
    }

    ETSortedTemporaryTable::ETSortedTemporaryTable(const RUR::IMemoryContext& in_context,
                                                   const std::vector<SESortSpec>& in_sortSpecs,
                                                   AutoPtr<RUR::TemporaryTableInfo> in_info, ETRelationalExpr*,
                                                   vireo_uint32 in_blockSizeHint, vireo_uint32 in_sortBlockCount,
                                                   const volatile bool& in_cancel,
                                                   RURExtCustomBehaviorProvider& in_provider,
                                                   vireo_uint32 in_nullCollation, bool in_compress) :
        RUR::TemporaryTable(in_context, in_info, SORTED_LONG_DATA_WIDTH, in_blockSizeHint, in_sortBlockCount,
                            new ETMSSwapAssistant(0), in_compress),
        m_sortBlockCount(std::max<vireo_uint32>(in_sortBlockCount, 1)),
        m_cancel(in_cancel),
        m_nullCollation(in_nullCollation),
        m_hasPendingRow(false),
        m_isSorted(false),
        m_position(0)
    {
        VIREO_ASSERT_MSG(!in_sortSpecs.empty(), "%s", "!in_sortSpecs.empty()");
        if ((NULLS_HIGH != in_nullCollation) && (NULLS_LOW != in_nullCollation) &&
            (NULLS_AT_START != in_nullCollation) && (NULLS_AT_END != in_nullCollation))
        {
            SE_THROW_INVALID_ARG(SORTED_TABLE_FILE);
        }
        ICellComparatorFactory* comparators = in_provider.GetCellComparatorFactory();
        m_comparators.reserve(in_sortSpecs.size());
        for (const SESortSpec& spec : in_sortSpecs)
        {
            const SqlTypeMetadata& type = *m_info->m_columns->GetColumn(spec.m_colNumber)->GetMetadata();
            SortKey key = { spec.m_colNumber, spec.m_isAscending, KEY_BYTES, nullptr };
            if (nullptr != comparators)
            {
                key.m_comparator = comparators->MakeNewCellComparator(type);
                m_comparators.push_back(key.m_comparator);
            }
            if (type.IsIntegerType())
            {
                key.m_kind = type.IsUnsigned() ? KEY_UNSIGNED : KEY_SIGNED;
            }
            else if (type.IsApproximateNumericType())
            {
                key.m_kind = KEY_FLOATING;
            }
            else if (type.IsCharacterType() || type.IsWideCharacterType())
            {
                // Little-endian code units do not order as their bytes do.
                if (ENC_UTF16_LE == type.GetEncoding())
                {
                    key.m_kind = KEY_UTF16_LE;
                }
                else if (ENC_UTF32_LE == type.GetEncoding())
                {
                    key.m_kind = KEY_UTF32_LE;
                }
            }
            m_keys.push_back(key);
        }
        m_pendingKeys.resize(m_keys.size());
        m_pendingNulls.resize(m_keys.size(), 1);
    }

    ETSortedTemporaryTable::~ETSortedTemporaryTable()
    {
    }

    void ETSortedTemporaryTable::AppendRow()
    {
        VIREO_ASSERT_MSG(!m_isSorted, "%s", "!m_isSorted");
        StorePendingKeys();
        RUR::TemporaryTable::AppendRow();
        m_hasPendingRow = true;
    }

    bool ETSortedTemporaryTable::WriteData(vireo_uint16 in_column, SqlData* in_sqlData, vireo_uint32 in_offset)
    {
        const bool result = RUR::TemporaryTable::WriteData(in_column, in_sqlData, in_offset);
        for (size_t i = 0; i < m_keys.size(); ++i)
        {
            if (m_keys[i].m_column != in_column)
            {
                continue;
            }
            const bool isNull = (nullptr == in_sqlData) || in_sqlData->IsNull();
            const char* bytes = isNull ? "" : static_cast<const char*>(in_sqlData->GetBuffer());
            const size_t length = isNull ? 0 : in_sqlData->GetLength();
            if (0 == in_offset)
            {
                m_pendingKeys[i].assign(bytes, length);
            }
            else
            {
                m_pendingKeys[i].append(bytes, length);
            }
            m_pendingNulls[i] = isNull ? 1 : 0;
        }
        return result;
    }

    void ETSortedTemporaryTable::StorePendingKeys()
    {
        if (!m_hasPendingRow)
        {
            return;
        }
        m_keyOffsets.push_back(m_keyArena.size());
        for (size_t i = 0; i < m_keys.size(); ++i)
        {
            const vireo_uint32 length = static_cast<vireo_uint32>(m_pendingKeys[i].size());
            m_keyArena.push_back(m_pendingNulls[i]);
            const unsigned char* lengthBytes = reinterpret_cast<const unsigned char*>(&length);
            m_keyArena.insert(m_keyArena.end(), lengthBytes, lengthBytes + sizeof(length));
            m_keyArena.insert(m_keyArena.end(), m_pendingKeys[i].begin(), m_pendingKeys[i].end());
            m_pendingKeys[i].clear();
            m_pendingNulls[i] = 1;
        }
        m_hasPendingRow = false;
    }

    vireo_int32 ETSortedTemporaryTable::CompareKey(const SortKey& in_key, const unsigned char* in_left,
                                                   vireo_uint32 in_leftLength, const unsigned char* in_right,
                                                   vireo_uint32 in_rightLength) const
    {
        if (nullptr != in_key.m_comparator)
        {
            return in_key.m_comparator->Compare(in_left, in_leftLength, in_right, in_rightLength);
        }
        switch (in_key.m_kind)
        {
            case KEY_SIGNED:
                return CompareSortKeyValues(ReadSignedKey(in_left, in_leftLength),
                                            ReadSignedKey(in_right, in_rightLength));
            case KEY_UNSIGNED:
                return CompareSortKeyValues(ReadUnsignedKey(in_left, in_leftLength),
                                            ReadUnsignedKey(in_right, in_rightLength));
            case KEY_FLOATING:
                return (sizeof(float) == in_leftLength)
                           ? CompareSortKeyValues(ReadSortKeyValue<float>(in_left), ReadSortKeyValue<float>(in_right))
                           : CompareSortKeyValues(ReadSortKeyValue<double>(in_left),
                                                  ReadSortKeyValue<double>(in_right));
            case KEY_UTF16_LE:
                return CompareLittleEndianUnits(2, in_left, in_leftLength, in_right, in_rightLength);
            case KEY_UTF32_LE:
                return CompareLittleEndianUnits(4, in_left, in_leftLength, in_right, in_rightLength);
            case KEY_BYTES:
                break;
        }
        return CompareKeyBytes(in_left, in_leftLength, in_right, in_rightLength);
    }

    bool ETSortedTemporaryTable::RowLess(vireo_uint64 in_left, vireo_uint64 in_right) const
    {
        const unsigned char* left = m_keyArena.data() + m_keyOffsets[in_left];
        const unsigned char* right = m_keyArena.data() + m_keyOffsets[in_right];
        for (const SortKey& key : m_keys)
        {
            const StoredSortKey leftKey = ReadStoredSortKey(left);
            const StoredSortKey rightKey = ReadStoredSortKey(right);
            if (leftKey.m_isNull || rightKey.m_isNull)
            {
                if (leftKey.m_isNull && rightKey.m_isNull)
                {
                    continue;
                }
                const bool nullsFirst = (NULLS_AT_START == m_nullCollation) ||
                                        ((NULLS_LOW == m_nullCollation) && key.m_isAscending) ||
                                        ((NULLS_HIGH == m_nullCollation) && !key.m_isAscending);
                return leftKey.m_isNull == nullsFirst;
            }
            vireo_int32 order =
                CompareKey(key, leftKey.m_bytes, leftKey.m_length, rightKey.m_bytes, rightKey.m_length);
            if (!key.m_isAscending)
            {
                order = -order;
            }
            if (0 != order)
            {
                return order < 0;
            }
        }
        return false;
    }

    void ETSortedTemporaryTable::CheckCancel() const
    {
        CheckAndThrowIfCanceled(m_cancel);
    }

    void ETSortedTemporaryTable::Sort()
    {
        VIREO_ASSERT_MSG(!m_isSorted, "%s", "!m_isSorted");
        StorePendingKeys();
        const vireo_uint64 rowCount = m_keyOffsets.size();
        auto less = [this](vireo_uint64 in_left, vireo_uint64 in_right) { return RowLess(in_left, in_right); };

        // Runs sorted in memory, then merged.
        std::vector<vireo_uint64> rows(rowCount);
        for (vireo_uint64 i = 0; i < rowCount; ++i)
        {
            rows[i] = i;
        }
        const vireo_uint64 runLength =
            std::max<vireo_uint64>(1, (rowCount + m_sortBlockCount - 1) / m_sortBlockCount);
        std::vector<std::pair<vireo_uint64, vireo_uint64>> runs;
        for (vireo_uint64 start = 0; start < rowCount; start += runLength)
        {
            CheckCancel();
            const vireo_uint64 end = std::min(rowCount, start + runLength);
            std::sort(rows.begin() + start, rows.begin() + end, less);
            runs.emplace_back(start, end);
        }

        // The heap's top is the run whose next row comes first.
        auto later = [&](const std::pair<vireo_uint64, vireo_uint64>& in_left,
                         const std::pair<vireo_uint64, vireo_uint64>& in_right) {
            return RowLess(rows[in_right.first], rows[in_left.first]);
        };
        std::priority_queue<std::pair<vireo_uint64, vireo_uint64>, std::vector<std::pair<vireo_uint64, vireo_uint64>>,
                            decltype(later)>
            heads(later, runs);
        std::vector<vireo_uint64> order;
        order.reserve(rowCount);
        while (!heads.empty())
        {
            if (0 == (order.size() % MERGE_CANCEL_INTERVAL))
            {
                CheckCancel();
            }
            std::pair<vireo_uint64, vireo_uint64> run = heads.top();
            heads.pop();
            order.push_back(rows[run.first]);
            if (++run.first < run.second)
            {
                heads.push(run);
            }
        }
        m_order.swap(order);
        m_isSorted = true;
        m_position = 0;
    }

    bool ETSortedTemporaryTable::PositionAt(vireo_uint64 in_sortedIndex)
    {
        m_position = in_sortedIndex;
        m_moved = true;
        if (in_sortedIndex >= m_order.size())
        {
            m_swapManager->MarkFinishRetrieving(nullptr);
            m_currentBlock = nullptr;
            return false;
        }
        m_currentRow = m_order[in_sortedIndex];
        m_swapManager->MoveToRow(m_currentBlock, m_currentRow, true);
        return true;
    }

    bool ETSortedTemporaryTable::Move(RUR::RURDirection in_direction, vireo_int32)
    {
        VIREO_ASSERT_MSG(m_isSorted, "%s", "m_isSorted");
        if (DIR_FIRST == static_cast<vireo_int32>(in_direction))
        {
            return PositionAt(0);
        }
        if (RUR::RUR_DIR_NEXT != in_direction)
        {
            SE_THROW_INVALID_ARG(SORTED_TABLE_FILE);
        }
        return PositionAt(m_moved ? m_position + 1 : 0);
    }
}
}
