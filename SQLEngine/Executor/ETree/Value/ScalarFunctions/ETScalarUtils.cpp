#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"

#include <vector>

#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorType.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ZUZDate.h"

namespace Vireo
{
namespace SQLEngine
{
namespace ETScalarUtils
{
    void ThrowRangeError(const Support::vireo_wstring& in_function)
    {
        SETHROW(SESqlErrorException(SE_ERR_SCALAR_FN_RANGE_ERROR, std::vector<Support::vireo_wstring>{ in_function }));
    }

    namespace
    {
        // Years before 1 counted as the astronomical year (-1 is year 0),
        // so that the leap rule and the day count run on without a gap.
        vireo_int32 AstronomicalYear(vireo_int16 in_year)
        {
            return (in_year > 0) ? in_year : (in_year + 1);
        }

        vireo_int32 FloorDivCalendar(vireo_int32 in_value, vireo_int32 in_divisor)
        {
            const vireo_int32 quotient = in_value / in_divisor;
            return ((in_value % in_divisor) < 0) ? (quotient - 1) : quotient;
        }
    }

    vireo_uint16 CalculateDayOfYear(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        static const vireo_uint16 DAYS_BEFORE_MONTH[13] = { 0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 };
        vireo_uint16 day = static_cast<vireo_uint16>(DAYS_BEFORE_MONTH[(in_month <= 12) ? in_month : 0] + in_day);
        if ((in_month > 2) && Support::ZUZDate::IsLeapYear(in_year))
        {
            ++day;
        }
        return day;
    }

    vireo_uint16 CalculateDayOfWeek(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        // The days before 1 January of the year, counted from a Monday
        // 1 January of year 1, reduced modulo 7 into 0 ... 6.
        const vireo_int32 x = AstronomicalYear(in_year) - 1;
        const vireo_int32 n = x + FloorDivCalendar(x, 4) - FloorDivCalendar(x, 100) + FloorDivCalendar(x, 400);
        const vireo_int32 total = n + CalculateDayOfYear(in_year, in_month, in_day);
        return static_cast<vireo_uint16>(total - 7 * FloorDivCalendar(total, 7));
    }
}
}
}
