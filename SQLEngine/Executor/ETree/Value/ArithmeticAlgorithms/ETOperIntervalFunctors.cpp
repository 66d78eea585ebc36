/*
 * Checks the operands of a date-time and interval operation once, then scales interval fractions
 * to nanoseconds on request. The constructor binds both buffers and keeps the interval's
 * fractional precision, which FractionInNanoseconds uses as a table index without testing it
 * again, so it must stay between 0 and 9.
 */
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperIntervalFunctors.h"

#include <vector>

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/NumberConverter.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const OPER_INTERVAL_FILE = "Executor/ETree/Value/ArithmeticAlgorithms/ETOperIntervalFunctors";

        // The ninth decimal place is one nanosecond, so a finer precision would have no
        // whole-number multiplier in the table below.
        const vireo_uint16 MAX_FRACTIONAL_SECONDS_PRECISION = 9;
        const vireo_uint64 NANOSECONDS_PER_SECOND = 1000000000u;

        // Nanoseconds per unit of an interval fraction, by its precision.
        const vireo_uint64 NANOSECONDS_PER_FRACTION_UNIT[MAX_FRACTIONAL_SECONDS_PRECISION + 1] = {
            1000000000u, 100000000u, 10000000u, 1000000u, 100000u, 10000u, 1000u, 100u, 10u, 1u
        };
    }

    ETOperIntervalFunctorBase::ETOperIntervalFunctorBase(DataRequest& in_leftData, DataRequest& in_rightData) :
        m_leftData(in_leftData),
        m_rightData(in_rightData),
        m_leftBuffer(in_leftData.GetSqlData()->GetBuffer()),
        m_rightBuffer(in_rightData.GetSqlData()->GetBuffer()),
        m_fractionalSecondsPrecision(0)
    {
        VIREO_ASSERT(m_leftBuffer);
        VIREO_ASSERT(m_rightBuffer);
        if (m_leftData.GetSqlData()->GetMetadata()->IsIntervalType())
        {
            SE_THROW_INVALID_ARG(OPER_INTERVAL_FILE);
        }
        // A precision of -1 becomes 65535 here, so the single comparison below refuses it too. The
        // test runs for every interval kind, even one without a fraction.
        const vireo_uint16 precision =
            static_cast<vireo_uint16>(m_rightData.GetSqlData()->GetMetadata()->GetPrecision());
        if (precision > MAX_FRACTIONAL_SECONDS_PRECISION)
        {
            SE_THROW_INVALID_OPR("ConvertIntervalFractionalSecondsToNanoSeconds", OPER_INTERVAL_FILE);
        }
        m_fractionalSecondsPrecision = static_cast<vireo_uint8>(precision);
    }

    vireo_uint32 ETOperIntervalFunctorBase::FractionInNanoseconds(vireo_uint32 in_fraction) const
    {
        // Widened before multiplying: the largest 32-bit fraction times 1000000000 is about
        // 4.3e18, which fits in 64 bits but not in 32. At precision 3, a fraction of 250 gives 250
        // * 1000000 = 250000000.
        const vireo_uint64 nanoseconds =
            static_cast<vireo_uint64>(in_fraction) * NANOSECONDS_PER_FRACTION_UNIT[m_fractionalSecondsPrecision];
        // At precision 0 one unit is a whole second, so only a fraction of 0 passes.
        if (nanoseconds >= NANOSECONDS_PER_SECOND)
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertUInt64ToWString(nanoseconds));
            VIREO_THROW(SupportException(SupportError(VE_ERR_FRACTIONAL_PRECISION_EXCEEDED), params));
        }
        return static_cast<vireo_uint32>(nanoseconds);
    }
}
}
