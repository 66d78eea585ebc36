#include "Support/SqlCData.h"

#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    SqlCData::SqlCData(SqlCTypeMetadataFactory& in_factory, vireo_int16 in_cType)
        : SqlCData(in_factory, static_cast<SqlCTypeMetadata*>(nullptr))
    {
        m_metadata = in_factory.CreateNewSqlCTypeMetadata(in_cType).Relinquish();
        m_ownsMetadata = true;
    }

    SqlCData::SqlCData(SqlCTypeMetadataFactory& in_factory, SqlCTypeMetadata* in_metadata)
        : m_factory(in_factory),
          m_metadata(in_metadata),
          m_data(nullptr),
          m_length(0),
          m_offset(0),
          m_convertedLength(0),
          m_isNull(false),
          m_isBufferValid(true),
          m_ownsMetadata(false)
    {
    }

    SqlCData::~SqlCData()
    {
        if (m_ownsMetadata)
        {
            delete m_metadata;
        }
    }

    void SqlCData::SetSqlCType(vireo_int16 in_cType)
    {
        ClearFields();
        if (in_cType == m_metadata->GetCType())
        {
            m_factory.ResetTypeDefaults(m_metadata);
            return;
        }
        SqlCTypeMetadata* created = m_factory.CreateNewSqlCTypeMetadata(in_cType).Relinquish();
        if (m_ownsMetadata)
        {
            delete m_metadata;
        }
        m_metadata = created;
        m_ownsMetadata = true;
    }

    void SqlCData::ClearFields()
    {
        m_data = nullptr;
        m_offset = 0;
        m_convertedLength = 0;
        m_isNull = false;
        m_isBufferValid = true;
    }

    void SqlCData::Convert(SqlData& io_source, IWarningListener* in_listener)
    {
        AutoPtr<ISqlToCConverter> converter =
            SingletonWrapperT<SqlConverterFactory>::GetInstance()->CreateNewSqlToCConverter(
                io_source, *this, in_listener);
        AutoPtr<ConversionResult> result(converter->Convert(io_source, *this));
        if (!result.IsNull())
        {
            ConversionUtilities::CheckConversionResultUnsafe(in_listener, result.Get(), 0, 0);
        }
    }
}
}
