/*
 * Matches a text column of a metadata row against one identifier. The raw argument is stripped of
 * its quotes or trailing blanks once, at construction, and Filter, LogFilter and
 * GetStringFilterValue work from that processed text. Accept passes the filter itself to a
 * restriction generator.
 */
#include "RUR/IDMetadataFilter.h"

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    IDMetadataFilter::IDMetadataFilter(IConnection& in_connection, const vireo_wstring& in_value,
                                       const vireo_wstring& in_identifierQuote,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide),
          m_identifier(ProcessFilter(in_value, in_identifierQuote))
    {
    }

    // Takes a value that ProcessFilter has already handled and stores it as it is. The two
    // constructors differ by the quote argument, so leaving that out selects this one.
    IDMetadataFilter::IDMetadataFilter(IConnection& in_connection,
                                       const vireo_wstring& in_processedValue,
                                       RUROutputMetadataColumnTag in_tag, bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide), m_identifier(in_processedValue)
    {
    }

    // Uses the constructor without a quote because a second pass would alter some names: "ab " in
    // quotes is kept with its trailing blank, which a new RTrim would cut.
    AutoPtr<RURMetadataFilter> IDMetadataFilter::Clone() const
    {
        return AutoPtr<RURMetadataFilter>(
            new IDMetadataFilter(GetConnection(), m_identifier, GetTag(), IsWide()));
    }

    bool IDMetadataFilter::Filter() const
    {
        if (m_identifier.IsNull())
        {
            // A null identifier sets no restriction, and the row is not read at all.
            return true;
        }
        vireo_wstring row;
        return GetRowText(row) && m_identifier.IsEqual(row, false);
    }

    void IDMetadataFilter::LogFilter(ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        TRACE_LOG(in_log, "Vireo::RUR", "IDMetadataFilter", "LogFilter",
                  "Filter string (in UTF-8) is %s",
                  m_identifier.IsNull() ? "<NULL>"
                                        : m_identifier.GetAsAnsiString(ENC_UTF8).c_str());
    }

    void IDMetadataFilter::Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const
    {
        VIREO_ASSERT(in_metadataRestrictionGenerator);
        in_metadataRestrictionGenerator->Visit(this);
    }

    void IDMetadataFilter::GetStringFilterValue(vireo_wstring& out_value) const
    {
        out_value = m_identifier;
    }

    vireo_wstring IDMetadataFilter::ProcessFilter(const vireo_wstring& in_value,
                                                  const vireo_wstring& in_quote)
    {
        if (in_value.IsNull())
        {
            return in_value;
        }
        if (!in_quote.IsNull() && !in_quote.IsEmpty())
        {
            const vireo_int32 quoteLength = in_quote.GetLength();
            // Text before the first quote is ignored, as is text after the closing one.
            const vireo_int32 open = in_value.Find(in_quote);
            if (0 <= open)
            {
                const vireo_int32 firstClose = in_value.Find(in_quote, open + quoteLength);
                if (0 <= firstClose)
                {
                    // Inside the quotes a doubled quote stands for one; the
                    // first quote not doubled closes the identifier.
                    vireo_wstring result("");
                    vireo_int32 start = open + quoteLength;
                    vireo_int32 close = firstClose;
                    while (0 <= close)
                    {
                        // With a double quote as in_quote, the value "a""b" has open 0 and
                        // firstClose 2. Another quote follows at 3, so a" is collected and the
                        // search goes on from 4; the quote at 5 has no neighbour, and a"b is
                        // returned.
                        result += in_value.Substr(start, close - start);
                        const vireo_int32 next = close + quoteLength;
                        if (in_value.Find(in_quote, next) != next)
                        {
                            return result;
                        }
                        result += in_quote;
                        start = next + quoteLength;
                        close = in_value.Find(in_quote, start);
                    }
                    // No closing quote after a doubled one: the text between
                    // the first two quotes.
                    return in_value.Substr(open + quoteLength, firstClose - open - quoteLength);
                }
            }
        }
        // Reached when there is no pair of quotes; blanks are cut only here, so those inside
        // quotes count.
        vireo_wstring trimmed(in_value);
        trimmed.RTrim();
        return trimmed;
    }
}
}
