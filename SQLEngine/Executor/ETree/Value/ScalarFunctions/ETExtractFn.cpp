/*
 * Takes one field out of a date, time, timestamp or interval. RetrieveData fetches the source
 * value and branches on m_extractType: SECOND goes through ExtractSecondField and gives an exact
 * numeric with the source's fractional digits, while the other fields go through the
 * ExtractIntegerField overload for T and give a signed 32-bit integer. The helpers return false
 * for a field that the source does not carry, and RetrieveData turns that into a logic error.
 * Interval fields are stored as magnitudes with one common sign, which is applied to whichever
 * field is taken out.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExtractFn.h"

#include <type_traits>

#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;
using Vireo::SQLEngine::SEExtractType;

namespace
{
    const char* const EXTRACT_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETExtractFn";

    // An interval field with the interval's sign. Valid fields stay below
    // 10^9, so the checked narrowing only fails for a broken value.
    vireo_int32 ConditionallyNegate(vireo_uint32 in_value, bool in_isNegative)
    {
        // Widened before the sign is applied: negating the unsigned 32-bit value itself would
        // wrap, so that 5 became 4294967291 instead of -5.
        const vireo_int64 magnitude = in_value;
        const vireo_int64 value = in_isNegative ? -magnitude : magnitude;
        return VIREO_NUMBER_CAST(vireo_int32, value);
    }

    // The integer fields each source carries; false for one it does not.
    template <typename D>
    bool ExtractDateField(const D& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        // Shared by dates and timestamps. A false result leaves out_value alone, which lets the
        // timestamp overload go on to the clock fields.
        switch (in_field)
        {
            case Vireo::SQLEngine::SE_EXTRACT_YEAR: out_value = in_value.Year; return true;
            case Vireo::SQLEngine::SE_EXTRACT_MONTH: out_value = in_value.Month; return true;
            case Vireo::SQLEngine::SE_EXTRACT_DAY: out_value = in_value.Day; return true;
            default: return false;
        }
    }

    template <typename D>
    bool ExtractClockField(const D& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        // SECOND is not among the cases, because it carries a fraction and is delivered as an
        // exact numeric by ExtractSecondField.
        switch (in_field)
        {
            case Vireo::SQLEngine::SE_EXTRACT_HOUR: out_value = in_value.Hour; return true;
            case Vireo::SQLEngine::SE_EXTRACT_MINUTE: out_value = in_value.Minute; return true;
            default: return false;
        }
    }

    bool ExtractIntegerField(const ZUZDate& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        return ExtractDateField(in_value, in_field, out_value);
    }

    bool ExtractIntegerField(const ZUZTime& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        return ExtractClockField(in_value, in_field, out_value);
    }

    bool ExtractIntegerField(const ZUZTimestamp& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        // A timestamp has both groups of fields. The clock part is tried only when the date part
        // has refused the field, so HOUR fails the first call and is answered by the second.
        return ExtractDateField(in_value, in_field, out_value) || ExtractClockField(in_value, in_field, out_value);
    }

    // The factory builds this member only for the interval's own field.
    bool ExtractIntegerField(const ZUZSingleFieldInterval& in_value, SEExtractType, vireo_int32& out_value)
    {
        out_value = ConditionallyNegate(in_value.m_value, in_value.m_isNegative);
        return true;
    }

    // A template, so that the case macro below works for each interval type that has an
    // m_isNegative member.
    template <typename I>
    vireo_int32 SignedField(vireo_uint32 in_field, const I& in_interval)
    {
        return ConditionallyNegate(in_field, in_interval.m_isNegative);
    }

// One whole case of a field switch, return included, so no case falls through to the next. It
// relies on the enclosing function naming its parameters in_value and out_value.
#define ET_EXTRACT_FIELD_CASE(in_field, in_member)                                                \
    case Vireo::SQLEngine::in_field:                                                              \
        out_value = SignedField(in_value.in_member, in_value);                                    \
        return true;

    // The one sign holds for both fields: minus 2 years 3 months gives -2 for YEAR and -3 for
    // MONTH.
    bool ExtractIntegerField(const ZUZYearMonthInterval& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        switch (in_field)
        {
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_YEAR, m_year)
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_MONTH, m_month)
            default: return false;
        }
    }

    bool ExtractIntegerField(const ZUZDayHourInterval& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        switch (in_field)
        {
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_DAY, m_day)
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_HOUR, m_hour)
            default: return false;
        }
    }

    // DAY TO MINUTE and DAY TO SECOND.
    template <typename I>
    bool ExtractDayToMinuteField(const I& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        switch (in_field)
        {
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_DAY, m_day)
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_HOUR, m_hour)
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_MINUTE, m_minute)
            default: return false;
        }
    }

    // HOUR TO MINUTE and HOUR TO SECOND.
    template <typename I>
    bool ExtractHourToMinuteField(const I& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        switch (in_field)
        {
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_HOUR, m_hour)
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_MINUTE, m_minute)
            default: return false;
        }
    }

    bool ExtractIntegerField(const ZUZDayMinuteInterval& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        return ExtractDayToMinuteField(in_value, in_field, out_value);
    }

    // Seconds are not handled here; for this type they come from ExtractSecondField.
    bool ExtractIntegerField(const ZUZDaySecondInterval& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        return ExtractDayToMinuteField(in_value, in_field, out_value);
    }

    bool ExtractIntegerField(const ZUZHourMinuteInterval& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        return ExtractHourToMinuteField(in_value, in_field, out_value);
    }

    bool ExtractIntegerField(const ZUZHourSecondInterval& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        return ExtractHourToMinuteField(in_value, in_field, out_value);
    }

    bool ExtractIntegerField(const ZUZMinuteSecondInterval& in_value, SEExtractType in_field, vireo_int32& out_value)
    {
        switch (in_field)
        {
            ET_EXTRACT_FIELD_CASE(SE_EXTRACT_MINUTE, m_minute)
            default: return false;
        }
    }

    // INTERVAL SECOND has no integer field.
    bool ExtractIntegerField(const ZUZSecondInterval&, SEExtractType, vireo_int32&)
    {
        return false;
    }

#undef ET_EXTRACT_FIELD_CASE

    // SECOND of an interval: the seconds and the fraction (in units of
    // 10^-p) held to in_precision digits, then signed.
    void ExtractSecondFromInterval(vireo_uint32 in_second, vireo_uint32 in_fraction, bool in_isNegative,
                                   vireo_int16 in_scale, vireo_int16 in_precision, ZUZExactNumericType& out_value)
    {
        // The seconds have scale 0 and the fraction has scale in_scale, so that 12 seconds with a
        // fraction of 345 at scale 3 add up to 12.345.
        out_value = ZUZExactNumericType(in_second, 0, 1) + ZUZExactNumericType(in_fraction, in_scale, 1);
        out_value.Adjust(static_cast<vireo_uint16>(in_precision), in_scale, nullptr);
        // Signed last, so that the digits are settled on the magnitude alike for both signs. The
        // result of the expression is not stored: the statement relies on the unary minus changing
        // out_value itself.
        if (in_isNegative)
        {
            -out_value;
        }
    }

    // True when T is one of the listed types. It is a compile-time constant, as the if constexpr
    // conditions below require.
    template <typename T, typename... U>
    constexpr bool IsOneOf = (std::is_same<T, U>::value || ...);

    // SECOND at the source's fractional precision p; false for the sources
    // without seconds.
    template <typename T>
    bool ExtractSecondField(const T& in_value, const SqlTypeMetadata& in_source, ZUZExactNumericType& out_value)
    {
        // The source's metadata gives the number of fractional digits p, which becomes the scale
        // of the result.
        const vireo_int16 scale = in_source.GetPrecision();
        // The choice has to be made at compile time: the branches name members such as Second or
        // m_second that not every T has, and only a discarded branch may name a missing one.
        if constexpr (IsOneOf<T, ZUZTime, ZUZTimestamp>)
        {
            // The second and the nanoseconds as one number, cut to p digits
            // and held to p + 2.
            out_value = ZUZExactNumericType(in_value.Second, 0, 1) + ZUZExactNumericType(in_value.Fraction, 9, 1);
            // Two digits hold the whole seconds and p the fraction. With p = 3, second 7 and
            // 123456789 nanoseconds, the sum 7.123456789 becomes 7.123 in a type of 5 digits.
            out_value.Adjust(static_cast<vireo_uint16>(scale + 2), scale, nullptr);
            return true;
        }
        else if constexpr (IsOneOf<T, ZUZDaySecondInterval, ZUZHourSecondInterval, ZUZMinuteSecondInterval>)
        {
            // Seconds below 60: two digits.
            ExtractSecondFromInterval(in_value.m_second, in_value.m_fraction, in_value.m_isNegative, scale,
                                      static_cast<vireo_int16>(scale + 2), out_value);
            return true;
        }
        else if constexpr (std::is_same<T, ZUZSecondInterval>::value)
        {
            // The leading precision L counts whole seconds: L + p digits,
            // narrowed to 16 bits with the checked cast.
            const vireo_int64 digits = static_cast<vireo_int64>(in_source.GetIntervalPrecision()) + scale;
            // Here the seconds are the leading field and may exceed 59, so two digits would not
            // do. With L = 4 and p = 2 the result has 6 digits, enough for 9999.99.
            ExtractSecondFromInterval(in_value.m_second, in_value.m_fraction, in_value.m_isNegative, scale,
                                      VIREO_NUMBER_CAST(vireo_int16, digits), out_value);
            return true;
        }
        else
        {
            (void)in_value;
            (void)scale;
            (void)out_value;
            // Dates, single-field intervals and the intervals that end at month, hour or minute
            // arrive here.
            return false;
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // The first argument is the field's name as bytes and the second the source value of type T.
    // The branches in RetrieveData follow in_extractType, not the text of the name.
    template <typename T>
    ETExtractFn<T>::ETExtractFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments,
                                SEExtractType in_extractType) :
        ETBinaryFnT<unsigned char, T>(in_argsMetadata, in_arguments),
        m_extractType(in_extractType)
    {
    }

    template <typename T>
    ETExtractFn<T>::~ETExtractFn()
    {
    }

    template <typename T>
    vireo_wstring ETExtractFn<T>::GetLogString() const
    {
        return vireo_wstring(L"ETExtractFn");
    }

    template <typename T>
    bool ETExtractFn<T>::RetrieveData(DataRequest& io_request)
    {
        // The field name was read when the node was built: only the source
        // is asked for.
        SqlData& fieldName = *this->m_firstData.GetSqlData();
        // The first argument is not retrieved in this method, so its null flag is set by hand
        // before the test below looks at it.
        fieldName.SetNull(false);
        if (ETScalarUtils::RetrieveArgument(*this->m_secondArg, this->m_secondData) || fieldName.IsNull())
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        // Points into the buffer of the second argument, so it is read only after the retrieval
        // and the NULL check above.
        const T& value = *this->m_secondTypeData;
        if (SE_EXTRACT_SECOND == m_extractType)
        {
            // SECOND delivers an exact numeric and the other fields a 32-bit integer, so the type
            // set up for the result has to match m_extractType.
            ZUZExactNumericType second;
            if (ExtractSecondField(value, *this->m_secondData.GetSqlData()->GetMetadata(), second))
            {
                return ETScalarUtils::DeliverValue(io_request, second);
            }
        }
        else
        {
            vireo_int32 field = 0;
            if (ExtractIntegerField(value, m_extractType, field))
            {
                return ETScalarUtils::DeliverValue(io_request, field);
            }
        }
        // Reached when the source type does not carry the field, for example HOUR of a ZUZDate or
        // MONTH of a ZUZTime. Such a pairing is an error in how the node was built, not in the
        // row's data.
        SE_THROW_LOGIC_ERROR(EXTRACT_FN_FILE);
    }

    // The member templates are defined in this source file, so other files can link only against
    // the types instantiated here. A further source type needs a line here, an ExtractIntegerField
    // overload and, if it has seconds, a branch in ExtractSecondField.
    template class ETExtractFn<ZUZDate>;
    template class ETExtractFn<ZUZTime>;
    template class ETExtractFn<ZUZTimestamp>;
    template class ETExtractFn<ZUZSingleFieldInterval>;
    template class ETExtractFn<ZUZYearMonthInterval>;
    template class ETExtractFn<ZUZDayHourInterval>;
    template class ETExtractFn<ZUZDayMinuteInterval>;
    template class ETExtractFn<ZUZDaySecondInterval>;
    template class ETExtractFn<ZUZHourMinuteInterval>;
    template class ETExtractFn<ZUZHourSecondInterval>;
    template class ETExtractFn<ZUZMinuteSecondInterval>;
    template class ETExtractFn<ZUZSecondInterval>;
}
}
