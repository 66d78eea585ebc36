#include "RUR/VLMetadataFilter.h"

#include "RUR/RURException.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/DiagState.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
namespace
{
    const vireo_wstring& VLMatchAll()
    {
        static const vireo_wstring s_matchAll("%");
        return s_matchAll;
    }

    const vireo_wstring& VLSeparator()
    {
        static const vireo_wstring s_separator(",");
        return s_separator;
    }

    const vireo_wstring& VLLogSeparator()
    {
        static const vireo_wstring s_logSeparator(", ");
        return s_logSeparator;
    }

    const vireo_wstring& VLQuote()
    {
        static const vireo_wstring s_quote("'");
        return s_quote;
    }
}

    VLMetadataFilter::VLMetadataFilter(IConnection& in_connection, const vireo_wstring& in_value,
                                       const vireo_wstring& in_identifierQuote,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide),
          m_filterValue(in_value),
          m_matchNothing(false)
    {
        m_list = ParseFilter(in_value, in_identifierQuote, m_matchNothing);
    }

    VLMetadataFilter::VLMetadataFilter(IConnection& in_connection, const vireo_wstring& in_value,
                                       const std::vector<vireo_wstring>& in_list,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide),
          m_filterValue(in_value),
          m_list(in_list),
          m_matchNothing(false)
    {
    }

    VLMetadataFilter::VLMetadataFilter(IConnection& in_connection, const vireo_wstring& in_value,
                                       const std::vector<vireo_wstring>& in_list,
                                       const vireo_wstring& /* in_identifierQuote */,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide),
          m_filterValue(in_value),
          m_list(in_list),
          m_matchNothing(false)
    {
    }

    AutoPtr<RURMetadataFilter> VLMetadataFilter::Clone() const
    {
        AutoPtr<VLMetadataFilter> copy(
            new VLMetadataFilter(GetConnection(), m_filterValue, m_list, GetTag(), IsWide()));
        copy->m_matchNothing = m_matchNothing;
        return AutoPtr<RURMetadataFilter>(copy.Relinquish());
    }

    bool VLMetadataFilter::Filter() const
    {
        if (m_matchNothing)
        {
            return false;
        }
        if (m_list.empty())
        {
            return true;
        }
        vireo_wstring row;
        if (!GetRowText(row))
        {
            return false;
        }
        for (const vireo_wstring& entry : m_list)
        {
            if (entry.IsEqual(row, false))
            {
                return true;
            }
        }
        return false;
    }

    void VLMetadataFilter::LogFilter(ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        TRACE_LOG(in_log, "Vireo::RUR", "VLMetadataFilter", "LogFilter",
                  "Filter strings are (in UTF-8): %s",
                  vireo_wstring::Join(m_list.begin(), m_list.end(), VLLogSeparator()).GetAsAnsiString(ENC_UTF8).c_str());
    }

    void VLMetadataFilter::Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const
    {
        VIREO_ASSERT(in_metadataRestrictionGenerator);
        in_metadataRestrictionGenerator->Visit(this);
    }

    void VLMetadataFilter::GetStringFilterValue(vireo_wstring& out_value) const
    {
        out_value = m_filterValue;
    }

    std::vector<vireo_wstring> VLMetadataFilter::ParseFilter(const vireo_wstring& in_value,
                                                            const vireo_wstring& in_quote,
                                                            bool& out_matchNothing)
    {
        std::vector<vireo_wstring> list;
        out_matchNothing = false;
        if (TrimBlanksAndParseCommaSeparatedStringForTableType(in_value, list))
        {
            return list;
        }
        if (list.empty())
        {
            out_matchNothing = true;
            return list;
        }
        const bool hasQuote = !in_quote.IsNull() && !in_quote.IsEmpty();
        for (vireo_wstring& piece : list)
        {
            if (piece.IsNull())
            {
                VIREO_THROW(RURException(DIAG_GENERAL_ERROR, L"InvalidFilterVal", -1, -1));
            }
            if (!hasQuote || !StripQuotes(piece, in_quote))
            {
                StripQuotes(piece, VLQuote());
            }
            piece.Trim();
        }
        return list;
    }

    std::vector<vireo_wstring> VLMetadataFilter::ParseFilter(const vireo_wstring& in_value,
                                                            const vireo_wstring& in_quote)
    {
        bool matchNothing = false;
        return ParseFilter(in_value, in_quote, matchNothing);
    }

    bool VLMetadataFilter::TrimBlanksAndParseCommaSeparatedStringForTableType(
        vireo_wstring in_text, std::vector<vireo_wstring>& io_list)
    {
        // The match-all test comes before trimming: " %" is an entry.
        if (in_text.IsNull() || (in_text == VLMatchAll()))
        {
            return true;
        }
        in_text.Trim();
        if (in_text.IsEmpty())
        {
            return false;
        }
        const vireo_int32 lastIndex = in_text.GetLength() - 1;
        if (in_text.FindLast(VLSeparator(), lastIndex) == lastIndex)
        {
            in_text = in_text.Substr(0, lastIndex);
        }
        vireo_int32 position = 0;
        while (-1 != position)
        {
            io_list.push_back(in_text.Tokenize(position, VLSeparator()));
        }
        return false;
    }

    bool VLMetadataFilter::StripQuotes(vireo_wstring& io_text, const vireo_wstring& in_quote)
    {
        const vireo_int32 openQuotePos = io_text.Find(in_quote);
        if (0 > openQuotePos)
        {
            return false;
        }
        const vireo_int32 quoteLength = in_quote.GetLength();
        const vireo_int32 closeQuotePos = io_text.Find(in_quote, openQuotePos + quoteLength);
        if (0 > closeQuotePos)
        {
            return false;
        }
        VIREO_ASSERT(closeQuotePos > openQuotePos);
        io_text = io_text.Substr(openQuotePos + quoteLength, closeQuotePos - openQuotePos - quoteLength);
        return true;
    }
}
}
