#include "SQLEngine/RURExt/RURExtParameterMetadata.h"

#include <utility>

#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ZUZType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtParameterMetadata::RURExtParameterMetadata(vireo_uint16 in_number, RUR::RURParameterType in_type,
                                                     vireo_int16 in_sqlType, bool in_isUnsigned, bool in_hasDefault) :
        m_number(in_number),
        m_metadata(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, in_isUnsigned, ZUZ_BUFFER_OWNED)),
        m_type(in_type),
        m_nullable(RUR::RUR_NULLABLE),
        m_isCaseSensitive(true),
        m_hasDefault(in_hasDefault)
    {
    }

    RURExtParameterMetadata::RURExtParameterMetadata(RUR::RURParameterType in_type, vireo_uint16 in_number,
                                                     bool in_hasDefault, AutoPtr<SqlTypeMetadata> in_metadata) :
        m_number(in_number),
        m_metadata(std::move(in_metadata)),
        m_type(in_type),
        m_nullable(RUR::RUR_NULLABLE),
        m_isCaseSensitive(true),
        m_hasDefault(in_hasDefault)
    {
    }

    RURExtParameterMetadata::~RURExtParameterMetadata()
    {
    }

    vireo_int32 RURExtParameterMetadata::GetIntervalPrecision()
    {
        return m_metadata->GetIntervalPrecision();
    }

    vireo_uint64 RURExtParameterMetadata::GetLength()
    {
        return m_metadata->GetColumnSize();
    }

    vireo_wstring RURExtParameterMetadata::GetName()
    {
        return m_name;
    }

    vireo_int32 RURExtParameterMetadata::GetNumPrecRadix()
    {
        return m_metadata->GetNumPrecRadix();
    }

    vireo_uint64 RURExtParameterMetadata::GetOctetLength()
    {
        return m_metadata->GetOctetLength();
    }

    RUR::RURParameterType RURExtParameterMetadata::GetParameterType()
    {
        return m_type;
    }

    vireo_int16 RURExtParameterMetadata::GetPrecision()
    {
        return m_metadata->GetPrecision();
    }

    vireo_int16 RURExtParameterMetadata::GetScale()
    {
        return m_metadata->GetScale();
    }

    EncodingType RURExtParameterMetadata::GetEncoding()
    {
        return m_metadata->GetEncoding();
    }

    vireo_int16 RURExtParameterMetadata::GetSqlType()
    {
        return m_metadata->GetSqlType();
    }

    vireo_int16 RURExtParameterMetadata::GetDataSourceType()
    {
        return m_metadata->GetDataSourceType();
    }

    RUR::RURNullable RURExtParameterMetadata::IsNullable()
    {
        return m_nullable;
    }

    bool RURExtParameterMetadata::IsUnsigned()
    {
        return m_metadata->IsUnsigned();
    }

    vireo_uint16 RURExtParameterMetadata::GetParameterNumber()
    {
        return m_number;
    }

    bool RURExtParameterMetadata::IsCaseSensitive()
    {
        return m_isCaseSensitive;
    }

    bool RURExtParameterMetadata::IsUnnamed()
    {
        return m_name.IsNull();
    }

    SqlTypeMetadata* RURExtParameterMetadata::GetMetadata()
    {
        return m_metadata.Get();
    }

    AttributeData* RURExtParameterMetadata::GetCustomField(vireo_int16 in_field)
    {
        return m_metadata->GetField(in_field);
    }

    bool RURExtParameterMetadata::HasBindingChanged()
    {
        return false;
    }

    vireo_uint16 RURExtParameterMetadata::GetUserDataType() const
    {
        return m_metadata->GetUserDataType();
    }

    void RURExtParameterMetadata::SetCaseSensitive(bool in_isCaseSensitive)
    {
        m_isCaseSensitive = in_isCaseSensitive;
    }

    void RURExtParameterMetadata::SetIntervalPrecision(vireo_int32 in_precision)
    {
        m_metadata->SetIntervalPrecision(in_precision);
    }

    void RURExtParameterMetadata::SetLength(vireo_uint64 in_length)
    {
        m_metadata->SetLength(in_length);
    }

    void RURExtParameterMetadata::SetName(const vireo_wstring& in_name)
    {
        m_name = in_name;
    }

    void RURExtParameterMetadata::SetParameterType(RUR::RURParameterType in_type)
    {
        m_type = in_type;
    }

    void RURExtParameterMetadata::SetPrecision(vireo_int16 in_precision)
    {
        m_metadata->SetPrecision(in_precision);
    }

    void RURExtParameterMetadata::SetScale(vireo_int16 in_scale)
    {
        m_metadata->SetScale(in_scale);
    }

    void RURExtParameterMetadata::SetEncoding(EncodingType in_encoding)
    {
        m_metadata->SetEncoding(in_encoding);
    }

    void RURExtParameterMetadata::SetNullable(RUR::RURNullable in_nullable)
    {
        m_nullable = in_nullable;
    }

    void RURExtParameterMetadata::SetSQLType(vireo_int16 in_sqlType)
    {
        m_metadata->GetFactory().SetTypeDefaults(in_sqlType, *m_metadata);
    }

    void RURExtParameterMetadata::SetUnnamed(bool in_isUnnamed)
    {
        if (in_isUnnamed)
        {
            m_name = vireo_wstring();
        }
    }

    void RURExtParameterMetadata::SetMetadata(AutoPtr<SqlTypeMetadata> in_metadata)
    {
        if (!in_metadata.IsNull())
        {
            m_metadata = std::move(in_metadata);
        }
    }

    void RURExtParameterMetadata::SetUnsigned(bool in_isUnsigned)
    {
        m_metadata->SetIsUnsigned(in_isUnsigned);
    }
}
}
