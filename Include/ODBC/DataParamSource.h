#ifndef VIREO_ODBC_DATAPARAMSOURCE_H
#define VIREO_ODBC_DATAPARAMSOURCE_H

#include <memory>
#include <vector>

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
        // the NULL flag and the default flag are copied, the bytes and a
        // wider value in use are not.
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

        // The value of the record's type, without any check: the ODBC layer
        // fills it, and reads it unless a wider value is in use.
        Support::SqlData& GetSqlData() const { return *m_value; }

        // A value the record's type cannot hold whole, widened
        // (ParamValueWidening): the value of wider type in_sqlType, made at
        // its first use, is the source's value from now on, until
        // UseOwnValue. Each wider type's description lives as long as the
        // source and never changes, so a data store may keep a pointer to it.
        Support::SqlData& UseWiderValue(vireo_int16 in_sqlType);

        void UseOwnValue() { m_inUse = m_value.Get(); }

        // The value the data store reads: the own one or the wider one.
        Support::SqlData& GetValueInUse() const { return *m_inUse; }

        bool IsWidened() const { return m_inUse != m_value.Get(); }

        // The application passed SQL_DEFAULT_PARAM.
        void SetInputDefaultValue(bool in_isDefault) { m_isInputDefault = in_isDefault; }

    protected:
        // The value in use for a data operation that has no reason to refuse
        // it: a null pointer for NULL, which leaves out_length alone.
        const void* ReadInputData(vireo_uint32& out_length) const;

    private:
        DataParamSource& operator=(const DataParamSource&) = delete;

        struct WiderValue
        {
            vireo_int16 m_sqlType;
            Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
            Support::AutoPtr<Support::SqlData> m_value;
        };

        Support::AutoPtr<Support::SqlData> m_value;
        // Made as values need them; at most one for each wider type.
        std::vector<std::unique_ptr<WiderValue>> m_widerValues;
        Support::SqlData* m_inUse;
        bool m_isInputDefault;
    };
}
}

#endif
