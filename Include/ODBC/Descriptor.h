#ifndef VIREO_ODBC_DESCRIPTOR_H
#define VIREO_ODBC_DESCRIPTOR_H

#include <sql.h>
#include <sqlext.h>

#include "ODBC/DescriptorHeader.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ExportCallCount.h"
#include "ODBC/ObjectWithHandle.h"

namespace Vireo
{
namespace Support
{
    class CriticalSection;
    class ILogger;
    class IMessageSource;
    class IWarningListener;
    class SqlDataTypeUtilities;
}

namespace ODBC
{
    class Connection;
    class IDescriptorListener;

    // The base of the descriptor kinds behind descriptor handles: the header,
    // the descriptor's own diagnostics and the lock, and the five ODBC
    // descriptor functions, which map every outcome of a kind's operation to
    // a return code and never throw.
    //
    // Locking: the lock is the owning statement's critical section for
    // implicit descriptors and the descriptor's own for an explicitly
    // allocated one; it is recursive, and the kinds' operations take it
    // again. Diagnostics are cleared before it is taken.
    class Descriptor : public ObjectWithHandle
    {
    public:
        // Nothing is owned; the message source and the critical section must
        // outlive the descriptor.
        Descriptor(Support::IMessageSource* in_messageSource, Support::ILogger* in_log,
                   Support::CriticalSection& in_criticalSection, Connection* in_parentConnection);

        ~Descriptor() override;

        virtual bool IsExplicit() const;

        // Only explicit application descriptors keep their statements: the
        // base refuses "CannotAssocNonExpDescWithDeleteListener".
        virtual void RegisterListener(IDescriptorListener* in_listener);
        virtual void UnregisterListener(IDescriptorListener* in_listener);

        // in_listener receives truncation warnings (may be null); string
        // lengths count characters when in_lengthsInChars, else bytes.
        virtual void GetField(Support::IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                              SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                              SQLINTEGER* out_length, bool in_lengthsInChars) const = 0;

        // Pointer fields take the pointer itself, the others a pointer to a
        // value of the field's width.
        virtual void SetField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                              SQLINTEGER in_length) = 0;

        virtual bool DynamicHasRecord(SQLUSMALLINT in_recNumber) const = 0;

        // The base refuses "CannotDropRecOfImplRowDesc".
        virtual void DropRecord(SQLUSMALLINT in_recNumber);

        // Reads the value as SQLSetDescField passes it, by the field's value
        // type, and calls SetField.
        virtual void SetDescField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                                  SQLINTEGER in_length);

        // This descriptor is the target.
        virtual void CopyDesc(Descriptor& in_source) = 0;

        virtual void GetRecord(Support::IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                               SQLWCHAR* out_name, SQLSMALLINT in_nameBufferLength,
                               SQLSMALLINT* out_nameLength, SQLSMALLINT* out_type, SQLSMALLINT* out_subType,
                               SQLLEN* out_length, SQLSMALLINT* out_precision, SQLSMALLINT* out_scale,
                               SQLSMALLINT* out_nullable) const = 0;

        virtual void SetRecord(SQLUSMALLINT in_recNumber, SQLSMALLINT in_type, SQLSMALLINT in_subType,
                               SQLLEN in_length, SQLSMALLINT in_precision, SQLSMALLINT in_scale,
                               SQLPOINTER in_data, SQLLEN* in_octetLengthPtr, SQLLEN* in_indicatorPtr) = 0;

        // Throws when the field may not be set on this kind.
        virtual void RejectReadOnlyField(SQLSMALLINT in_field) const = 0;

        virtual bool IsSupportedHeaderField(SQLSMALLINT in_field) const = 0;

        DiagManager& GetDiagManager() { return m_diagMgr; }

        // The count that an export call on the descriptor marks: that of
        // what frees the descriptor, its own (explicit descriptors) unless
        // SetExportCallOwner named another (a statement's own descriptors,
        // which go with their statement).
        ExportCallCount& GetExportCallCount() { return *m_callOwner; }
        void SetExportCallOwner(ExportCallCount& io_owner) { m_callOwner = &io_owner; }

        Connection* GetParentConnection() const { return m_parentConnection; }

        Support::CriticalSection& GetCriticalSection() const { return m_criticalSection; }

        // The header as it stands; the caller holds the lock.
        const DescriptorHeader& GetHeader() const { return m_header; }

        // The header access of statements and attribute stores; the value
        // follows the header's convention. An identifier the kind does not
        // expose: HY091 "InvalidDescFieldIdent" on set, HY000
        // "DescFieldNotSupported" on get.
        void SetHeaderField(SQLSMALLINT in_field, SQLPOINTER in_value);
        void GetHeaderField(SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER* out_length) const;

        // A non-string field into out_value, under the lock.
        void GetNonStringField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER out_value) const;

        // The count and the array status pointer, straight into the header:
        // no record is created or dropped.
        void CopyCommonHeaderFields(const Descriptor& in_source);

        // The seven type fields of one record, each through this
        // descriptor's SetField.
        void CopyCommonRecordFields(const Descriptor& in_source, SQLUSMALLINT in_sourceRecNumber,
                                    SQLUSMALLINT in_targetRecNumber);

        // The ODBC functions.
        SQLRETURN SQLSetDescFieldW(SQLSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                                   SQLINTEGER in_bufferLength);

        SQLRETURN SQLGetDescFieldW(SQLSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER out_value,
                                   SQLINTEGER in_bufferLength, SQLINTEGER* out_length);

        SQLRETURN SQLGetDescRecW(SQLSMALLINT in_recNumber, SQLWCHAR* out_name,
                                 SQLSMALLINT in_nameBufferLength, SQLSMALLINT* out_nameLength,
                                 SQLSMALLINT* out_type, SQLSMALLINT* out_subType, SQLLEN* out_length,
                                 SQLSMALLINT* out_precision, SQLSMALLINT* out_scale,
                                 SQLSMALLINT* out_nullable);

        SQLRETURN SQLSetDescRec(SQLSMALLINT in_recNumber, SQLSMALLINT in_type, SQLSMALLINT in_subType,
                                SQLLEN in_length, SQLSMALLINT in_precision, SQLSMALLINT in_scale,
                                SQLPOINTER in_data, SQLLEN* in_octetLengthPtr, SQLLEN* in_indicatorPtr);

        // This descriptor is the target. Both locks are held during the copy,
        // the statement-owned one first, two of the same rank by address.
        SQLRETURN SQLCopyDesc(Descriptor* in_source);

    protected:
        // The connection's SQL type utilities, which type the driver's own
        // field identifiers.
        const Support::SqlDataTypeUtilities& GetSqlTypeUtilities() const;

        Support::ILogger* GetLog() const { return m_log; }

        DescriptorHeader m_header;
        DiagManager m_diagMgr;

    private:
        enum FunctionKind
        {
            READING_FUNCTION,
            WRITING_FUNCTION
        };

        void LogFieldIdentifier(const char* in_function, SQLSMALLINT in_field) const;

        // The return code of a call that ended normally.
        SQLRETURN Finish() const;

        // Call in a catch handler: posts the exception in flight and answers
        // the return code. Never throws.
        SQLRETURN HandleCurrentException(const char* in_function, FunctionKind in_kind);

        Support::ILogger* m_log;
        Support::CriticalSection& m_criticalSection;
        Connection* m_parentConnection;
        ExportCallCount m_ownCalls;
        ExportCallCount* m_callOwner;
    };
}
}

#endif
