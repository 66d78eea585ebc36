/*
 * Answers questions about descriptor fields and type codes for the descriptor classes: which data
 * type a field has, how a concise type splits into a general type and a subcode, and how date-time
 * codes differ between ODBC versions. One constant table feeds both the field type lookups and the
 * map of field names; a second one, computed at compile time, gives the subcodes. The remaining
 * functions check limits or raise shared errors. Nothing here changes state between calls.
 */
#include "ODBC/DescriptorHelper.h"

#include <limits>
#include <string>
#include <vector>

#include <sqlext.h>

#include "ODBC/ODBCInternalException.h"
#include "ODBC/VireoWStringHelper.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // One row of the field table. A type of DESC_FIELD_NOT_STANDARD keeps the name available
        // while the type lookup treats the field as if it were not listed.
        struct FieldEntry
        {
            vireo_int16 m_id;
            // Null for the driver fields that have no name in the log.
            const char* m_name;
            DescFieldType m_type;
        };

        // FindField walks this table from the top, so with two rows for one identifier the first
        // would give the type, while MakeFieldStrings would keep the name of the last. A new row
        // affects the type lookup, IsStringField and the name map together.
        const FieldEntry FIELD_TABLE[] = {
            { SQL_DESC_CONCISE_TYPE, "SQL_DESC_CONCISE_TYPE", DESC_FIELD_INT16 },
            { SQL_COLUMN_LENGTH, "SQL_COLUMN_LENGTH", DESC_FIELD_INT_NATIVE },
            { SQL_COLUMN_PRECISION, "SQL_COLUMN_PRECISION", DESC_FIELD_INT32 },
            { SQL_COLUMN_SCALE, "SQL_COLUMN_SCALE", DESC_FIELD_INT16 },
            { SQL_DESC_DISPLAY_SIZE, "SQL_DESC_DISPLAY_SIZE", DESC_FIELD_INT_NATIVE },
            { SQL_DESC_UNSIGNED, "SQL_DESC_UNSIGNED", DESC_FIELD_INT16 },
            { SQL_DESC_FIXED_PREC_SCALE, "SQL_DESC_FIXED_PREC_SCALE", DESC_FIELD_INT16 },
            { SQL_DESC_UPDATABLE, "SQL_DESC_UPDATABLE", DESC_FIELD_INT16 },
            { SQL_DESC_AUTO_UNIQUE_VALUE, "SQL_DESC_AUTO_UNIQUE_VALUE", DESC_FIELD_INT32 },
            { SQL_DESC_CASE_SENSITIVE, "SQL_DESC_CASE_SENSITIVE", DESC_FIELD_INT32 },
            { SQL_DESC_SEARCHABLE, "SQL_DESC_SEARCHABLE", DESC_FIELD_INT16 },
            { SQL_DESC_TYPE_NAME, "SQL_DESC_TYPE_NAME", DESC_FIELD_WSTRING },
            { SQL_DESC_TABLE_NAME, "SQL_DESC_TABLE_NAME", DESC_FIELD_WSTRING },
            { SQL_DESC_SCHEMA_NAME, "SQL_DESC_SCHEMA_NAME", DESC_FIELD_WSTRING },
            { SQL_DESC_CATALOG_NAME, "SQL_DESC_CATALOG_NAME", DESC_FIELD_WSTRING },
            { SQL_DESC_LABEL, "SQL_DESC_LABEL", DESC_FIELD_WSTRING },
            { SQL_DESC_ARRAY_SIZE, "SQL_DESC_ARRAY_SIZE", DESC_FIELD_UINT_NATIVE },
            { SQL_DESC_ARRAY_STATUS_PTR, "SQL_DESC_ARRAY_STATUS_PTR", DESC_FIELD_POINTER },
            { SQL_DESC_BASE_COLUMN_NAME, "SQL_DESC_BASE_COLUMN_NAME", DESC_FIELD_WSTRING },
            { SQL_DESC_BASE_TABLE_NAME, "SQL_DESC_BASE_TABLE_NAME", DESC_FIELD_WSTRING },
            { SQL_DESC_BIND_OFFSET_PTR, "SQL_DESC_BIND_OFFSET_PTR", DESC_FIELD_POINTER },
            // The header keeps it as an SQLINTEGER; the descriptor functions
            // pass 32 bits for it.
            { SQL_DESC_BIND_TYPE, "SQL_DESC_BIND_TYPE", DESC_FIELD_UINT_NATIVE },
            { SQL_DESC_DATETIME_INTERVAL_PRECISION, "SQL_DESC_DATETIME_INTERVAL_PRECISION",
              DESC_FIELD_INT32 },
            { SQL_DESC_LITERAL_PREFIX, "SQL_DESC_LITERAL_PREFIX", DESC_FIELD_WSTRING },
            { SQL_DESC_LITERAL_SUFFIX, "SQL_DESC_LITERAL_SUFFIX", DESC_FIELD_WSTRING },
            { SQL_DESC_LOCAL_TYPE_NAME, "SQL_DESC_LOCAL_TYPE_NAME", DESC_FIELD_WSTRING },
            { SQL_DESC_MAXIMUM_SCALE, "SQL_DESC_MAXIMUM_SCALE", DESC_FIELD_NOT_STANDARD },
            { SQL_DESC_MINIMUM_SCALE, "SQL_DESC_MINIMUM_SCALE", DESC_FIELD_NOT_STANDARD },
            { SQL_DESC_NUM_PREC_RADIX, "SQL_DESC_NUM_PREC_RADIX", DESC_FIELD_INT32 },
            { SQL_DESC_PARAMETER_TYPE, "SQL_DESC_PARAMETER_TYPE", DESC_FIELD_INT16 },
            { SQL_DESC_ROWS_PROCESSED_PTR, "SQL_DESC_ROWS_PROCESSED_PTR", DESC_FIELD_POINTER },
            { SQL_DESC_ROWVER, "SQL_DESC_ROWVER", DESC_FIELD_INT16 },
            { 36, "SQL_DESC_MIME_TYPE", DESC_FIELD_NOT_STANDARD },
            { SQL_DESC_COUNT, "SQL_DESC_COUNT", DESC_FIELD_INT16 },
            { SQL_DESC_TYPE, "SQL_DESC_TYPE", DESC_FIELD_INT16 },
            { SQL_DESC_LENGTH, "SQL_DESC_LENGTH", DESC_FIELD_UINT_NATIVE },
            { SQL_DESC_OCTET_LENGTH_PTR, "SQL_DESC_OCTET_LENGTH_PTR", DESC_FIELD_POINTER },
            { SQL_DESC_PRECISION, "SQL_DESC_PRECISION", DESC_FIELD_INT16 },
            { SQL_DESC_SCALE, "SQL_DESC_SCALE", DESC_FIELD_INT16 },
            { SQL_DESC_DATETIME_INTERVAL_CODE, "SQL_DESC_DATETIME_INTERVAL_CODE", DESC_FIELD_INT16 },
            { SQL_DESC_NULLABLE, "SQL_DESC_NULLABLE", DESC_FIELD_INT16 },
            { SQL_DESC_INDICATOR_PTR, "SQL_DESC_INDICATOR_PTR", DESC_FIELD_POINTER },
            { SQL_DESC_DATA_PTR, "SQL_DESC_DATA_PTR", DESC_FIELD_POINTER },
            { SQL_DESC_NAME, "SQL_DESC_NAME", DESC_FIELD_WSTRING },
            { SQL_DESC_UNNAMED, "SQL_DESC_UNNAMED", DESC_FIELD_INT16 },
            { SQL_DESC_OCTET_LENGTH, "SQL_DESC_OCTET_LENGTH", DESC_FIELD_INT_NATIVE },
            { 1015, "SQL_DESC_COLLATION_CATALOG", DESC_FIELD_NOT_STANDARD },
            { 1016, "SQL_DESC_COLLATION_SCHEMA", DESC_FIELD_NOT_STANDARD },
            { 1017, "SQL_DESC_COLLATION_NAME", DESC_FIELD_NOT_STANDARD },
            { 1018, "SQL_DESC_CHARACTER_SET_CATALOG", DESC_FIELD_NOT_STANDARD },
            { 1019, "SQL_DESC_CHARACTER_SET_SCHEMA", DESC_FIELD_NOT_STANDARD },
            { 1020, "SQL_DESC_CHARACTER_SET_NAME", DESC_FIELD_NOT_STANDARD },
            { 1026, "SQL_DESC_USER_DEFINED_TYPE_CATALOG", DESC_FIELD_NOT_STANDARD },
            { 1027, "SQL_DESC_USER_DEFINED_TYPE_SCHEMA", DESC_FIELD_NOT_STANDARD },
            { 1028, "SQL_DESC_USER_DEFINED_TYPE_NAME", DESC_FIELD_NOT_STANDARD },
            { SQL_DESC_ALLOC_TYPE, "SQL_DESC_ALLOC_TYPE", DESC_FIELD_INT16 },
            { SQL_DESC_DATA_SOURCE_TYPE, "SQL_DESC_DATA_SOURCE_TYPE", DESC_FIELD_INT16 },
            { SQL_DESC_ENCODING, nullptr, DESC_FIELD_INT32 },
            { SQL_DESC_DATA_TYPE_VERSION, nullptr, DESC_FIELD_INT16 },
        };

        // Returns a pointer into the constant table, which the caller must not free; null means
        // that the field is not listed.
        const FieldEntry* FindField(vireo_int16 in_field)
        {
            for (const FieldEntry& entry : FIELD_TABLE)
            {
                if (entry.m_id == in_field)
                {
                    return &entry;
                }
            }
            return nullptr;
        }

        std::map<vireo_int16, const char*> MakeFieldStrings()
        {
            std::map<vireo_int16, const char*> names;
            for (const FieldEntry& entry : FIELD_TABLE)
            {
                if (nullptr != entry.m_name)
                {
                    names[entry.m_id] = entry.m_name;
                }
            }
            return names;
        }

        // The subcode of each concise type from SQL_DATE (9) to the last
        // interval type (113), indexed by type minus 9.
        const vireo_int16 FIRST_CODED_TYPE = SQL_DATE;
        const vireo_int16 LAST_CODED_TYPE = SQL_INTERVAL_MINUTE_TO_SECOND;

        // Lookup from concise type to subcode. Entries that neither loop writes stay 0, which
        // stands for a type without a subcode. The array has 113 - 9 + 1 = 105 entries.
        struct IntervalCodeTable
        {
            constexpr IntervalCodeTable() :
                m_codes()
            {
                // The ODBC 2 and ODBC 3 date-time types share their subcodes. For code 3 the loop
                // fills index 9 + 3 - 1 - 9 = 2 for SQL_TIMESTAMP (11) and index 91 + 3 - 1 - 9 =
                // 84 for SQL_TYPE_TIMESTAMP (93).
                for (int code = SQL_CODE_DATE; code <= SQL_CODE_TIMESTAMP; ++code)
                {
                    m_codes[SQL_DATE + code - SQL_CODE_DATE - FIRST_CODED_TYPE] =
                        static_cast<vireo_int8>(code);
                    m_codes[SQL_TYPE_DATE + code - SQL_CODE_DATE - FIRST_CODED_TYPE] =
                        static_cast<vireo_int8>(code);
                }
                // The interval types run in the order of their codes: code 1 lands at index 92 for
                // SQL_INTERVAL_YEAR (101) and code 13 at index 104, the last one.
                for (int code = SQL_CODE_YEAR; code <= SQL_CODE_MINUTE_TO_SECOND; ++code)
                {
                    m_codes[SQL_INTERVAL_YEAR + code - SQL_CODE_YEAR - FIRST_CODED_TYPE] =
                        static_cast<vireo_int8>(code);
                }
            }

            vireo_int8 m_codes[LAST_CODED_TYPE - FIRST_CODED_TYPE + 1];
        };

        constexpr IntervalCodeTable INTERVAL_CODES;

        [[noreturn]] void ThrowInconsistent(const wchar_t* in_key)
        {
            VIREO_THROW(ErrorException(DIAG_INCONSISTENT_DSCPTR_INFO, ODBC_ERROR, vireo_wstring(in_key)));
        }
    }

    // Filled during static initialisation, so initialisers of globals in other source files must
    // not rely on it being ready.
    const std::map<vireo_int16, const char*> DescFieldStrings = MakeFieldStrings();

    // Gives DESC_FIELD_NOT_STANDARD both for a field that is missing from the table and for one
    // that is listed with that type.
    DescFieldType DescriptorHelper::GetStandardFieldType(vireo_int16 in_field)
    {
        const FieldEntry* entry = FindField(in_field);
        return (nullptr == entry) ? DESC_FIELD_NOT_STANDARD : entry->m_type;
    }

    // The table takes precedence over custom metadata fields: in_utilities is asked only when the
    // table has no standard type. An answer that MapToDescFieldType has no case for ends in an
    // invalid field identifier error.
    DescFieldType DescriptorHelper::GetFieldType(vireo_int16 in_field,
                                                 const SqlDataTypeUtilities& in_utilities)
    {
        const DescFieldType type = GetStandardFieldType(in_field);
        if (DESC_FIELD_NOT_STANDARD != type)
        {
            return type;
        }
        return MapToDescFieldType(in_utilities.GetCustomMetadataFieldType(in_field));
    }

    // An attribute type without a case here raises the same state key that IsMissingField tests
    // for.
    DescFieldType DescriptorHelper::MapToDescFieldType(AttributeType in_type)
    {
        switch (in_type)
        {
            case ATTR_POINTER:
                return DESC_FIELD_POINTER;
            case ATTR_WSTRING:
                return DESC_FIELD_WSTRING;
            case ATTR_INT32:
                return DESC_FIELD_INT32;
            case ATTR_UINT32:
                return DESC_FIELD_UINT32;
            case ATTR_INT16:
                return DESC_FIELD_INT16;
            case ATTR_UINT16:
                return DESC_FIELD_UINT16;
            case ATTR_INT_NATIVE:
                return DESC_FIELD_INT_NATIVE;
            case ATTR_UINT_NATIVE:
                return DESC_FIELD_UINT_NATIVE;
            default:
                VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR,
                                           vireo_wstring(L"InvalidDescFieldIdent")));
        }
    }

    // Looks in the table alone, so a custom field that is not listed there gives false even if its
    // value is a string.
    bool DescriptorHelper::IsStringField(vireo_int16 in_field)
    {
        return DESC_FIELD_WSTRING == GetStandardFieldType(in_field);
    }

    // Shifts the subcode onto the ODBC 3 types: 1 gives SQL_TYPE_DATE (91) and 3 gives 93. Without
    // the check a subcode of 4 would yield 94, outside the date-time types. The ODBC 2 codes 9 to
    // 11 come from AdaptConciseTypeWithOdbcVersion instead.
    vireo_int16 DescriptorHelper::GetConciseTypeForDatetimeSubcode(vireo_int16 in_code)
    {
        if (!IsDatetimeCode(in_code))
        {
            ThrowInconsistent(L"InvalidDatetimeSubcodeIdent");
        }
        return static_cast<vireo_int16>(SQL_TYPE_DATE + in_code - SQL_CODE_DATE);
    }

    // Subcode 1 gives SQL_INTERVAL_YEAR (101) and 13 gives SQL_INTERVAL_MINUTE_TO_SECOND (113).
    // The numbers overlap with the date-time subcodes, so the caller must know from the type which
    // of the two functions applies.
    vireo_int16 DescriptorHelper::GetConciseTypeForIntervalSubcode(vireo_int16 in_code)
    {
        if (!IsIntervalCode(in_code))
        {
            // The key is spelt so in the message file.
            ThrowInconsistent(L"InvalidIntevalSubcodeIdent");
        }
        return static_cast<vireo_int16>(SQL_INTERVAL_YEAR + in_code - SQL_CODE_YEAR);
    }

    // Folds a concise type into its general type: 93 becomes SQL_DATETIME, 101 becomes
    // SQL_INTERVAL, and a type such as SQL_INTEGER comes back unchanged. Do not pass a type that
    // is already folded: SQL_INTERVAL is 10, the same number as SQL_TIME, and would come back as
    // SQL_DATETIME.
    vireo_int16 DescriptorHelper::GetDescTypeFromConciseType(vireo_int16 in_conciseType)
    {
        if (((SQL_DATE <= in_conciseType) && (in_conciseType <= SQL_TIMESTAMP)) ||
            ((SQL_TYPE_DATE <= in_conciseType) && (in_conciseType <= SQL_TYPE_TIMESTAMP)))
        {
            return SQL_DATETIME;
        }
        if ((SQL_INTERVAL_YEAR <= in_conciseType) && (in_conciseType <= SQL_INTERVAL_MINUTE_TO_SECOND))
        {
            return SQL_INTERVAL;
        }
        return in_conciseType;
    }

    vireo_int16 DescriptorHelper::GetIntervalCodeFromConciseType(vireo_int16 in_conciseType)
    {
        // The range test guards the array index, since a type may be negative or far above 113.
        // Inside the range, SQL_VARCHAR (12) reads an entry that was left at 0.
        if ((in_conciseType < FIRST_CODED_TYPE) || (LAST_CODED_TYPE < in_conciseType))
        {
            return 0;
        }
        return INTERVAL_CODES.m_codes[in_conciseType - FIRST_CODED_TYPE];
    }

    // Changes date-time types only; intervals and other types pass through for every known
    // version. Under ODBC 2, 93 becomes 11; under ODBC 3 or 3.80, 11 becomes 93. A type already in
    // the right form is returned as it is, so a second call with the same version changes nothing.
    // An unknown version is an internal error.
    vireo_int16 DescriptorHelper::AdaptConciseTypeWithOdbcVersion(vireo_int16 in_conciseType,
                                                                  vireo_uint32 in_odbcVersion)
    {
        // The ODBC 2 date-time codes sit 82 below their ODBC 3 forms.
        const vireo_int16 versionShift = SQL_TYPE_DATE - SQL_DATE;
        switch (in_odbcVersion)
        {
            case SQL_OV_ODBC2:
                if ((SQL_TYPE_DATE <= in_conciseType) && (in_conciseType <= SQL_TYPE_TIMESTAMP))
                {
                    return static_cast<vireo_int16>(in_conciseType - versionShift);
                }
                return in_conciseType;
            case SQL_OV_ODBC3:
            case SQL_OV_ODBC3_80:
                if ((SQL_DATE <= in_conciseType) && (in_conciseType <= SQL_TIMESTAMP))
                {
                    return static_cast<vireo_int16>(in_conciseType + versionShift);
                }
                return in_conciseType;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"GenErr1"),
                                                  { vireo_wstring(L"Invalid ODBC version value.") }));
        }
    }

    void DescriptorHelper::ExtractStringData(IWarningListener* in_listener, const vireo_wstring& in_value,
                                             SQLINTEGER in_bufferLength, SQLPOINTER out_buffer,
                                             SQLINTEGER* out_length, bool in_lengthsInChars)
    {
        // SQLINTEGER is a long on some 32-bit targets: go through a local.
        vireo_int32 length = 0;
        VireoWStringHelper::ExtractWStringForODBCReturnValue(
            in_value, in_lengthsInChars, static_cast<wchar_t*>(out_buffer),
            static_cast<vireo_int32>(in_bufferLength), (nullptr != out_length) ? &length : nullptr,
            in_listener, nullptr);
        // Reached only when the extraction did not throw, so after a failure the caller's length
        // keeps its old value.
        if (nullptr != out_length)
        {
            *out_length = static_cast<SQLINTEGER>(length);
        }
    }

    // Zero covers two cases: the length is unknown, or it does not fit in SQLULEN. Character and
    // binary types report their length, the others their column size.
    SQLULEN DescriptorHelper::GetDescLength(const SqlTypeMetadata& in_metadata)
    {
        if (!in_metadata.HasKnownLength())
        {
            return 0;
        }
        const vireo_uint64 length =
            in_metadata.IsCharacterOrBinaryType() ? in_metadata.GetLength() : in_metadata.GetColumnSize();
        // Compared in 64 bits before the cast, which would otherwise turn 4294967297 into 1 where
        // SQLULEN has 32 bits.
        return (length <= static_cast<vireo_uint64>(std::numeric_limits<SQLULEN>::max()))
                   ? static_cast<SQLULEN>(length)
                   : 0;
    }

    // The range is closed at both ends: 1 and MAX_ROWSET_SIZE pass, 0 is refused. The error
    // carries the attribute name, the value and the limit for the message.
    void DescriptorHelper::CheckRowsetSize(const char* in_name, SQLULEN in_value)
    {
        if ((1 <= in_value) && (in_value <= MAX_ROWSET_SIZE))
        {
            return;
        }
        VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, vireo_wstring(L"RowsetSizeNotInRange"),
                                   std::vector<vireo_wstring>{ vireo_wstring(in_name),
                                                               vireo_wstring(std::to_string(in_value)),
                                                               vireo_wstring(std::to_string(MAX_ROWSET_SIZE)) }));
    }

    void DescriptorHelper::CheckParamsetSize(const char* in_name, SQLULEN in_value)
    {
        if ((1 <= in_value) && (static_cast<vireo_uint64>(in_value) <= MAX_PARAMSET_SIZE))
        {
            return;
        }
        VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, vireo_wstring(L"ParamsetSizeNotInRange"),
                                   std::vector<vireo_wstring>{ vireo_wstring(in_name),
                                                               vireo_wstring(std::to_string(in_value)),
                                                               vireo_wstring(std::to_string(MAX_PARAMSET_SIZE)) }));
    }

    // Raised for record number 0, which ODBC reserves for the bookmark column.
    void DescriptorHelper::ThrowBookmarkNotSupported()
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR,
                                   vireo_wstring(L"BookmarkColumnNotSupported")));
    }

    void DescriptorHelper::ThrowInvalidField()
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR,
                                   vireo_wstring(L"InvalidDescFieldIdent")));
    }

    // Lets copying code tell a field that one kind of descriptor lacks from a real failure. It
    // recognises the errors of ThrowInvalidField and MapToDescFieldType, because both use this
    // state key.
    bool DescriptorHelper::IsMissingField(const ErrorException& in_exception)
    {
        return DIAG_INVALID_DSCPTR_FIELD_IDENT == in_exception.GetStateKey();
    }
}
}
