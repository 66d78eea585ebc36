#ifndef VIREO_ODBC_APPDESCRIPTOR_H
#define VIREO_ODBC_APPDESCRIPTOR_H

#include <vector>

#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/Descriptor.h"
#include "ODBC/ParameterSets.h"
#include "smalltools.h"

namespace Vireo
{
namespace ODBC
{
    // An application row or parameter descriptor: a statement's implicit one
    // or one the application allocated. Records are created when a number is
    // first used; unbound numbers read the one default record.
    //
    // The identity and the change counts tell a cursor whether it can reuse
    // the converters it built: record creation, drop, a changed type value
    // and a changed SQL_DESC_COUNT move them; pointer fields and other header
    // fields do not.
    class AppDescriptor : public Descriptor
    {
    public:
        // With in_hasBookmarkRecord, record 0 exists from the start.
        AppDescriptor(Support::IMessageSource* in_messageSource, Support::ILogger* in_log,
                      bool in_hasBookmarkRecord, Support::CriticalSection& in_criticalSection,
                      Connection* in_parentConnection);

        ~AppDescriptor() override;

        void GetField(Support::IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                      SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                      SQLINTEGER* out_length, bool in_lengthsInChars) const override;

        void SetField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                      SQLINTEGER in_length) override;

        bool DynamicHasRecord(SQLUSMALLINT in_recNumber) const override;

        // Unbinding: an absent record changes nothing.
        void DropRecord(SQLUSMALLINT in_recNumber) override;

        void SetDescField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                          SQLINTEGER in_length) override;

        void CopyDesc(Descriptor& in_source) override;

        void GetRecord(Support::IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                       SQLWCHAR* out_name, SQLSMALLINT in_nameBufferLength, SQLSMALLINT* out_nameLength,
                       SQLSMALLINT* out_type, SQLSMALLINT* out_subType, SQLLEN* out_length,
                       SQLSMALLINT* out_precision, SQLSMALLINT* out_scale,
                       SQLSMALLINT* out_nullable) const override;

        void SetRecord(SQLUSMALLINT in_recNumber, SQLSMALLINT in_type, SQLSMALLINT in_subType,
                       SQLLEN in_length, SQLSMALLINT in_precision, SQLSMALLINT in_scale, SQLPOINTER in_data,
                       SQLLEN* in_octetLengthPtr, SQLLEN* in_indicatorPtr) override;

        // SQL_DESC_ALLOC_TYPE and SQL_DESC_NUM_PREC_RADIX: HY091
        // "ReadOnlyDescField".
        void RejectReadOnlyField(SQLSMALLINT in_field) const override;

        bool IsSupportedHeaderField(SQLSMALLINT in_field) const override;

        // SQLBindCol with a non-null target.
        void SqlBindCol(SQLUSMALLINT in_column, SQLSMALLINT in_cType, SQLLEN in_bufferLength,
                        SQLPOINTER in_target, SQLLEN* in_octetLengthPtr, SQLLEN* in_indicatorPtr);

        // The caller holds the lock. A record made in an empty slot above
        // SQL_DESC_COUNT raises the count to its number, so that the count
        // stays the highest bound record.
        AppDescriptorRecord* FindOrCreateRecord(SQLUSMALLINT in_recNumber);

        // The default record for an empty slot; NoDataException
        // "InvalidDescIndex" beyond the slots.
        const AppDescriptorRecord& GetRecordOrDefault(SQLUSMALLINT in_recNumber) const;

        // SQL_DESC_COUNT becomes the highest bound record number (0 for none).
        void UpdateCount();

        // The existing record when its C type is a custom one that has the
        // field; null otherwise.
        AppDescriptorRecord* CheckValidCustomFieldForRecord(SQLUSMALLINT in_recNumber,
                                                            SQLSMALLINT in_field) const;

        // Before an execution with in_numParams parameters: 07002
        // "DescRecNotSeq" unless records 1 to in_numParams are all bound.
        void CheckSequentialRecords(SQLUSMALLINT in_numParams) const;

        // The largest k such that records 1 to k are all bound.
        SQLUSMALLINT GetNumContiguousBoundRecords() const;

        // Whether parameter in_recNumber asks for data at execution in the
        // iterator's set or a later one; the iterator is left on that set, or
        // at its end when none does. A row whose indicator is SQL_NULL_DATA
        // asks for nothing. The record must exist; the caller holds the lock.
        bool FindNextDataAtExecParam(ParameterSets::Iterator& io_iterator, SQLUSMALLINT in_recNumber);

        bool HasBookmarkRecord() const { return m_hasBookmarkRecord; }

        // Slots of m_records, bound or not; slot 0 included.
        size_t GetNumSlots() const { return m_records.size(); }

        const UUID& GetIdentity() const { return m_identity; }

        vireo_uint64 GetChangeCount() const { return m_changeCount; }

        // 0 for a number no record ever had.
        vireo_uint64 GetRecordChangeCount(SQLUSMALLINT in_recNumber) const;

        // The bind offset the statement copies in before executing or fetching.
        SQLLEN GetBindOffsetInEffect() const { return m_bindOffsetInEffect; }
        void SetBindOffsetInEffect(SQLLEN in_offset) { m_bindOffsetInEffect = in_offset; }

        // Called by the records when a type-associated value changed.
        void OnRecordChanged(SQLUSMALLINT in_recNumber);

    private:
        bool IsRecordField(SQLSMALLINT in_field) const;

        // Deletes the records in slots from in_newSize on and cuts the slots.
        void CutSlots(size_t in_newSize);

        // A new SQL_DESC_COUNT: the slots follow it and the counts above it move.
        void ApplyNewCount(SQLSMALLINT in_count);

        RUR::IConnection* m_rurConnection;
        std::vector<AppDescriptorRecord*> m_records;
        AppDescriptorRecord m_defaultRecord;
        bool m_hasBookmarkRecord;
        SQLLEN m_bindOffsetInEffect;
        UUID m_identity;
        std::vector<vireo_uint64> m_recordChangeCounts;
        vireo_uint64 m_changeCount;
    };
}
}

#endif
