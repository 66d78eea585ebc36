/*
 * Feeds an aggregate with each different operand value of a group once. Update reads the operand
 * for a row and puts a new, non-null value into the value store; RetrieveData runs CalculateValue
 * at the first request and answers later ones from the cached result. MoveToNextDistinctValue and
 * GetDistinctValue walk the stored values. Reset must come between groups, since Update asserts
 * that no result has been cached yet.
 */
#include "SQLEngine/Executor/ETree/Value/ETDistinctAggregateFn.h"

#include <cstring>

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

namespace
{
    const char* const DISTINCT_AGGREGATE_FILE = "Executor/ETree/Value/ETDistinctAggregateFn";

    // The row-block size hint and sort block count of every group's store:
    // small blocks, since each DISTINCT aggregate reserves its least three
    // at once, but as many resident as a sort's memory, 4 MiB, so that the
    // thousands of values of a group are sorted in memory where it allows.
    const vireo_uint32 DISTINCT_BLOCK_SIZE_HINT = 16384;
    const vireo_uint32 DISTINCT_SORT_BLOCK_COUNT = 256;
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETDistinctAggregateFn<R, A>::ETDistinctAggregateFn(Support::SharedPtr<ETValueExpr> in_operand,
                                                       const Support::SqlTypeMetadata& in_metadata,
                                                       SEAggrFunctionID in_aggregationType,
                                                       const std::atomic<bool>& in_isCanceled,
                                                       RURExtExecutorContext& in_context) :
        ETAggregateFn(std::move(in_operand), in_metadata, in_aggregationType, SE_SET_QUANTIFIER_DISTINCT),
        m_valueStore(new ETDistinctValueStore(in_metadata, DISTINCT_BLOCK_SIZE_HINT, DISTINCT_SORT_BLOCK_COUNT,
                                              in_isCanceled, in_context)),
        m_cachedValue(),
        m_hasCachedValue(false),
        m_isCachedValueNull(true),
        m_hasCurrentValue(false)
    {
    }

    template <typename R, typename A>
    ETDistinctAggregateFn<R, A>::~ETDistinctAggregateFn()
    {
        // Reset on the pointer lets the store itself go, whereas m_valueStore->Reset() in Close
        // and Reset just empties it for further use.
        m_valueStore.Reset(nullptr);
    }

    template <typename R, typename A>
    ETNodeType ETDistinctAggregateFn<R, A>::GetNodeType() const
    {
        return ET_NT_DISTINCT_AGGREGATE_FN;
    }

    template <typename R, typename A>
    void ETDistinctAggregateFn<R, A>::Close()
    {
        m_operand->Close();
        m_valueStore->Reset();
    }

    template <typename R, typename A>
    void ETDistinctAggregateFn<R, A>::Reset()
    {
        m_valueStore->Reset();
        // Left set, this flag would hand the old group's result to the next one and trip the
        // assertion in Update. m_cachedValue needs no clearing, as it is not read until a new
        // calculation has filled it.
        m_hasCachedValue = false;
        m_isCachedValueNull = true;
        m_hasCurrentValue = false;
    }

    template <typename R, typename A>
    bool ETDistinctAggregateFn<R, A>::RetrieveData(Support::DataRequest& io_request)
    {
        if (!m_hasCachedValue)
        {
            // CalculateValue returns true for a null result. The flag below is set after it, so a
            // calculation that throws is not taken for a finished one.
            m_isCachedValueNull = CalculateValue(m_cachedValue);
            m_hasCachedValue = true;
        }
        Support::SqlData& data = *io_request.GetSqlData();
        if (m_isCachedValueNull)
        {
            data.SetNull(true);
        }
        else
        {
            *static_cast<R*>(data.GetBuffer()) = m_cachedValue;
        }
        return false;
    }

    template <typename R, typename A>
    void ETDistinctAggregateFn<R, A>::Update()
    {
        VIREO_ASSERT(!m_hasCachedValue);
        Support::SqlData& data = *m_request.GetSqlData();
        // The same request serves every row, so a null mark left by the last row must go first:
        // after NULL, a 5 could otherwise still look null.
        data.SetNull(false);
        m_operand->RetrieveData(m_request);
        // A value the group has already need not be sorted again.
        if (data.IsNull() || m_valueStore->IsHeld(data))
        {
            // Rows 3, NULL, 3, 5 thus append 3 and 5. The null test comes first, so a null never
            // reaches IsHeld, which also records what it is asked about.
            return;
        }
        // The cell has to exist before the write, as the store refuses WriteData outside its
        // appending phase.
        m_valueStore->AppendCell();
        m_valueStore->WriteData(data, 0);
    }

    template <typename R, typename A>
    bool ETDistinctAggregateFn<R, A>::MoveToNextDistinctValue()
    {
        m_hasCurrentValue = m_valueStore->MoveNext();
        return m_hasCurrentValue;
    }

    template <typename R, typename A>
    void ETDistinctAggregateFn<R, A>::GetDistinctValue(A& out_value)
    {
        VIREO_ASSERT_MSG(!m_metadata->IsCharacterOrBinaryType(), "%s", "!m_metadata.IsCharacterOrBinaryType()");
        // Refuses a read before the first move and after a move that found no further value.
        if (!m_hasCurrentValue)
        {
            SE_THROW_INVALID_OPR("GetDistinctValue", DISTINCT_AGGREGATE_FILE);
        }
        // This overwrites the request that Update reads the operand into, so the value is copied
        // out at once. A must be the type in which the buffer holds the operand's data.
        m_valueStore->RetrieveValue(m_request);
        out_value = *static_cast<const A*>(m_request.GetSqlData()->GetBuffer());
    }

#define VIREO_ET_DISTINCT_AGGREGATE_INSTANCE(in_r, in_a) template class ETDistinctAggregateFn<in_r, in_a>

    // The member definitions live in this source file, so a pair of result and argument types
    // missing from the list would not link.
    VIREO_ET_DISTINCT_AGGREGATE_MEMBERS(VIREO_ET_DISTINCT_AGGREGATE_INSTANCE);

#undef VIREO_ET_DISTINCT_AGGREGATE_INSTANCE
}
}
