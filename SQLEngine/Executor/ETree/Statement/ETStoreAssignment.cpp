/*
 * Checks a value against the column it is to be stored in and adapts it in place where that is
 * allowed. The constructor copies what the checks need out of the column's metadata. Assign then
 * tests null, length, and the scale and precision of exact numerics, in that order, while
 * CheckNull does the first test alone. A failure throws with the row and column numbers.
 */
#include "SQLEngine/Executor/ETree/Statement/ETStoreAssignment.h"

#include <vector>

#include "RUR/RURNullable.h"
#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/NumberConverter.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const wchar_t* const NULL_INTO_NOT_NULL_KEY = L"NullIntoNotNullColumn";
        const wchar_t* const BEYOND_PRECISION_KEY = L"ValueBeyondPrecision";
    }

    ETStoreAssignment::ETStoreAssignment() :
        m_refusesNull(false), m_isExactNumeric(false), m_precision(0), m_scale(0)
    {
    }

    ETStoreAssignment::ETStoreAssignment(const RUR::IColumn& in_column) : ETStoreAssignment()
    {
        // Starting from the default constructor leaves precision and scale at 0 for a column that
        // is not exact numeric.
        const SqlTypeMetadata& type = *in_column.GetMetadata();
        m_length = ETStoredLength(type);
        // Only RUR_NO_NULLS makes the column refuse nulls; any other answer lets them through.
        m_refusesNull = (RUR::RUR_NO_NULLS == in_column.IsNullable());
        m_isExactNumeric = type.IsExactNumericType();
        if (m_isExactNumeric)
        {
            m_precision = type.GetPrecision();
            m_scale = type.GetScale();
        }
    }

    void ETStoreAssignment::CheckNull(const SqlData& in_value, vireo_int32 in_rowNumber,
                                      vireo_int32 in_columnNumber) const
    {
        if (m_refusesNull && in_value.IsNull())
        {
            SETHROW(SESqlEngineException(DIAG_INTEG_CONSTRAINT_VIOLATION, vireo_wstring(NULL_INTO_NOT_NULL_KEY),
                                         { NumberConverter::ConvertInt32ToWString(in_columnNumber) }, in_rowNumber,
                                         in_columnNumber));
        }
    }

    void ETStoreAssignment::Assign(SqlData& io_value, vireo_int32 in_rowNumber, vireo_int32 in_columnNumber) const
    {
        // A null has no length or digits to test, so it ends here, refused or accepted.
        if (io_value.IsNull())
        {
            CheckNull(io_value, in_rowNumber, in_columnNumber);
            return;
        }
        // Fit may shorten the value by cutting trailing spaces; truncation is raised only if it
        // still does not fit.
        if (m_length.IsBounded() && !m_length.Fit(io_value))
        {
            ETDMLBatch::ThrowTruncation(in_rowNumber, in_columnNumber);
        }
        if (!m_isExactNumeric || (nullptr == io_value.GetBuffer()))
        {
            return;
        }
        // The converters leave DECIMAL's digits unbounded, and a value of the
        // column's own type (a parameter, another column) is not converted:
        // the column's description bounds both.
        ZUZExactNumericType& number = *static_cast<ZUZExactNumericType*>(io_value.GetBuffer());
        bool outOfRange = false;
        // The scale is set before the precision is tested because rescaling can change the number
        // of digits. For precision 5 and scale 2, 1234.5 becomes 1234.50, which has six digits and
        // is refused.
        if (number.GetScale() != m_scale)
        {
            number.SetScale(m_scale, outOfRange);
        }
        if (outOfRange || (number.GetPrecision() > m_precision))
        {
            SETHROW(SESqlEngineException(DIAG_NUM_VAL_OUT_OF_RANGE, vireo_wstring(BEYOND_PRECISION_KEY),
                                         { NumberConverter::ConvertInt32ToWString(in_columnNumber),
                                           NumberConverter::ConvertInt32ToWString(m_precision),
                                           NumberConverter::ConvertInt32ToWString(m_scale) },
                                         in_rowNumber, in_columnNumber));
        }
    }
}
}
