#ifndef VIREO_ODBC_IMPLPARAMDESCRIPTORRECORD_H
#define VIREO_ODBC_IMPLPARAMDESCRIPTORRECORD_H

#include <sql.h>

#include "ODBC/DescriptorRecord.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class IWarningListener;
    class SqlTypeMetadata;
}

namespace ODBC
{
    // One record of the implementation parameter descriptor: a parameter as
    // the data source sees it (SQL type metadata, direction, name and
    // nullability), with the flag that tells the data store the application
    // changed it since the data store last saw it.
    //
    // The record owns its metadata. It takes no lock: the descriptor's lock
    // covers it.
    class ImplParamDescriptorRecord : public DescriptorRecord
    {
    public:
        // A parameter of unknown SQL type, input, nullable and unnamed, with
        // the binding-changed flag set.
        ImplParamDescriptorRecord(RUR::IConnection* in_connection, vireo_uint16 in_recNumber);

        // Clones the metadata and keeps every other member, the flags included.
        ImplParamDescriptorRecord(const ImplParamDescriptorRecord& in_other);

        ~ImplParamDescriptorRecord() override;

        bool IsLegalGeneralType(vireo_int16 in_type) const override;

        // An illegal type throws InvalidSQLTypeException "IllegalDescConciseType";
        // the metadata takes the defaults of the type, even the same one.
        bool SetConciseType(vireo_int16 in_conciseType) override;

        // Every field but SQL_DESC_DATA_PTR marks the binding as changed;
        // SQL_DESC_DATA_PTR only runs the consistency check.
        void SetField(SQLSMALLINT in_field, SQLPOINTER in_value, SQLINTEGER in_length);

        void GetField(Support::IWarningListener* in_listener, SQLSMALLINT in_field, SQLPOINTER out_value,
                      SQLINTEGER in_bufferLength, SQLINTEGER* out_length, bool in_lengthsInChars) const;

        // Fields of a driver-defined SQL type, kept in the metadata; lengths in
        // bytes only.
        void SetCustomField(SQLSMALLINT in_field, SQLPOINTER in_value, SQLINTEGER in_length);
        void SetCustomField(SQLSMALLINT in_field, Support::AutoPtr<Support::AttributeData> in_value);
        Support::AttributeData* GetCustomField(SQLSMALLINT in_field) const;
        void GetCustomField(Support::IWarningListener* in_listener, SQLSMALLINT in_field,
                            SQLPOINTER out_value, SQLINTEGER in_bufferLength, SQLINTEGER* out_length,
                            bool in_lengthsInChars) const;

        // Takes the metadata (never null) and its SQL type.
        void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata);

        Support::SqlTypeMetadata& GetMetadata() const { return *m_metadata; }

        const Support::vireo_wstring& GetName() const { return m_name; }
        void SetName(const Support::vireo_wstring& in_name);

        vireo_uint16 GetRecordNumber() const { return m_recNumber; }

        // The data store's connection, whose factories the parameter's value
        // comes from.
        RUR::IConnection* GetRURConnection() const { return GetConnection(); }

        // SQL_PARAM_INPUT, SQL_PARAM_INPUT_OUTPUT or SQL_PARAM_OUTPUT.
        vireo_int16 GetParameterType() const;

        bool HasBindingChanged() const { return m_bindingChanged; }
        void SetBindingChanged(bool in_changed) { m_bindingChanged = in_changed; }

        // The application set a field (SQLBindParameter, SQLSetDescField,
        // SQLSetDescRec, SQLCopyDesc): a preparation keeps the record, which
        // the data store's description does not replace.
        bool IsSetByApplication() const { return m_isSetByApplication; }
        void SetSetByApplication(bool in_isSet) { m_isSetByApplication = in_isSet; }

        // The binding changed and the consistency must be checked again.
        void OnFieldSet();

        // The eighteen standard fields of an IPD record.
        static bool IsSupportedField(SQLSMALLINT in_field);

        // SQL_DESC_ENCODING and SQL_DESC_DATA_TYPE_VERSION: read only.
        static bool IsSupportedSDKField(SQLSMALLINT in_field);

    private:
        ImplParamDescriptorRecord& operator=(const ImplParamDescriptorRecord&) = delete;

        void SetParameterType(vireo_int16 in_type);

        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
        vireo_int16 m_parameterType;
        vireo_int16 m_nullable;
        vireo_int32 m_caseSensitive;
        Support::vireo_wstring m_name;
        vireo_int16 m_unnamed;
        vireo_uint16 m_recNumber;
        bool m_bindingChanged;
        bool m_isSetByApplication;
        vireo_int32 m_odbcVersion;
    };
}
}

#endif
