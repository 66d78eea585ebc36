#include "RUR/PVMetadataFilter.h"

#include "RUR/ICollation.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    const vireo_wstring& PVUnderscore()
    {
        static const vireo_wstring s_underscore(L"_");
        return s_underscore;
    }

    const vireo_wstring& PVPercent()
    {
        static const vireo_wstring s_percent(L"%");
        return s_percent;
    }
}

    PVMetadataFilter::PVMetadataFilter(IConnection& in_connection, const vireo_wstring& in_pattern,
                                       const vireo_wstring& in_escape,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide),
          m_filterValue(in_pattern),
          m_escape(in_escape),
          m_foldsCase(IgnoresIdentifierCase()),
          m_likeMatcher(CreateLikeMatcher(m_foldsCase ? FoldIdentifierCase(in_pattern) : in_pattern,
                                          m_foldsCase ? FoldIdentifierCase(in_escape) : in_escape, GetEncoding()))
    {
        VIREO_ASSERT(m_filterValue.IsNull() == m_likeMatcher.IsNull());
    }

    PVMetadataFilter::PVMetadataFilter(IConnection& in_connection, const vireo_wstring& in_pattern,
                                       const vireo_wstring& in_escape,
                                       AutoPtr<ILikeMatcher> in_likeMatcher,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide),
          m_filterValue(in_pattern),
          m_escape(in_escape),
          m_foldsCase(false),
          m_likeMatcher(std::move(in_likeMatcher))
    {
        VIREO_ASSERT(m_filterValue.IsNull() == m_likeMatcher.IsNull());
    }

    AutoPtr<RURMetadataFilter> PVMetadataFilter::Clone() const
    {
        return AutoPtr<RURMetadataFilter>(
            new PVMetadataFilter(GetConnection(), m_filterValue, m_escape, GetTag(), IsWide()));
    }

    bool PVMetadataFilter::Filter() const
    {
        if (m_likeMatcher.IsNull())
        {
            return true;
        }
        SqlData* data = GetSqlData();
        if (data->IsNull())
        {
            return false;
        }
        if (!m_foldsCase)
        {
            return m_likeMatcher->Match(data->GetBuffer(), data->GetLength());
        }
        vireo_wstring name;
        GetRowText(name);
        vireo_uint32 length = 0;
        const AutoArrayPtr<unsigned char> folded =
            ConvertToEncoding(FoldIdentifierCase(name), GetEncoding(), GetPlatformConverter(), length);
        return m_likeMatcher->Match(folded.Get(), length);
    }

    void PVMetadataFilter::LogFilter(ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        TRACE_LOG(in_log, "Vireo::RUR", "PVMetadataFilter", "LogFilter",
                  "Filter string (in UTF-8) is %s",
                  m_filterValue.IsNull() ? "<NULL>"
                                         : m_filterValue.GetAsAnsiString(ENC_UTF8).c_str());
    }

    void PVMetadataFilter::Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const
    {
        VIREO_ASSERT(in_metadataRestrictionGenerator);
        in_metadataRestrictionGenerator->Visit(this);
    }

    void PVMetadataFilter::GetStringFilterValue(vireo_wstring& out_value) const
    {
        out_value = m_filterValue;
    }

    bool PVMetadataFilter::HasSearchPattern() const
    {
        return HasSearchPattern(m_filterValue, m_escape);
    }

    AutoPtr<ILikeMatcher> PVMetadataFilter::CreateLikeMatcher(const vireo_wstring& in_pattern,
                                                              const vireo_wstring& in_escape,
                                                              EncodingType in_encoding)
    {
        if (in_pattern.IsNull())
        {
            return AutoPtr<ILikeMatcher>();
        }
        IWStringConverter* converter = GetPlatformConverter();
        vireo_uint32 patternLength = 0;
        const AutoArrayPtr<unsigned char> pattern =
            ConvertToEncoding(in_pattern, in_encoding, converter, patternLength);
        vireo_uint32 escapeLength = 0;
        const AutoArrayPtr<unsigned char> escape =
            ConvertToEncoding(in_escape, in_encoding, converter, escapeLength);
        const SharedPtr<ICollation> collation = RURColumnMetadata::GetDefaultCollation();
        return collation->CreateLikeMatcher(pattern.Get(), patternLength, escape.Get(),
                                            escapeLength, in_encoding);
    }

    bool PVMetadataFilter::HasSearchPattern(const vireo_wstring& in_pattern,
                                            const vireo_wstring& in_escape)
    {
        if (in_pattern.IsNull())
        {
            return false;
        }
        if ((0 <= in_pattern.Find(PVPercent())) || (0 <= in_pattern.Find(PVUnderscore())))
        {
            return true;
        }
        // Find answers -1 for a null or empty escape.
        return 0 <= in_pattern.Find(in_escape);
    }
}
}
