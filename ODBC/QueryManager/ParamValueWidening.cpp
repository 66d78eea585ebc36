/*
 * Picks the SQL types under which a parameter value can be converted again after the bound type
 * proved too narrow, and trims the exact result. IsRefusedForWidth tells whether a conversion
 * state is about width at all. GetWiderTypes or GetWholeValueTypes then lists candidate types in
 * order, MakeWiderType builds the metadata for one of them, and Settle cuts a converted DECIMAL
 * down to the digits it needs. Nothing is kept between calls.
 */
#include "ODBC/ParamValueWidening.h"

#include <string>

#include <sqlext.h>

#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The fraction digits of a widened time or time stamp: nanoseconds.
        const vireo_int16 WIDE_FRACTION_DIGITS = 9;

        // The DECIMAL an exact number is converted into before Settle: room
        // for MAX_EXACT_DIGITS digits on either side of the point, so that
        // what fits one side alone is never cut.
        const vireo_int16 WIDE_EXACT_SCALE = ParamValueWidening::MAX_EXACT_DIGITS;
        // Precision counts the digits on both sides of the point, so taking away the scale leaves
        // MAX_EXACT_DIGITS for the whole part.
        const vireo_int16 WIDE_EXACT_PRECISION = 2 * ParamValueWidening::MAX_EXACT_DIGITS;

        bool IsFloatingCType(vireo_int16 in_cType)
        {
            return (SQL_C_FLOAT == in_cType) || (SQL_C_DOUBLE == in_cType);
        }

        // The exact number, then DOUBLE for a value of floating C type that
        // no exact number of MAX_EXACT_DIGITS digits holds (1e300).
        std::size_t AddExactTypes(vireo_int16 in_cType, vireo_int16* io_types, std::size_t in_count)
        {
            // Appending starts at in_count, so types already in the list keep their earlier place.
            std::size_t count = in_count;
            io_types[count++] = SQL_DECIMAL;
            if (IsFloatingCType(in_cType))
            {
                io_types[count++] = SQL_DOUBLE;
            }
            return count;
        }

        // BIGINT, then the exact number and DOUBLE.
        std::size_t AddIntegerTypes(vireo_int16 in_cType, vireo_int16* io_types)
        {
            // With a floating C type the list reaches three entries (BIGINT, DECIMAL, DOUBLE), so
            // MAX_WIDER_TYPES must not be smaller than three.
            io_types[0] = SQL_BIGINT;
            return AddExactTypes(in_cType, io_types, 1);
        }
    }

    bool ParamValueWidening::IsRefusedForWidth(TypeConversionState in_state)
    {
        return (CONV_STRING_TRUNCATION_ERR == in_state) || (CONV_NUMERIC_OUT_OF_RANGE == in_state) ||
               (CONV_FRACTIONAL_TRUNCATION == in_state) || (CONV_DATETIME_FIELD_OVERFLOW == in_state);
    }

    // Returns how many entries were written; those past that number are left as they were and must
    // not be read.
    std::size_t ParamValueWidening::GetWiderTypes(const SqlTypeMetadata& in_bound, vireo_int16 in_cType,
                                                  vireo_int16 (&out_types)[MAX_WIDER_TYPES])
    {
        const vireo_int16 bound = in_bound.GetSqlType();
        if (in_bound.IsCharacterOrBinaryType())
        {
            // The same type is offered again: the gain comes from MakeWiderType, which drops the
            // length.
            out_types[0] = bound;
            return 1;
        }
        switch (bound)
        {
            case SQL_TINYINT:
            case SQL_SMALLINT:
            case SQL_INTEGER:
            case SQL_BIGINT:
                return AddIntegerTypes(in_cType, out_types);
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                return AddExactTypes(in_cType, out_types, 0);
            case SQL_REAL:
                out_types[0] = SQL_DOUBLE;
                return 1;
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIMESTAMP:
                // A time stamp has room for the time of day that a DATE cannot hold.
                out_types[0] = SQL_TYPE_TIMESTAMP;
                return 1;
            case SQL_TYPE_TIME:
                // TIME stays TIME; what widens is the fraction, set in MakeWiderType.
                out_types[0] = SQL_TYPE_TIME;
                return 1;
            default:
                // Zero means there is nothing wider to try, as for a bound SQL_DOUBLE.
                return 0;
        }
    }

    // Goes by the C type alone: SQL_C_WCHAR gives just SQL_WVARCHAR, while SQL_C_DOUBLE gives
    // BIGINT, DECIMAL, DOUBLE.
    std::size_t ParamValueWidening::GetWholeValueTypes(vireo_int16 in_cType, vireo_int16 (&out_types)[MAX_WIDER_TYPES])
    {
        if ((SQL_C_CHAR == in_cType) || (SQL_C_WCHAR == in_cType))
        {
            out_types[0] = (SQL_C_CHAR == in_cType) ? SQL_VARCHAR : SQL_WVARCHAR;
            return 1;
        }
        return AddIntegerTypes(in_cType, out_types);
    }

    AutoPtr<SqlTypeMetadata> ParamValueWidening::MakeWiderType(const SqlTypeMetadata& in_bound,
                                                                vireo_int16 in_sqlType)
    {
        // For a character or binary bound type in_sqlType plays no part, since the copy keeps the
        // bound type.
        if (in_bound.IsCharacterOrBinaryType())
        {
            // The bound type's encoding and flags, without its length.
            AutoPtr<SqlTypeMetadata> same(in_bound.Clone());
            same->SetLength(0);
            return same;
        }
        AutoPtr<SqlTypeMetadata> wider(
            in_bound.GetFactory().CreateNewSqlTypeMetadata(in_sqlType, false, in_bound.GetBufferOwnership()));
        if (SQL_DECIMAL == in_sqlType)
        {
            wider->SetPrecision(WIDE_EXACT_PRECISION);
            wider->SetScale(WIDE_EXACT_SCALE);
        }
        else if ((SQL_TYPE_TIMESTAMP == in_sqlType) || (SQL_TYPE_TIME == in_sqlType))
        {
            wider->SetPrecision(WIDE_FRACTION_DIGITS);
        }
        else if (wider->IsCharacterOrBinaryType())
        {
            // Reached when a character type is requested for a bound type that is neither
            // character nor binary.
            wider->SetLength(0);
        }
        return wider;
    }

    // On false the number needs more than MAX_EXACT_DIGITS digits and io_value is unchanged.
    bool ParamValueWidening::Settle(SqlData& io_value)
    {
        if (SQL_DECIMAL != io_value.GetMetadata()->GetSqlType())
        {
            return true;
        }
        ZUZExactNumericType& value = *static_cast<ZUZExactNumericType*>(io_value.GetBuffer());
        std::string text = value.ToString(true);
        // Only zeros behind a point may go: 12.500 becomes 12.5, and 7.000 becomes "7." and then
        // 7. Without this test 1200 would shrink to 12.
        if (std::string::npos != text.find('.'))
        {
            text.erase(text.find_last_not_of('0') + 1);
            if ('.' == text.back())
            {
                text.pop_back();
            }
        }
        // Parsing the trimmed text yields the precision the digits really need, not the wide one
        // used for the conversion.
        const ZUZExactNumericType settled(text, true);
        if (settled.GetPrecision() > MAX_EXACT_DIGITS)
        {
            return false;
        }
        value = settled;
        return true;
    }
}
}
