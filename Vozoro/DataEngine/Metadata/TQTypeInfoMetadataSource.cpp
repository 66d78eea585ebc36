/*
 * Describes the data types of the service as rows for an application that asks for type
 * information, from a constant table and without a request to the service. The constructor copies
 * the table rows that fit the requested type and the application's ODBC version into m_rows,
 * filling in sizes from the settings. Move and GetMetadata then only read that list, with
 * m_currentRow as an index and m_isStarted telling a first Move from a later one. GetMetadata
 * needs a preceding Move that returned true, and turns values that do not apply to a type into
 * NULL.
 */
#include "Vozoro/TQTypeInfoMetadataSource.h"

#include "RUR/RURTypeUtilities.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQMetadataOutput.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace Vireo::Vozoro::TQMetadataOutput;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* TYPE_INFO_SOURCE_CLASS = "TQTypeInfoMetadataSource";

        // Which size a row reports.
        enum SizeKind
        {
            // The size stands in the row itself; for the other two kinds it comes from the
            // connection's settings.
            FIXED_SIZE,
            STRING_SIZE,
            COMPLEX_SIZE
        };

        // One row of the table; a null pointer is a NULL text, -1 keeps the template's value.
        struct TypeRow
        {
            // Compared with the type the application asks for. It equals m_dataType in each row of
            // the table, but only m_dataType is reported and checked against the ODBC version.
            vireo_int16 m_selectionCode;
            const wchar_t* m_typeName;
            vireo_int16 m_dataType;
            SizeKind m_sizeKind;
            // Read for FIXED_SIZE alone; the 0 in the string, array, map and struct rows is never
            // reported. The unit depends on the type: bigint has 19 decimal digits, double 53
            // bits, and a timestamp such as 2024-02-29 12:34:56.789 has 23 characters.
            vireo_int32 m_columnSize;
            const wchar_t* m_literalPrefix;
            const wchar_t* m_literalSuffix;
            const wchar_t* m_createParams;
            vireo_int16 m_caseSensitive;
            vireo_int16 m_searchable;
            // Reported only for the types GetMetadata counts as having a scale; the 0 of a varchar
            // row comes out as NULL. Timestamp has 3 for both, its milliseconds, and decimal goes
            // from 0 to 38.
            vireo_int16 m_minimumScale;
            vireo_int16 m_maximumScale;
            // Tells apart rows that share a data type: varchar has 0, while string, array, map and
            // struct have 16384 to 16387, the same under -9 and under 12.
            vireo_int16 m_userDataType;
        };

        const wchar_t* const QUOTE = L"'";
        // CREATE_PARAMS names only what the service's CREATE TABLE takes
        // after the type's name: decimal(10,2), char(5), varchar(50). A
        // designer writes a type with none bare; string(20) or a length of
        // an array, map, struct or varbinary the service refuses, and a
        // decimal without its two would store 12.34 as 12.
        const wchar_t* const MAX_LENGTH = L"max length";
        // A literal of each type is prefix, value and suffix, as the service
        // takes it: X'00ff', DATE '2024-02-29'; numbers and booleans stand bare.
        const wchar_t* const DATE_PREFIX = L"DATE '";
        const wchar_t* const TIMESTAMP_PREFIX = L"TIMESTAMP '";

        // A text parameter goes as CAST('...' AS CHAR(n)) of any length, and
        // bytes as X'...' at two digits a byte, so one statement's length
        // bounds them; clients refuse a value longer than its type's row.
        constexpr vireo_int32 LONGEST_TEXT = MAX_STATEMENT_LENGTH;
        constexpr vireo_int32 LONGEST_BINARY = MAX_STATEMENT_LENGTH / 2;

        // The date and time codes of the other ODBC version, which the
        // application never meets in a description.
        bool IsOfOtherOdbcVersion(vireo_int16 in_dataType, bool in_odbc2)
        {
            // The date and timestamp rows stand in the table twice, and this leaves one of each:
            // under ODBC 2 the rows 9 and 11 stay and 91 and 93 go, otherwise the reverse. Codes
            // outside both ranges, such as 12, pass in either version.
            return in_odbc2 ? ((91 <= in_dataType) && (in_dataType <= 93))
                            : ((9 <= in_dataType) && (in_dataType <= 11));
        }

        // In ODBC's order: by DATA_TYPE, and within one the type that maps to it
        // most closely first.
        const TypeRow TYPE_ROWS[] = {
            { -9, L"varchar", -9, FIXED_SIZE, LONGEST_TEXT, QUOTE, QUOTE, MAX_LENGTH, 1, 3, 0, 0, 0 },
            { -9, L"string", -9, STRING_SIZE, 0, QUOTE, QUOTE, nullptr, 1, 3, 0, 0, 16384 },
            { -9, L"array", -9, COMPLEX_SIZE, 0, QUOTE, QUOTE, nullptr, 1, 3, 0, 0, 16385 },
            { -9, L"map", -9, COMPLEX_SIZE, 0, QUOTE, QUOTE, nullptr, 1, 3, 0, 0, 16386 },
            { -9, L"struct", -9, COMPLEX_SIZE, 0, QUOTE, QUOTE, nullptr, 1, 3, 0, 0, 16387 },
            { -8, L"char", -8, FIXED_SIZE, LONGEST_TEXT, QUOTE, QUOTE, L"length", 1, 3, 0, 0, 0 },
            { -7, L"boolean", -7, FIXED_SIZE, 1, nullptr, nullptr, nullptr, 0, 2, 0, 0, 0 },
            { -6, L"tinyint", -6, FIXED_SIZE, 3, nullptr, nullptr, nullptr, 0, 2, 0, 0, 0 },
            { -5, L"bigint", -5, FIXED_SIZE, 19, nullptr, nullptr, nullptr, 0, 2, 0, 0, 0 },
            { -3, L"varbinary", -3, FIXED_SIZE, LONGEST_BINARY, L"X'", QUOTE, nullptr, 0, 2, 0, 0, 0 },
            { 1, L"char", 1, FIXED_SIZE, LONGEST_TEXT, QUOTE, QUOTE, L"length", 1, 3, 0, 0, 0 },
            { 3, L"decimal", 3, FIXED_SIZE, 38, nullptr, nullptr, L"precision,scale", 0, 2, 0, 38, 0 },
            { 4, L"integer", 4, FIXED_SIZE, 10, nullptr, nullptr, nullptr, 0, 2, 0, 0, 0 },
            { 5, L"smallint", 5, FIXED_SIZE, 5, nullptr, nullptr, nullptr, 0, 2, 0, 0, 0 },
            { 7, L"float", 7, FIXED_SIZE, 24, nullptr, nullptr, nullptr, 0, 2, 0, 0, 0 },
            { 7, L"real", 7, FIXED_SIZE, 24, nullptr, nullptr, nullptr, 0, 2, 0, 0, 0 },
            { 8, L"double", 8, FIXED_SIZE, 53, nullptr, nullptr, nullptr, 0, 2, 0, 0, 0 },
            { 9, L"date", 9, FIXED_SIZE, 10, DATE_PREFIX, QUOTE, nullptr, 0, 2, 0, 0, 0 },
            { 11, L"timestamp", 11, FIXED_SIZE, 23, TIMESTAMP_PREFIX, QUOTE, nullptr, 0, 2, 3, 3, 0 },
            { 12, L"varchar", 12, FIXED_SIZE, LONGEST_TEXT, QUOTE, QUOTE, MAX_LENGTH, 1, 3, 0, 0, 0 },
            { 12, L"string", 12, STRING_SIZE, 0, QUOTE, QUOTE, nullptr, 1, 3, 0, 0, 16384 },
            { 12, L"array", 12, COMPLEX_SIZE, 0, QUOTE, QUOTE, nullptr, 1, 3, 0, 0, 16385 },
            { 12, L"map", 12, COMPLEX_SIZE, 0, QUOTE, QUOTE, nullptr, 1, 3, 0, 0, 16386 },
            { 12, L"struct", 12, COMPLEX_SIZE, 0, QUOTE, QUOTE, nullptr, 1, 3, 0, 0, 16387 },
            { 91, L"date", 91, FIXED_SIZE, 10, DATE_PREFIX, QUOTE, nullptr, 0, 2, 0, 0, 0 },
            { 93, L"timestamp", 93, FIXED_SIZE, 23, TIMESTAMP_PREFIX, QUOTE, nullptr, 0, 2, 3, 3, 0 },
        };

        vireo_wstring TextOrNull(const wchar_t* in_text)
        {
            // A null pointer must not reach the constructor that takes text, so it becomes a
            // default string instead.
            return (nullptr == in_text) ? vireo_wstring() : vireo_wstring(in_text);
        }

        bool IsNumericType(vireo_int16 in_type)
        {
            return IsApproximateNumericType(in_type) || IsExactNumericType(in_type) || IsIntegerType(in_type);
        }

        // A 16-bit value whose -1 stands for NULL, reported for numeric types only.
        bool OutputNumericAttribute(vireo_int16 in_type, vireo_int16 in_value, SqlData* io_data)
        {
            // An integer row with 0 reports 0, a varchar row with the same 0 reports NULL, and -1
            // gives NULL whatever the type.
            return (IsNumericType(in_type) && (-1 != in_value)) ? OutputNumber<vireo_int16>(in_value, io_data)
                                                                : OutputNull(io_data);
        }
    }

    TQTypeInfoMetadataSource::TQTypeInfoMetadataSource(RURRestrictionMap& in_restrictions, ILogger* in_log,
                                                       VozoroSettings& in_settings)
        : RURMetadataSource(in_restrictions), m_currentRow(0), m_log(in_log), m_settings(in_settings), m_isStarted(false)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TYPE_INFO_SOURCE_CLASS, "TQTypeInfoMetadataSource");
        // The list is built once, here; a restriction or setting changed later does not alter it.
        InitializeData();
    }

    TQTypeInfoMetadataSource::~TQTypeInfoMetadataSource()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TYPE_INFO_SOURCE_CLASS, "~TQTypeInfoMetadataSource");
    }

    void TQTypeInfoMetadataSource::InitializeData()
    {
        // 0 means all types, which works because no row has 0 as its selection code. It stays 0
        // when the application sets no restriction.
        vireo_int32 requested = 0;
        const RURRestrictionMap::const_iterator restriction = m_restrictions.find(RUR_DATA_TYPE_COLUMN_TAG);
        if (m_restrictions.end() != restriction)
        {
            requested = NumberConverter::ConvertWStringToInt32(restriction->second, true);
        }
        // Rows are appended in table order and not sorted afterwards, so a new type must be put at
        // its right place in TYPE_ROWS.
        for (const TypeRow& entry : TYPE_ROWS)
        {
            // Without a restriction 24 of the 26 rows remain, as two belong to the other ODBC
            // version. Asking for 12 gives varchar, string, array, map and struct; asking for 93
            // under ODBC 2, or for a code the table lacks, gives an empty list and no error.
            if (((0 != requested) && (entry.m_selectionCode != requested)) ||
                IsOfOtherOdbcVersion(entry.m_dataType, m_settings.m_odbc2Behaviour))
            {
                continue;
            }
            _SQLTypeInfo row;
            row.m_typeName = vireo_wstring(entry.m_typeName);
            row.m_dataType = entry.m_dataType;
            switch (entry.m_sizeKind)
            {
                case STRING_SIZE:
                    row.m_columnSize = m_settings.m_stringColumnLength;
                    break;
                case COMPLEX_SIZE:
                    row.m_columnSize = m_settings.m_complexTypeColumnLength;
                    break;
                default:
                    row.m_columnSize = entry.m_columnSize;
                    break;
            }
            row.m_literalPrefix = TextOrNull(entry.m_literalPrefix);
            row.m_literalSuffix = TextOrNull(entry.m_literalSuffix);
            row.m_createParams = TextOrNull(entry.m_createParams);
            // From here on, values that come from no table field are the same for each type.
            row.m_nullable = 1;
            row.m_caseSensitive = entry.m_caseSensitive;
            row.m_searchable = entry.m_searchable;
            row.m_unsignedAttribute = 0;
            row.m_fixedPrecScale = 0;
            // -1 is turned into NULL when the column is read, as is the interval precision below.
            row.m_autoUniqueValue = -1;
            row.m_minimumScale = entry.m_minimumScale;
            row.m_maximumScale = entry.m_maximumScale;
            row.m_intervalPrecision = -1;
            row.m_userDataType = entry.m_userDataType;
            // row is made anew on each pass, so nothing reads it after the move.
            m_rows.push_back(std::move(row));
        }
    }

    void TQTypeInfoMetadataSource::CloseCursor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TYPE_INFO_SOURCE_CLASS, "CloseCursor");
        // The rows stay, and the next Move begins again at the first one.
        m_isStarted = false;
    }

    bool TQTypeInfoMetadataSource::Move(RURDirection in_direction, vireo_int32)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TYPE_INFO_SOURCE_CLASS, "Move");
        // The list can only be read forwards; starting over takes CloseCursor.
        if (RUR_DIR_NEXT != in_direction)
        {
            ThrowTraverseDirNotSupported();
        }
        // The first Move after construction or CloseCursor lands on row 0 instead of stepping past
        // it.
        if (!m_isStarted)
        {
            m_isStarted = true;
            m_currentRow = 0;
        }
        else if (m_currentRow < m_rows.size())
        {
            // The index stops at the number of rows: with three rows the Moves give 0, 1, 2 and
            // then 3, which returns false, and further Moves leave it at 3.
            ++m_currentRow;
        }
        // Also false on the first Move when no type matched.
        return m_currentRow < m_rows.size();
    }

    bool TQTypeInfoMetadataSource::GetMetadata(RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                               vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TYPE_INFO_SOURCE_CLASS, "GetMetadata");
        // The index is not checked here: after a Move that returned false it is one past the last
        // row.
        const _SQLTypeInfo& row = m_rows[m_currentRow];
        const vireo_int16 type = row.m_dataType;
        // Dates (9 and 91) are left out on purpose of this test, so their scales are NULL, while
        // timestamps (11 and 93) report theirs.
        const bool hasScale = IsExactNumericType(type) || IsIntegerType(type) || (10 == type) || (11 == type) ||
                              (92 == type) || (93 == type);
        switch (in_tag)
        {
            // Both columns give the same name; there is no separate localized one.
            case RUR_TYPE_NAME_COLUMN_TAG:
            case RUR_LOCAL_TYPE_NAME_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_typeName, io_data, in_offset, in_maxSize);
            case RUR_LITERAL_PREFIX_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_literalPrefix, io_data, in_offset, in_maxSize);
            case RUR_LITERAL_SUFFIX_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_literalSuffix, io_data, in_offset, in_maxSize);
            case RUR_CREATE_PARAMS_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_createParams, io_data, in_offset, in_maxSize);
            case RUR_DATA_TYPE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(type, io_data);
            case RUR_COLUMN_SIZE_COLUMN_TAG:
                return OutputNumber<vireo_int32>(row.m_columnSize, io_data);
            case RUR_NULLABLE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(row.m_nullable, io_data);
            case RUR_CASE_SENSITIVE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(row.m_caseSensitive, io_data);
            case RUR_SEARCHABLE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(row.m_searchable, io_data);
            case RUR_UNSIGNED_ATTRIBUTE_COLUMN_TAG:
                return OutputNumericAttribute(type, row.m_unsignedAttribute, io_data);
            case RUR_FIXED_PREC_SCALE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(row.m_fixedPrecScale, io_data);
            case RUR_AUTO_UNIQUE_VALUE_COLUMN_TAG:
                return OutputNumericAttribute(type, row.m_autoUniqueValue, io_data);
            case RUR_MINIMUM_SCALE_COLUMN_TAG:
                return hasScale ? OutputNumber<vireo_int16>(row.m_minimumScale, io_data) : OutputNull(io_data);
            case RUR_MAXIMUM_SCALE_COLUMN_TAG:
                return hasScale ? OutputNumber<vireo_int16>(row.m_maximumScale, io_data) : OutputNull(io_data);
            case RUR_INTERVAL_PRECISION_COLUMN_TAG:
                // InitializeData puts -1 in each row, so this column is NULL for all the types
                // listed.
                return (-1 == row.m_intervalPrecision) ? OutputNull(io_data)
                                                       : OutputNumber<vireo_int16>(row.m_intervalPrecision, io_data);
            case RUR_SQL_DATA_TYPE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(VerboseType(type), io_data);
            // Goes with the SQL data type above: a code within the date and time or interval
            // family, so an integer or varchar row has NULL.
            case RUR_SQL_DATETIME_SUB_COLUMN_TAG:
                return (IsDatetimeType(type) || IsIntervalType(type))
                           ? OutputNumber<vireo_int16>(IntervalCode(type), io_data)
                           : OutputNull(io_data);
            case RUR_NUM_PREC_RADIX_COLUMN_TAG:
                // The radix says how to read the column size: 53 for double counts bits, hence 2,
                // and 38 for decimal counts decimal digits, hence 10. Types that are not numeric
                // have none.
                if (IsApproximateNumericType(type))
                {
                    return OutputNumber<vireo_int32>(2, io_data);
                }
                return (IsExactNumericType(type) || IsIntegerType(type)) ? OutputNumber<vireo_int32>(10, io_data)
                                                                         : OutputNull(io_data);
            case RUR_USER_DATA_TYPE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(row.m_userDataType, io_data);
            default:
                // As no value is returned after this, ThrowBadColumn must not come back.
                ThrowBadColumn(in_tag);
        }
    }
}
}
