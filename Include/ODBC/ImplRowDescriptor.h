#ifndef VIREO_ODBC_IMPLROWDESCRIPTOR_H
#define VIREO_ODBC_IMPLROWDESCRIPTOR_H

#include "ODBC/Descriptor.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
    class IColumns;
}

namespace ODBC
{
    class IDescriptorParentStatement;

    // The implementation row descriptor: it keeps no records, only the
    // borrowed column list of the statement's current result, and answers
    // every record field from the column at the time of the call. The
    // application can change only the array status and rows processed
    // pointers.
    class ImplRowDescriptor : public Descriptor
    {
    public:
        ImplRowDescriptor(Support::IMessageSource* in_messageSource, Support::ILogger* in_log,
                          IDescriptorParentStatement& in_statement);

        ~ImplRowDescriptor() override;

        // Installs the column list (not owned; null for a result without
        // columns). The caller holds the statement lock.
        void PopulateRecords(RUR::IColumns* in_columns);

        // Forgets the column list: not populated again.
        void Reset();

        bool IsPopulated() const { return m_isPopulated; }

        // Records 1 to SQL_DESC_COUNT.
        bool HasRecord(SQLUSMALLINT in_recNumber) const;

        // NoDataException "DescRecNotFound" for a number HasRecord refuses.
        RUR::IColumn* GetColumn(SQLUSMALLINT in_recNumber) const;

        void GetField(Support::IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                      SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                      SQLINTEGER* out_length, bool in_lengthsInChars) const override;

        // One of the record fields of a column.
        void GetRecordField(Support::IWarningListener* in_listener, const RUR::IColumn& in_column,
                            SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                            SQLINTEGER* out_length, bool in_lengthsInChars) const;

        // A custom metadata field of a column; lengths in bytes only.
        void GetCustomRecordField(Support::IWarningListener* in_listener, const RUR::IColumn& in_column,
                                  SQLSMALLINT in_field, SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                                  SQLINTEGER* out_length, bool in_lengthsInChars) const;

        // Header fields only.
        void SetField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                      SQLINTEGER in_length) override;

        bool DynamicHasRecord(SQLUSMALLINT in_recNumber) const override;

        // Refused: HY016 "CannotModImpRowDesc".
        void CopyDesc(Descriptor& in_source) override;

        void GetRecord(Support::IWarningListener* in_listener, SQLUSMALLINT in_recNumber,
                       SQLWCHAR* out_name, SQLSMALLINT in_nameBufferLength, SQLSMALLINT* out_nameLength,
                       SQLSMALLINT* out_type, SQLSMALLINT* out_subType, SQLLEN* out_length,
                       SQLSMALLINT* out_precision, SQLSMALLINT* out_scale,
                       SQLSMALLINT* out_nullable) const override;

        // Refused: HY016 "CannotModImpRowDesc".
        void SetRecord(SQLUSMALLINT in_recNumber, SQLSMALLINT in_type, SQLSMALLINT in_subType,
                       SQLLEN in_length, SQLSMALLINT in_precision, SQLSMALLINT in_scale, SQLPOINTER in_data,
                       SQLLEN* in_octetLengthPtr, SQLLEN* in_indicatorPtr) override;

        // Everything but SQL_DESC_ARRAY_STATUS_PTR and
        // SQL_DESC_ROWS_PROCESSED_PTR: HY016 "CannotModImpRowDesc".
        void RejectReadOnlyField(SQLSMALLINT in_field) const override;

        bool IsSupportedHeaderField(SQLSMALLINT in_field) const override;

        // A header field of any descriptor kind.
        static bool IsHeaderField(SQLSMALLINT in_field);

    private:
        // The length a character column reaches the application with in its
        // default C type, or the octet length; SQL_NO_TOTAL when unknown or
        // too large for an SQLLEN.
        SQLLEN GetTransferOctetLength(const RUR::IColumn& in_column) const;

        RUR::IColumns* m_columns;
        bool m_isPopulated;
        IDescriptorParentStatement& m_statement;
    };
}
}

#endif
