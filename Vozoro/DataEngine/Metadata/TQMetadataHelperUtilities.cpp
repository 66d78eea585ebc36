#include "Vozoro/TQMetadataHelperUtilities.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "RUR/RURMetadataFilter.h"
#include "Support/DiagState.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQConstants.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // The service's times and time stamps hold milliseconds.
        constexpr vireo_int16 TIME_FRACTION_DIGITS = 3;

        // A type the catalog sources never describe. The digits are decoded
        // as UTF-8: the application's encoding may be a UTF-16 or UTF-32 one.
        [[noreturn]] void RefuseTypeWithoutSize(vireo_int16 in_sqlType)
        {
            throw ErrorException(
                DIAG_INVALID_SQL_DATA_TYPE, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQInvalidSqlType"),
                std::vector<vireo_wstring>{ vireo_wstring(NumberConverter::ConvertInt16ToString(in_sqlType), ENC_UTF8) });
        }

        // The bytes of one code unit of the application's narrow characters.
        std::int64_t AppCodeUnitSize()
        {
            return EncodingInfo::GetNumBytesInCodeUnit(vireo_wstring::GetAppCharEncoding());
        }

        // The most bytes one character of a column takes where SQL_C_DEFAULT
        // delivers it: narrow types as SQL_C_CHAR in the application's
        // encoding, wide ones as SQL_C_WCHAR in the driver manager's. A
        // result column's SQL_DESC_OCTET_LENGTH counts the same, so that a
        // client sizing its buffer from either meets one answer.
        std::int64_t DeliveredCharacterSize(vireo_int16 in_sqlType)
        {
            const bool wide = (SQL_WCHAR == in_sqlType) || (SQL_WVARCHAR == in_sqlType);
            return EncodingInfo::GetMaxBytesInCodePoint(wide ? vireo_wstring::GetDriverManagerEncoding()
                                                             : vireo_wstring::GetAppCharEncoding());
        }

        // Lengths come from settings such as "StringColumnLength", so a
        // product may not fit the 32-bit result.
        vireo_int32 CappedLength(std::int64_t in_length)
        {
            if (in_length > std::numeric_limits<vireo_int32>::max())
            {
                return std::numeric_limits<vireo_int32>::max();
            }
            if (in_length < std::numeric_limits<vireo_int32>::min())
            {
                return std::numeric_limits<vireo_int32>::min();
            }
            return static_cast<vireo_int32>(in_length);
        }
    }

    vireo_int32 TQMetadataHelperUtilities::GetColumnSize(vireo_int16 in_sqlType, vireo_int16 in_precision,
                                                         vireo_int32 in_charLength, vireo_int32 in_binaryLength)
    {
        switch (in_sqlType)
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_WCHAR:
            case SQL_WVARCHAR:
                return in_charLength;
            case SQL_VARBINARY:
                return in_binaryLength;
            case SQL_DECIMAL:
                return in_precision;
            case SQL_BIT:
                return 1;
            case SQL_TINYINT:
                return 3;
            case SQL_SMALLINT:
                return 5;
            case SQL_INTEGER:
                return 10;
            case SQL_BIGINT:
                return 19;
            case SQL_REAL:
                return 24;
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return 53;
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return 10;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return 23;
            default:
                RefuseTypeWithoutSize(in_sqlType);
        }
    }

    bool TQMetadataHelperUtilities::GetDecimalDigits(vireo_int16 in_sqlType, vireo_int16 in_scale,
                                                     vireo_int16& out_digits)
    {
        switch (in_sqlType)
        {
            case SQL_TINYINT:
            case SQL_SMALLINT:
            case SQL_INTEGER:
            case SQL_BIGINT:
                out_digits = 0;
                return true;
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                out_digits = in_scale;
                return true;
            case SQL_TIME:
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIME:
            case SQL_TYPE_TIMESTAMP:
                out_digits = TIME_FRACTION_DIGITS;
                return true;
            default:
                return false;
        }
    }

    vireo_int32 TQMetadataHelperUtilities::GetBufferLength(vireo_int16 in_sqlType, vireo_int16 in_precision,
                                                           vireo_int32 in_charLength, vireo_int32 in_binaryLength)
    {
        switch (in_sqlType)
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_WCHAR:
            case SQL_WVARCHAR:
                return CappedLength(static_cast<std::int64_t>(in_charLength) * DeliveredCharacterSize(in_sqlType));
            case SQL_VARBINARY:
                // ODBC counts binary lengths in bytes under every encoding.
                return in_binaryLength;
            case SQL_DECIMAL:
                // Room for a sign and a decimal point beside the digits, one
                // code unit each.
                return CappedLength((static_cast<std::int64_t>(in_precision) + 2) * AppCodeUnitSize());
            case SQL_BIT:
            case SQL_TINYINT:
                return 1;
            case SQL_SMALLINT:
                return 2;
            case SQL_INTEGER:
            case SQL_REAL:
                return 4;
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return 8;
            case SQL_BIGINT:
                // The length of its text, not of its binary form.
                return 20;
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return 6;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return 16;
            default:
                RefuseTypeWithoutSize(in_sqlType);
        }
    }

    bool TQMetadataHelperUtilities::isMetdataFilterMatched(const RUR::RURMetadataFilter& in_filter,
                                                           std::string in_name)
    {
        SqlData* value = in_filter.GetSqlData();
        const vireo_uint32 length = VIREO_NUMBER_CAST(vireo_uint32, in_name.size());
        // The holder and its metadata belong to the filter, which hands them
        // out for exactly this: writing the candidate value.
        const_cast<SqlTypeMetadata*>(value->GetMetadata())->SetEncoding(ENC_UTF8);
        // A name is never NULL, whatever the holder held before.
        value->SetNull(false);
        value->SetLength(length);
        if (0 != length)
        {
            std::memcpy(value->GetBuffer(), in_name.data(), length);
        }
        return in_filter.Filter();
    }
}
}
