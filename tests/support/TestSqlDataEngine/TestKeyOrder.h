#ifndef VIREO_TESTS_TESTKEYORDER_H
#define VIREO_TESTS_TESTKEYORDER_H

#include "RUR/ICollator.h"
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
    // first and equals NULL; characters go by the column's collation (the
    // default one when it has none), binary values by their bytes (a
    // shorter one first where it starts the other), approximate numbers by
    // value with NaN after every number and -0 equal to 0, and every other
    // type by its value class's own order.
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
        typedef int (*ValueCompare)(const void* in_left, const void* in_right);

        // For the types of a fixed size; null for characters and binary
        // values.
        ValueCompare m_compareValues = nullptr;
        // For characters.
        Support::AutoPtr<RUR::ICollator> m_collator;
    };
}
}

#endif
