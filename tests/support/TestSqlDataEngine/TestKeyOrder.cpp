/*
 * Orders two key values by settling nulls first and leaving the rest to a comparator made from the
 * column's type and collation.
 */
#include "support/TestSqlDataEngine/TestKeyOrder.h"

#include "RUR/IColumn.h"
#include "SQLEngine/Executor/TemporaryTable/ETCellComparatorChoice.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestKeyOrder::TestKeyOrder(const RUR::IColumn& in_column) :
        m_values(SQLEngine::ETCreateCellComparator(*in_column.GetMetadata(), in_column.GetCollation(), nullptr,
                                                   SQLEngine::ET_CELL_COMPARATOR_FOR_INDEX))
    {
    }

    int TestKeyOrder::Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                              vireo_uint32 in_rightLength) const
    {
        if ((nullptr == in_left) || (nullptr == in_right))
        {
            // Null counts as 0 and a value as 1: null against a value gives 0 - 1 = -1, null
            // against null gives 0.
            return ((nullptr == in_left) ? 0 : 1) - ((nullptr == in_right) ? 0 : 1);
        }
        const vireo_int32 order = m_values->Compare(in_left, in_leftLength, in_right, in_rightLength);
        return (order < 0) ? -1 : ((0 < order) ? 1 : 0);
    }
}
}
