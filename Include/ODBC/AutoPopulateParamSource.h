#ifndef VIREO_ODBC_AUTOPOPULATEPARAMSOURCE_H
#define VIREO_ODBC_AUTOPOPULATEPARAMSOURCE_H

#include "ODBC/ImplParamSource.h"

namespace Vireo
{
namespace ODBC
{
    // The source the data store describes a parameter through while the IPD
    // is populated or updated: its setters write the statement's record, and
    // it has no value (every data operation is refused with
    // BadStateException). Clears the record's binding-changed flag.
    class AutoPopulateParamSource : public ImplParamSource
    {
    public:
        explicit AutoPopulateParamSource(ImplParamDescriptorRecord& in_record);

        ~AutoPopulateParamSource() override;

        // Refused: "CannotQueryParmSrcDuringPopulate".
        Support::AttributeData* GetCustomField(vireo_int16 in_field) override;

        void SetCaseSensitive(bool in_isCaseSensitive) override;
        void SetIntervalPrecision(vireo_int32 in_precision) override;
        void SetLength(vireo_uint64 in_length) override;
        void SetName(const Support::vireo_wstring& in_name) override;
        // Output and return value are both stored as SQL_PARAM_OUTPUT.
        void SetParameterType(RUR::RURParameterType in_type) override;
        void SetPrecision(vireo_int16 in_precision) override;
        void SetScale(vireo_int16 in_scale) override;
        void SetEncoding(Support::EncodingType in_encoding) override;
        // Anything but no-nulls and nullable is stored as unknown.
        void SetNullable(RUR::RURNullable in_nullable) override;
        void SetSQLType(vireo_int16 in_sqlType) override;
        void SetUnnamed(bool in_isUnnamed) override;
        void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata) override;
        void SetUnsigned(bool in_isUnsigned) override;
        void SetCustomField(vireo_int16 in_field, Support::AutoPtr<Support::AttributeData> in_value) override;

        Support::SqlData* GetSqlDataForOutput() override;
        bool IsPushedValue() override;
        bool IsNull() override;
        bool IsInputDefaultValue() override;
        const void* GetInputData(vireo_uint32& out_length) override;
        Support::SqlData* GetInputSqlData() override;

    private:
        // Writes one 16- or 32-bit field of the record.
        void WriteField(vireo_int16 in_field, vireo_int32 in_value);
    };
}
}

#endif
