#ifndef VIREO_ODBC_DATAPARAMSOURCE_H
#define VIREO_ODBC_DATAPARAMSOURCE_H

#include "ODBC/ImplParamSource.h"

namespace Vireo
{
namespace ODBC
{
    // A parameter source with a value, made from the record's metadata; the
    // description can no longer be changed (every setter is refused with
    // BadStateException "CannotSetParmSrcAttrDuringPushData").
    class DataParamSource : public ImplParamSource
    {
    public:
        DataParamSource(ImplParamDescriptorRecord& in_record, bool in_copy);

        // Shares the record as ImplParamSource does, with a value of its own:
        // the NULL flag and the default flag are copied, the bytes are not.
        DataParamSource(const DataParamSource& in_other);

        ~DataParamSource() override;

        void SetCaseSensitive(bool in_isCaseSensitive) override;
        void SetIntervalPrecision(vireo_int32 in_precision) override;
        void SetLength(vireo_uint64 in_length) override;
        void SetName(const Support::vireo_wstring& in_name) override;
        void SetParameterType(RUR::RURParameterType in_type) override;
        void SetPrecision(vireo_int16 in_precision) override;
        void SetScale(vireo_int16 in_scale) override;
        void SetEncoding(Support::EncodingType in_encoding) override;
        void SetNullable(RUR::RURNullable in_nullable) override;
        void SetSQLType(vireo_int16 in_sqlType) override;
        void SetUnnamed(bool in_isUnnamed) override;
        void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata) override;
        void SetUnsigned(bool in_isUnsigned) override;
        void SetCustomField(vireo_int16 in_field, Support::AutoPtr<Support::AttributeData> in_value) override;

        bool IsNull() override;
        bool IsInputDefaultValue() override;

        // The value without any check: the ODBC layer fills and reads it.
        Support::SqlData& GetSqlData() const { return *m_value; }

        // The application passed SQL_DEFAULT_PARAM.
        void SetInputDefaultValue(bool in_isDefault) { m_isInputDefault = in_isDefault; }

    protected:
        // The value for a data operation that has no reason to refuse it:
        // a null pointer for NULL, which leaves out_length alone.
        const void* ReadInputData(vireo_uint32& out_length) const;

    private:
        DataParamSource& operator=(const DataParamSource&) = delete;

        Support::AutoPtr<Support::SqlData> m_value;
        bool m_isInputDefault;
    };
}
}

#endif
