/*
 * Decides whether a value of one ODBC type may be converted to another, and gives the mask bit of
 * a type. A type code is first reduced to a single bit, the source's bit selects a mask of allowed
 * targets, and the target's bit is tested against that mask. A code without a bit raises an
 * invalid-type error, except when source and target are the same code. Everything is computed from
 * constants, so no call depends on an earlier one.
 */
#include "SQLEngine/RURExt/RURExtSupportedConversions.h"

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"

using namespace Vireo::Support;

namespace
{
    const char* const SUPPORTED_CONVERSIONS_FILE = "RURExt/RURExtSupportedConversions";

    // The conversion bits of SQLGetInfo's SQL_CONVERT_* masks.
    const vireo_uint32 CONVERSION_BIT_CHAR = 0x1;
    const vireo_uint32 CONVERSION_BIT_NUMERIC = 0x2;
    const vireo_uint32 CONVERSION_BIT_DECIMAL = 0x4;
    const vireo_uint32 CONVERSION_BIT_INTEGER = 0x8;
    const vireo_uint32 CONVERSION_BIT_SMALLINT = 0x10;
    const vireo_uint32 CONVERSION_BIT_FLOAT = 0x20;
    const vireo_uint32 CONVERSION_BIT_REAL = 0x40;
    const vireo_uint32 CONVERSION_BIT_DOUBLE = 0x80;
    const vireo_uint32 CONVERSION_BIT_VARCHAR = 0x100;
    const vireo_uint32 CONVERSION_BIT_LONGVARCHAR = 0x200;
    const vireo_uint32 CONVERSION_BIT_BINARY = 0x400;
    const vireo_uint32 CONVERSION_BIT_VARBINARY = 0x800;
    const vireo_uint32 CONVERSION_BIT_BIT = 0x1000;
    const vireo_uint32 CONVERSION_BIT_TINYINT = 0x2000;
    const vireo_uint32 CONVERSION_BIT_BIGINT = 0x4000;
    const vireo_uint32 CONVERSION_BIT_DATE = 0x8000;
    const vireo_uint32 CONVERSION_BIT_TIME = 0x10000;
    const vireo_uint32 CONVERSION_BIT_TIMESTAMP = 0x20000;
    const vireo_uint32 CONVERSION_BIT_LONGVARBINARY = 0x40000;
    const vireo_uint32 CONVERSION_BIT_INTERVAL_YEAR_MONTH = 0x80000;
    const vireo_uint32 CONVERSION_BIT_INTERVAL_DAY_TIME = 0x100000;
    const vireo_uint32 CONVERSION_BIT_WCHAR = 0x200000;
    const vireo_uint32 CONVERSION_BIT_WLONGVARCHAR = 0x400000;
    const vireo_uint32 CONVERSION_BIT_WVARCHAR = 0x800000;
    const vireo_uint32 CONVERSION_BIT_GUID = 0x1000000;

    // The allowed targets of each family of source types.
    const vireo_uint32 TARGETS_OF_CHARACTER = 0x1FFFFFF;
    // All 25 bits less 0x40C00, that is, everything but BINARY (0x400), VARBINARY (0x800) and
    // LONGVARBINARY (0x40000).
    const vireo_uint32 TARGETS_OF_LONG_CHARACTER = 0x1FBF3FF;
    // 0xF80000 holds the three wide character types and both interval families; 0x63FF holds
    // BIGINT, TINYINT and the ten lowest bits, CHAR to LONGVARCHAR. BIT and the binary types are
    // left out.
    const vireo_uint32 TARGETS_OF_EXACT_NUMERIC = 0xF863FF;
    // The exact numeric mask plus 0x1C00: BIT, BINARY and VARBINARY. LONGVARBINARY stays excluded.
    const vireo_uint32 TARGETS_OF_NUMBER = 0xF87FFF;
    // Differs from the number mask in the high part only: LONGVARBINARY is allowed, the two
    // interval families are not.
    const vireo_uint32 TARGETS_OF_BIT = 0xE47FFF;
    // Character and binary targets only, so the relation is not symmetric: INTEGER to BINARY is
    // allowed, but BINARY to INTEGER gives 0xE40F01 & 0x8, which is 0.
    const vireo_uint32 TARGETS_OF_BINARY = 0xE40F01;
    // The three date and time masks share 0xE00F01: the six character types, BINARY and VARBINARY.
    // DATE adds itself and TIMESTAMP, but not TIME.
    const vireo_uint32 TARGETS_OF_DATE = 0xE28F01;
    // Adds TIME and TIMESTAMP to the shared part, but not DATE.
    const vireo_uint32 TARGETS_OF_TIME = 0xE30F01;
    const vireo_uint32 TARGETS_OF_TIMESTAMP = 0xE38F01;
    // An interval converts to its own family and not to the other one. Of the numeric types,
    // NUMERIC, DECIMAL and the integers are allowed (0x601E), while FLOAT, REAL, DOUBLE and BIT
    // are not.
    const vireo_uint32 TARGETS_OF_INTERVAL_YEAR_MONTH = 0xE86F1F;
    const vireo_uint32 TARGETS_OF_INTERVAL_DAY_TIME = 0xF06F1F;
    // The shared 0xE00F01 plus the GUID bit itself; LONGVARBINARY is not among the targets.
    const vireo_uint32 TARGETS_OF_GUID = 0x1E00F01;

    // The conversion bit of a code; 0 for a code outside the table.
    vireo_uint32 ConversionBitOf(vireo_int16 in_sqlType)
    {
        switch (in_sqlType)
        {
            case SQL_CHAR:
                return CONVERSION_BIT_CHAR;
            case SQL_NUMERIC:
                return CONVERSION_BIT_NUMERIC;
            case SQL_DECIMAL:
                return CONVERSION_BIT_DECIMAL;
            case SQL_INTEGER:
                return CONVERSION_BIT_INTEGER;
            case SQL_SMALLINT:
                return CONVERSION_BIT_SMALLINT;
            case SQL_FLOAT:
                return CONVERSION_BIT_FLOAT;
            case SQL_REAL:
                return CONVERSION_BIT_REAL;
            case SQL_DOUBLE:
                return CONVERSION_BIT_DOUBLE;
            case SQL_VARCHAR:
                return CONVERSION_BIT_VARCHAR;
            case SQL_LONGVARCHAR:
                return CONVERSION_BIT_LONGVARCHAR;
            case SQL_BINARY:
                return CONVERSION_BIT_BINARY;
            case SQL_VARBINARY:
                return CONVERSION_BIT_VARBINARY;
            case SQL_BIT:
                return CONVERSION_BIT_BIT;
            case SQL_TINYINT:
                return CONVERSION_BIT_TINYINT;
            case SQL_BIGINT:
                return CONVERSION_BIT_BIGINT;
            // Both codes of a date are listed, since ODBC gives SQL_DATE and SQL_TYPE_DATE
            // different values. With one label missing, that spelling would be refused as an
            // unknown type. The same holds for time and timestamp.
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return CONVERSION_BIT_DATE;
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return CONVERSION_BIT_TIME;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return CONVERSION_BIT_TIMESTAMP;
            case SQL_LONGVARBINARY:
                return CONVERSION_BIT_LONGVARBINARY;
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return CONVERSION_BIT_INTERVAL_YEAR_MONTH;
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
            case SQL_INTERVAL_SECOND:
            case SQL_INTERVAL_DAY_TO_HOUR:
            case SQL_INTERVAL_DAY_TO_MINUTE:
            case SQL_INTERVAL_DAY_TO_SECOND:
            case SQL_INTERVAL_HOUR_TO_MINUTE:
            case SQL_INTERVAL_HOUR_TO_SECOND:
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return CONVERSION_BIT_INTERVAL_DAY_TIME;
            case SQL_WCHAR:
                return CONVERSION_BIT_WCHAR;
            case SQL_WLONGVARCHAR:
                return CONVERSION_BIT_WLONGVARCHAR;
            case SQL_WVARCHAR:
                return CONVERSION_BIT_WVARCHAR;
            case SQL_GUID:
                return CONVERSION_BIT_GUID;
            // Zero cannot be confused with a type, because each bit constant is nonzero. The
            // callers read it as "unknown" and decide themselves whether that is an error.
            default:
                return 0;
        }
    }

    // The allowed targets of a source, by the source's own bit (every code
    // of one bit converts alike); 0 for a code outside the table.
    vireo_uint32 TargetsOfSourceType(vireo_int16 in_sqlType)
    {
        switch (ConversionBitOf(in_sqlType))
        {
            case CONVERSION_BIT_CHAR:
            case CONVERSION_BIT_VARCHAR:
            case CONVERSION_BIT_WCHAR:
            case CONVERSION_BIT_WVARCHAR:
                return TARGETS_OF_CHARACTER;
            case CONVERSION_BIT_LONGVARCHAR:
            case CONVERSION_BIT_WLONGVARCHAR:
                return TARGETS_OF_LONG_CHARACTER;
            case CONVERSION_BIT_NUMERIC:
            case CONVERSION_BIT_DECIMAL:
                return TARGETS_OF_EXACT_NUMERIC;
            case CONVERSION_BIT_INTEGER:
            case CONVERSION_BIT_SMALLINT:
            case CONVERSION_BIT_FLOAT:
            case CONVERSION_BIT_REAL:
            case CONVERSION_BIT_DOUBLE:
            case CONVERSION_BIT_TINYINT:
            case CONVERSION_BIT_BIGINT:
                return TARGETS_OF_NUMBER;
            case CONVERSION_BIT_BIT:
                return TARGETS_OF_BIT;
            case CONVERSION_BIT_BINARY:
            case CONVERSION_BIT_VARBINARY:
            case CONVERSION_BIT_LONGVARBINARY:
                return TARGETS_OF_BINARY;
            case CONVERSION_BIT_DATE:
                return TARGETS_OF_DATE;
            case CONVERSION_BIT_TIME:
                return TARGETS_OF_TIME;
            case CONVERSION_BIT_TIMESTAMP:
                return TARGETS_OF_TIMESTAMP;
            case CONVERSION_BIT_INTERVAL_YEAR_MONTH:
                return TARGETS_OF_INTERVAL_YEAR_MONTH;
            case CONVERSION_BIT_INTERVAL_DAY_TIME:
                return TARGETS_OF_INTERVAL_DAY_TIME;
            case CONVERSION_BIT_GUID:
                return TARGETS_OF_GUID;
            default:
                return 0;
        }
    }

    // The line comes from the caller's __LINE__, so the message points to the check that failed
    // and not to this helper. The parameters are added in the order type name, file, line.
    [[noreturn]] void ThrowInvalidSqlType(vireo_int16 in_sqlType, int in_line)
    {
        LocalizableStringVecBuilder params(3);
        params.AddParameter(SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType));
        // The loop keeps the returned vector alive until it ends, which lets its strings be moved
        // out one by one.
        for (LocalizableString& site : Vireo::SQLEngine::SESourceSite(SUPPORTED_CONVERSIONS_FILE, in_line))
        {
            params.AddParameter(std::move(site));
        }
        SETHROW(SESqlErrorException(Vireo::SQLEngine::SESqlError(Vireo::SQLEngine::SE_ERR_INVALID_SQL_TYPE),
                                    std::move(params.GetParameters())));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtSupportedConversions::RURExtSupportedConversions()
    {
    }

    RURExtSupportedConversions::~RURExtSupportedConversions()
    {
    }

    bool RURExtSupportedConversions::IsSupportedConversion(vireo_int16 in_sourceType,
                                                           vireo_int16 in_targetType) const
    {
        const vireo_uint32 targets = TargetsOfSourceType(in_sourceType);
        if (0 == targets)
        {
            // A code outside the table still converts to itself. This test has to come before the
            // throw, and such a pair must not reach the target lookup, which would refuse the same
            // code.
            if (in_sourceType == in_targetType)
            {
                return true;
            }
            ThrowInvalidSqlType(in_sourceType, __LINE__);
        }
        // An unknown target throws here, so false means that both types are known and the pair is
        // not allowed. SQL_DATE to SQL_TIME gives 0xE28F01 & 0x10000, which is 0; SQL_DATE to
        // SQL_TIMESTAMP gives 0x20000, so true.
        return 0 != (targets & SqlTypeToBitMask(in_targetType));
    }

    // Returns exactly one set bit or throws. Callers can therefore test the result against a mask
    // without checking for 0 first.
    vireo_uint32 RURExtSupportedConversions::SqlTypeToBitMask(vireo_int16 in_sqlType)
    {
        const vireo_uint32 bit = ConversionBitOf(in_sqlType);
        if (0 == bit)
        {
            ThrowInvalidSqlType(in_sqlType, __LINE__);
        }
        return bit;
    }
}
}
