/*
 * Compares a text column with one filter value taken as written, without removing quotes or
 * blanks. Two forms of the value are prepared at construction: a case-folded one, and the bytes in
 * the column's encoding. Filter picks between them by IgnoresIdentifierCase, so the exact
 * comparison needs no conversion per row.
 */
#include "RUR/OAMetadataFilter.h"

#include <cstring>

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    OAMetadataFilter::OAMetadataFilter(IConnection& in_connection, const vireo_wstring& in_value,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide),
          m_filterValue(in_value),
          m_foldedValue(FoldIdentifierCase(in_value)),
          m_encodedLength(0)
    {
        // m_encoded is left unset for a null value; Filter returns before it would be read.
        if (!m_filterValue.IsNull())
        {
            m_encoded = ConvertToEncoding(m_filterValue, GetEncoding(), GetPlatformConverter(),
                                          m_encodedLength);
        }
    }

    OAMetadataFilter::OAMetadataFilter(IConnection& in_connection, const vireo_wstring& in_value,
                                       AutoArrayPtr<unsigned char> in_encoded,
                                       vireo_uint32 in_encodedLength,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide),
          m_filterValue(in_value),
          m_foldedValue(FoldIdentifierCase(in_value)),
          m_encodedLength(in_encodedLength),
          m_encoded(std::move(in_encoded))
    {
    }

    // The copy encodes the value again and owns its bytes.
    AutoPtr<RURMetadataFilter> OAMetadataFilter::Clone() const
    {
        return AutoPtr<RURMetadataFilter>(
            new OAMetadataFilter(GetConnection(), m_filterValue, GetTag(), IsWide()));
    }

    bool OAMetadataFilter::Filter() const
    {
        if (m_filterValue.IsNull())
        {
            // A null value restricts nothing.
            return true;
        }
        SqlData* data = GetSqlData();
        if (IgnoresIdentifierCase())
        {
            vireo_wstring name;
            // The row's name is folded in the same way as m_foldedValue was, once per row.
            return GetRowText(name) && (FoldIdentifierCase(name) == m_foldedValue);
        }
        // Lengths count bytes. In a two-byte encoding ab takes 4 and abc 6, so they differ before
        // a byte is compared; trailing blanks count too.
        if (data->IsNull() || (data->GetLength() != m_encodedLength))
        {
            return false;
        }
        // Two empty texts match, and memcmp is then not given pointers that might be null.
        return (0 == m_encodedLength) ||
               (0 == std::memcmp(data->GetBuffer(), m_encoded.Get(), m_encodedLength));
    }

    void OAMetadataFilter::LogFilter(ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        TRACE_LOG(in_log, "Vireo::RUR", "OAMetadataFilter", "LogFilter",
                  "Filter string (in UTF-8) is %s",
                  m_filterValue.IsNull() ? "<NULL>"
                                         : m_filterValue.GetAsAnsiString(ENC_UTF8).c_str());
    }

    void OAMetadataFilter::Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const
    {
        VIREO_ASSERT(in_metadataRestrictionGenerator);
        in_metadataRestrictionGenerator->Visit(this);
    }

    void OAMetadataFilter::GetStringFilterValue(vireo_wstring& out_value) const
    {
        out_value = m_filterValue;
    }
}
}
