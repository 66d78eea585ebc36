#ifndef VIREO_ODBC_DESCRIPTORHELPER_H
#define VIREO_ODBC_DESCRIPTORHELPER_H

#include <cstring>
#include <map>
#include <vector>

#include <sql.h>

#include "ODBC/DescFieldType.h"
#include "Support/AttributeType.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ErrorException;
    class IWarningListener;
    class SqlDataTypeUtilities;
    class SqlTypeMetadata;
}

namespace ODBC
{
    // The name of every named field identifier, for the log lines of the
    // descriptor functions. Constant after library load.
    extern const std::map<vireo_int16, const char*> DescFieldStrings;

    // The field table and the type-code rules that every descriptor kind
    // shares. Stateless.
    class DescriptorHelper
    {
    public:
        static DescFieldType GetStandardFieldType(vireo_int16 in_field);

        // The standard type, or for the others the type the connection's SQL
        // type utilities give.
        static DescFieldType GetFieldType(vireo_int16 in_field,
                                          const Support::SqlDataTypeUtilities& in_utilities);

        // An attribute type without a field type throws HY091
        // "InvalidDescFieldIdent".
        static DescFieldType MapToDescFieldType(Support::AttributeType in_type);

        static bool IsStringField(vireo_int16 in_field);

        static bool IsDatetimeCode(vireo_int16 in_code) { return (1 <= in_code) && (in_code <= 3); }

        static bool IsIntervalCode(vireo_int16 in_code) { return (1 <= in_code) && (in_code <= 13); }

        // 1 to 3 give SQL_TYPE_DATE to SQL_TYPE_TIMESTAMP; others throw HY021.
        static vireo_int16 GetConciseTypeForDatetimeSubcode(vireo_int16 in_code);

        // 1 to 13 give the interval types 101 to 113; others throw HY021.
        static vireo_int16 GetConciseTypeForIntervalSubcode(vireo_int16 in_code);

        // SQL_DATETIME for date-time codes of both ODBC versions, SQL_INTERVAL
        // for interval codes, the code itself otherwise.
        static vireo_int16 GetDescTypeFromConciseType(vireo_int16 in_conciseType);

        // The date-time or interval subcode; 0 for every other type.
        static vireo_int16 GetIntervalCodeFromConciseType(vireo_int16 in_conciseType);

        // The date-time codes of the application's ODBC version (2, 3 or 380);
        // another version throws "GenErr1".
        static vireo_int16 AdaptConciseTypeWithOdbcVersion(vireo_int16 in_conciseType,
                                                           vireo_uint32 in_odbcVersion);

        // SQL_DESC_LENGTH of an implementation record: 0 when the length is
        // undefined or does not fit an SQLULEN; the length of character and
        // binary types, the column size of the others.
        static SQLULEN GetDescLength(const Support::SqlTypeMetadata& in_metadata);

        // The most rows a rowset may have. The fetch counts rows in 32 bits
        // and keeps two bytes of row status per row when the application
        // gives no status array; ten million rows is what a bulk reader asks
        // that sizes its rowset to a buffer of tens of megabytes over narrow
        // rows.
        static constexpr SQLULEN MAX_ROWSET_SIZE = 10000000;

        // Unless in_value is from 1 to MAX_ROWSET_SIZE, HY024
        // "RowsetSizeNotInRange" with in_name (the attribute or field), the
        // value and MAX_ROWSET_SIZE: a rowset of no rows would fetch nothing
        // for ever.
        static void CheckRowsetSize(const char* in_name, SQLULEN in_value);

        // The most parameter sets one execution runs: the parameter-set
        // numbers of the execution and of the data store are 32 bits wide.
        static constexpr vireo_uint64 MAX_PARAMSET_SIZE = 4294967295u;

        // Unless in_value is from 1 to MAX_PARAMSET_SIZE (a 64-bit SQLULEN
        // can say more), HY024 "ParamsetSizeNotInRange" with in_name, the
        // value and the largest: no set would run nothing and report success
        // (a query answered SQL_NO_DATA), and sets beyond the largest would
        // be dropped unseen.
        static void CheckParamsetSize(const char* in_name, SQLULEN in_value);

        // 07009 "BookmarkColumnNotSupported".
        [[noreturn]] static void ThrowBookmarkNotSupported();

        // HY091 "InvalidDescFieldIdent".
        [[noreturn]] static void ThrowInvalidField();

        // An HY091 from a copy's source: the source kind lacks the field.
        static bool IsMissingField(const Support::ErrorException& in_exception);

        // Copies a string field into an application buffer as driver-manager
        // wide text, lengths in characters or bytes; a cut posts 01004 to the
        // listener (when given) and out_length gets the full length.
        static void ExtractStringData(Support::IWarningListener* in_listener,
                                      const Support::vireo_wstring& in_value, SQLINTEGER in_bufferLength,
                                      SQLPOINTER out_buffer, SQLINTEGER* out_length,
                                      bool in_lengthsInChars);
    };

    // The record slots of the kinds that keep records by number (slot 0 for
    // the bookmark): deletes the records from in_newSize on and cuts the slots.
    template <typename Record>
    void CutRecordSlots(std::vector<Record*>& io_records, size_t in_newSize)
    {
        while (io_records.size() > in_newSize)
        {
            delete io_records.back();
            io_records.pop_back();
        }
    }

    // The highest number above 0 of a filled slot; 0 when there is none.
    template <typename Record>
    SQLSMALLINT HighestRecordNumber(const std::vector<Record*>& in_records)
    {
        for (size_t i = in_records.size() - 1; i > 0; --i)
        {
            if (nullptr != in_records[i])
            {
                return static_cast<SQLSMALLINT>(i);
            }
        }
        return 0;
    }

    // Writes a field value at exactly its own width (when out_value is given)
    // and reports that width (when out_length is given).
    template <typename T>
    void WriteFieldValue(T in_value, SQLPOINTER out_value, SQLINTEGER* out_length)
    {
        if (nullptr != out_value)
        {
            std::memcpy(out_value, &in_value, sizeof(T));
        }
        if (nullptr != out_length)
        {
            *out_length = static_cast<SQLINTEGER>(sizeof(T));
        }
    }

    // Reads a value of a field's width from where in_value points.
    template <typename T>
    T ReadFieldValue(SQLPOINTER in_value)
    {
        T value;
        std::memcpy(&value, in_value, sizeof(T));
        return value;
    }
}
}

#endif
