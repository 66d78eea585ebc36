#ifndef VIREO_TESTS_TESTKEYORDER_H
#define VIREO_TESTS_TESTKEYORDER_H

#include "SQLEngine/RURExt/ICellComparator.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace TestSqlEngine
{
    // The order in which the store's indexes keep the values of one key
    // column, over the bytes the column's SqlData holds: one value of the
    // type's value class, or a character or binary value's bytes (which is
    // also what a key segment of the column holds). NULL (null data) sorts
    // first and equals NULL; every value goes by the engine's own index
    // order of the column's type and collation (the default collation when
    // it has none), so that a seek and an ordered read of the index agree
    // with what the engine itself would sort and compare.
    class TestKeyOrder
    {
    public:
        explicit TestKeyOrder(const RUR::IColumn& in_column);

        TestKeyOrder(TestKeyOrder&&) = default;
        TestKeyOrder& operator=(TestKeyOrder&&) = default;

        // Negative, zero or positive as the left value sorts before, equal
        // to or after the right one.
        int Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                    vireo_uint32 in_rightLength) const;

    private:
        Support::AutoPtr<SQLEngine::ICellComparator> m_values;
    };
}
}

#endif
