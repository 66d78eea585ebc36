#include "RUR/StringMetadataFilter.h"

#include <sql.h>
#include <sqlext.h>

#include "RUR/IConnection.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    StringMetadataFilter::StringMetadataFilter(IConnection& in_connection,
                                               RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : RURMetadataFilter(in_tag),
          m_metadata(in_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
              in_isWide ? SQL_WVARCHAR : SQL_VARCHAR, false, ZUZ_BUFFER_OWNED)),
          m_data(in_connection.GetSqlDataFactory()->CreateNewSqlData(*m_metadata)),
          m_encoding(m_metadata->GetEncoding()),
          m_connection(&in_connection),
          m_ignoresIdentifierCase(SQL_IC_SENSITIVE !=
                                  in_connection.GetProperty(RUR_CONN_IDENTIFIER_CASE)->GetUInt16Value())
    {
    }

    vireo_wstring StringMetadataFilter::FoldIdentifierCase(const vireo_wstring& in_text)
    {
        vireo_wstring folded(in_text);
        if (!folded.IsNull())
        {
            folded.ToLower(vireo_wstring::US_LOCALE);
        }
        return folded;
    }

    StringMetadataFilter::~StringMetadataFilter()
    {
    }

    SqlData* StringMetadataFilter::GetSqlData() const
    {
        return m_data.Get();
    }

    AutoArrayPtr<unsigned char> StringMetadataFilter::ConvertToEncoding(
        const vireo_wstring& in_text, EncodingType in_encoding, IWStringConverter* in_converter,
        vireo_uint32& out_length)
    {
        out_length = 0;
        if (in_text.IsNull())
        {
            return AutoArrayPtr<unsigned char>();
        }
        const vireo_int32 upperBound = in_converter->GetUpperBoundLengthAsEncoding(in_text, in_encoding);
        AutoArrayPtr<unsigned char> bytes(static_cast<unsigned int>(upperBound));
        bool isTruncated = false;
        const vireo_int32 converted =
            in_converter->ConvertFromWString(in_text, bytes.Get(), upperBound, in_encoding, isTruncated);
        VIREO_ASSERT(!isTruncated);
        out_length = static_cast<vireo_uint32>((converted < upperBound) ? converted : upperBound);
        return bytes;
    }

    IWStringConverter* StringMetadataFilter::GetPlatformConverter()
    {
        Platform* platform = Platform::GetPlatform();
        IWStringConverter* converter = (nullptr == platform) ? nullptr : platform->GetWStringConverter();
        VIREO_ASSERT(converter);
        return converter;
    }

    bool StringMetadataFilter::IsWide() const
    {
        const vireo_int16 type = m_metadata->GetSqlType();
        return (SQL_WVARCHAR == type) || (SQL_WCHAR == type) || (SQL_WLONGVARCHAR == type);
    }

    bool StringMetadataFilter::GetRowText(vireo_wstring& out_text) const
    {
        if (m_data->IsNull())
        {
            return false;
        }
        if (0 == m_data->GetLength())
        {
            // An empty holder may have no buffer, which would read as null.
            out_text = vireo_wstring("");
        }
        else
        {
            out_text = vireo_wstring(m_data->GetBuffer(),
                                     static_cast<vireo_int32>(m_data->GetLength()), m_encoding);
        }
        return true;
    }
}
}
