/*
 * Keeps the application side of an ODBC binding: a header plus a vector of records indexed by
 * record number, where slot 0 is the bookmark and a null slot is a gap. Field calls are sorted
 * into header fields, standard record fields and custom fields that depend on a record's C type,
 * then passed to the header or to one record. Records are created on first write, and the header
 * count follows as they come and go. A record reports changes of its type fields back here, where
 * change counters are raised. Field calls take the critical section; helpers such as
 * FindOrCreateRecord rely on the caller holding it.
 */
#include "ODBC/AppDescriptor.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/DescFieldType.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IConnection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    // Members are initialised in the order the class declares them, so m_rurConnection has to be
    // declared before m_defaultRecord, which is built from it. The default record has no owner and
    // serves reads of gaps. Slot 0 exists from the start, and its change count begins at 1, the
    // value FindOrCreateRecord leaves after first making a record.
    AppDescriptor::AppDescriptor(IMessageSource* in_messageSource, ILogger* in_log,
                                 bool in_hasBookmarkRecord, CriticalSection& in_criticalSection,
                                 Connection* in_parentConnection) :
        Descriptor(in_messageSource, in_log, in_criticalSection, in_parentConnection),
        m_rurConnection(in_parentConnection->GetRURConnection()),
        m_records(1, nullptr),
        m_defaultRecord(m_rurConnection, nullptr, 0),
        m_hasBookmarkRecord(in_hasBookmarkRecord),
        m_bindOffsetInEffect(0),
        m_recordChangeCounts(1, 1),
        m_changeCount(0)
    {
        uuid_gen(&m_identity);
        m_header.SetArraySize(1);
        if (m_hasBookmarkRecord)
        {
            m_records[0] = new AppDescriptorRecord(m_rurConnection, this, 0);
        }
    }

    AppDescriptor::~AppDescriptor()
    {
        // The vector holds owning raw pointers; gaps are null, which delete accepts.
        for (AppDescriptorRecord* record : m_records)
        {
            delete record;
        }
    }

    bool AppDescriptor::IsSupportedHeaderField(SQLSMALLINT in_field) const
    {
        switch (in_field)
        {
            case SQL_DESC_ARRAY_SIZE:
            case SQL_DESC_ARRAY_STATUS_PTR:
            case SQL_DESC_BIND_OFFSET_PTR:
            case SQL_DESC_BIND_TYPE:
            case SQL_DESC_COUNT:
            case SQL_DESC_ALLOC_TYPE:
                return true;
            default:
                return false;
        }
    }

    // Encoding is accepted next to the standard fields, so it takes the same path and, unlike a
    // custom field, may create its record.
    bool AppDescriptor::IsRecordField(SQLSMALLINT in_field) const
    {
        return AppDescriptorRecord::IsSupportedField(in_field) ||
               AppDescriptorRecord::IsSupportedSDKField(in_field);
    }

    void AppDescriptor::RejectReadOnlyField(SQLSMALLINT in_field) const
    {
        if ((SQL_DESC_ALLOC_TYPE == in_field) || (SQL_DESC_NUM_PREC_RADIX == in_field))
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR,
                                       vireo_wstring(L"ReadOnlyDescField")));
        }
    }

    void AppDescriptor::GetField(IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                                 SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                 SQLINTEGER* out_length, bool in_lengthsInChars) const
    {
        // Held until the value is written out: GetRecordOrDefault returns a reference to a record
        // that DropRecord on another thread could otherwise delete meanwhile.
        CriticalSectionLock lock(GetCriticalSection());
        if (IsSupportedHeaderField(in_field))
        {
            m_header.GetField(in_field, out_value, out_length);
            return;
        }
        if (IsRecordField(in_field))
        {
            // Reading record 0 without a bookmark is an error, whereas SetField ignores the same
            // record number.
            if ((0 == in_recNumber) && !m_hasBookmarkRecord)
            {
                DescriptorHelper::ThrowBookmarkNotSupported();
            }
            GetRecordOrDefault(in_recNumber)
                .GetField(in_listener, in_field, out_value, in_bufferLength, out_length, in_lengthsInChars);
            return;
        }
        // What is left can only be a custom field. It needs a real record, because the record's C
        // type decides which custom fields are valid, so a gap gives an error here and not a
        // default value.
        const AppDescriptorRecord* record = CheckValidCustomFieldForRecord(in_recNumber, in_field);
        if (nullptr == record)
        {
            DescriptorHelper::ThrowInvalidField();
        }
        record->GetCustomField(in_listener, in_field, out_value, in_bufferLength, out_length,
                               in_lengthsInChars);
    }

    void AppDescriptor::SetField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                                 SQLINTEGER in_length)
    {
        // SetRecord and CopyDesc call this with the section already held, so the lock must let the
        // same thread enter again.
        CriticalSectionLock lock(GetCriticalSection());
        if (IsSupportedHeaderField(in_field))
        {
            // Read before the header changes, since only a different count may cut or add slots.
            // Writing the same count again leaves records and change counters alone.
            const SQLSMALLINT oldCount = m_header.GetCount();
            m_header.SetField(in_field, in_value);
            if ((SQL_DESC_COUNT == in_field) && (oldCount != m_header.GetCount()))
            {
                ApplyNewCount(m_header.GetCount());
            }
            return;
        }
        if (IsRecordField(in_field))
        {
            if ((0 == in_recNumber) && !m_hasBookmarkRecord)
            {
                // ODBC leaves a bookmark field of a descriptor without one alone.
                return;
            }
            FindOrCreateRecord(in_recNumber)->SetField(&m_diagMgr, in_field, in_value, in_length);
            return;
        }
        DescriptorHelper::ThrowInvalidField();
    }

    void AppDescriptor::SetDescField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                                     SQLINTEGER in_length)
    {
        // Comes first because SQL_DESC_ALLOC_TYPE also counts as a header field and
        // SQL_DESC_NUM_PREC_RADIX as a record field, so both would pass the test below.
        RejectReadOnlyField(in_field);
        if (IsSupportedHeaderField(in_field) || IsRecordField(in_field))
        {
            Descriptor::SetDescField(in_recNumber, in_field, in_value, in_length);
            return;
        }
        CriticalSectionLock lock(GetCriticalSection());
        // A custom field does not create its record: the application first has to set a concise
        // type that supports the field.
        AppDescriptorRecord* record = CheckValidCustomFieldForRecord(in_recNumber, in_field);
        if (nullptr == record)
        {
            DescriptorHelper::ThrowInvalidField();
        }
        record->SetCustomField(&m_diagMgr, in_field, in_value, in_length);
    }

    bool AppDescriptor::DynamicHasRecord(SQLUSMALLINT in_recNumber) const
    {
        return (in_recNumber < m_records.size()) && (nullptr != m_records[in_recNumber]);
    }

    void AppDescriptor::CutSlots(size_t in_newSize)
    {
        CutRecordSlots(m_records, in_newSize);
    }

    // Brings the slots in line with a count the header already holds. A count of 3 gives four
    // slots, 0 to 3, and any slots added are gaps.
    void AppDescriptor::ApplyNewCount(SQLSMALLINT in_count)
    {
        const size_t newSize = static_cast<size_t>(in_count) + 1;
        // The cut has to come before the resize: shrinking a vector of raw pointers by itself
        // would drop them without deleting the records.
        CutSlots(newSize);
        m_records.resize(newSize, nullptr);
        // The counters keep their length when records go. Raising those above the new count shows
        // a change to a caller that remembered the old value, and a record created again later
        // counts on from there, not from 0.
        for (size_t i = newSize; i < m_recordChangeCounts.size(); ++i)
        {
            ++m_recordChangeCounts[i];
        }
        ++m_changeCount;
    }

    void AppDescriptor::DropRecord(SQLUSMALLINT in_recNumber)
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (!DynamicHasRecord(in_recNumber))
        {
            return;
        }
        delete m_records[in_recNumber];
        m_records[in_recNumber] = nullptr;
        // Dropping a record below the count just leaves a gap. Dropping record 5 at a count of 5
        // keeps slots 0 to 4 and then takes the count from the records left. Slot 0 has to survive
        // even when it is the one emptied, hence the 1.
        if (in_recNumber == m_header.GetCount())
        {
            CutSlots((0 == in_recNumber) ? 1 : in_recNumber);
            UpdateCount();
        }
        OnRecordChanged(in_recNumber);
    }

    // On a new descriptor, asking for record 3 grows the vector from one slot to four, sets the
    // count to 3 and leaves 1 and 2 as gaps. The descriptor keeps ownership of the returned
    // pointer.
    AppDescriptorRecord* AppDescriptor::FindOrCreateRecord(SQLUSMALLINT in_recNumber)
    {
        const size_t slot = in_recNumber;
        if (slot >= m_records.size())
        {
            m_records.resize(slot + 1, nullptr);
            m_header.SetCount(static_cast<SQLSMALLINT>(in_recNumber));
        }
        else if ((nullptr == m_records[slot]) && (m_header.GetCount() < static_cast<SQLINTEGER>(slot)))
        {
            // The vector can be longer than the count needs, for example after DropRecord has
            // lowered the count past gaps. With slots 0 to 4 and a count of 2, creating record 4
            // raises the count to 4 without a resize.
            m_header.SetCount(static_cast<SQLSMALLINT>(in_recNumber));
        }
        if (m_recordChangeCounts.size() < slot + 1)
        {
            m_recordChangeCounts.resize(slot + 1, 0);
        }
        if (nullptr == m_records[slot])
        {
            m_records[slot] = new AppDescriptorRecord(m_rurConnection, this, in_recNumber);
            OnRecordChanged(in_recNumber);
        }
        return m_records[slot];
    }

    // With records 1 and 3 in four slots, reading 2 gives the shared default record, and reading 4
    // raises the no-data condition.
    const AppDescriptorRecord& AppDescriptor::GetRecordOrDefault(SQLUSMALLINT in_recNumber) const
    {
        if (in_recNumber >= m_records.size())
        {
            VIREO_THROW(NoDataException(vireo_wstring(L"InvalidDescIndex")));
        }
        const AppDescriptorRecord* record = m_records[in_recNumber];
        return (nullptr == record) ? m_defaultRecord : *record;
    }

    void AppDescriptor::UpdateCount()
    {
        m_header.SetCount(HighestRecordNumber(m_records));
    }

    AppDescriptorRecord* AppDescriptor::CheckValidCustomFieldForRecord(SQLUSMALLINT in_recNumber,
                                                                       SQLSMALLINT in_field) const
    {
        if (!DynamicHasRecord(in_recNumber))
        {
            return nullptr;
        }
        AppDescriptorRecord* record = m_records[in_recNumber];
        const SqlCDataTypeUtilities& utilities = *m_rurConnection->GetSqlCDataTypeUtilities();
        // The test uses the type the record has now, so a custom field can become valid or invalid
        // when the concise type changes.
        const vireo_int16 cType = record->GetConciseType();
        if (utilities.IsSupportedCustomType(cType) &&
            utilities.IsSupportedCustomMetadataField(cType, in_field))
        {
            return record;
        }
        return nullptr;
    }

    // Records 1 to in_numParams must all exist. With records 1 and 3, a call for 3 parameters
    // fails at 2, while records beyond the number asked for do not matter.
    void AppDescriptor::CheckSequentialRecords(SQLUSMALLINT in_numParams) const
    {
        if (0 == in_numParams)
        {
            return;
        }
        bool sequential = (m_header.GetCount() >= static_cast<SQLINTEGER>(in_numParams));
        for (SQLUSMALLINT i = 1; sequential && (i <= in_numParams); ++i)
        {
            sequential = DynamicHasRecord(i);
        }
        if (!sequential)
        {
            VIREO_THROW(
                ErrorException(DIAG_WRONG_COUNT_FIELD, ODBC_ERROR, vireo_wstring(L"DescRecNotSeq")));
        }
    }

    // Counts from record 1 up to the first gap: records 1, 2 and 4 give 2. Existence is the test;
    // the data pointer is not looked at.
    SQLUSMALLINT AppDescriptor::GetNumContiguousBoundRecords() const
    {
        SQLUSMALLINT count = 0;
        while (DynamicHasRecord(static_cast<SQLUSMALLINT>(count + 1)))
        {
            ++count;
        }
        return count;
    }

    // Searches from the iterator's current row for one whose value is supplied at execution. True
    // leaves the iterator on that row. False means no such row remains or the record has no length
    // array; in the latter case the iterator has not moved.
    bool AppDescriptor::FindNextDataAtExecParam(ParameterSets::Iterator& io_iterator, SQLUSMALLINT in_recNumber)
    {
        VIREO_ASSERT_MSG(DynamicHasRecord(in_recNumber), "%s", "m_records[in_recNumber]");
        AppDescriptorRecord& record = *m_records[in_recNumber];
        const vireo_uint32 firstRow = io_iterator.GetApplicationParameterSet();
        // Must run before the stride and first offset are fetched below, because it is what sets
        // them.
        record.PositionOnRow(firstRow, GetHeader().GetBindType(), m_bindOffsetInEffect);
        const unsigned char* const lengths = reinterpret_cast<const unsigned char*>(record.GetOctetLengthPtr());
        if (nullptr == lengths)
        {
            return false;
        }
        const unsigned char* const indicators = reinterpret_cast<const unsigned char*>(record.GetIndicatorPtr());
        const SQLLEN stride = record.GetLengthOrIndicatorStride();
        const SQLLEN firstOffset = record.GetLengthOrIndicatorOffset();
        do
        {
            // Later rows are read at their distance from the positioned one.
            const SQLLEN rowsOn = static_cast<SQLLEN>(io_iterator.GetApplicationParameterSet() - firstRow);
            // With row 3 positioned and a stride of 8, row 5 lies 2 * 8 = 16 bytes past the offset
            // of row 3. The builtins report a product or sum that SQLLEN cannot hold.
            SQLLEN offset = 0;
            const bool overflows = __builtin_mul_overflow(rowsOn, stride, &offset) ||
                                   __builtin_add_overflow(offset, firstOffset, &offset);
            VIREO_ASSERT_MSG(!overflows, "%s", "The offset of a parameter row does not fit.");
            if ((nullptr != indicators) &&
                (SQL_NULL_DATA == *reinterpret_cast<const SQLLEN*>(indicators + offset)))
            {
                // In a do-while loop, continue goes to the condition, so Next still runs. A null
                // row has no data to send, whatever its length entry says.
                continue;
            }
            const SQLLEN length = *reinterpret_cast<const SQLLEN*>(lengths + offset);
            // SQL_DATA_AT_EXEC is -2, and SQL_LEN_DATA_AT_EXEC(n) gives -100 - n: a declared
            // length of 20 arrives as -120, which is below the offset of -100. Ordinary lengths
            // and SQL_NTS (-3) go on to the next row.
            if ((SQL_DATA_AT_EXEC == length) || (length <= SQL_LEN_DATA_AT_EXEC_OFFSET))
            {
                return true;
            }
        } while (io_iterator.Next());
        return false;
    }

    vireo_uint64 AppDescriptor::GetRecordChangeCount(SQLUSMALLINT in_recNumber) const
    {
        return (in_recNumber < m_recordChangeCounts.size()) ? m_recordChangeCounts[in_recNumber] : 0;
    }

    // m_changeCount rises with each record counter, so one comparison shows that some record
    // changed. Pointers do not count: rebinding an existing record to another address with the
    // same type and length leaves both counters as they were.
    void AppDescriptor::OnRecordChanged(SQLUSMALLINT in_recNumber)
    {
        if (in_recNumber >= m_recordChangeCounts.size())
        {
            m_recordChangeCounts.resize(static_cast<size_t>(in_recNumber) + 1, 0);
        }
        ++m_recordChangeCounts[in_recNumber];
        ++m_changeCount;
    }

    void AppDescriptor::GetRecord(IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                                  SQLWCHAR* /* out_name */, SQLSMALLINT /* in_nameBufferLength */,
                                  SQLSMALLINT* /* out_nameLength */, SQLSMALLINT* out_type,
                                  SQLSMALLINT* out_subType, SQLLEN* out_length, SQLSMALLINT* out_precision,
                                  SQLSMALLINT* out_scale, SQLSMALLINT* /* out_nullable */) const
    {
        CriticalSectionLock lock(GetCriticalSection());
        if ((0 == in_recNumber) && !m_hasBookmarkRecord)
        {
            DescriptorHelper::ThrowBookmarkNotSupported();
        }
        // Each output must have the width the record writes: the octet length goes out as a
        // SQLLEN, the other four as SQLSMALLINT.
        const AppDescriptorRecord& record = GetRecordOrDefault(in_recNumber);
        // Application records have no name and no nullability.
        record.GetField(in_listener, SQL_DESC_TYPE, out_type, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_DATETIME_INTERVAL_CODE, out_subType, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_OCTET_LENGTH, out_length, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_PRECISION, out_precision, 0, nullptr, false);
        record.GetField(in_listener, SQL_DESC_SCALE, out_scale, 0, nullptr, false);
    }

    void AppDescriptor::SetRecord(SQLUSMALLINT in_recNumber, SQLSMALLINT in_type, SQLSMALLINT in_subType,
                                  SQLLEN in_length, SQLSMALLINT in_precision, SQLSMALLINT in_scale,
                                  SQLPOINTER in_data, SQLLEN* in_octetLengthPtr, SQLLEN* in_indicatorPtr)
    {
        CriticalSectionLock lock(GetCriticalSection());
        if ((0 == in_recNumber) && !m_hasBookmarkRecord)
        {
            DescriptorHelper::ThrowBookmarkNotSupported();
        }
        AppDescriptorRecord* record = FindOrCreateRecord(in_recNumber);
        // SQL_DATETIME and SQL_INTERVAL name only a family, so the subcode is needed to pick the
        // concise type; in ODBC's numbering, datetime subcode 3 belongs to 93. For other types
        // in_subType is ignored.
        if (SQL_DATETIME == in_type)
        {
            SQLSMALLINT concise = DescriptorHelper::GetConciseTypeForDatetimeSubcode(in_subType);
            record->SetField(&m_diagMgr, SQL_DESC_CONCISE_TYPE, &concise, SQL_IS_SMALLINT);
        }
        else if (SQL_INTERVAL == in_type)
        {
            SQLSMALLINT concise = DescriptorHelper::GetConciseTypeForIntervalSubcode(in_subType);
            record->SetField(&m_diagMgr, SQL_DESC_CONCISE_TYPE, &concise, SQL_IS_SMALLINT);
        }
        else
        {
            record->SetField(&m_diagMgr, SQL_DESC_TYPE, &in_type, SQL_IS_SMALLINT);
        }
        // SQL_IS_INTEGER does not narrow the value: the record ignores the length argument and
        // reads a full SQLLEN from this address.
        record->SetField(&m_diagMgr, SQL_DESC_OCTET_LENGTH, &in_length, SQL_IS_INTEGER);
        record->SetField(&m_diagMgr, SQL_DESC_PRECISION, &in_precision, SQL_IS_SMALLINT);
        record->SetField(&m_diagMgr, SQL_DESC_SCALE, &in_scale, SQL_IS_SMALLINT);
        record->SetField(&m_diagMgr, SQL_DESC_OCTET_LENGTH_PTR, in_octetLengthPtr, SQL_IS_POINTER);
        record->SetField(&m_diagMgr, SQL_DESC_INDICATOR_PTR, in_indicatorPtr, SQL_IS_POINTER);
        // Last, so that the consistency check sees every field.
        SetField(in_recNumber, SQL_DESC_DATA_PTR, in_data, SQL_IS_POINTER);
    }

    void AppDescriptor::SqlBindCol(SQLUSMALLINT in_column, SQLSMALLINT in_cType, SQLLEN in_bufferLength,
                                   SQLPOINTER in_target, SQLLEN* in_octetLengthPtr, SQLLEN* in_indicatorPtr)
    {
        CriticalSectionLock lock(GetCriticalSection());
        AppDescriptorRecord* record = FindOrCreateRecord(in_column);
        record->SetField(&m_diagMgr, SQL_DESC_CONCISE_TYPE, &in_cType, SQL_IS_SMALLINT);
        record->SetField(&m_diagMgr, SQL_DESC_OCTET_LENGTH, &in_bufferLength, SQL_IS_INTEGER);
        // Has to follow the type and the octet length, because setting either of them detaches the
        // buffer. The two pointers after it do not.
        record->SetField(&m_diagMgr, SQL_DESC_DATA_PTR, in_target, SQL_IS_POINTER);
        record->SetField(&m_diagMgr, SQL_DESC_OCTET_LENGTH_PTR, in_octetLengthPtr, SQL_IS_POINTER);
        record->SetField(&m_diagMgr, SQL_DESC_INDICATOR_PTR, in_indicatorPtr, SQL_IS_POINTER);
    }

    void AppDescriptor::CopyDesc(Descriptor& in_source)
    {
        CriticalSectionLock lock(GetCriticalSection());
        CopyCommonHeaderFields(in_source);
        // The source may lack these fields. The first missing one ends the block, and the header
        // keeps its present values for that field and the ones after it. Other errors are passed
        // on.
        try
        {
            SQLULEN arraySize = 0;
            in_source.GetNonStringField(0, SQL_DESC_ARRAY_SIZE, &arraySize);
            m_header.SetField(SQL_DESC_ARRAY_SIZE, &arraySize);
            SQLPOINTER bindOffsetPtr = nullptr;
            in_source.GetNonStringField(0, SQL_DESC_BIND_OFFSET_PTR, &bindOffsetPtr);
            // The pointer itself is the field's value and is passed as it is, while the array size
            // and bind type are passed by address.
            m_header.SetField(SQL_DESC_BIND_OFFSET_PTR, bindOffsetPtr);
            SQLINTEGER bindType = 0;
            in_source.GetNonStringField(0, SQL_DESC_BIND_TYPE, &bindType);
            m_header.SetField(SQL_DESC_BIND_TYPE, &bindType);
        }
        catch (const ErrorException& e)
        {
            if (!DescriptorHelper::IsMissingField(e))
            {
                throw;
            }
        }

        // The records go as a count of 0 would take them; the copied count
        // then stands until the records below rebuild it.
        const SQLSMALLINT copiedCount = m_header.GetCount();
        ApplyNewCount(0);
        m_header.SetCount(copiedCount);

        for (SQLINTEGER i = m_hasBookmarkRecord ? 0 : 1; i <= copiedCount; ++i)
        {
            const SQLUSMALLINT recNumber = static_cast<SQLUSMALLINT>(i);
            if (!in_source.DynamicHasRecord(recNumber))
            {
                continue;
            }
            CopyCommonRecordFields(in_source, recNumber, recNumber);
            // Ensures the record exists before its pointers are set. Creation also rebuilds the
            // count: with a copied count of 5 and source records 1 and 3, it goes from 5 to 1 and
            // then to 3.
            FindOrCreateRecord(recNumber);
            try
            {
                // The pointers follow the common fields, since setting a type field detaches the
                // data buffer. The data pointer comes last because it triggers the consistency
                // check. If the source lacks one of them, the rest of the list is skipped for this
                // record.
                static const SQLSMALLINT POINTER_FIELDS[] = { SQL_DESC_INDICATOR_PTR,
                                                              SQL_DESC_OCTET_LENGTH_PTR,
                                                              SQL_DESC_DATA_PTR };
                for (SQLSMALLINT field : POINTER_FIELDS)
                {
                    SQLPOINTER pointer = nullptr;
                    in_source.GetNonStringField(recNumber, field, &pointer);
                    SetField(recNumber, field, pointer, SQL_IS_POINTER);
                }
            }
            catch (const ErrorException& e)
            {
                if (!DescriptorHelper::IsMissingField(e))
                {
                    throw;
                }
            }
        }
    }
}
}
