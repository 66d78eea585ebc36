#ifndef VIREO_RUR_VLMETADATAFILTER_H
#define VIREO_RUR_VLMETADATAFILTER_H

#include <vector>

#include "RUR/StringMetadataFilter.h"

namespace Vireo
{
namespace RUR
{
    // A comma-separated value list such as table types: the row matches an
    // entry without regard to case. Null or "%" pass every row; an empty or
    // blank list passes none.
    class VLMetadataFilter : public StringMetadataFilter
    {
    public:
        VLMetadataFilter(IConnection& in_connection, const Support::vireo_wstring& in_value,
                         const Support::vireo_wstring& in_identifierQuote,
                         RUROutputMetadataColumnTag in_tag, bool in_isWide);

        VLMetadataFilter(IConnection& in_connection, const Support::vireo_wstring& in_value,
                         const std::vector<Support::vireo_wstring>& in_list,
                         RUROutputMetadataColumnTag in_tag, bool in_isWide);

        // The quote plays no part here.
        VLMetadataFilter(IConnection& in_connection, const Support::vireo_wstring& in_value,
                         const std::vector<Support::vireo_wstring>& in_list,
                         const Support::vireo_wstring& in_identifierQuote,
                         RUROutputMetadataColumnTag in_tag, bool in_isWide);

        Support::AutoPtr<RURMetadataFilter> Clone() const override;
        bool Filter() const override;
        void LogFilter(Support::ILogger* in_log) const override;
        void Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const override;

        virtual void GetStringFilterValue(Support::vireo_wstring& out_value) const;

        // A null piece raises "InvalidFilterVal".
        static std::vector<Support::vireo_wstring> ParseFilter(
            const Support::vireo_wstring& in_value, const Support::vireo_wstring& in_quote,
            bool& out_matchNothing);

        static std::vector<Support::vireo_wstring> ParseFilter(
            const Support::vireo_wstring& in_value, const Support::vireo_wstring& in_quote);

        // True (list untouched) for null or "%"; otherwise the trimmed text,
        // less one trailing comma, is cut at commas into the list and the
        // answer is false. Pieces may be null.
        static bool TrimBlanksAndParseCommaSeparatedStringForTableType(
            Support::vireo_wstring in_text, std::vector<Support::vireo_wstring>& io_list);

        using StringMetadataFilter::Filter;

    private:
        static bool StripQuotes(Support::vireo_wstring& io_text,
                                const Support::vireo_wstring& in_quote);

        Support::vireo_wstring m_filterValue;
        std::vector<Support::vireo_wstring> m_list;
        bool m_matchNothing;
    };
}
}

#endif
