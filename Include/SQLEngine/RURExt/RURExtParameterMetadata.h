#ifndef VIREO_SQLENGINE_RUREXTPARAMETERMETADATA_H
#define VIREO_SQLENGINE_RUREXTPARAMETERMETADATA_H

#include "RUR/IParameterMetadata.h"
#include "RUR/RURNullable.h"
#include "RUR/RURParameterType.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // One parameter as the data store describes it: its number (the return
    // value is 0), its direction, whether it has a default, and its type,
    // owned here. Unnamed, nullable and case sensitive until told otherwise.
    class RURExtParameterMetadata : public RUR::IParameterMetadata
    {
    public:
        // The type is made by the process-wide type factory with the
        // standard defaults of in_sqlType; no factory fails the assertion.
        RURExtParameterMetadata(vireo_uint16 in_number, RUR::RURParameterType in_type, vireo_int16 in_sqlType,
                                bool in_isUnsigned, bool in_hasDefault);

        // A type of the store's own making.
        RURExtParameterMetadata(RUR::RURParameterType in_type, vireo_uint16 in_number, bool in_hasDefault,
                                Support::AutoPtr<Support::SqlTypeMetadata> in_metadata);

        ~RURExtParameterMetadata() override;

        vireo_int32 GetIntervalPrecision() override;
        vireo_uint64 GetLength() override;
        Support::vireo_wstring GetName() override;
        vireo_int32 GetNumPrecRadix() override;
        vireo_uint64 GetOctetLength() override;
        RUR::RURParameterType GetParameterType() override;
        vireo_int16 GetPrecision() override;
        vireo_int16 GetScale() override;
        Support::EncodingType GetEncoding() override;
        vireo_int16 GetSqlType() override;
        vireo_int16 GetDataSourceType() override;
        RUR::RURNullable IsNullable() override;
        bool IsUnsigned() override;
        vireo_uint16 GetParameterNumber() override;
        bool IsCaseSensitive() override;
        // True exactly while the name is the null string.
        bool IsUnnamed() override;
        Support::SqlTypeMetadata* GetMetadata() override;
        Support::AttributeData* GetCustomField(vireo_int16 in_field) override;
        // A description does not bind anything.
        bool HasBindingChanged() override;

        void SetCaseSensitive(bool in_isCaseSensitive) override;
        void SetIntervalPrecision(vireo_int32 in_precision) override;
        void SetLength(vireo_uint64 in_length) override;
        void SetName(const Support::vireo_wstring& in_name) override;
        void SetParameterType(RUR::RURParameterType in_type) override;
        // Through the type's own checks.
        void SetPrecision(vireo_int16 in_precision) override;
        void SetScale(vireo_int16 in_scale) override;
        void SetEncoding(Support::EncodingType in_encoding) override;
        void SetNullable(RUR::RURNullable in_nullable) override;
        // Applies the factory's defaults of the new type.
        void SetSQLType(vireo_int16 in_sqlType) override;
        // True makes the parameter unnamed; false changes nothing.
        void SetUnnamed(bool in_isUnnamed) override;
        // A null type is ignored: the description always has one.
        void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata) override;
        void SetUnsigned(bool in_isUnsigned) override;

        RUR::RURParameterType GetParameterType() const
        {
            return m_type;
        }

        vireo_uint16 GetParameterNumber() const
        {
            return m_number;
        }

        bool HasDefaultValue() const
        {
            return m_hasDefault;
        }

        Support::SqlTypeMetadata* GetMetadata() const
        {
            return m_metadata.Get();
        }

        vireo_uint16 GetUserDataType() const;

    private:
        RURExtParameterMetadata(const RURExtParameterMetadata&) = delete;
        RURExtParameterMetadata& operator=(const RURExtParameterMetadata&) = delete;

        vireo_uint16 m_number;
        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
        Support::vireo_wstring m_name;
        RUR::RURParameterType m_type;
        RUR::RURNullable m_nullable;
        bool m_isCaseSensitive;
        bool m_hasDefault;
    };
}
}

#endif
