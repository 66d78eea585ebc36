/*
 * Answers questions about ODBC SQL type codes: which family a code belongs to, its name, its
 * column size, and its counterpart among the ZUZ types, the OLE DB types and the verbose ODBC
 * types. The answers come from switches and constant tables, plus one name-to-code map that the
 * constructor fills and only GetTypeForSqlTypeString reads. Broad predicates are built from narrow
 * ones, so a change to a narrow one reaches the broad ones too. Unknown codes do not raise errors;
 * they produce false, zero, a fallback name or, for the verbose type, the code itself. A new type
 * code therefore has to be added to each table and switch that concerns it.
 */
#include "Support/SqlDataTypeUtilities.h"

#include <sql.h>
#include <sqlext.h>

#include <utility>

#include "Support/TypedDataConstants.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The ODBC interval codes, whatever a derived class calls an interval.
        bool IsIntervalCode(vireo_int16 in_sqlType)
        {
            // Relies on ODBC numbering the intervals without gaps, from SQL_INTERVAL_YEAR at 101
            // to SQL_INTERVAL_MINUTE_TO_SECOND at 113. So 110 is an interval and 114 is not.
            return (SQL_INTERVAL_YEAR <= in_sqlType) &&
                   (in_sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND);
        }

        // Points to the name instead of copying it, so building the table takes only addresses.
        // The strings are first read when the constructor or a lookup runs, which keeps the table
        // independent of when the name constants are initialised.
        struct SqlTypeName
        {
            vireo_int16 m_sqlType;
            const vireo_wstring* m_name;
        };

        // Every SQL type code that has a name; SQL_DATE and SQL_TYPE_DATE
        // (and the time and timestamp pairs) have one each.
        const SqlTypeName SQL_TYPE_NAMES[] = {
            { SQL_BIGINT, &TN_BIGINT },
            { SQL_BINARY, &TN_BINARY },
            { SQL_BIT, &TN_BIT },
            { SQL_CHAR, &TN_CHAR },
            { SQL_DATE, &TN_DATE },
            { SQL_DECIMAL, &TN_DECIMAL },
            { SQL_DOUBLE, &TN_DOUBLE },
            { SQL_FLOAT, &TN_FLOAT },
            { SQL_GUID, &TN_GUID },
            { SQL_INTEGER, &TN_INTEGER },
            { SQL_INTERVAL_DAY, &TN_INTERVAL_DAY },
            { SQL_INTERVAL_DAY_TO_HOUR, &TN_INTERVAL_DAY_TO_HOUR },
            { SQL_INTERVAL_DAY_TO_MINUTE, &TN_INTERVAL_DAY_TO_MINUTE },
            { SQL_INTERVAL_DAY_TO_SECOND, &TN_INTERVAL_DAY_TO_SECOND },
            { SQL_INTERVAL_HOUR, &TN_INTERVAL_HOUR },
            { SQL_INTERVAL_HOUR_TO_MINUTE, &TN_INTERVAL_HOUR_TO_MINUTE },
            { SQL_INTERVAL_HOUR_TO_SECOND, &TN_INTERVAL_HOUR_TO_SECOND },
            { SQL_INTERVAL_MINUTE, &TN_INTERVAL_MINUTE },
            { SQL_INTERVAL_MINUTE_TO_SECOND, &TN_INTERVAL_MINUTE_TO_SECOND },
            { SQL_INTERVAL_MONTH, &TN_INTERVAL_MONTH },
            { SQL_INTERVAL_SECOND, &TN_INTERVAL_SECOND },
            { SQL_INTERVAL_YEAR, &TN_INTERVAL_YEAR },
            { SQL_INTERVAL_YEAR_TO_MONTH, &TN_INTERVAL_YEAR_TO_MONTH },
            { SQL_LONGVARBINARY, &TN_LONGVARBINARY },
            { SQL_LONGVARCHAR, &TN_LONGVARCHAR },
            { SQL_NUMERIC, &TN_NUMERIC },
            { SQL_REAL, &TN_REAL },
            { SQL_SMALLINT, &TN_SMALLINT },
            { SQL_TIME, &TN_TIME },
            { SQL_TIMESTAMP, &TN_TIMESTAMP },
            { SQL_TINYINT, &TN_TINYINT },
            { SQL_TYPE_DATE, &TN_TYPE_DATE },
            { SQL_TYPE_TIME, &TN_TYPE_TIME },
            { SQL_TYPE_TIMESTAMP, &TN_TYPE_TIMESTAMP },
            { SQL_VARBINARY, &TN_VARBINARY },
            { SQL_VARCHAR, &TN_VARCHAR },
            { SQL_WCHAR, &TN_WCHAR },
            { SQL_WLONGVARCHAR, &TN_WLONGVARCHAR },
            { SQL_WVARCHAR, &TN_WVARCHAR },
        };

        // The names of the SQL-side codes ZUZ_SQL_CHAR to ZUZ_SQL_GUID, in
        // code order.
        const wchar_t* const ZUZ_SQL_TYPE_NAMES[] = {
            L"ZUZ_SQL_CHAR",
            L"ZUZ_SQL_VARCHAR",
            L"ZUZ_SQL_LONGVARCHAR",
            L"ZUZ_SQL_WCHAR",
            L"ZUZ_SQL_WVARCHAR",
            L"ZUZ_SQL_WLONGVARCHAR",
            L"ZUZ_SQL_BIT",
            L"ZUZ_SQL_BINARY",
            L"ZUZ_SQL_VARBINARY",
            L"ZUZ_SQL_LONGVARBINARY",
            L"ZUZ_SQL_NUMERIC",
            L"ZUZ_SQL_DECIMAL",
            L"ZUZ_SQL_STINYINT",
            L"ZUZ_SQL_UTINYINT",
            L"ZUZ_SQL_SSMALLINT",
            L"ZUZ_SQL_USMALLINT",
            L"ZUZ_SQL_SINTEGER",
            L"ZUZ_SQL_UINTEGER",
            L"ZUZ_SQL_SBIGINT",
            L"ZUZ_SQL_UBIGINT",
            L"ZUZ_SQL_REAL",
            L"ZUZ_SQL_FLOAT",
            L"ZUZ_SQL_DOUBLE",
            L"ZUZ_SQL_TYPE_DATE",
            L"ZUZ_SQL_TYPE_TIME",
            L"ZUZ_SQL_TYPE_TIMESTAMP",
            L"ZUZ_SQL_INTERVAL_DAY",
            L"ZUZ_SQL_INTERVAL_DAY_TO_HOUR",
            L"ZUZ_SQL_INTERVAL_DAY_TO_MINUTE",
            L"ZUZ_SQL_INTERVAL_DAY_TO_SECOND",
            L"ZUZ_SQL_INTERVAL_HOUR",
            L"ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE",
            L"ZUZ_SQL_INTERVAL_HOUR_TO_SECOND",
            L"ZUZ_SQL_INTERVAL_MINUTE",
            L"ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND",
            L"ZUZ_SQL_INTERVAL_MONTH",
            L"ZUZ_SQL_INTERVAL_SECOND",
            L"ZUZ_SQL_INTERVAL_YEAR",
            L"ZUZ_SQL_INTERVAL_YEAR_TO_MONTH",
            L"ZUZ_SQL_GUID",
        };
        // GetStringForZUZType indexes the table by code, so a missing name would shift the later
        // ones and let the last code read past the end. This check catches a wrong count, but not
        // two names in the wrong order.
        static_assert(sizeof(ZUZ_SQL_TYPE_NAMES) / sizeof(ZUZ_SQL_TYPE_NAMES[0]) ==
                          ZUZ_SQL_GUID - ZUZ_SQL_CHAR + 1,
                      "one name per SQL-side code");

        // OLE DB type codes.
        const vireo_uint16 DBTYPE_NONE = 0;
        const vireo_uint16 DBTYPE_I2 = 2;
        const vireo_uint16 DBTYPE_I4 = 3;
        const vireo_uint16 DBTYPE_R4 = 4;
        const vireo_uint16 DBTYPE_R8 = 5;
        const vireo_uint16 DBTYPE_BOOL = 11;
        const vireo_uint16 DBTYPE_DECIMAL = 14;
        const vireo_uint16 DBTYPE_I1 = 16;
        const vireo_uint16 DBTYPE_UI1 = 17;
        const vireo_uint16 DBTYPE_UI2 = 18;
        const vireo_uint16 DBTYPE_UI4 = 19;
        const vireo_uint16 DBTYPE_I8 = 20;
        const vireo_uint16 DBTYPE_UI8 = 21;
        const vireo_uint16 DBTYPE_GUID = 72;
        const vireo_uint16 DBTYPE_BYTES = 128;
        const vireo_uint16 DBTYPE_STR = 129;
        const vireo_uint16 DBTYPE_WSTR = 130;
        const vireo_uint16 DBTYPE_NUMERIC = 131;
        const vireo_uint16 DBTYPE_DBDATE = 133;
        const vireo_uint16 DBTYPE_DBTIME = 134;
        const vireo_uint16 DBTYPE_DBTIMESTAMP = 135;
    } // namespace

    // Inverts the table so that names can be looked up. GetStringForSqlType searches the table
    // itself, so the map serves only the direction from name to code.
    SqlDataTypeUtilities::SqlDataTypeUtilities()
    {
        for (const SqlTypeName& entry : SQL_TYPE_NAMES)
        {
            // insert keeps an existing key, so if two entries had the same name, the one earlier
            // in the table would win.
            m_typeNameMap.insert(std::make_pair(*entry.m_name, entry.m_sqlType));
        }
    }

    SqlDataTypeUtilities::~SqlDataTypeUtilities() {}

    bool SqlDataTypeUtilities::IsAnyCharacterType(vireo_int16 in_sqlType) const
    {
        return IsCharacterType(in_sqlType) || IsWideCharacterType(in_sqlType);
    }

    // SQL_REAL belongs here with the two double-held types, although its holder stores a float.
    bool SqlDataTypeUtilities::IsApproximateNumericType(vireo_int16 in_sqlType) const
    {
        return (SQL_FLOAT == in_sqlType) || (SQL_REAL == in_sqlType) || (SQL_DOUBLE == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsBinaryType(vireo_int16 in_sqlType) const
    {
        return (SQL_BINARY == in_sqlType) || (SQL_VARBINARY == in_sqlType) ||
               (SQL_LONGVARBINARY == in_sqlType);
    }

    // Covers the narrow types only. Code that also means the wide ones has to ask
    // IsAnyCharacterType.
    bool SqlDataTypeUtilities::IsCharacterType(vireo_int16 in_sqlType) const
    {
        return (SQL_CHAR == in_sqlType) || (SQL_VARCHAR == in_sqlType) ||
               (SQL_LONGVARCHAR == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsCharacterOrBinaryType(vireo_int16 in_sqlType) const
    {
        return IsBinaryType(in_sqlType) || IsCharacterType(in_sqlType) ||
               IsWideCharacterType(in_sqlType);
    }

    // Accepts both the older codes such as SQL_DATE and the newer SQL_TYPE_ ones. Times and
    // timestamps come in through IsTimeType, so only the two date codes are listed.
    bool SqlDataTypeUtilities::IsDatetimeType(vireo_int16 in_sqlType) const
    {
        return (SQL_DATE == in_sqlType) || (SQL_TYPE_DATE == in_sqlType) || IsTimeType(in_sqlType);
    }

    // Integers are not counted here, although they are exact too; IsNumericType joins the two
    // families.
    bool SqlDataTypeUtilities::IsExactNumericType(vireo_int16 in_sqlType) const
    {
        return (SQL_NUMERIC == in_sqlType) || (SQL_DECIMAL == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsIntegerType(vireo_int16 in_sqlType) const
    {
        return (SQL_TINYINT == in_sqlType) || (SQL_SMALLINT == in_sqlType) ||
               (SQL_INTEGER == in_sqlType) || (SQL_BIGINT == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsIntervalType(vireo_int16 in_sqlType) const
    {
        return IsIntervalCode(in_sqlType);
    }

    // The three LONG types also belong to the character or binary family, so a true result here
    // does not exclude those predicates.
    bool SqlDataTypeUtilities::IsLOBType(vireo_int16 in_sqlType) const
    {
        return (SQL_LONGVARCHAR == in_sqlType) || (SQL_WLONGVARCHAR == in_sqlType) ||
               (SQL_LONGVARBINARY == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsNumericType(vireo_int16 in_sqlType) const
    {
        return IsApproximateNumericType(in_sqlType) || IsExactNumericType(in_sqlType) ||
               IsIntegerType(in_sqlType);
    }

    // There are no custom types at this level. IsSupportedType asks this last, after the standard
    // families, so a true answer can only add codes and never take one away.
    bool SqlDataTypeUtilities::IsSupportedCustomType(vireo_int16 /* in_sqlType */) const
    {
        return false;
    }

    bool SqlDataTypeUtilities::IsSupportedType(vireo_int16 in_sqlType) const
    {
        return IsCharacterOrBinaryType(in_sqlType) || IsNumericType(in_sqlType) ||
               IsDatetimeType(in_sqlType) || IsIntervalType(in_sqlType) || IsGUIDType(in_sqlType) ||
               IsSupportedCustomType(in_sqlType);
    }

    // Timestamps count as time types because they have a time part; plain dates do not.
    bool SqlDataTypeUtilities::IsTimeType(vireo_int16 in_sqlType) const
    {
        return (SQL_TIME == in_sqlType) || (SQL_TIMESTAMP == in_sqlType) ||
               (SQL_TYPE_TIME == in_sqlType) || (SQL_TYPE_TIMESTAMP == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsGUIDType(vireo_int16 in_sqlType) const
    {
        return SQL_GUID == in_sqlType;
    }

    bool SqlDataTypeUtilities::IsWideCharacterType(vireo_int16 in_sqlType) const
    {
        return (SQL_WCHAR == in_sqlType) || (SQL_WVARCHAR == in_sqlType) ||
               (SQL_WLONGVARCHAR == in_sqlType);
    }

    // No type has custom metadata fields at this level, whatever the two arguments are.
    bool SqlDataTypeUtilities::IsSupportedCustomMetadataField(vireo_int16 /* in_sqlType */,
                                                              vireo_int16 /* in_fieldId */) const
    {
        return false;
    }

    // The same answer is given for any field id, so it does not show that the field exists;
    // IsSupportedCustomMetadataField is the one to ask for that.
    AttributeType SqlDataTypeUtilities::GetCustomMetadataFieldType(
        vireo_int16 /* in_fieldId */) const
    {
        return ATTR_UINT32;
    }

    // Sizes are counted in decimal digits for integers and in characters for dates, GUIDs and
    // intervals. Note that the flag is in_isUnsigned here, the opposite sense of in_isSigned in
    // the two mapping methods below.
    vireo_uint64 SqlDataTypeUtilities::GetColumnSizeForSqlType(vireo_int16 in_sqlType,
                                                               bool in_isUnsigned) const
    {
        switch (in_sqlType)
        {
            case SQL_INTEGER:
            case SQL_DATE:
            case SQL_TYPE_DATE:
                // The largest signed integer, 2147483647, has ten digits, and a date written
                // yyyy-mm-dd has ten characters.
                return 10;
            case SQL_SMALLINT:
                // Five digits hold 32767 as well as the unsigned 65535.
                return 5;
            case SQL_REAL:
                return 7;
            case SQL_DOUBLE:
                return 15;
            case SQL_TINYINT:
                return 3;
            case SQL_BIT:
                return 1;
            case SQL_GUID:
                // A GUID in text form is 32 hexadecimal digits and 4 hyphens.
                return 36;
            case SQL_BIGINT:
                // The signed maximum 9223372036854775807 has 19 digits, the unsigned maximum
                // 18446744073709551615 has 20. BIGINT is the one type here whose size depends on
                // the sign.
                return in_isUnsigned ? 20 : 19;
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                // The interval sizes assume a leading field of two digits.
                return 2;
            case SQL_INTERVAL_SECOND:
                // Seconds are counted with six fractional digits: 2 for the seconds, 1 for the
                // point and 6 for the fraction make 9.
                return 9;
            case SQL_INTERVAL_YEAR_TO_MONTH:
            case SQL_INTERVAL_DAY_TO_HOUR:
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                // Two fields of two digits and one separator, as in hh:mm.
                return 5;
            case SQL_INTERVAL_DAY_TO_MINUTE:
                // Three fields of two digits and two separators, as in dd hh:mm.
                return 8;
            case SQL_INTERVAL_DAY_TO_SECOND:
                // The text dd hh:mm:ss takes 11 characters, and the point with six fractional
                // digits adds 7. The next two sizes follow the same way: 8 + 7 = 15 for hh:mm:ss
                // and 5 + 7 = 12 for mm:ss.
                return 18;
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return 15;
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return 12;
            default:
                // Zero means that the code alone gives no size here. For SQL_VARCHAR or
                // SQL_NUMERIC, for instance, the size depends on how the column was declared.
                return 0;
        }
    }

    // Walks the table from the start, which is enough for some forty entries. A code without an
    // entry gets TN_UNKNOWN, so an unknown type cannot be told from the text alone.
    vireo_wstring SqlDataTypeUtilities::GetStringForSqlType(vireo_int16 in_sqlType) const
    {
        for (const SqlTypeName& entry : SQL_TYPE_NAMES)
        {
            if (entry.m_sqlType == in_sqlType)
            {
                return *entry.m_name;
            }
        }
        return TN_UNKNOWN;
    }

    vireo_wstring SqlDataTypeUtilities::GetStringForZUZType(ZUZType in_zuzType) const
    {
        // The range test guards the index below. Subtracting ZUZ_SQL_CHAR makes the first SQL-side
        // code entry 0, and ZUZ_SQL_VARCHAR, next in code order, entry 1.
        if ((ZUZ_SQL_CHAR <= in_zuzType) && (in_zuzType <= ZUZ_SQL_GUID))
        {
            return vireo_wstring(ZUZ_SQL_TYPE_NAMES[in_zuzType - ZUZ_SQL_CHAR]);
        }
        // Anything outside the table except ZUZ_SQL_CUSTOM is reported as ZUZ_SQL_NOTYPE, even if
        // the value is some other code.
        return vireo_wstring((ZUZ_SQL_CUSTOM == in_zuzType) ? L"ZUZ_SQL_CUSTOM" : L"ZUZ_SQL_NOTYPE");
    }

    vireo_int16 SqlDataTypeUtilities::GetTypeForSqlTypeString(vireo_wstring in_typeName) const
    {
        // The parameter is passed by value, so trimming changes only this method's copy. Without
        // it, a name with blanks around it would miss its key in the map.
        in_typeName.Trim();
        const std::map<vireo_wstring, vireo_int16>::const_iterator found =
            m_typeNameMap.find(in_typeName);
        // Zero stands for not found; no entry in the table has that code.
        return (m_typeNameMap.end() == found) ? 0 : found->second;
    }

    // The sign flag matters only for the four integer types and is ignored for the rest. The
    // result is the code that CreateNewSqlData in the factory uses to choose a holder class.
    ZUZType SqlDataTypeUtilities::GetZUZTypeForSQLType(vireo_int16 in_sqlType,
                                                       bool in_isSigned) const
    {
        switch (in_sqlType)
        {
            case SQL_CHAR:
                return ZUZ_SQL_CHAR;
            case SQL_VARCHAR:
                return ZUZ_SQL_VARCHAR;
            case SQL_LONGVARCHAR:
                return ZUZ_SQL_LONGVARCHAR;
            case SQL_WCHAR:
                return ZUZ_SQL_WCHAR;
            case SQL_WVARCHAR:
                return ZUZ_SQL_WVARCHAR;
            case SQL_WLONGVARCHAR:
                return ZUZ_SQL_WLONGVARCHAR;
            case SQL_BIT:
                return ZUZ_SQL_BIT;
            case SQL_BINARY:
                return ZUZ_SQL_BINARY;
            case SQL_VARBINARY:
                return ZUZ_SQL_VARBINARY;
            case SQL_LONGVARBINARY:
                return ZUZ_SQL_LONGVARBINARY;
            case SQL_NUMERIC:
                return ZUZ_SQL_NUMERIC;
            case SQL_DECIMAL:
                return ZUZ_SQL_DECIMAL;
            case SQL_TINYINT:
                // One SQL code splits into two ZUZ codes here, because ODBC keeps the sign outside
                // the type code while the holders use different C++ types for it.
                return in_isSigned ? ZUZ_SQL_STINYINT : ZUZ_SQL_UTINYINT;
            case SQL_SMALLINT:
                return in_isSigned ? ZUZ_SQL_SSMALLINT : ZUZ_SQL_USMALLINT;
            case SQL_INTEGER:
                return in_isSigned ? ZUZ_SQL_SINTEGER : ZUZ_SQL_UINTEGER;
            case SQL_BIGINT:
                return in_isSigned ? ZUZ_SQL_SBIGINT : ZUZ_SQL_UBIGINT;
            case SQL_REAL:
                return ZUZ_SQL_REAL;
            case SQL_FLOAT:
                return ZUZ_SQL_FLOAT;
            case SQL_DOUBLE:
                return ZUZ_SQL_DOUBLE;
            case SQL_DATE:
            // The older and the newer date code become one ZUZ type, and the time and timestamp
            // pairs do the same below. The way back is therefore ambiguous.
            case SQL_TYPE_DATE:
                return ZUZ_SQL_TYPE_DATE;
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return ZUZ_SQL_TYPE_TIME;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return ZUZ_SQL_TYPE_TIMESTAMP;
            case SQL_INTERVAL_DAY:
                return ZUZ_SQL_INTERVAL_DAY;
            case SQL_INTERVAL_DAY_TO_HOUR:
                return ZUZ_SQL_INTERVAL_DAY_TO_HOUR;
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return ZUZ_SQL_INTERVAL_DAY_TO_MINUTE;
            case SQL_INTERVAL_DAY_TO_SECOND:
                return ZUZ_SQL_INTERVAL_DAY_TO_SECOND;
            case SQL_INTERVAL_HOUR:
                return ZUZ_SQL_INTERVAL_HOUR;
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE;
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return ZUZ_SQL_INTERVAL_HOUR_TO_SECOND;
            case SQL_INTERVAL_MINUTE:
                return ZUZ_SQL_INTERVAL_MINUTE;
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND;
            case SQL_INTERVAL_MONTH:
                return ZUZ_SQL_INTERVAL_MONTH;
            case SQL_INTERVAL_SECOND:
                return ZUZ_SQL_INTERVAL_SECOND;
            case SQL_INTERVAL_YEAR:
                return ZUZ_SQL_INTERVAL_YEAR;
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return ZUZ_SQL_INTERVAL_YEAR_TO_MONTH;
            case SQL_GUID:
                return ZUZ_SQL_GUID;
            default:
                // This also catches SQL codes of custom types; the factory refuses ZUZ_SQL_NOTYPE
                // with an exception unless it has a custom holder for the metadata.
                return ZUZ_SQL_NOTYPE;
        }
    }

    vireo_uint16 SqlDataTypeUtilities::GetDBTYPEForSQLType(vireo_int16 in_sqlType,
                                                           bool in_isSigned) const
    {
        // Intervals are settled before the switch, which has no cases for them. The comparison
        // depends on the ODBC order: YEAR to MINUTE are 101 to 105, so 105 maps to DBTYPE_I4,
        // while SECOND at 106 and the multi-field codes after it map to DBTYPE_STR.
        if (IsIntervalCode(in_sqlType))
        {
            // The single-field intervals up to MINUTE travel as a number, the
            // others as text.
            return (in_sqlType <= SQL_INTERVAL_MINUTE) ? DBTYPE_I4 : DBTYPE_STR;
        }
        switch (in_sqlType)
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
                return DBTYPE_STR;
            case SQL_NUMERIC:
                // NUMERIC and DECIMAL stay apart here, although the factory keeps both in the same
                // holder class.
                return DBTYPE_NUMERIC;
            case SQL_DECIMAL:
                return DBTYPE_DECIMAL;
            case SQL_INTEGER:
                // As in GetZUZTypeForSQLType, the sign flag affects only the integer types.
                return in_isSigned ? DBTYPE_I4 : DBTYPE_UI4;
            case SQL_SMALLINT:
                return in_isSigned ? DBTYPE_I2 : DBTYPE_UI2;
            case SQL_TINYINT:
                return in_isSigned ? DBTYPE_I1 : DBTYPE_UI1;
            case SQL_BIGINT:
                return in_isSigned ? DBTYPE_I8 : DBTYPE_UI8;
            case SQL_FLOAT:
            case SQL_REAL:
                return DBTYPE_R4;
            case SQL_DOUBLE:
                return DBTYPE_R8;
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return DBTYPE_DBDATE;
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return DBTYPE_DBTIME;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return DBTYPE_DBTIMESTAMP;
            case SQL_GUID:
                return DBTYPE_GUID;
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
                return DBTYPE_WSTR;
            case SQL_BIT:
                return DBTYPE_BOOL;
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY:
                // Fixed, variable and long forms share one code, as with the narrow and wide text
                // types above, so the length behaviour of the column is lost in this mapping.
                return DBTYPE_BYTES;
            default:
                // Zero tells the caller that the code has no OLE DB counterpart in this mapping.
                return DBTYPE_NONE;
        }
    }

    // Reduces a concise code to its general type; GetIntervalCodeFromConciseType supplies the
    // detail that is lost. Do not feed a result back in: SQL_INTERVAL has the same value as
    // SQL_TIME, 10, and would come out as SQL_DATETIME.
    vireo_int16 SqlDataTypeUtilities::GetVerboseTypeFromConciseType(vireo_int16 in_sqlType) const
    {
        switch (in_sqlType)
        {
            case SQL_DATE:
            case SQL_TIME:
            case SQL_TIMESTAMP:
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIME:
            case SQL_TYPE_TIMESTAMP:
                return SQL_DATETIME;
            default:
                // SQL_INTERVAL_DAY_TO_SECOND gives SQL_INTERVAL, while a code such as SQL_VARCHAR
                // is its own verbose type and is returned unchanged.
                return IsIntervalCode(in_sqlType) ? static_cast<vireo_int16>(SQL_INTERVAL)
                                                  : in_sqlType;
        }
    }

    // The subcode has meaning only together with the verbose type: SQL_CODE_DATE and the subcode
    // of SQL_INTERVAL_YEAR are both 1.
    vireo_int16 SqlDataTypeUtilities::GetIntervalCodeFromConciseType(vireo_int16 in_sqlType) const
    {
        switch (in_sqlType)
        {
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return SQL_CODE_DATE;
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return SQL_CODE_TIME;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return SQL_CODE_TIMESTAMP;
            default:
                // ODBC defines the concise interval codes as 100 plus the subcode, so
                // SQL_INTERVAL_YEAR, 101, gives 1 and SQL_INTERVAL_DAY_TO_SECOND, 110, gives 10.
                // Zero means that the type has no subcode.
                return IsIntervalCode(in_sqlType) ? static_cast<vireo_int16>(in_sqlType - 100) : 0;
        }
    }
} // namespace Support
} // namespace Vireo
