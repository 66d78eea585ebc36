/*
 * Evaluates the scalar functions of one argument, both the mathematical ones on a double and the
 * date parts of a timestamp, with a single class template. The function's ID is the template
 * parameter: it fixes the argument type, the case taken in ValueOf and the name written to the
 * log. RetrieveData fetches the argument, passes a null on, and otherwise delivers what ValueOf
 * returns. The explicit instantiations at the end create the members from two macro lists.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

#include <cmath>

#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // 180/pi in double precision: DEGREES(PI()) is exactly 180.
        const double DEGREES_PER_RADIAN = 57.29577951308232;

        // pi/180 in double precision: RADIANS(180.0) is exactly PI().
        const double RADIANS_PER_DEGREE = 0.017453292519943295;

        // WEEK: weeks from Sunday to Saturday, week 1 holding 1 January.
        vireo_int32 WeekOf(const ZUZTimestamp& in_ts)
        {
            // The day of the year counts from 1 and the day of the week from 0 for Sunday, so
            // their difference plus 6 is the day of the year of the Saturday that ends this week.
            const vireo_int32 dayOfYear = ETScalarUtils::CalculateDayOfYear(in_ts.Year, in_ts.Month, in_ts.Day);
            const vireo_int32 dayOfWeek = ETScalarUtils::CalculateDayOfWeek(in_ts.Year, in_ts.Month, in_ts.Day);
            vireo_int32 days = dayOfYear - dayOfWeek + 6;
            if (0 != ETScalarUtils::CalculateDayOfWeek(in_ts.Year, 1, 1))
            {
                // The partial first week counts as week 1.
                days += 7;
            }
            // In a year that starts on a Monday, Saturday 6 January gives 6 - 6 + 6 + 7 = 13 and
            // week 1, and Sunday 7 January gives 7 - 0 + 6 + 7 = 20 and week 2. The highest result
            // is 54, for 31 December of a leap year that starts on a Saturday.
            return static_cast<vireo_int16>(days / 7);
        }

        // WEEK_ISO: the ISO 8601 week number, 1 to 53.
        vireo_int32 IsoWeekOf(const ZUZTimestamp& in_ts)
        {
            // Working copies, because the second pass replaces the date with 31 December of the
            // year before.
            vireo_int16 year = in_ts.Year;
            vireo_uint16 month = in_ts.Month;
            vireo_uint16 day = in_ts.Day;
            // Two passes are enough: the Monday of the week holding 31 December is day 359 or
            // later, so the second pass returns a week.
            for (int pass = 0; pass < 2; ++pass)
            {
                vireo_int32 weekday = ETScalarUtils::CalculateDayOfWeek(year, month, day);
                if (0 == weekday)
                {
                    // Sunday closes an ISO week. Left at 0, it would be counted with the Monday
                    // that follows it.
                    weekday = 7;
                }
                // The day of the year of the Monday that starts the week.
                const vireo_int16 monday =
                    static_cast<vireo_int16>(ETScalarUtils::CalculateDayOfYear(year, month, day) - weekday + 1);
                // An ISO week belongs to the year that holds its Thursday. A Monday on day -2 puts
                // Thursday on day 1, the last case that still belongs to this year.
                if (monday >= -2)
                {
                    // Zero or less means the week began in December but has its Thursday in
                    // January. The second test finds a December Monday on the 29th or later, whose
                    // Thursday falls in the next year.
                    if ((monday <= 0) || ((12 == month) && (static_cast<vireo_int32>(day) - weekday > 27)))
                    {
                        return 1;
                    }
                    // Week 1 starts between day -2 and day 4. A Monday on day 4 gives 0 + 1 = 1,
                    // while one on day 5 gives 0 + 2 = 2, because week 1 then began on day -2.
                    return ((monday % 7) < 5) ? (monday / 7 + 1) : (monday / 7 + 2);
                }
                // The last week of the previous year (there is no year 0).
                year = (1 == year) ? static_cast<vireo_int16>(-1) : static_cast<vireo_int16>(year - 1);
                // Friday 1 January 2021 has its Monday on day -3, so the pass repeats for 31
                // December 2020: Monday is day 363, 363 % 7 is 6, and the week is 51 + 2 = 53.
                month = 12;
                day = 31;
            }
            return 1;
        }

        // A mathematical function's value, after its domain check. The
        // switches are on a constant of the member, so each member keeps its
        // one case.
        template <SEScalarFnID in_function>
        double ValueOf(double in_value)
        {
            switch (in_function)
            {
                case SE_FN_ACOS:
                    AEScalarFnMetadataFactory::ValidateACosArgs(in_value);
                    return std::acos(in_value);
                case SE_FN_ASIN:
                    AEScalarFnMetadataFactory::ValidateASinArgs(in_value);
                    return std::asin(in_value);
                case SE_FN_ATAN:
                    return std::atan(in_value);
                case SE_FN_COS:
                    return std::cos(in_value);
                case SE_FN_COT:
                    // The check has to precede the division, since the tangent is zero at 0.
                    AEScalarFnMetadataFactory::ValidateCotArgs(in_value);
                    return 1.0 / std::tan(in_value);
                case SE_FN_DEGREES:
                    return in_value * DEGREES_PER_RADIAN;
                case SE_FN_EXP:
                    return std::exp(in_value);
                case SE_FN_LOG:
                    AEScalarFnMetadataFactory::ValidateLogArgs(in_value);
                    return std::log(in_value);
                case SE_FN_LOG10:
                    AEScalarFnMetadataFactory::ValidateLog10Args(in_value);
                    return std::log10(in_value);
                case SE_FN_RADIANS:
                    return in_value * RADIANS_PER_DEGREE;
                case SE_FN_SIN:
                    return std::sin(in_value);
                case SE_FN_SQRT:
                    AEScalarFnMetadataFactory::ValidateSqrtArgs(in_value);
                    return std::sqrt(in_value);
                case SE_FN_TAN:
                    return std::tan(in_value);
                default:
                    // Only the table's members are built.
                    return in_value;
            }
        }

        // A date part of the timestamp.
        template <SEScalarFnID in_function>
        vireo_int32 ValueOf(const ZUZTimestamp& in_ts)
        {
            // The cases must cover the date-part list used for the instantiations; an ID added
            // there without a case here would deliver 0.
            switch (in_function)
            {
                case SE_FN_DAYOFMONTH:
                    return in_ts.Day;
                case SE_FN_DAYOFWEEK:
                    // CalculateDayOfWeek starts at 0 for Sunday, and the function's result runs
                    // from 1 for Sunday to 7 for Saturday.
                    return ETScalarUtils::CalculateDayOfWeek(in_ts.Year, in_ts.Month, in_ts.Day) + 1;
                case SE_FN_DAYOFYEAR:
                    return ETScalarUtils::CalculateDayOfYear(in_ts.Year, in_ts.Month, in_ts.Day);
                case SE_FN_HOUR:
                    return in_ts.Hour;
                case SE_FN_MINUTE:
                    return in_ts.Minute;
                case SE_FN_MONTH:
                    return in_ts.Month;
                case SE_FN_QUARTER:
                    return (in_ts.Month <= 3) ? 1 : ((in_ts.Month <= 6) ? 2 : ((in_ts.Month <= 9) ? 3 : 4));
                case SE_FN_SECOND:
                    return in_ts.Second;
                case SE_FN_WEEK:
                    return WeekOf(in_ts);
                case SE_FN_WEEK_ISO:
                    return IsoWeekOf(in_ts);
                case SE_FN_YEAR:
                    return in_ts.Year;
                default:
                    // Only the table's members are built.
                    return 0;
            }
        }

        template <SEScalarFnID in_function>
        const wchar_t* NameOf()
        {
            switch (in_function)
            {
                case SE_FN_ACOS: return L"ETACosFn";
                case SE_FN_ASIN: return L"ETASinFn";
                case SE_FN_ATAN: return L"ETATanFn";
                case SE_FN_COS: return L"ETCosFn";
                case SE_FN_COT: return L"ETCotFn";
                case SE_FN_DEGREES: return L"ETDegreesFn";
                case SE_FN_EXP: return L"ETExpFn";
                case SE_FN_LOG: return L"ETLogFn";
                case SE_FN_LOG10: return L"ETLog10Fn";
                case SE_FN_RADIANS: return L"ETRadiansFn";
                case SE_FN_SIN: return L"ETSinFn";
                case SE_FN_SQRT: return L"ETSqrtFn";
                case SE_FN_TAN: return L"ETTanFn";
                case SE_FN_DAYOFMONTH: return L"ETDayOfMonthFn";
                case SE_FN_DAYOFWEEK: return L"ETDayOfWeekFn";
                case SE_FN_DAYOFYEAR: return L"ETDayOfYearFn";
                case SE_FN_HOUR: return L"ETHourFn";
                case SE_FN_MINUTE: return L"ETMinuteFn";
                case SE_FN_MONTH: return L"ETMonthFn";
                case SE_FN_QUARTER: return L"ETQuarterFn";
                case SE_FN_SECOND: return L"ETSecondFn";
                case SE_FN_WEEK: return L"ETWeekFn";
                case SE_FN_WEEK_ISO: return L"ETWeekIsoFn";
                case SE_FN_YEAR: return L"ETYearFn";
                default: return L"ETUnaryValueFnT";
            }
        }
    }

    // ETUnaryValueFnArgument maps the ID to the base's argument type, and through m_typeData that
    // type also selects the ValueOf overload.
    template <SEScalarFnID in_function>
    ETUnaryValueFnT<in_function>::ETUnaryValueFnT(Span<const SqlTypeMetadata* const> in_argsMetadata,
                                                  AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<typename ETUnaryValueFnArgument<in_function>::Type>(in_argsMetadata, in_arguments)
    {
    }

    template <SEScalarFnID in_function>
    ETUnaryValueFnT<in_function>::~ETUnaryValueFnT()
    {
    }

    template <SEScalarFnID in_function>
    vireo_wstring ETUnaryValueFnT<in_function>::GetLogString() const
    {
        return vireo_wstring(NameOf<in_function>());
    }

    template <SEScalarFnID in_function>
    bool ETUnaryValueFnT<in_function>::RetrieveData(DataRequest& io_request)
    {
        // A null argument returns here, before ValueOf, so the domain checks do not see it.
        if (ETScalarUtils::RetrieveArgument(*this->m_argument, this->m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        return ETScalarUtils::DeliverValue(io_request, ValueOf<in_function>(*this->m_typeData));
    }

// The member bodies are defined in this source, so an ID has a usable class only if one of the two
// lists below passes it to this macro.
#define VIREO_ET_UNARY_VALUE_FN_MEMBER(in_function) template class ETUnaryValueFnT<in_function>;

    VIREO_ET_DOUBLE_FNS(VIREO_ET_UNARY_VALUE_FN_MEMBER)
    VIREO_ET_DATE_PART_FNS(VIREO_ET_UNARY_VALUE_FN_MEMBER)

#undef VIREO_ET_UNARY_VALUE_FN_MEMBER
}
}
