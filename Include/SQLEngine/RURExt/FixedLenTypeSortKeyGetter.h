#ifndef VIREO_SQLENGINE_FIXEDLENTYPESORTKEYGETTER_H
#define VIREO_SQLENGINE_FIXEDLENTYPESORTKEYGETTER_H

#include "Support/ISortKeyGetter.h"

namespace Vireo
{
namespace Support
{
    class ZUZDate;
    class ZUZDayHourInterval;
    class ZUZDayMinuteInterval;
    class ZUZDaySecondInterval;
    class ZUZExactNumericType;
    class ZUZGuid;
    class ZUZHourMinuteInterval;
    class ZUZHourSecondInterval;
    class ZUZMinuteSecondInterval;
    class ZUZSecondInterval;
    class ZUZSingleFieldInterval;
    class ZUZTime;
    class ZUZTimestamp;
    class ZUZYearMonthInterval;
}

namespace SQLEngine
{
    // The sort key of a column whose values are one record of a value class
    // T (dates, times, intervals, exact numerics, GUIDs): T writes its own
    // key and rebuilds itself from it. Stateless. The instances are the
    // typedefs below; the bodies are compiled once.
    template <typename T>
    class FixedLenTypeSortKeyGetter : public Support::ISortKeyGetter
    {
    public:
        FixedLenTypeSortKeyGetter();

        ~FixedLenTypeSortKeyGetter() override;

        // Reads one T from in_value (any alignment; the value length is not
        // read); the key bytes written. in_keyLength must be at least
        // GetSortKeyLength, else T's own assertion fails.
        vireo_uint32 GetSortKey(const void* in_value, vireo_uint32 in_length, void* out_key,
                                vireo_uint32 in_keyLength) override;

        // T's key length whatever the value; the maximum (140) for exact
        // numerics, whose keys are mostly shorter.
        vireo_uint32 GetSortKeyLength(const void* in_value, vireo_uint32 in_length) override;

        // True for both properties; any other value is an assertion.
        bool GetSortKeyProperty(Support::SortKeyProperties in_property) override;

        // Rebuilds T from the key (a key that gives no valid value raises
        // T's own error), writes it into io_data's buffer, marks it not NULL
        // and answers false: the whole value is delivered at once.
        bool RetrieveData(const void* in_key, vireo_uint32 in_keyLength, Support::SqlData& io_data,
                          vireo_int32 in_offset, vireo_int32 in_maxLength) override;
    };

    typedef FixedLenTypeSortKeyGetter<Support::ZUZDate> DateSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZTime> TimeSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZTimestamp> TimestampSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZGuid> GuidSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZExactNumericType> ExactNumericSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZSingleFieldInterval> SingleFieldIntervalSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZYearMonthInterval> YearMonthIntervalSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZDayHourInterval> DayHourIntervalSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZDayMinuteInterval> DayMinuteIntervalSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZDaySecondInterval> DaySecondIntervalSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZHourMinuteInterval> HourMinuteIntervalSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZHourSecondInterval> HourSecondIntervalSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZMinuteSecondInterval> MinuteSecondIntervalSortKeyGetter;
    typedef FixedLenTypeSortKeyGetter<Support::ZUZSecondInterval> SecondIntervalSortKeyGetter;
}
}

#endif
