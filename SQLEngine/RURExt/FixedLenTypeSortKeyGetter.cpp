/*
 * Adapts value classes such as dates, GUIDs and intervals to one sort-key interface. Each value
 * class does its own encoding in GetSortKey and its own decoding in a constructor that takes the
 * key; the template moves raw bytes between those classes and the caller's buffers. The getter
 * passes no state from one call to the next.
 */
#include "SQLEngine/RURExt/FixedLenTypeSortKeyGetter.h"

#include <cstring>

#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

namespace
{
    // The key length of each value class; exact numerics name theirs
    // differently and give the maximum.
    template <typename T>
    struct FixedLenSortKeyLength
    {
        static constexpr vireo_uint32 VALUE = T::SORTKEY_LENGTH;
    };

    template <>
    struct FixedLenSortKeyLength<Vireo::Support::ZUZExactNumericType>
    {
        static constexpr vireo_uint32 VALUE = Vireo::Support::ZUZExactNumericType::SORT_KEY_LENGTH;
    };
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename T>
    FixedLenTypeSortKeyGetter<T>::FixedLenTypeSortKeyGetter()
    {
    }

    template <typename T>
    FixedLenTypeSortKeyGetter<T>::~FixedLenTypeSortKeyGetter()
    {
    }

    // The value's own length is ignored: sizeof(T) bytes are read from in_value, so it must point
    // to a complete T. The capacity in in_keyLength is handed to the value class, whose result is
    // returned unchanged.
    template <typename T>
    vireo_uint32 FixedLenTypeSortKeyGetter<T>::GetSortKey(const void* in_value, vireo_uint32, void* out_key,
                                                          vireo_uint32 in_keyLength)
    {
        // A copy: the caller's bytes need not be aligned for T.
        T value;
        std::memcpy(static_cast<void*>(&value), in_value, sizeof(T));
        return value.GetSortKey(static_cast<unsigned char*>(out_key), in_keyLength);
    }

    // Looks at neither the value nor its length, so a caller can size a key buffer before it has
    // any value.
    template <typename T>
    vireo_uint32 FixedLenTypeSortKeyGetter<T>::GetSortKeyLength(const void*, vireo_uint32)
    {
        return FixedLenSortKeyLength<T>::VALUE;
    }

    // Both known properties hold for these keys; any other enum value trips the assertion.
    template <typename T>
    bool FixedLenTypeSortKeyGetter<T>::GetSortKeyProperty(Support::SortKeyProperties in_property)
    {
        VIREO_ASSERT_MSG((Support::SORT_KEY_PROPERTY_0 == in_property) || (Support::SORT_KEY_PROPERTY_1 == in_property),
                         "Invalid enum value %lld", static_cast<long long>(in_property));
        return true;
    }

    // The reverse of GetSortKey: rebuilds the value from its key and copies it whole into io_data,
    // whose buffer must hold sizeof(T) bytes. The two trailing parameters are ignored, so there is
    // no partial retrieval, and the result is false for every key.
    template <typename T>
    bool FixedLenTypeSortKeyGetter<T>::RetrieveData(const void* in_key, vireo_uint32 in_keyLength,
                                                    Support::SqlData& io_data, vireo_int32, vireo_int32)
    {
        const T value(static_cast<const unsigned char*>(in_key), in_keyLength, true);
        std::memcpy(io_data.GetBuffer(), static_cast<const void*>(&value), sizeof(T));
        // Clears a null flag that io_data may still carry from an earlier value.
        io_data.SetNull(false);
        return false;
    }

    // The member templates are defined in this source file, so other translation units can link
    // only against the types instantiated here. A new value class needs its own line, and either a
    // SORTKEY_LENGTH constant or a specialization of FixedLenSortKeyLength.
    template class FixedLenTypeSortKeyGetter<Support::ZUZDate>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZTime>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZTimestamp>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZGuid>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZExactNumericType>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZSingleFieldInterval>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZYearMonthInterval>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZDayHourInterval>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZDayMinuteInterval>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZDaySecondInterval>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZHourMinuteInterval>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZHourSecondInterval>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZMinuteSecondInterval>;
    template class FixedLenTypeSortKeyGetter<Support::ZUZSecondInterval>;
}
}
