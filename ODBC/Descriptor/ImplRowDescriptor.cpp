/*
 * Answers descriptor queries about the columns of a result set, without storing a record per
 * column. PopulateRecords keeps a pointer to the column collection and sets the header count, and
 * later reads take their values from the columns on demand. GetField sorts a request into header,
 * record or custom field, while GetRecord gathers several record fields in one call; both end in
 * GetRecordField for the standard ones. Both take the critical section obtained from the
 * statement, and the private helpers rely on that lock being held. Only header fields can be set;
 * copying a descriptor in or setting a whole record is refused.
 */
#include "ODBC/ImplRowDescriptor.h"

#include <cstring>
#include <limits>

#include <sqlext.h>

#include "ODBC/Attributes.h"
#include "ODBC/Connection.h"
#include "ODBC/DescFieldType.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/IDescriptorParentStatement.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // SQL_COLUMN_PRECISION is an SQLINTEGER whatever the target.
        const vireo_uint64 MAX_COLUMN_PRECISION =
            static_cast<vireo_uint64>(std::numeric_limits<SQLINTEGER>::max());
        // SQLLEN follows the platform's pointer width, so on a 32-bit build this limit is
        // 2147483647 and ordinary 64-bit lengths can exceed it.
        const vireo_uint64 MAX_SQLLEN = static_cast<vireo_uint64>(std::numeric_limits<SQLLEN>::max());
        // Caps the character count before it is multiplied by the bytes per character in
        // GetTransferOctetLength.
        const vireo_uint64 MAX_CHARACTER_LENGTH = std::numeric_limits<vireo_uint32>::max();

        [[noreturn]] void ThrowCannotModify()
        {
            VIREO_THROW(ErrorException(DIAG_CANT_MODIFY_ROW_DSCPTR, ODBC_ERROR,
                                       vireo_wstring(L"CannotModImpRowDesc")));
        }

        // Raised when column data is requested before PopulateRecords has run, or after Reset has
        // undone it.
        [[noreturn]] void ThrowNotPrepared()
        {
            VIREO_THROW(ErrorException(DIAG_STMT_NOT_PREPARED, ODBC_ERROR, vireo_wstring(L"StmtNotPrep")));
        }

        [[noreturn]] void ThrowValueNotSupported(const wchar_t* in_field, int in_value)
        {
            VIREO_THROW(ODBCInternalException(
                vireo_wstring(L"DescFieldValueNotSupported"),
                { vireo_wstring(in_field), NumberConverter::ConvertInt32ToWString(in_value) }));
        }

        // A value the application sees as it is, when ODBC defines it.
        SQLSMALLINT CheckedEnum(int in_value, int in_max, const wchar_t* in_field)
        {
            // Both ends are inclusive. With SQL_NULLABLE_UNKNOWN (2) as the maximum, 0 to 2 pass,
            // while -1 and 3 throw with the field name and the value in the message.
            if ((in_value < 0) || (in_max < in_value))
            {
                ThrowValueNotSupported(in_field, in_value);
            }
            return static_cast<SQLSMALLINT>(in_value);
        }

        // Lists the standard fields that GetRecordField can answer. A field added here needs a
        // case in that switch too, or it falls into the default branch and throws; a case added
        // only there is not reached through GetField.
        bool IsRecordField(SQLSMALLINT in_field)
        {
            switch (in_field)
            {
                case SQL_DESC_CONCISE_TYPE:
                case SQL_COLUMN_LENGTH:
                case SQL_COLUMN_PRECISION:
                case SQL_COLUMN_SCALE:
                case SQL_DESC_DISPLAY_SIZE:
                case SQL_DESC_UNSIGNED:
                case SQL_DESC_FIXED_PREC_SCALE:
                case SQL_DESC_UPDATABLE:
                case SQL_DESC_AUTO_UNIQUE_VALUE:
                case SQL_DESC_CASE_SENSITIVE:
                case SQL_DESC_SEARCHABLE:
                case SQL_DESC_TYPE_NAME:
                case SQL_DESC_TABLE_NAME:
                case SQL_DESC_SCHEMA_NAME:
                case SQL_DESC_CATALOG_NAME:
                case SQL_DESC_LABEL:
                case SQL_DESC_BASE_COLUMN_NAME:
                case SQL_DESC_BASE_TABLE_NAME:
                case SQL_DESC_DATETIME_INTERVAL_PRECISION:
                case SQL_DESC_LITERAL_PREFIX:
                case SQL_DESC_LITERAL_SUFFIX:
                case SQL_DESC_LOCAL_TYPE_NAME:
                case SQL_DESC_NUM_PREC_RADIX:
                case SQL_DESC_TYPE:
                case SQL_DESC_LENGTH:
                case SQL_DESC_PRECISION:
                case SQL_DESC_SCALE:
                case SQL_DESC_DATETIME_INTERVAL_CODE:
                case SQL_DESC_NULLABLE:
                case SQL_DESC_NAME:
                case SQL_DESC_UNNAMED:
                case SQL_DESC_OCTET_LENGTH:
                case SQL_DESC_DATA_SOURCE_TYPE:
                case SQL_DESC_ENCODING:
                case SQL_DESC_DATA_TYPE_VERSION:
                    return true;
                default:
                    return false;
            }
        }

        // Time, timestamp and interval types report their fractional-seconds
        // precision as the scale.
        bool HasSecondsPrecisionAsScale(vireo_int16 in_sqlType)
        {
            // Both the newer SQL_TYPE_ codes and the older SQL_TIME and SQL_TIMESTAMP are tested,
            // since a column may carry either. Interval types are recognised together through
            // their verbose type. SQL_TYPE_DATE matches nothing here, so its ordinary scale is
            // used.
            return (SQL_TYPE_TIME == in_sqlType) || (SQL_TYPE_TIMESTAMP == in_sqlType) ||
                   (SQL_TIME == in_sqlType) || (SQL_TIMESTAMP == in_sqlType) ||
                   (SQL_INTERVAL == DescriptorHelper::GetDescTypeFromConciseType(in_sqlType));
        }
    }

    // The base class receives the statement's own critical section, so descriptor reads and
    // statement work that uses that section exclude each other. The statement is kept by reference
    // and must outlive this descriptor.
    ImplRowDescriptor::ImplRowDescriptor(IMessageSource* in_messageSource, ILogger* in_log,
                                         IDescriptorParentStatement& in_statement) :
        Descriptor(in_messageSource, in_log, in_statement.GetCriticalSection(),
                   in_statement.GetParentConnection()),
        m_columns(nullptr),
        m_isPopulated(false),
        m_statement(in_statement)
    {
        m_header.SetAllocType(SQL_DESC_ALLOC_AUTO);
        // A zero count together with m_isPopulated being false means "not prepared yet", which
        // GetField tells apart from "prepared, but without columns".
        m_header.SetCount(0);
        m_header.SetArrayStatusPtr(nullptr);
        m_header.SetRowsProcessedPtr(nullptr);
    }

    ImplRowDescriptor::~ImplRowDescriptor()
    {
    }

    // The column collection is not copied, so it must stay alive until Reset or the next call
    // here. A null argument is valid and stands for a statement that yields no result set.
    void ImplRowDescriptor::PopulateRecords(RUR::IColumns* in_columns)
    {
        m_columns = in_columns;
        m_header.SetCount((nullptr == in_columns) ? 0
                                                  : static_cast<SQLSMALLINT>(in_columns->GetColumnCount()));
        // Set even when in_columns is null. This lets a count request report that there is no
        // data, rather than that the statement is not prepared.
        m_isPopulated = true;
    }

    // Drops the column pointer and the count together, so that no record number is accepted while
    // m_columns is null. The status and rows-processed pointers in the header are left as they
    // are.
    void ImplRowDescriptor::Reset()
    {
        m_columns = nullptr;
        m_isPopulated = false;
        m_header.SetCount(0);
    }

    bool ImplRowDescriptor::HasRecord(SQLUSMALLINT in_recNumber) const
    {
        // Record numbers start at 1, so with a count of 3 the numbers 1 to 3 exist, and 0 and 4 do
        // not. The number is widened rather than narrowed for the comparison, so 40000 stays 40000
        // instead of turning negative.
        return (1 <= in_recNumber) && (static_cast<SQLINTEGER>(in_recNumber) <= m_header.GetCount());
    }

    bool ImplRowDescriptor::DynamicHasRecord(SQLUSMALLINT in_recNumber) const
    {
        return HasRecord(in_recNumber);
    }

    RUR::IColumn* ImplRowDescriptor::GetColumn(SQLUSMALLINT in_recNumber) const
    {
        // This check also guards the dereference of m_columns below, which relies on the count
        // being 0 whenever that pointer is null.
        if (!HasRecord(in_recNumber))
        {
            VIREO_THROW(NoDataException(vireo_wstring(L"DescRecNotFound")));
        }
        // Descriptor records count from 1 and the columns from 0, so record 1 is column 0.
        return m_columns->GetColumn(static_cast<vireo_uint16>(in_recNumber - 1));
    }

    // These are the header fields that this descriptor can answer. IsHeaderField below covers a
    // wider set, including ones that have no meaning here, such as SQL_DESC_ARRAY_SIZE.
    bool ImplRowDescriptor::IsSupportedHeaderField(SQLSMALLINT in_field) const
    {
        return (SQL_DESC_ARRAY_STATUS_PTR == in_field) || (SQL_DESC_ROWS_PROCESSED_PTR == in_field) ||
               (SQL_DESC_COUNT == in_field) || (SQL_DESC_ALLOC_TYPE == in_field);
    }

    // Used by GetField to keep a header identifier that is not supported here from being looked up
    // as a custom column field.
    bool ImplRowDescriptor::IsHeaderField(SQLSMALLINT in_field)
    {
        switch (in_field)
        {
            case SQL_DESC_ARRAY_SIZE:
            case SQL_DESC_ARRAY_STATUS_PTR:
            case SQL_DESC_BIND_OFFSET_PTR:
            case SQL_DESC_BIND_TYPE:
            case SQL_DESC_ROWS_PROCESSED_PTR:
            case SQL_DESC_COUNT:
            case SQL_DESC_ALLOC_TYPE:
                return true;
            default:
                return false;
        }
    }

    // Stricter than IsSupportedHeaderField: SQL_DESC_COUNT and SQL_DESC_ALLOC_TYPE can be read,
    // but are refused here along with every record field. Only the two pointers that the
    // application supplies get through.
    void ImplRowDescriptor::RejectReadOnlyField(SQLSMALLINT in_field) const
    {
        if ((SQL_DESC_ARRAY_STATUS_PTR != in_field) && (SQL_DESC_ROWS_PROCESSED_PTR != in_field))
        {
            ThrowCannotModify();
        }
    }

    // The record number is ignored because only header fields are accepted, and those belong to
    // the descriptor as a whole.
    void ImplRowDescriptor::SetField(SQLUSMALLINT /* in_recNumber */, SQLSMALLINT in_field,
                                     SQLPOINTER in_value, SQLINTEGER /* in_length */)
    {
        if (!IsSupportedHeaderField(in_field))
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"DescFieldNotSupported")));
        }
        CriticalSectionLock lock(GetCriticalSection());
        m_header.SetField(in_field, in_value);
    }

    void ImplRowDescriptor::CopyDesc(Descriptor& /* in_source */)
    {
        ThrowCannotModify();
    }

    void ImplRowDescriptor::SetRecord(SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLLEN, SQLSMALLINT,
                                      SQLSMALLINT, SQLPOINTER, SQLLEN*, SQLLEN*)
    {
        ThrowCannotModify();
    }

    // The order of the tests decides which error the caller sees. Header fields come first and
    // ignore the record number, then unknown and custom identifiers are settled, and only then are
    // the prepared state and the record number checked for standard fields.
    void ImplRowDescriptor::GetField(IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                                     SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                     SQLINTEGER* out_length, bool in_lengthsInChars) const
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (IsSupportedHeaderField(in_field))
        {
            if (SQL_DESC_COUNT == in_field)
            {
                // Before PopulateRecords the count is also 0, so this test has to come before the
                // zero test; otherwise an unprepared statement would be reported as one without a
                // result set.
                if (!m_isPopulated)
                {
                    ThrowNotPrepared();
                }
                if (0 == m_header.GetCount())
                {
                    // ODBC's answer for a statement without a result set.
                    VIREO_THROW(NoDataException(vireo_wstring(L"InvalidDescCount")));
                }
            }
            // Apart from the count, header fields can be read at any time, populated or not.
            m_header.GetField(in_field, out_value, out_length);
            return;
        }
        if (!IsRecordField(in_field))
        {
            if (!IsHeaderField(in_field))
            {
                // The column is needed to know which custom fields exist, so a record number out
                // of range raises the no-data error before the identifier is judged. That includes
                // every record number while the count is 0.
                const RUR::IColumn* column = GetColumn(in_recNumber);
                const auto& customFields = column->GetMetadata()->GetCustomFields();
                if (customFields.end() != customFields.find(in_field))
                {
                    GetCustomRecordField(in_listener, *column, in_field, out_value, in_bufferLength,
                                         out_length, in_lengthsInChars);
                    return;
                }
            }
            VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR,
                                       vireo_wstring(L"InvalidDescFieldIdent")));
        }
        if (!m_isPopulated)
        {
            ThrowNotPrepared();
        }
        // Record 0 is the bookmark column and is not offered in either case; only the kind of
        // error depends on whether the statement uses bookmarks. Without this test, GetColumn
        // would answer with its general no-data error.
        if (0 == in_recNumber)
        {
            if (m_statement.IsUsingBookmarks())
            {
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"BookmarkColumnNotSupported")));
            }
            VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR,
                                       vireo_wstring(L"BookmarkColumnNotSupported")));
        }
        GetRecordField(in_listener, *GetColumn(in_recNumber), in_field, out_value, in_bufferLength,
                       out_length, in_lengthsInChars);
    }

    // Works out how many bytes the column takes when fetched as its default C type, which for
    // character data can differ from the size in the data source. SQL_NO_TOTAL is returned when
    // the length is unknown or does not fit in SQLLEN.
    SQLLEN ImplRowDescriptor::GetTransferOctetLength(const RUR::IColumn& in_column) const
    {
        const SqlTypeMetadata& metadata = *in_column.GetMetadata();
        if (!metadata.HasKnownLength() || (metadata.GetOctetLength() > MAX_SQLLEN))
        {
            return SQL_NO_TOTAL;
        }
        if (!metadata.IsAnyCharacterType())
        {
            return static_cast<SQLLEN>(metadata.GetOctetLength());
        }
        const TypeConversionInfo& typeInfo =
            *GetParentConnection()->GetRURConnection()->GetTypeConversionInfo();
        const ZUZType defaultCType = typeInfo.GetCDefaultType(metadata.GetZUZType());
        VIREO_ASSERT_MSG(!typeInfo.IsSqlType(defaultCType), "!typeInfoInstance.IsSqlType(zuzType)");
        // Narrow text is sized in the application's character encoding, and any other default C
        // type in the wide encoding of the driver manager.
        const EncodingType encoding = (ZUZ_C_CHAR == defaultCType)
                                          ? m_statement.GetApplicationCharEncoding()
                                          : vireo_wstring::GetDriverManagerEncoding();
        const vireo_uint64 length = metadata.GetLength();
        if (length > MAX_CHARACTER_LENGTH)
        {
            return SQL_NO_TOTAL;
        }
        // At most 2^32 times 4: no overflow in 64 bits.
        const vireo_uint64 octets = length * EncodingInfo::GetMaxBytesInCodePoint(encoding);
        // Uses the worst case for each character: a length of 10 in an encoding of up to 4 bytes
        // gives 40. The limit matters where SQLLEN has 32 bits: 600000000 characters would need
        // 2400000000 bytes, which is above 2147483647, so SQL_NO_TOTAL is returned.
        return (octets > MAX_SQLLEN) ? SQL_NO_TOTAL : static_cast<SQLLEN>(octets);
    }

    // Numeric fields are written with WriteFieldValue and return from inside the switch, ignoring
    // in_bufferLength. String fields only fill text and break, so that the shared call after the
    // switch does the copying. The template argument sets how many bytes land in the caller's
    // buffer, so it must match the type defined for the field. The caller must hold the lock.
    void ImplRowDescriptor::GetRecordField(IWarningListener* in_listener, const RUR::IColumn& in_column,
                                           SQLSMALLINT in_field, SQLPOINTER out_value,
                                           SQLINTEGER in_bufferLength, SQLINTEGER* out_length,
                                           bool in_lengthsInChars) const
    {
        const SqlTypeMetadata& metadata = *in_column.GetMetadata();
        const bool knownLength = metadata.HasKnownLength();
        vireo_wstring text;
        switch (in_field)
        {
            case SQL_DESC_CONCISE_TYPE:
                // The concise type is adapted to the ODBC version the application asked for,
                // because date and time codes differ between ODBC 2 and 3. SQL_DESC_TYPE further
                // down is derived from the unadapted type.
                WriteFieldValue<SQLSMALLINT>(
                    DescriptorHelper::AdaptConciseTypeWithOdbcVersion(
                        metadata.GetSqlType(), m_statement.GetApplicationODBCVersion()),
                    out_value, out_length);
                return;
            case SQL_COLUMN_LENGTH:
            case SQL_DESC_OCTET_LENGTH:
                WriteFieldValue<SQLLEN>(GetTransferOctetLength(in_column), out_value, out_length);
                return;
            case SQL_COLUMN_PRECISION:
            {
                const vireo_uint64 size = metadata.GetColumnSize();
                // A size of 3000000000 is above the SQLINTEGER maximum and would turn negative in
                // the cast, so SQL_NO_TOTAL is written instead.
                const bool fits = knownLength && (size <= MAX_COLUMN_PRECISION);
                WriteFieldValue<SQLINTEGER>(fits ? static_cast<SQLINTEGER>(size) : SQL_NO_TOTAL, out_value,
                                            out_length);
                return;
            }
            case SQL_COLUMN_SCALE:
            case SQL_DESC_SCALE:
                // A timestamp with six fractional digits reports 6 here, taken from its precision,
                // while a DECIMAL(10,2) reports its real scale of 2.
                WriteFieldValue<SQLSMALLINT>(HasSecondsPrecisionAsScale(metadata.GetSqlType())
                                                 ? metadata.GetPrecision()
                                                 : metadata.GetScale(),
                                             out_value, out_length);
                return;
            case SQL_DESC_DISPLAY_SIZE:
            {
                const vireo_uint64 size = metadata.GetDisplaySize();
                // The same fallback as for the column precision, but against the limit of SQLLEN,
                // the wider type on 64-bit platforms.
                const bool fits = knownLength && (size <= MAX_SQLLEN);
                WriteFieldValue<SQLLEN>(fits ? static_cast<SQLLEN>(size) : SQL_NO_TOTAL, out_value,
                                        out_length);
                return;
            }
            case SQL_DESC_UNSIGNED:
                WriteFieldValue<SQLSMALLINT>(metadata.IsUnsigned() ? 1 : 0, out_value, out_length);
                return;
            case SQL_DESC_FIXED_PREC_SCALE:
                WriteFieldValue<SQLSMALLINT>(metadata.IsFixedPrecScale() ? 1 : 0, out_value, out_length);
                return;
            case SQL_DESC_UPDATABLE:
                // The value comes from the column and goes straight to the application, so it is
                // checked against the range ODBC defines before it is narrowed.
                WriteFieldValue<SQLSMALLINT>(CheckedEnum(in_column.GetUpdatable(),
                                                         SQL_ATTR_READWRITE_UNKNOWN, L"SQL_DESC_UPDATABLE"),
                                             out_value, out_length);
                return;
            case SQL_DESC_AUTO_UNIQUE_VALUE:
                WriteFieldValue<SQLINTEGER>(in_column.IsAutoUnique() ? 1 : 0, out_value, out_length);
                return;
            case SQL_DESC_CASE_SENSITIVE:
                // Written as a 32-bit integer, unlike the 16-bit unsigned and fixed-precision
                // flags above. ImplParamSource reads the same field at this width as well.
                WriteFieldValue<SQLINTEGER>(in_column.IsCaseSensitive() ? 1 : 0, out_value, out_length);
                return;
            case SQL_DESC_SEARCHABLE:
                WriteFieldValue<SQLSMALLINT>(
                    CheckedEnum(in_column.GetSearchable(), SQL_PRED_SEARCHABLE, L"SQL_DESC_SEARCHABLE"),
                    out_value, out_length);
                return;
            case SQL_DESC_NULLABLE:
                WriteFieldValue<SQLSMALLINT>(
                    CheckedEnum(in_column.IsNullable(), SQL_NULLABLE_UNKNOWN, L"SQL_DESC_NULLABLE"),
                    out_value, out_length);
                return;
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
                WriteFieldValue<SQLINTEGER>(metadata.GetIntervalPrecision(), out_value, out_length);
                return;
            case SQL_DESC_NUM_PREC_RADIX:
                WriteFieldValue<SQLINTEGER>(metadata.GetNumPrecRadix(), out_value, out_length);
                return;
            case SQL_DESC_TYPE:
                WriteFieldValue<SQLSMALLINT>(
                    DescriptorHelper::GetDescTypeFromConciseType(metadata.GetSqlType()), out_value,
                    out_length);
                return;
            case SQL_DESC_LENGTH:
                WriteFieldValue<SQLULEN>(DescriptorHelper::GetDescLength(metadata), out_value, out_length);
                return;
            case SQL_DESC_PRECISION:
                WriteFieldValue<SQLSMALLINT>(metadata.GetPrecision(), out_value, out_length);
                return;
            case SQL_DESC_DATETIME_INTERVAL_CODE:
                WriteFieldValue<SQLSMALLINT>(
                    DescriptorHelper::GetIntervalCodeFromConciseType(metadata.GetSqlType()), out_value,
                    out_length);
                return;
            case SQL_DESC_UNNAMED:
                WriteFieldValue<SQLSMALLINT>(in_column.IsUnnamed() ? SQL_UNNAMED : SQL_NAMED, out_value,
                                             out_length);
                return;
            case SQL_DESC_DATA_SOURCE_TYPE:
                WriteFieldValue<SQLSMALLINT>(metadata.GetDataSourceType(), out_value, out_length);
                return;
            case SQL_DESC_ENCODING:
                WriteFieldValue<SQLINTEGER>(static_cast<SQLINTEGER>(metadata.GetEncoding()), out_value,
                                            out_length);
                return;
            case SQL_DESC_DATA_TYPE_VERSION:
                WriteFieldValue<SQLSMALLINT>(metadata.GetDataTypeVersion(), out_value, out_length);
                return;
            case SQL_DESC_TYPE_NAME:
                text = metadata.GetTypeName();
                break;
            case SQL_DESC_TABLE_NAME:
                in_column.GetTableName(text);
                break;
            case SQL_DESC_SCHEMA_NAME:
                in_column.GetSchemaName(text);
                break;
            case SQL_DESC_CATALOG_NAME:
                in_column.GetCatalogName(text);
                break;
            case SQL_DESC_LABEL:
                in_column.GetLabel(text);
                break;
            case SQL_DESC_BASE_COLUMN_NAME:
                text = in_column.GetBaseName();
                break;
            case SQL_DESC_BASE_TABLE_NAME:
                text = in_column.GetBaseTableName();
                break;
            case SQL_DESC_LITERAL_PREFIX:
                text = metadata.GetLiteralPrefix();
                break;
            case SQL_DESC_LITERAL_SUFFIX:
                text = metadata.GetLiteralSuffix();
                break;
            case SQL_DESC_LOCAL_TYPE_NAME:
                text = metadata.GetLocalTypeName();
                break;
            case SQL_DESC_NAME:
                // An unnamed column reports an empty name, and its GetName is not called, so any
                // text the column might supply is not shown as a real name.
                text = vireo_wstring(L"");
                if (!in_column.IsUnnamed())
                {
                    in_column.GetName(text);
                }
                break;
            // Every field listed in IsRecordField has a case above, so this is reached only when
            // the two lists no longer agree.
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidDescFieldIdent")));
        }
        // Shared end of all string cases. The listener is passed along so that the helper has
        // somewhere to post warnings, and in_lengthsInChars tells it which unit the lengths use.
        DescriptorHelper::ExtractStringData(in_listener, text, in_bufferLength, out_value, out_length,
                                            in_lengthsInChars);
    }

    void ImplRowDescriptor::GetCustomRecordField(IWarningListener* in_listener,
                                                 const RUR::IColumn& in_column, SQLSMALLINT in_field,
                                                 SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                                 SQLINTEGER* out_length, bool in_lengthsInChars) const
    {
        // Custom fields are expected with lengths in bytes only. GetRecord, which asks for lengths
        // in characters, requests just the standard name field and so does not come here.
        VIREO_ASSERT_MSG(!in_lengthsInChars, "!in_lengthsInChars");
        Attributes::ExtractAttrData(in_listener, in_column.GetMetadata()->GetField(in_field),
                                    in_bufferLength, out_value, out_length);
    }

    // Reads all its values under one lock, so they describe the same column state. Fields are
    // handled one after another, so if a later one throws, for example on an invalid nullability,
    // earlier outputs may already have been written.
    void ImplRowDescriptor::GetRecord(IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                                      SQLWCHAR* out_name, SQLSMALLINT in_nameBufferLength,
                                      SQLSMALLINT* out_nameLength, SQLSMALLINT* out_type,
                                      SQLSMALLINT* out_subType, SQLLEN* out_length,
                                      SQLSMALLINT* out_precision, SQLSMALLINT* out_scale,
                                      SQLSMALLINT* out_nullable) const
    {
        CriticalSectionLock lock(GetCriticalSection());
        // Tested before the prepared state, the reverse of the order in GetField, so record 0
        // gives the index error even on an unprepared statement.
        if (0 == in_recNumber)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR,
                                       vireo_wstring(L"BookmarkColumnNotSupported")));
        }
        if (!m_isPopulated)
        {
            ThrowNotPrepared();
        }
        const RUR::IColumn& column = *GetColumn(in_recNumber);
        // The name is also processed when only its length is wanted; out_name is then null.
        if ((nullptr != out_name) || (nullptr != out_nameLength))
        {
            // GetRecordField reports lengths as SQLINTEGER while the caller's variable is a
            // SQLSMALLINT, so the length goes through a local. Passing the caller's pointer on
            // directly would write past its end.
            SQLINTEGER nameLength = 0;
            GetRecordField(in_listener, column, SQL_DESC_NAME, out_name, in_nameBufferLength, &nameLength,
                           true);
            if (nullptr != out_nameLength)
            {
                *out_nameLength = static_cast<SQLSMALLINT>(nameLength);
            }
        }
        // These fields have a fixed size, so the buffer length of 0 is not used and no length is
        // requested.
        GetRecordField(in_listener, column, SQL_DESC_TYPE, out_type, 0, nullptr, false);
        GetRecordField(in_listener, column, SQL_DESC_DATETIME_INTERVAL_CODE, out_subType, 0, nullptr,
                       false);
        GetRecordField(in_listener, column, SQL_DESC_OCTET_LENGTH, out_length, 0, nullptr, false);
        GetRecordField(in_listener, column, SQL_DESC_PRECISION, out_precision, 0, nullptr, false);
        GetRecordField(in_listener, column, SQL_DESC_SCALE, out_scale, 0, nullptr, false);
        GetRecordField(in_listener, column, SQL_DESC_NULLABLE, out_nullable, 0, nullptr, false);
    }
}
}
