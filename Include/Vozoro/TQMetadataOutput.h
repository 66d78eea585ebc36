#ifndef VIREO_VOZORO_TQMETADATAOUTPUT_H
#define VIREO_VOZORO_TQMETADATAOUTPUT_H

#include <sql.h>

#include <cstring>
#include <vector>

#include "RUR/BadColumnException.h"
#include "RUR/RURDirection.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/VireoTypes.h"
#include "Vozoro/TQConstants.h"

namespace Vireo
{
namespace Vozoro
{
    // What the catalog sources share: writing numbers and NULLs into a
    // catalog cell, the classes of SQL type codes their derived columns
    // depend on, and their two errors.
    namespace TQMetadataOutput
    {
        // Both write the value in the width of the cell's type, which ODBC
        // sets per result (NUM_PREC_RADIX is 16-bit in SQLColumns and 32-bit
        // in SQLGetTypeInfo); false: nothing more to read.
        template <typename NUMBER>
        inline bool OutputNumber(NUMBER in_value, Support::SqlData* io_data)
        {
            io_data->SetNull(false);
            switch (io_data->GetMetadata()->GetSqlType())
            {
                case SQL_SMALLINT:
                {
                    const vireo_int16 value = static_cast<vireo_int16>(in_value);
                    std::memcpy(io_data->GetBuffer(), &value, sizeof(value));
                    break;
                }
                case SQL_INTEGER:
                {
                    const vireo_int32 value = static_cast<vireo_int32>(in_value);
                    std::memcpy(io_data->GetBuffer(), &value, sizeof(value));
                    break;
                }
                default:
                    std::memcpy(io_data->GetBuffer(), &in_value, sizeof(in_value));
                    break;
            }
            return false;
        }

        inline bool OutputNull(Support::SqlData* io_data)
        {
            io_data->SetNull(true);
            return false;
        }

        // The code classes of ODBC, by concise type code.
        inline bool IsIntegerType(vireo_int16 in_type)
        {
            return (5 == in_type) || (4 == in_type) || (-6 == in_type) || (-5 == in_type);
        }

        inline bool IsExactNumericType(vireo_int16 in_type)
        {
            return (2 == in_type) || (3 == in_type);
        }

        inline bool IsApproximateNumericType(vireo_int16 in_type)
        {
            return (6 == in_type) || (7 == in_type) || (8 == in_type);
        }

        // Time and timestamp, in the ODBC 2 and ODBC 3 codes.
        inline bool IsTimeType(vireo_int16 in_type)
        {
            return (10 == in_type) || (11 == in_type) || (92 == in_type) || (93 == in_type);
        }

        inline bool IsDatetimeType(vireo_int16 in_type)
        {
            return (9 == in_type) || (91 == in_type) || IsTimeType(in_type);
        }

        inline bool IsIntervalType(vireo_int16 in_type)
        {
            return (101 <= in_type) && (in_type <= 113);
        }

        inline bool IsCharacterOrBinaryType(vireo_int16 in_type)
        {
            return (1 == in_type) || (12 == in_type) || (-1 == in_type) || (-8 == in_type) || (-9 == in_type) ||
                   (-10 == in_type) || (-2 == in_type) || (-3 == in_type) || (-4 == in_type);
        }

        // SQL_DATA_TYPE: 9 for every date and time code, 10 for intervals.
        inline vireo_int16 VerboseType(vireo_int16 in_type)
        {
            if (IsDatetimeType(in_type))
            {
                return 9;
            }
            return IsIntervalType(in_type) ? static_cast<vireo_int16>(10) : in_type;
        }

        // SQL_DATETIME_SUB of a date, time or interval code.
        inline vireo_int16 IntervalCode(vireo_int16 in_type)
        {
            switch (in_type)
            {
                case 9:
                case 91:
                    return 1;
                case 10:
                case 92:
                    return 2;
                case 11:
                case 93:
                    return 3;
                default:
                    return static_cast<vireo_int16>(in_type - 100);
            }
        }

        [[noreturn]] inline void ThrowBadColumn(RUR::RUROutputMetadataColumnTag in_tag)
        {
            const std::vector<Support::vireo_wstring> parameters = { Support::NumberConverter::ConvertInt32ToWString(
                static_cast<vireo_int32>(in_tag)) };
            throw RUR::BadColumnException(
                Support::LocalizableDiagnostic(Support::RUR_ERROR, L"InvalidColumnNum", parameters), -1, -1);
        }

        // The catalog sources read forward only.
        [[noreturn]] inline void ThrowTraverseDirNotSupported()
        {
            throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, TQ_MESSAGE_COMPONENT,
                                          Support::vireo_wstring(L"TQResultSetTraverseDirNotSupported"));
        }

        // Makes the row at io_next current and steps past it; false, and
        // nothing changed, at the end.
        template <typename ROWS, typename ROW>
        inline bool MoveForward(RUR::RURDirection in_direction, const ROWS& in_rows, std::size_t& io_next,
                                ROW*& out_current)
        {
            if (RUR::RUR_DIR_NEXT != in_direction)
            {
                ThrowTraverseDirNotSupported();
            }
            if (io_next >= in_rows.size())
            {
                return false;
            }
            out_current = in_rows[io_next++];
            return true;
        }
    }
}
}

#endif
