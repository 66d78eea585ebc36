/*
 * Groups the rows of an input and folds each into the aggregate states of its group. The first
 * MoveToNextRow drains the input into a hash map, and that call and the later ones step through
 * the groups. A group's key is one byte string, the flagged sort keys of its grouping columns
 * joined, and its map row holds that key, the states and the length of each key part. RetrieveData
 * cuts the key apart again with those lengths, or asks a state for its result. The member
 * m_keyOffsets holds part lengths while filling and offsets while reading, so the two phases must
 * not be mixed.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapper.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "RUR/ICollation.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURBinaryCollationSortKeyGetter.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeBinaryHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMap.h"
#include "SQLEngine/Executor/TemporaryTable/ETStoredValue.h"
#include "SQLEngine/Executor/TemporaryTable/RowForm.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSortKeyGetterFactory.h"
#include "Support/SharedPtr.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace
{
    const Vireo::SQLEngine::ETMoveRequest HASH_STORE_NEXT_ROW(Vireo::RUR::RUR_DIR_NEXT, 0);

    const vireo_uint32 INITIAL_KEY_BUFFER_SIZE = 256;
    // The key-part lengths are stored as 32-bit integers.
    const vireo_uint32 KEY_LENGTH_ALIGNMENT = 4;

    // The byte-wise getter's key of no bytes: its terminator alone.
    const vireo_uint32 TRIMMED_AWAY_KEY_LENGTH = 1;

    // The getter of a key column. Character data under the byte-wise
    // collation is keyed trimmed, as that collation's comparisons see it.
    Vireo::Support::AutoPtr<Vireo::Support::ISortKeyGetter> CreateGroupingKeyGetter(
        Vireo::SQLEngine::RURExtDataEngineContext& in_context, const Vireo::RUR::IColumn& in_column)
    {
        using namespace Vireo;
        if (SQLEngine::ETHashAggWrapper::IsKeyedTrimmed(in_column))
        {
            return Support::AutoPtr<Support::ISortKeyGetter>(
                new RUR::RURBinaryCollationSortKeyGetter(in_column.GetMetadata()->GetEncoding()));
        }
        SQLEngine::RURExtCustomBehaviorProvider* provider = in_context.GetCustomBehaviorProvider();
        VIREO_ASSERT(provider && provider->GetSortKeyGetterFactory());
        return provider->GetSortKeyGetterFactory()->CreateSortKeyGetter(in_column);
    }

    typedef Vireo::SQLEngine::ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateUpdater GreatestValueUpdater;
}

namespace Vireo
{
namespace SQLEngine
{
    // Lays out the map's rows and prepares the buffers reused for each input row. The map itself
    // is made by the derived constructors, which need the row form, the alignment and the final
    // list of states from here.
    ETHashAggWrapper::ETHashAggWrapper(vireo_uint32 in_groupingCount, vireo_uint32 in_aggregateCount,
                                       RUR::IColumns& in_columns, RURExtDataEngineContext& in_context,
                                       ETRelationalExpr& in_input,
                                       const std::vector<ETHashAggrFnWrapper*>& in_wrappers) :
        m_columns(in_columns),
        m_aggregateColumnCnt(VIREO_NUMBER_CAST(vireo_uint16, in_aggregateCount)),
        m_stateCnt(m_aggregateColumnCnt),
        m_aggregateFunctions(in_wrappers),
        m_alignment(KEY_LENGTH_ALIGNMENT),
        m_rowAllocator(&m_allocator),
        m_keyColumnCnt(VIREO_NUMBER_CAST(vireo_uint16, in_groupingCount)),
        m_child(in_input),
        m_isFilled(false),
        m_isOnRow(false),
        m_keyBufSize(INITIAL_KEY_BUFFER_SIZE),
        m_keyBuf(INITIAL_KEY_BUFFER_SIZE),
        m_keyLength(0),
        m_rowWarnings(nullptr),
        m_groupTag(ETRowWarnings::NO_WARNINGS)
    {
        // The operator hands over its input's columns, whose first ones are
        // the grouping columns.
        VIREO_ASSERT(m_keyColumnCnt <= m_columns.GetColumnCount());
        VIREO_ASSERT(m_aggregateFunctions.size() == m_aggregateColumnCnt);
        // Must come before the layout below, because it can raise m_stateCnt.
        AddGreatestValueStates();

        // Key, states, key-part lengths. The map places rows at its
        // alignment, which is at least the key lengths' 4.
        const vireo_uint32 columnCount = 1u + m_stateCnt + m_keyColumnCnt;
        // One aggregate and two grouping columns, neither keyed trimmed, give four row columns:
        // the key, one state and two lengths.
        std::vector<unsigned char> alignments(columnCount, static_cast<unsigned char>(KEY_LENGTH_ALIGNMENT));
        // The key is read as plain bytes, so it needs no padding.
        alignments[0] = 1;
        for (vireo_uint16 i = 0; i < m_stateCnt; ++i)
        {
            const vireo_uint32 alignment = m_aggregateFunctions[i]->GetAggrFn().GetStateAlignment();
            VIREO_ASSERT((0 < alignment) && (alignment <= 64));
            alignments[1 + i] = static_cast<unsigned char>(alignment);
            m_alignment = std::max(m_alignment, alignment);
        }
        VIREO_ASSERT(KEY_LENGTH_ALIGNMENT <= m_alignment);
        m_rowForm.Reset(new RowForm(columnCount, alignments.data()));

        m_sortKeyGetters.reserve(m_keyColumnCnt);
        for (vireo_uint16 k = 0; k < m_keyColumnCnt; ++k)
        {
            const RUR::IColumn* column = m_columns.GetColumn(k);
            Support::AutoPtr<Support::ISortKeyGetter> getter = CreateGroupingKeyGetter(in_context, *column);
            // The composite key is unambiguous only over prefix-free keys,
            // which every built-in getter makes.
            VIREO_ASSERT(!getter.IsNull());
            m_sortKeyGetters.push_back(getter.Relinquish());
            Support::DataRequest request(*column->GetMetadata(), true);
            m_keyRequests.push_back(std::move(request));
        }
        m_keyValues.resize(m_keyColumnCnt);
        m_keyIsNull.resize(m_keyColumnCnt, false);

        // Holds what a new group's row is built from, apart from the key, which is passed on its
        // own. Entry i therefore becomes row column i + 1.
        m_entryVals.resize(m_stateCnt + m_keyColumnCnt);
        for (vireo_uint16 i = 0; i < m_stateCnt; ++i)
        {
            // A new group starts from a copy of these bytes; afterwards the updates go to the copy
            // in the row.
            m_entryVals[i].data = const_cast<unsigned char*>(m_aggregateFunctions[i]->GetState());
            m_entryVals[i].leng = VIREO_NUMBER_CAST(vireo_int32, m_aggregateFunctions[i]->GetStateSize());
        }
        // One more than the key columns, so that while reading, the last element is the end of the
        // last part.
        m_keyOffsets.resize(m_keyColumnCnt + 1u, 0);
        for (vireo_uint16 k = 0; k < m_keyColumnCnt; ++k)
        {
            // Points into m_keyOffsets, which must not be resized from here on. Each row's part
            // lengths are written there just before the map copies them.
            m_entryVals[m_stateCnt + k].data = &m_keyOffsets[k];
            m_entryVals[m_stateCnt + k].leng = sizeof(vireo_uint32);
        }
        m_payloads.resize(columnCount);
    }

    // True for character columns without a user data type whose collation has the byte-wise
    // collation's type. A column without a collation is not keyed trimmed.
    bool ETHashAggWrapper::IsKeyedTrimmed(const RUR::IColumn& in_column)
    {
        const Support::SqlTypeMetadata* metadata = in_column.GetMetadata();
        VIREO_ASSERT(metadata);
        if (!metadata->IsAnyCharacterType() || (0 != metadata->GetUserDataType()))
        {
            return false;
        }
        const Support::SharedPtr<RUR::ICollation> collation = in_column.GetCollation();
        return !collation.IsNull() && (collation->GetTypeID() == RUR::RURBinaryCollation().GetTypeID());
    }

    // Values that differ only in what trimming removes share one key, so the key cannot give such
    // a column's value back. Each of these columns gets a hidden MAX state to read it from. The
    // hidden states follow the real aggregates and leave their numbers alone: with two aggregates
    // and only the second of two grouping columns trimmed, that column gets state 2 and m_stateCnt
    // becomes 3.
    void ETHashAggWrapper::AddGreatestValueStates()
    {
        m_greatestValueStates.assign(m_keyColumnCnt, NO_GREATEST_VALUE);
        for (vireo_uint16 k = 0; k < m_keyColumnCnt; ++k)
        {
            const RUR::IColumn& column = *m_columns.GetColumn(k);
            if (!IsKeyedTrimmed(column))
            {
                continue;
            }
            // Fed by the store with the value it read for the key, so the
            // wrapper has no operand of its own.
            Support::AutoPtr<ETHashAggregateFn> greatest(new ETExtremeBinaryHashAggrFn(SE_FUNCT_MAX, column));
            m_greatestValues.push_back(
                new ETHashAggrFnWrapper(std::move(greatest), Support::SharedPtr<ETValueExpr>()));
            m_greatestValueStates[k] = VIREO_NUMBER_CAST(vireo_uint16, m_aggregateFunctions.size());
            m_aggregateFunctions.push_back(m_greatestValues.back());
        }
        m_stateCnt = VIREO_NUMBER_CAST(vireo_uint16, m_aggregateFunctions.size());
    }

    ETHashAggWrapper::~ETHashAggWrapper()
    {
        // The map's rows use the row format.
        m_hashMap.Reset(nullptr);
    }

    // The whole input is read on the first call after construction or Reset, since no group is
    // complete before the last row.
    bool ETHashAggWrapper::MoveToNextRow()
    {
        if (!m_isFilled)
        {
            FetchAndFillHashTable();
            m_isFilled = true;
        }
        m_isOnRow = m_hashMap->MoveToNextRow();
        m_groupTag = ETRowWarnings::NO_WARNINGS;
        if (!m_isOnRow)
        {
            return false;
        }
        m_hashMap->GetRow(m_rowVals, m_rowAllocator);
        if (!m_groupTags.empty())
        {
            // Tags are found by the key's bytes and not by the row's place, so they still match a
            // row that comes back from a flushed run.
            const auto tag = m_groupTags.find(std::string_view(static_cast<const char*>(m_rowVals[0].data),
                                                               static_cast<size_t>(m_rowVals[0].leng)));
            m_groupTag = (m_groupTags.end() == tag) ? ETRowWarnings::NO_WARNINGS : tag->second;
        }
        // Turns the stored lengths into offsets: parts of 5, 1 and 9 bytes give 0, 5, 6 and 15,
        // where 15 must be the length of the whole key.
        m_keyOffsets[0] = 0;
        for (vireo_uint16 k = 0; k < m_keyColumnCnt; ++k)
        {
            vireo_uint32 length = 0;
            std::memcpy(&length, m_rowVals[1u + m_stateCnt + k].data, sizeof(length));
            m_keyOffsets[k + 1u] = m_keyOffsets[k] + length;
        }
        VIREO_ASSERT(static_cast<vireo_int64>(m_keyOffsets[m_keyColumnCnt]) == m_rowVals[0].leng);
        return true;
    }

    // Grouping columns come first, then the aggregates: with two grouping columns, column 3 is
    // state 1. A grouping value is decoded from its key part unless the column has a
    // greatest-value state.
    bool ETHashAggWrapper::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        VIREO_ASSERT(in_column < (m_keyColumnCnt + m_aggregateColumnCnt));
        VIREO_ASSERT(m_isOnRow);
        if (in_column >= m_keyColumnCnt)
        {
            return RetrieveState(static_cast<vireo_uint16>(in_column - m_keyColumnCnt), io_request);
        }
        if (NO_GREATEST_VALUE != m_greatestValueStates[in_column])
        {
            return RetrieveState(m_greatestValueStates[in_column], io_request);
        }
        const unsigned char* sortKey = static_cast<const unsigned char*>(m_rowVals[0].data) + m_keyOffsets[in_column];
        const vireo_uint32 keyLen = m_keyOffsets[in_column + 1u] - m_keyOffsets[in_column];
        VIREO_ASSERT(0 < keyLen);
        VIREO_ASSERT(sortKey[0] == Null_Flag || sortKey[0] == NonNullNonEmpty_Flag || sortKey[0] == NonNullEmpty_Flag);
        Support::SqlData& data = *io_request.GetSqlData();
        data.SetNull(Null_Flag == sortKey[0]);
        // A null part is the flag byte alone.
        if (Null_Flag == sortKey[0])
        {
            VIREO_ASSERT_MSG(1 == keyLen, "keyLen=%u != 1", static_cast<unsigned>(keyLen));
            return false;
        }
        if (NonNullEmpty_Flag == sortKey[0])
        {
            VIREO_ASSERT(m_columns.GetColumn(in_column)->GetMetadata()->IsCharacterOrBinaryType());
            data.SetLength(0);
            return false;
        }
        // The flag byte is not part of the getter's sort key, so it is skipped.
        return m_sortKeyGetters[in_column]->RetrieveData(sortKey + 1, keyLen - 1, data, io_request.GetOffset(),
                                                         io_request.GetMaxSize());
    }

    // Empties the map and the tags, so that the next MoveToNextRow fills again. The input is not
    // repositioned here.
    void ETHashAggWrapper::Reset()
    {
        m_isFilled = false;
        m_isOnRow = false;
        m_hashMap->Reset();
        m_groupTags.clear();
        m_groupTag = ETRowWarnings::NO_WARNINGS;
    }

    // Keeps a pointer, so the object must live as long as rows are read. Call it before the first
    // MoveToNextRow, which reads all the input.
    void ETHashAggWrapper::TagGroups(ETRowWarnings& in_rowWarnings)
    {
        m_rowWarnings = &in_rowWarnings;
    }

    void ETHashAggWrapper::FetchAndFillHashTable()
    {
        // Called here and not in the constructor, where a virtual call would not yet reach the
        // derived class.
        CreateDataRequests();
        m_groupTags.clear();
        while (m_child.Move(HASH_STORE_NEXT_ROW))
        {
            if (nullptr == m_rowWarnings)
            {
                FillEntryValsForCurrRow();
                continue;
            }
            ETRowWarnings::Capture capture(*m_rowWarnings);
            FillEntryValsForCurrRow();
            // Posted while the capture is open, so that the input's warnings for this row count
            // towards its group.
            m_child.PostRowWarnings();
            KeepGroupTag(capture.End());
        }
    }

    // Uses m_keyBuf and m_keyLength as FillEntryValsForCurrRow left them, so it must run before
    // the next row is keyed.
    void ETHashAggWrapper::KeepGroupTag(ETRowWarnings::Tag in_tag)
    {
        if (ETRowWarnings::NO_WARNINGS == in_tag)
        {
            return;
        }
        const std::string_view key(reinterpret_cast<const char*>(m_keyBuf.data()), m_keyLength);
        const auto group = m_groupTags.find(key);
        if (m_groupTags.end() == group)
        {
            // The key is copied because the next row overwrites the buffer.
            m_groupTags.emplace(std::string(key), in_tag);
            return;
        }
        group->second = m_rowWarnings->Merge(group->second, in_tag);
    }

    // Makes room for in_part more bytes after in_used, keeping the bytes already written. The
    // buffer may move. It grows by half at a time: from 256, a need of 400 goes through 384 to
    // 576.
    void ETHashAggWrapper::EnsureKeyRoom(vireo_uint64 in_used, vireo_uint64 in_part)
    {
        const vireo_uint64 needed = in_used + in_part;
        if (needed <= m_keyBufSize)
        {
            return;
        }
        if (needed > std::numeric_limits<vireo_uint32>::max())
        {
            throw std::bad_alloc();
        }
        // Growing stops at two thirds of the 32-bit range, so that one more step by half still
        // fits 32 bits. A larger need is met exactly by the max below.
        const vireo_uint64 target = std::min<vireo_uint64>(needed, 0xAAAAAAAAu);
        vireo_uint64 size = m_keyBufSize;
        while (size < target)
        {
            size = size * 3 / 2;
        }
        size = std::max(size, needed);
        m_keyBuf.resize(static_cast<size_t>(size));
        m_keyBufSize = static_cast<vireo_uint32>(size);
    }

    // Builds the composite key, finds or adds its group and folds the row into the states. Each
    // part starts with a flag byte, so null, empty and other values stay apart. A null followed by
    // a value with an 8-byte sort key gives parts of 1 and 9 bytes and a key of 10.
    void ETHashAggWrapper::FillEntryValsForCurrRow()
    {
        vireo_uint64 keyLength = 0;
        for (vireo_uint16 k = 0; k < m_keyColumnCnt; ++k)
        {
            std::string& value = m_keyValues[k];
            vireo_uint64 part = 1;
            // The value stays in m_keyValues, because a greatest-value state is fed from it after
            // the group is found.
            m_keyIsNull[k] = !ReadWholeValue(m_child, k, m_keyRequests[k], value);
            const vireo_uint32 valueLength = VIREO_NUMBER_CAST(vireo_uint32, value.size());
            const vireo_uint32 sortKeyLength = (m_keyIsNull[k] || value.empty())
                                                   ? 0
                                                   : m_sortKeyGetters[k]->GetSortKeyLength(value.data(), valueLength);
            // Blanks alone trim to nothing: the empty value's group, as the
            // byte-wise collation compares them.
            const bool trimmedAway =
                (NO_GREATEST_VALUE != m_greatestValueStates[k]) && (TRIMMED_AWAY_KEY_LENGTH == sortKeyLength);
            if (m_keyIsNull[k])
            {
                EnsureKeyRoom(keyLength, part);
                m_keyBuf[static_cast<size_t>(keyLength)] = Null_Flag;
            }
            else if (value.empty() || trimmedAway)
            {
                VIREO_ASSERT(m_columns.GetColumn(k)->GetMetadata()->IsCharacterOrBinaryType());
                EnsureKeyRoom(keyLength, part);
                m_keyBuf[static_cast<size_t>(keyLength)] = NonNullEmpty_Flag;
            }
            else
            {
                part = 1 + static_cast<vireo_uint64>(sortKeyLength);
                EnsureKeyRoom(keyLength, part);
                // Taken only after EnsureKeyRoom, which may have moved the buffer.
                unsigned char* destination = m_keyBuf.data() + keyLength;
                destination[0] = NonNullNonEmpty_Flag;
                // The part counts the bytes GetSortKey reports, which need not be the length that
                // was reserved.
                part = 1 + static_cast<vireo_uint64>(m_sortKeyGetters[k]->GetSortKey(value.data(), valueLength,
                                                                                   destination + 1, sortKeyLength));
            }
            // A length here, not an offset: m_entryVals points at it, and the map stores it in a
            // new group's row.
            m_keyOffsets[k] = static_cast<vireo_uint32>(part);
            keyLength += part;
        }
        const unsigned keyLen = VIREO_NUMBER_CAST(unsigned, keyLength);
        m_keyLength = keyLen;
        // Adds a new group with its starting states or finds the one there is. Either way
        // m_payloads then points into the group's row, where the updates below take effect.
        m_hashMap->FindOrAdd(m_keyBuf.data(), keyLen, m_entryVals, m_payloads);
        // Stops at the real aggregates; the hidden states have no operand and are fed by the loop
        // after this one.
        for (vireo_uint16 i = 0; i < m_aggregateColumnCnt; ++i)
        {
            m_aggregateFunctions[i]->GetStateUpdater().UpdateState(m_allocator, m_payloads[i + 1u].data);
        }
        for (vireo_uint16 k = 0; k < m_keyColumnCnt; ++k)
        {
            const vireo_uint16 state = m_greatestValueStates[k];
            if ((NO_GREATEST_VALUE == state) || m_keyIsNull[k])
            {
                continue;
            }
            // The store made this updater (AddGreatestValueStates).
            static_cast<GreatestValueUpdater&>(m_aggregateFunctions[state]->GetStateUpdater())
                .FoldValue(m_allocator, m_payloads[state + 1u].data, m_keyValues[k].data(),
                           VIREO_NUMBER_CAST(vireo_uint32, m_keyValues[k].size()));
        }
    }
}
}
