/*
 * Raises the interval functors' refusals and converts a seconds fraction between precisions. The
 * leading-precision refusal is an engine exception, while the two arithmetic ones are
 * support-library exceptions that share one error code and differ only in the operator text they
 * carry. The conversion first clips both precisions, so that their difference can index a table of
 * powers of ten.
 */
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"

#include <vector>

#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The one parameter of the value classes' own overflow refusal.
        const wchar_t* const INTERVAL_FACTOR_OPERATION = L"*";
        const wchar_t* const INTERVAL_DIVISOR_OPERATION = L"/";

        // Entry i is 10^i; the ten entries cover each difference of two precisions clipped to 0
        // through 9.
        const vireo_uint32 INTERVAL_FRACTION_UNITS[] = { 1u,      10u,      100u,      1000u,      10000u,
                                                         100000u, 1000000u, 10000000u, 100000000u, 1000000000u };

        vireo_int16 ClippedFractionPrecision(vireo_int16 in_precision)
        {
            if (in_precision < 0)
            {
                return 0;
            }
            return (in_precision > ZUZ_INTERVAL_MAX_FRACTION_PRECISION) ? ZUZ_INTERVAL_MAX_FRACTION_PRECISION
                                                                        : in_precision;
        }
    }

    namespace ETIntervalOperatorUtils
    {
        // The parameter is the offending field's value, not the precision it exceeded.
        void ThrowLeadingPrecisionExceeded(vireo_uint32 in_leadingField)
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertUInt32ToWString(in_leadingField));
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_LEADING_PRECISION_EXCEEDED), params));
        }

        void ThrowNonFiniteFactor()
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(INTERVAL_FACTOR_OPERATION));
            VIREO_THROW(SupportException(SupportError(VE_ERR_INTERVAL_ARITH_OVERFLOW), params));
        }

        void ThrowQuotientOverflow()
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(INTERVAL_DIVISOR_OPERATION));
            VIREO_THROW(SupportException(SupportError(VE_ERR_INTERVAL_ARITH_OVERFLOW), params));
        }

        // From 3 to 6 digits, 123 becomes 123 * 1000 = 123000; from 6 to 3, 123456 becomes 123456
        // / 1000 = 123.
        vireo_uint32 RescaleFraction(vireo_uint32 in_fraction, vireo_int16 in_from, vireo_int16 in_to)
        {
            const vireo_int16 from = ClippedFractionPrecision(in_from);
            const vireo_int16 to = ClippedFractionPrecision(in_to);
            // A fraction lies below 10^from, so the widened one stays below
            // 10^to <= 10^9 and fits.
            if (to > from)
            {
                return in_fraction * INTERVAL_FRACTION_UNITS[to - from];
            }
            // Equal precisions divide by 1 and change nothing. The cut never rounds, so nothing
            // carries into the seconds: 999999 from 6 to 0 digits gives 0.
            return in_fraction / INTERVAL_FRACTION_UNITS[from - to];
        }
    }
}
}
