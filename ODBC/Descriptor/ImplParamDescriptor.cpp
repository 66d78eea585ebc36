/*
 * Keeps the parameter records of a statement, indexed by parameter number, with slot 0 belonging
 * to no parameter. Records come into being through field calls, through a copy from another
 * descriptor or through callbacks of the query executor. PopulateParameters and UpdateParameters
 * open a window in which the executor may call RegisterParameter or GetParameter, and afterwards
 * check the records. Sources for execution are then made from existing records. Methods that hold
 * the statement's critical section call others that take it again, so it must be re-entrant.
 */
#include "ODBC/ImplParamDescriptor.h"

#include <sqlext.h>

#include "ODBC/AutoPopulateParamSource.h"
#include "ODBC/Connection.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/ExecuteParamSource.h"
#include "ODBC/IDescriptorParentStatement.h"
#include "ODBC/ParamSourceErrors.h"
#include "ODBC/PushParamSource.h"
#include "RUR/BadStateException.h"
#include "RUR/CallbackException.h"
#include "RUR/IConnection.h"
#include "RUR/IQueryExecutor.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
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
        // The fields a copy takes from a source that has them, after the
        // required SQL_DESC_UNSIGNED.
        struct OptionalField
        {
            SQLSMALLINT m_field;
            // Picks the variable that CopyDesc reads into: SQL_IS_INTEGER selects the SQLINTEGER,
            // any other code the SQLSMALLINT.
            SQLINTEGER m_lengthCode;
        };

        const OptionalField OPTIONAL_COPIED_FIELDS[] = {
            { SQL_DESC_PARAMETER_TYPE, SQL_IS_SMALLINT },
            { SQL_DESC_CASE_SENSITIVE, SQL_IS_INTEGER },
            { SQL_DESC_UNNAMED, SQL_IS_SMALLINT },
        };
    }

    // Enters a populate or update window and, however it is left, returns
    // the descriptor to rest with no callback source left.
    class ImplParamDescriptor::CallbackWindow
    {
    public:
        // Sizes the source list to one empty slot per parameter, which RegisterParameter and
        // GetParameter fill on request. Windows do not nest: the assertion expects the descriptor
        // at rest.
        CallbackWindow(ImplParamDescriptor& in_descriptor, CallbackState in_state,
                       vireo_uint16 in_numParameters) :
            m_descriptor(in_descriptor)
        {
            VIREO_ASSERT_MSG(NOT_IN_POPULATE_OR_UPDATE_PARAMETERS == m_descriptor.m_callbackState,
                             "NOT_IN_POPULATE_OR_UPDATE_PARAMETERS == m_callbackState");
            m_descriptor.m_callbackState = in_state;
            m_descriptor.m_numParameters = in_numParameters;
            m_descriptor.m_callbackSources.clear();
            m_descriptor.m_callbackSources.resize(in_numParameters);
        }

        // Runs on exceptions too, so a failed callback cannot leave the descriptor in a window.
        // m_numParameters keeps its last value, but both callbacks test the state before they use
        // it.
        ~CallbackWindow()
        {
            m_descriptor.m_callbackState = NOT_IN_POPULATE_OR_UPDATE_PARAMETERS;
            // Sources go before the copies, since a source may refer to a described copy.
            m_descriptor.m_callbackSources.clear();
            m_descriptor.m_describedCopies.clear();
        }

    private:
        CallbackWindow(const CallbackWindow&) = delete;
        CallbackWindow& operator=(const CallbackWindow&) = delete;

        ImplParamDescriptor& m_descriptor;
    };

    // m_records starts with slot 0 alone, so that a parameter number is also its index.
    // m_defaultRecord is built from m_rurConnection, which therefore has to be declared before it.
    ImplParamDescriptor::ImplParamDescriptor(IMessageSource* in_messageSource, ILogger* in_log,
                                             IDescriptorParentStatement& in_statement) :
        Descriptor(in_messageSource, in_log, in_statement.GetCriticalSection(),
                   in_statement.GetParentConnection()),
        m_rurConnection(in_statement.GetParentConnection()->GetRURConnection()),
        m_records(1, nullptr),
        m_defaultRecord(m_rurConnection, 0),
        m_statement(in_statement),
        m_callbackState(NOT_IN_POPULATE_OR_UPDATE_PARAMETERS),
        m_numParameters(0)
    {
        m_header.SetAllocType(SQL_DESC_ALLOC_AUTO);
        m_header.SetCount(0);
        m_header.SetArrayStatusPtr(nullptr);
        m_header.SetRowsProcessedPtr(nullptr);
    }

    ImplParamDescriptor::~ImplParamDescriptor()
    {
        // The callback sources may point at records.
        m_callbackSources.clear();
        m_describedCopies.clear();
        for (ImplParamDescriptorRecord* record : m_records)
        {
            delete record;
        }
    }

    // The header class knows more fields than these four; array size, bind offset and bind type
    // are not treated as header fields here and go on to the record field tests.
    bool ImplParamDescriptor::IsSupportedHeaderField(SQLSMALLINT in_field) const
    {
        return (SQL_DESC_COUNT == in_field) || (SQL_DESC_ALLOC_TYPE == in_field) ||
               (SQL_DESC_ARRAY_STATUS_PTR == in_field) || (SQL_DESC_ROWS_PROCESSED_PTR == in_field);
    }

    bool ImplParamDescriptor::IsRecordField(SQLSMALLINT in_field) const
    {
        return ImplParamDescriptorRecord::IsSupportedField(in_field) || (SQL_DESC_DATA_PTR == in_field);
    }

    // Refuses fields that an application may not write. SetField does not call this, which lets
    // CopyDesc store SQL_DESC_UNSIGNED and SQL_DESC_CASE_SENSITIVE.
    void ImplParamDescriptor::RejectReadOnlyField(SQLSMALLINT in_field) const
    {
        switch (in_field)
        {
            case SQL_DESC_UNSIGNED:
            case SQL_DESC_FIXED_PREC_SCALE:
            case SQL_DESC_CASE_SENSITIVE:
            case SQL_DESC_TYPE_NAME:
            case SQL_DESC_LOCAL_TYPE_NAME:
            case SQL_DESC_NUM_PREC_RADIX:
            case SQL_DESC_NULLABLE:
            case SQL_DESC_ALLOC_TYPE:
                VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR,
                                           vireo_wstring(L"ReadOnlyDescField")));
            default:
                return;
        }
    }

    // Deals with two cases before the base class sees them: the unnamed flag and the custom fields
    // of the record's SQL type. Everything else goes on to Descriptor::SetDescField.
    void ImplParamDescriptor::SetDescField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field,
                                           SQLPOINTER in_value, SQLINTEGER in_length)
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (SQL_DESC_UNNAMED == in_field)
        {
            if (0 == in_recNumber)
            {
                DescriptorHelper::ThrowBookmarkNotSupported();
            }
            // The value arrives in the pointer argument itself, not behind it. SQL_NAMED is
            // refused, so a parameter cannot be declared named through this field.
            if (SQL_NAMED == static_cast<SQLSMALLINT>(reinterpret_cast<intptr_t>(in_value)))
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR,
                                           vireo_wstring(L"DescUnnamedNotAllowed")));
            }
            Descriptor::SetDescField(in_recNumber, in_field, in_value, in_length);
            return;
        }
        // Null means that there is no record yet or that its type does not know the field, so a
        // custom field can be set only once the record exists with a fitting SQL type.
        ImplParamDescriptorRecord* record = CheckValidCustomFieldForRecord(in_recNumber, in_field);
        if (nullptr != record)
        {
            record->SetCustomField(in_field, in_value, in_length);
            return;
        }
        Descriptor::SetDescField(in_recNumber, in_field, in_value, in_length);
    }

    // Stores a field without the naming check that SetDescField makes, and takes scalar values by
    // address. A header field ignores in_recNumber; a record field needs a number above 0 and
    // creates the record if need be.
    void ImplParamDescriptor::SetField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                                       SQLINTEGER in_length)
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (IsSupportedHeaderField(in_field))
        {
            m_header.SetField(in_field, in_value);
            if (SQL_DESC_COUNT == in_field)
            {
                // One slot more than the count because of slot 0. A count of 2 leaves 3 slots, so
                // records 3 and up are cut; a larger count adds empty slots but creates no
                // records.
                const size_t newSize = static_cast<size_t>(m_header.GetCount()) + 1;
                CutSlots(newSize);
                m_records.resize(newSize, nullptr);
            }
            return;
        }
        if (!IsRecordField(in_field))
        {
            DescriptorHelper::ThrowInvalidField();
        }
        if (0 == in_recNumber)
        {
            DescriptorHelper::ThrowBookmarkNotSupported();
        }
        // A refused value leaves no record behind that the call made.
        const bool existed = DynamicHasRecord(in_recNumber);
        // Taken before FindOrCreateRecord, which may change both. With 3 slots and a count of 2, a
        // failing write to record 5 first grows them to 6 and 5, and the handler brings back 3 and
        // 2.
        const size_t numSlots = m_records.size();
        const SQLSMALLINT count = m_header.GetCount();
        ImplParamDescriptorRecord* record = FindOrCreateRecord(in_recNumber);
        try
        {
            record->SetField(in_field, in_value, in_length);
            record->SetSetByApplication(true);
        }
        catch (...)
        {
            if (!existed)
            {
                delete record;
                m_records[in_recNumber] = nullptr;
                m_records.resize(numSlots, nullptr);
                m_header.SetCount(count);
            }
            throw;
        }
    }

    void ImplParamDescriptor::GetField(IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                                       SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                       SQLINTEGER* out_length, bool in_lengthsInChars) const
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (IsSupportedHeaderField(in_field))
        {
            m_header.GetField(in_field, out_value, out_length);
            return;
        }
        if (ImplParamDescriptorRecord::IsSupportedField(in_field) ||
            ImplParamDescriptorRecord::IsSupportedSDKField(in_field))
        {
            if (0 == in_recNumber)
            {
                DescriptorHelper::ThrowBookmarkNotSupported();
            }
            GetRecordOrDefault(in_recNumber)
                .GetField(in_listener, in_field, out_value, in_bufferLength, out_length, in_lengthsInChars);
            // The value is adapted in the caller's buffer after the read: an ODBC 2 application
            // that asks for a concise type of 93 gets 11. The record has already dealt with the
            // length, so none is passed here.
            if ((SQL_DESC_CONCISE_TYPE == in_field) && (nullptr != out_value))
            {
                const SQLSMALLINT adapted = DescriptorHelper::AdaptConciseTypeWithOdbcVersion(
                    ReadFieldValue<SQLSMALLINT>(out_value), m_statement.GetApplicationODBCVersion());
                WriteFieldValue<SQLSMALLINT>(adapted, out_value, nullptr);
            }
            return;
        }
        // Custom fields come last and need a real record: the default record does not stand in for
        // them.
        const ImplParamDescriptorRecord* record = CheckValidCustomFieldForRecord(in_recNumber, in_field);
        if (nullptr == record)
        {
            DescriptorHelper::ThrowInvalidField();
        }
        record->GetCustomField(in_listener, in_field, out_value, in_bufferLength, out_length,
                               in_lengthsInChars);
    }

    bool ImplParamDescriptor::DynamicHasRecord(SQLUSMALLINT in_recNumber) const
    {
        return (in_recNumber < m_records.size()) && (nullptr != m_records[in_recNumber]);
    }

    ImplParamDescriptorRecord* ImplParamDescriptor::FindRecord(SQLUSMALLINT in_recNumber) const
    {
        return DynamicHasRecord(in_recNumber) ? m_records[in_recNumber] : nullptr;
    }

    // Growing the slots also raises the count: with 3 slots, number 5 gives 6 slots and a count of
    // 5, with slots 3 and 4 left null. The descriptor keeps ownership of the record it returns.
    ImplParamDescriptorRecord* ImplParamDescriptor::FindOrCreateRecord(SQLUSMALLINT in_recNumber)
    {
        const size_t slot = in_recNumber;
        if (slot >= m_records.size())
        {
            m_records.resize(slot + 1, nullptr);
            m_header.SetCount(static_cast<SQLSMALLINT>(in_recNumber));
        }
        if (nullptr == m_records[slot])
        {
            m_records[slot] = new ImplParamDescriptorRecord(m_rurConnection, in_recNumber);
        }
        return m_records[slot];
    }

    // Separates a gap from a bad number. With 4 slots of which slot 2 is empty, number 2 yields
    // the shared default record and number 4 throws.
    const ImplParamDescriptorRecord& ImplParamDescriptor::GetRecordOrDefault(SQLUSMALLINT in_recNumber) const
    {
        if (in_recNumber >= m_records.size())
        {
            // Unlike the application descriptors, an ordinary error.
            VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_INDEX, ODBC_ERROR, vireo_wstring(L"InvalidDescIndex")));
        }
        const ImplParamDescriptorRecord* record = m_records[in_recNumber];
        return (nullptr == record) ? m_defaultRecord : *record;
    }

    void ImplParamDescriptor::UpdateCount()
    {
        m_header.SetCount(HighestRecordNumber(m_records));
    }

    void ImplParamDescriptor::CutSlots(size_t in_newSize)
    {
        CutRecordSlots(m_records, in_newSize);
    }

    void ImplParamDescriptor::DropRecord(SQLUSMALLINT in_recNumber)
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (!DynamicHasRecord(in_recNumber))
        {
            return;
        }
        delete m_records[in_recNumber];
        m_records[in_recNumber] = nullptr;
        // Only the record at the count shortens the list: of records 1 to 3, dropping 2 leaves a
        // gap and a count of 3, while dropping 3 leaves a count of 2.
        if (in_recNumber == m_header.GetCount())
        {
            CutSlots((0 == in_recNumber) ? 1 : in_recNumber);
            UpdateCount();
        }
    }

    void ImplParamDescriptor::DropRecords()
    {
        CriticalSectionLock lock(GetCriticalSection());
        // A preparation leaves the application's bindings as they are.
        for (ImplParamDescriptorRecord*& record : m_records)
        {
            // The mark that saves a record here is set by SetField and SetRecord.
            // ForgetApplicationSettings clears it, so a DropRecords after that removes every
            // record.
            if ((nullptr != record) && !record->IsSetByApplication())
            {
                delete record;
                record = nullptr;
            }
        }
        delete m_records[0];
        m_records[0] = nullptr;
        // The count is settled first, because the cut is derived from it: with only record 2 left,
        // the count is 2 and 3 slots remain.
        UpdateCount();
        CutSlots(static_cast<size_t>(m_header.GetCount()) + 1);
        m_header.SetAllocType(SQL_DESC_ALLOC_AUTO);
    }

    void ImplParamDescriptor::ForgetApplicationSettings()
    {
        CriticalSectionLock lock(GetCriticalSection());
        for (ImplParamDescriptorRecord* record : m_records)
        {
            if (nullptr != record)
            {
                record->SetSetByApplication(false);
            }
        }
    }

    // The record's SQL type decides which custom fields it has, so the answer may change when the
    // type does. A null result covers three cases: no record, an unsupported type, and a field
    // that the type lacks. SetDescField then falls back on the base class, while GetField reports
    // an invalid field.
    ImplParamDescriptorRecord* ImplParamDescriptor::CheckValidCustomFieldForRecord(SQLUSMALLINT in_recNumber,
                                                                                   SQLSMALLINT in_field) const
    {
        ImplParamDescriptorRecord* record = FindRecord(in_recNumber);
        if (nullptr == record)
        {
            return nullptr;
        }
        const SqlDataTypeUtilities& utilities = *m_rurConnection->GetSqlDataTypeUtilities();
        const vireo_int16 sqlType = record->GetMetadata().GetSqlType();
        if (utilities.IsSupportedType(sqlType) && utilities.IsSupportedCustomMetadataField(sqlType, in_field))
        {
            return record;
        }
        return nullptr;
    }

    void ImplParamDescriptor::GetRecord(IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                                        SQLWCHAR* out_name, SQLSMALLINT in_nameBufferLength,
                                        SQLSMALLINT* out_nameLength, SQLSMALLINT* out_type,
                                        SQLSMALLINT* out_subType, SQLLEN* out_length, SQLSMALLINT* out_precision,
                                        SQLSMALLINT* out_scale, SQLSMALLINT* out_nullable) const
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (0 == in_recNumber)
        {
            DescriptorHelper::ThrowBookmarkNotSupported();
        }
        const ImplParamDescriptorRecord& record = GetRecordOrDefault(in_recNumber);
        // The name is fetched only if the buffer or the length is wanted, with lengths counted in
        // characters. It goes through this class's GetField, which takes the lock a second time.
        if ((nullptr != out_name) || (nullptr != out_nameLength))
        {
            SQLINTEGER nameLength = 0;
            GetField(in_listener, in_recNumber, SQL_DESC_NAME, out_name, in_nameBufferLength, &nameLength, true);
            if (nullptr != out_nameLength)
            {
                *out_nameLength = static_cast<SQLSMALLINT>(nameLength);
            }
        }
        record.GetField(in_listener, SQL_DESC_TYPE, out_type, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_DATETIME_INTERVAL_CODE, out_subType, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_OCTET_LENGTH, out_length, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_PRECISION, out_precision, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_SCALE, out_scale, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_NULLABLE, out_nullable, 0, nullptr, false);
    }

    void ImplParamDescriptor::SetRecord(SQLUSMALLINT in_recNumber, SQLSMALLINT in_type, SQLSMALLINT in_subType,
                                        SQLLEN in_length, SQLSMALLINT in_precision, SQLSMALLINT in_scale,
                                        SQLPOINTER in_data, SQLLEN* /* in_octetLengthPtr */,
                                        SQLLEN* /* in_indicatorPtr */)
    {
        if (0 == in_recNumber)
        {
            DescriptorHelper::ThrowBookmarkNotSupported();
        }
        CriticalSectionLock lock(GetCriticalSection());
        ImplParamDescriptorRecord* record = FindOrCreateRecord(in_recNumber);
        // DescriptorRecord::SetType needs a fitting interval code before it takes SQL_DATETIME or
        // SQL_INTERVAL, so both are turned into a concise type instead: SQL_DATETIME with subtype
        // 3 becomes 93. For other types in_subType is ignored.
        if (SQL_DATETIME == in_type)
        {
            SQLSMALLINT concise = DescriptorHelper::GetConciseTypeForDatetimeSubcode(in_subType);
            record->SetField(SQL_DESC_CONCISE_TYPE, &concise, SQL_IS_SMALLINT);
        }
        else if (SQL_INTERVAL == in_type)
        {
            SQLSMALLINT concise = DescriptorHelper::GetConciseTypeForIntervalSubcode(in_subType);
            record->SetField(SQL_DESC_CONCISE_TYPE, &concise, SQL_IS_SMALLINT);
        }
        else
        {
            record->SetField(SQL_DESC_TYPE, &in_type, SQL_IS_SMALLINT);
        }
        record->SetField(SQL_DESC_OCTET_LENGTH, &in_length, SQL_IS_INTEGER);
        record->SetField(SQL_DESC_PRECISION, &in_precision, SQL_IS_SMALLINT);
        record->SetField(SQL_DESC_SCALE, &in_scale, SQL_IS_SMALLINT);
        // Last, so that the consistency check sees every field.
        record->SetField(SQL_DESC_DATA_PTR, in_data, SQL_IS_POINTER);
        // Marked once all fields are in; from now on DropRecords keeps the record.
        record->SetSetByApplication(true);
    }

    // Rebuilds the records field by field through the source's GetNonStringField and GetField,
    // since the source may be of a kind that lacks some fields. For the fields guarded by
    // IsMissingField such a gap is skipped, and any other error ends the copy.
    void ImplParamDescriptor::CopyDesc(Descriptor& in_source)
    {
        CriticalSectionLock lock(GetCriticalSection());
        CopyCommonHeaderFields(in_source);
        // Kept as the loop bound because the header count moves during the copy: creating record 1
        // after the cut sets it to 1.
        const SQLSMALLINT copiedCount = m_header.GetCount();
        CutSlots(1);
        try
        {
            SQLULEN* rowsProcessedPtr = nullptr;
            in_source.GetNonStringField(0, SQL_DESC_ROWS_PROCESSED_PTR, &rowsProcessedPtr);
            m_header.SetRowsProcessedPtr(rowsProcessedPtr);
        }
        catch (const ErrorException& e)
        {
            if (!DescriptorHelper::IsMissingField(e))
            {
                throw;
            }
        }

        // The counter is wider than SQLSMALLINT, so that it can pass a count of 32767 and end the
        // loop.
        for (SQLINTEGER i = 1; i <= copiedCount; ++i)
        {
            const SQLUSMALLINT recNumber = static_cast<SQLUSMALLINT>(i);
            if (!in_source.DynamicHasRecord(recNumber))
            {
                continue;
            }
            CopyCommonRecordFields(in_source, recNumber, recNumber);
            // Every kind that can describe a parameter has it.
            SQLSMALLINT isUnsigned = 0;
            in_source.GetNonStringField(recNumber, SQL_DESC_UNSIGNED, &isUnsigned);
            SetField(recNumber, SQL_DESC_UNSIGNED, &isUnsigned, SQL_IS_SMALLINT);
            for (const OptionalField& optional : OPTIONAL_COPIED_FIELDS)
            {
                try
                {
                    // The variable has to match the width of the field, as both calls see only an
                    // untyped pointer.
                    SQLINTEGER value = 0;
                    SQLSMALLINT shortValue = 0;
                    void* target = (SQL_IS_INTEGER == optional.m_lengthCode) ? static_cast<void*>(&value)
                                                                             : static_cast<void*>(&shortValue);
                    in_source.GetNonStringField(recNumber, optional.m_field, target);
                    SetField(recNumber, optional.m_field, target, optional.m_lengthCode);
                }
                catch (const ErrorException& e)
                {
                    if (!DescriptorHelper::IsMissingField(e))
                    {
                        throw;
                    }
                }
            }
            CopyName(in_source, recNumber);
        }
    }

    // Reads the name twice, first for its length and then for its text, both in bytes. A name of 5
    // two-byte code units reports 10, the buffer gets 12 bytes with the terminator, and SetField
    // is given the length reported by the second read.
    void ImplParamDescriptor::CopyName(const Descriptor& in_source, SQLUSMALLINT in_recNumber)
    {
        SQLINTEGER byteLength = 0;
        try
        {
            // This read passes no listener, so that measuring without a buffer posts no warning
            // into m_diagMgr, which the assertion below expects to have none.
            in_source.GetField(nullptr, in_recNumber, SQL_DESC_NAME, nullptr, 0, &byteLength, false);
        }
        catch (const ErrorException& e)
        {
            if (!DescriptorHelper::IsMissingField(e))
            {
                throw;
            }
            return;
        }
        // A negative length would turn into a huge size_t below, so it counts as an empty name.
        if (byteLength < 0)
        {
            byteLength = 0;
        }
        // Room for the terminator in the driver manager's code unit.
        const SQLINTEGER unit = static_cast<SQLINTEGER>(
            EncodingInfo::GetNumBytesInCodeUnit(vireo_wstring::GetDriverManagerEncoding()));
        std::vector<unsigned char> buffer(static_cast<size_t>(byteLength) + static_cast<size_t>(unit), 0);
        SQLINTEGER copiedLength = 0;
        in_source.GetField(&m_diagMgr, in_recNumber, SQL_DESC_NAME, buffer.data(), byteLength + unit,
                           &copiedLength, false);
        VIREO_ASSERT_MSG(!m_diagMgr.HasWarning(), "!m_diagMgr.HasWarning()");
        SetField(in_recNumber, SQL_DESC_NAME, buffer.data(), copiedLength);
    }

    // Requires records 1 to in_numParams without a gap; records above that are not looked at. With
    // in_numParams 3 and records 1 and 3, the count passes and the loop throws at 2.
    void ImplParamDescriptor::CheckSequentialRecordsAndConsistency(SQLUSMALLINT in_numParams)
    {
        if (m_header.GetCount() < static_cast<SQLINTEGER>(in_numParams))
        {
            VIREO_THROW(ErrorException(DIAG_WRONG_COUNT_FIELD, ODBC_ERROR, vireo_wstring(L"DescRecNotSeq")));
        }
        for (vireo_uint32 i = 1; i <= in_numParams; ++i)
        {
            ImplParamDescriptorRecord* record = FindRecord(static_cast<SQLUSMALLINT>(i));
            if (nullptr == record)
            {
                VIREO_THROW(ErrorException(DIAG_WRONG_COUNT_FIELD, ODBC_ERROR, vireo_wstring(L"DescRecNotSeq")));
            }
            record->CheckConsistency(record->GetMetadata().GetSqlType(), record->GetMetadata());
        }
    }

    void ImplParamDescriptor::PopulateParameters(RUR::IQueryExecutor& in_executor)
    {
        CriticalSectionLock lock(GetCriticalSection());
        VIREO_ASSERT_MSG(NOT_IN_POPULATE_OR_UPDATE_PARAMETERS == m_callbackState,
                         "NOT_IN_POPULATE_OR_UPDATE_PARAMETERS == m_callbackState");
        // Populating until the parameter count is known: nothing registers
        // through GetNumParams.
        const vireo_uint16 numParameters = in_executor.GetNumParams();
        // GetNumParams has already run with the descriptor at rest, so a RegisterParameter made
        // from inside it is refused. The window is declared after the lock and thus closes before
        // the lock is released.
        CallbackWindow window(*this, POPULATING_PARAMETERS, numParameters);
        in_executor.PopulateParameters(static_cast<RUR::IParameterManager*>(this));
        // Every parameter must have been registered by now. The counter is wider than
        // numParameters: a 16-bit one would wrap to 0 after 65535 and never end the loop.
        for (vireo_uint32 i = 1; i <= numParameters; ++i)
        {
            if (!m_callbackSources[i - 1])
            {
                std::vector<vireo_wstring> params;
                params.push_back(NumberConverter::ConvertUInt32ToWString(i));
                params.push_back(NumberConverter::ConvertUInt32ToWString(numParameters));
                throw RUR::CallbackException(ODBC_ERROR, vireo_wstring(L"NotAllParamsPopulated"), params, -1, -1);
            }
        }
        // Checks the records in the slots. For a parameter set by the application that is its own
        // record, not the copy that the executor described.
        for (vireo_uint32 i = 1; i <= numParameters; ++i)
        {
            ImplParamDescriptorRecord* record = FindRecord(static_cast<SQLUSMALLINT>(i));
            VIREO_ASSERT_MSG(nullptr != record, "m_records[i]");
            record->CheckConsistency(record->GetMetadata().GetSqlType(), record->GetMetadata());
        }
    }

    // Calls the executor only if at least one of the parameters has a changed binding; otherwise
    // no window opens and no record is checked. Records 1 to in_numParams must exist already, as
    // this method creates none.
    void ImplParamDescriptor::UpdateParameters(RUR::IQueryExecutor& in_executor, vireo_uint16 in_numParams)
    {
        CriticalSectionLock lock(GetCriticalSection());
        VIREO_ASSERT_MSG(NOT_IN_POPULATE_OR_UPDATE_PARAMETERS == m_callbackState,
                         "NOT_IN_POPULATE_OR_UPDATE_PARAMETERS == m_callbackState");
        VIREO_ASSERT_MSG(in_numParams < m_records.size(), "in_numParams < m_records.size()");
        bool anyChanged = false;
        for (vireo_uint32 i = 1; i <= in_numParams; ++i)
        {
            VIREO_ASSERT_MSG(nullptr != m_records[i], "m_records[i]");
            anyChanged = anyChanged || m_records[i]->HasBindingChanged();
        }
        if (!anyChanged)
        {
            return;
        }
        CallbackWindow window(*this, UPDATING_PARAMETERS, in_numParams);
        in_executor.UpdateParameters(static_cast<RUR::IParameterModifier&>(*this));
        for (vireo_uint32 i = 1; i <= in_numParams; ++i)
        {
            // A filled slot shows that the executor asked for this parameter; the records of the
            // others were not handed out.
            if (m_callbackSources[i - 1])
            {
                ImplParamDescriptorRecord& record = *m_records[i];
                record.CheckConsistency(record.GetMetadata().GetSqlType(), record.GetMetadata());
            }
        }
    }

    // Sources are indexed from 0 and parameters from 1, hence the shift. A filled slot is returned
    // as it is, so in_record counts only for the first request. The descriptor keeps ownership,
    // and the pointer is valid only until the window closes.
    RUR::IParameterSource* ImplParamDescriptor::GetOrMakeCallbackSource(vireo_uint16 in_paramNumber,
                                                                        ImplParamDescriptorRecord& in_record)
    {
        std::unique_ptr<AutoPopulateParamSource>& slot = m_callbackSources[in_paramNumber - 1];
        if (!slot)
        {
            CallRecord([&]() { slot.reset(new AutoPopulateParamSource(in_record)); });
        }
        return slot.get();
    }

    // Works only inside the window of PopulateParameters, for numbers from 1 to the announced
    // count. Registering a number again returns the source made the first time.
    RUR::IParameterSource* ImplParamDescriptor::RegisterParameter(vireo_uint16 in_paramNumber)
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (POPULATING_PARAMETERS != m_callbackState)
        {
            throw RUR::BadStateException(ODBC_ERROR, vireo_wstring(L"ParamRegistNotPermit"), -1, -1);
        }
        if ((0 == in_paramNumber) || (in_paramNumber > m_numParameters))
        {
            throw RUR::CallbackException(ODBC_ERROR, vireo_wstring(L"InvalidParamRegistIndex"), -1, -1);
        }
        if (m_callbackSources[in_paramNumber - 1])
        {
            return m_callbackSources[in_paramNumber - 1].get();
        }
        ImplParamDescriptorRecord* record = nullptr;
        CallRecord([&]() {
            record = FindOrCreateRecord(in_paramNumber);
            if (record->IsSetByApplication())
            {
                // The data store describes a copy: the binding stays whole.
                m_describedCopies.emplace_back(new ImplParamDescriptorRecord(*record));
                // The copy lives in m_describedCopies until the window closes. The list holds
                // pointers, so adding further copies does not move it.
                record = m_describedCopies.back().get();
            }
        });
        return GetOrMakeCallbackSource(in_paramNumber, *record);
    }

    // Counterpart of RegisterParameter for UpdateParameters. A number above the count gives null
    // rather than an exception, 0 still throws, and a new source works on the record itself, never
    // on a copy.
    RUR::IParameterSource* ImplParamDescriptor::GetParameter(vireo_uint16 in_paramNumber)
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (UPDATING_PARAMETERS != m_callbackState)
        {
            throw RUR::BadStateException(ODBC_ERROR, vireo_wstring(L"ParamUpdatingNotPermit"), -1, -1);
        }
        if (0 == in_paramNumber)
        {
            throw RUR::CallbackException(ODBC_ERROR, vireo_wstring(L"InvalidParamUpdateIndex"), -1, -1);
        }
        if (in_paramNumber > m_numParameters)
        {
            return nullptr;
        }
        ImplParamDescriptorRecord* record = FindRecord(in_paramNumber);
        VIREO_ASSERT_MSG(nullptr != record, "record");
        return GetOrMakeCallbackSource(in_paramNumber, *record);
    }

    // The list is empty outside a window, so the result is then 0.
    size_t ImplParamDescriptor::GetNumCallbackSources() const
    {
        size_t count = 0;
        for (const std::unique_ptr<AutoPopulateParamSource>& source : m_callbackSources)
        {
            count += source ? 1 : 0;
        }
        return count;
    }

    // The caller owns the returned source. The record must exist, and building the source may
    // clear its mark for a changed binding.
    ExecuteParamSource* ImplParamDescriptor::MakeNewExecuteParamSource(SQLUSMALLINT in_recNumber, bool in_isInput)
    {
        VIREO_ASSERT_MSG(DynamicHasRecord(in_recNumber), "HasRecord(in_recNumber)");
        return new ExecuteParamSource(*m_records[in_recNumber], in_isInput, false);
    }

    PushParamSource* ImplParamDescriptor::MakeNewPushParamSource(SQLUSMALLINT in_recNumber)
    {
        VIREO_ASSERT_MSG(DynamicHasRecord(in_recNumber), "HasRecord(in_recNumber)");
        return new PushParamSource(*m_records[in_recNumber]);
    }
}
}
