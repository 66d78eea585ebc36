#ifndef VIREO_ODBC_IMPLPARAMDESCRIPTOR_H
#define VIREO_ODBC_IMPLPARAMDESCRIPTOR_H

#include <memory>
#include <vector>

#include "ODBC/Descriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "RUR/IParameterManager.h"
#include "RUR/IParameterModifier.h"

namespace Vireo
{
namespace RUR
{
    class IQueryExecutor;
}

namespace ODBC
{
    class AutoPopulateParamSource;
    class ExecuteParamSource;
    class IDescriptorParentStatement;
    class PushParamSource;

    // The implementation parameter descriptor: one record per dynamic
    // parameter of the statement, set by the application and described by
    // the data store through the parameter callbacks, which it accepts only
    // inside PopulateParameters (RegisterParameter) and UpdateParameters
    // (GetParameter). Every exit of those two returns it to rest with no
    // callback source left.
    //
    // Locking: the statement's lock, recursive; the data store calls back on
    // the thread that already holds it. FindOrCreateRecord, UpdateCount,
    // FindRecord, DynamicHasRecord, CheckSequentialRecordsAndConsistency and
    // the two source factories expect the caller to hold it.
    class ImplParamDescriptor : public Descriptor,
                                private RUR::IParameterManager,
                                private RUR::IParameterModifier
    {
    public:
        // Nothing is owned; the statement outlives the descriptor.
        ImplParamDescriptor(Support::IMessageSource* in_messageSource, Support::ILogger* in_log,
                            IDescriptorParentStatement& in_statement);

        ~ImplParamDescriptor() override;

        // Record fields, the two read-only driver fields and custom fields;
        // reads beyond the records are 07009 "InvalidDescIndex".
        void GetField(Support::IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                      SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                      SQLINTEGER* out_length, bool in_lengthsInChars) const override;

        void SetField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                      SQLINTEGER in_length) override;

        bool DynamicHasRecord(SQLUSMALLINT in_recNumber) const override;

        void DropRecord(SQLUSMALLINT in_recNumber) override;

        // SQL_DESC_UNNAMED can only be set to SQL_UNNAMED; naming goes
        // through SQL_DESC_NAME.
        void SetDescField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                          SQLINTEGER in_length) override;

        // SQL_DESC_UNSIGNED is required of the source; the other fields a
        // source kind lacks are skipped.
        void CopyDesc(Descriptor& in_source) override;

        void GetRecord(Support::IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                       SQLWCHAR* out_name, SQLSMALLINT in_nameBufferLength, SQLSMALLINT* out_nameLength,
                       SQLSMALLINT* out_type, SQLSMALLINT* out_subType, SQLLEN* out_length,
                       SQLSMALLINT* out_precision, SQLSMALLINT* out_scale,
                       SQLSMALLINT* out_nullable) const override;

        // The octet-length and indicator pointers do not exist in an IPD.
        void SetRecord(SQLUSMALLINT in_recNumber, SQLSMALLINT in_type, SQLSMALLINT in_subType,
                       SQLLEN in_length, SQLSMALLINT in_precision, SQLSMALLINT in_scale, SQLPOINTER in_data,
                       SQLLEN* in_octetLengthPtr, SQLLEN* in_indicatorPtr) override;

        // HY091 "ReadOnlyDescField" for the fields the data source describes.
        void RejectReadOnlyField(SQLSMALLINT in_field) const override;

        bool IsSupportedHeaderField(SQLSMALLINT in_field) const override;

        // The callbacks of the data store; also reachable through the
        // interfaces handed to it.
        RUR::IParameterSource* RegisterParameter(vireo_uint16 in_paramNumber) override;
        RUR::IParameterSource* GetParameter(vireo_uint16 in_paramNumber) override;

        // Empties the descriptor before a statement is prepared, but for the
        // records the application set, which stay as they are: the data
        // store then describes a copy of those (PopulateParameters).
        void DropRecords();

        // The records count as the data store's again (SQLFreeStmt with
        // SQL_RESET_PARAMS): the next preparation describes them anew.
        void ForgetApplicationSettings();

        ImplParamDescriptorRecord* FindRecord(SQLUSMALLINT in_recNumber) const;

        // A number beyond the slots grows them and becomes SQL_DESC_COUNT.
        ImplParamDescriptorRecord* FindOrCreateRecord(SQLUSMALLINT in_recNumber);

        // The default record for an empty slot.
        const ImplParamDescriptorRecord& GetRecordOrDefault(SQLUSMALLINT in_recNumber) const;

        // SQL_DESC_COUNT becomes the highest record number (0 for none).
        void UpdateCount();

        // The existing record when its SQL type is a custom one that has the
        // field; null otherwise.
        ImplParamDescriptorRecord* CheckValidCustomFieldForRecord(SQLUSMALLINT in_recNumber,
                                                                  SQLSMALLINT in_field) const;

        // At preparation: the data store registers and describes every
        // parameter; one it leaves out is CallbackException
        // "NotAllParamsPopulated" (number, count).
        void PopulateParameters(RUR::IQueryExecutor& in_executor);

        // Before an execution: the data store may revise the parameters when
        // any of records 1 to in_numParams changed since it last saw them.
        void UpdateParameters(RUR::IQueryExecutor& in_executor, vireo_uint16 in_numParams);

        // Before an execution: 07002 "DescRecNotSeq" unless records 1 to
        // in_numParams all exist; each must be consistent.
        void CheckSequentialRecordsAndConsistency(SQLUSMALLINT in_numParams);

        // The caller owns the source; the record must exist and outlive it.
        ExecuteParamSource* MakeNewExecuteParamSource(SQLUSMALLINT in_recNumber, bool in_isInput);
        PushParamSource* MakeNewPushParamSource(SQLUSMALLINT in_recNumber);

        // Whether a populate or update is running (for checks of the rest
        // state).
        bool IsInCallback() const { return NOT_IN_POPULATE_OR_UPDATE_PARAMETERS != m_callbackState; }

        // Callback sources alive now.
        size_t GetNumCallbackSources() const;

    private:
        enum CallbackState
        {
            NOT_IN_POPULATE_OR_UPDATE_PARAMETERS = 0,
            POPULATING_PARAMETERS = 1,
            UPDATING_PARAMETERS = 2
        };

        // Returns the descriptor to rest however a callback window ends.
        class CallbackWindow;

        bool IsRecordField(SQLSMALLINT in_field) const;

        // Deletes the records in slots from in_newSize on and cuts the slots.
        void CutSlots(size_t in_newSize);

        // The callback source of a parameter, made on first use.
        RUR::IParameterSource* GetOrMakeCallbackSource(vireo_uint16 in_paramNumber,
                                                       ImplParamDescriptorRecord& in_record);

        void CopyName(const Descriptor& in_source, SQLUSMALLINT in_recNumber);

        RUR::IConnection* m_rurConnection;
        std::vector<ImplParamDescriptorRecord*> m_records;
        ImplParamDescriptorRecord m_defaultRecord;
        std::vector<std::unique_ptr<AutoPopulateParamSource>> m_callbackSources;
        // What the data store describes of the records the application set,
        // dropped when the populate window ends.
        std::vector<std::unique_ptr<ImplParamDescriptorRecord>> m_describedCopies;
        IDescriptorParentStatement& m_statement;
        CallbackState m_callbackState;
        vireo_uint16 m_numParameters;
    };
}
}

#endif
