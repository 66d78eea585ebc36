#include "support/TestSqlDataEngine/TestKeyOrder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "RUR/ICollation.h"
#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/SEValueTypeDispatch.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // Copied out: a segment's bytes need not be aligned for T.
        template <typename T>
        T ReadKeyValue(const void* in_bytes)
        {
            T value;
            std::memcpy(static_cast<void*>(&value), in_bytes, sizeof(T));
            return value;
        }

        template <typename T>
        int CompareKeyValues(const void* in_left, const void* in_right)
        {
            const T left = ReadKeyValue<T>(in_left);
            const T right = ReadKeyValue<T>(in_right);
            if (left < right)
            {
                return -1;
            }
            return (right < left) ? 1 : 0;
        }

        // NaN after every number, NaNs equal; -0 equals +0 under <.
        template <typename T>
        int CompareApproximateKeyValues(const void* in_left, const void* in_right)
        {
            const T left = ReadKeyValue<T>(in_left);
            const T right = ReadKeyValue<T>(in_right);
            if (std::isnan(left) || std::isnan(right))
            {
                return (std::isnan(left) ? 1 : 0) - (std::isnan(right) ? 1 : 0);
            }
            return CompareKeyValues<T>(in_left, in_right);
        }

        int CompareBinaryKeyValues(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                                   vireo_uint32 in_rightLength)
        {
            const int order = (0 == std::min(in_leftLength, in_rightLength))
                                  ? 0
                                  : std::memcmp(in_left, in_right, std::min(in_leftLength, in_rightLength));
            if (0 != order)
            {
                return (order < 0) ? -1 : 1;
            }
            return (in_leftLength < in_rightLength) ? -1 : ((in_rightLength < in_leftLength) ? 1 : 0);
        }
    }

    TestKeyOrder::TestKeyOrder(const RUR::IColumn& in_column)
    {
        const SqlTypeMetadata& type = *in_column.GetMetadata();
        m_compareValues = SQLEngine::DispatchBySqlType(type, [](auto in_value) -> ValueCompare {
            typedef decltype(in_value) Value;
            typedef typename Value::Type T;
            if constexpr (std::is_void<T>::value)
            {
                return nullptr;
            }
            else if constexpr (std::is_floating_point<T>::value)
            {
                return &CompareApproximateKeyValues<T>;
            }
            else
            {
                return &CompareKeyValues<T>;
            }
        });
        if (type.IsAnyCharacterType())
        {
            SharedPtr<RUR::ICollation> collation = in_column.GetCollation();
            if (collation.IsNull())
            {
                collation = RUR::RURColumnMetadata::GetDefaultCollation();
            }
            m_collator = collation->CreateCollator(type.GetEncoding());
        }
        VIREO_ASSERT_MSG((nullptr != m_compareValues) || !m_collator.IsNull() || type.IsBinaryType(),
                         "no key order for SQL type %d", static_cast<int>(type.GetSqlType()));
    }

    int TestKeyOrder::Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                              vireo_uint32 in_rightLength) const
    {
        if ((nullptr == in_left) || (nullptr == in_right))
        {
            return ((nullptr == in_left) ? 0 : 1) - ((nullptr == in_right) ? 0 : 1);
        }
        if (nullptr != m_compareValues)
        {
            return m_compareValues(in_left, in_right);
        }
        if (!m_collator.IsNull())
        {
            const vireo_int32 order = m_collator->Compare(in_left, in_leftLength, in_right, in_rightLength);
            return (order < 0) ? -1 : ((0 < order) ? 1 : 0);
        }
        return CompareBinaryKeyValues(in_left, in_leftLength, in_right, in_rightLength);
    }
}
}
