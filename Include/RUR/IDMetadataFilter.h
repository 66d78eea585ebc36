#ifndef VIREO_RUR_IDMETADATAFILTER_H
#define VIREO_RUR_IDMETADATAFILTER_H

#include "RUR/StringMetadataFilter.h"

namespace Vireo
{
namespace RUR
{
    // An identifier argument: the row matches the identifier without regard
    // to case. A null identifier passes every row.
    class IDMetadataFilter : public StringMetadataFilter
    {
    public:
        // Stores ProcessFilter of the value.
        IDMetadataFilter(IConnection& in_connection, const Support::vireo_wstring& in_value,
                         const Support::vireo_wstring& in_identifierQuote,
                         RUROutputMetadataColumnTag in_tag, bool in_isWide);

        // Stores an identifier already processed.
        IDMetadataFilter(IConnection& in_connection,
                         const Support::vireo_wstring& in_processedValue,
                         RUROutputMetadataColumnTag in_tag, bool in_isWide);

        Support::AutoPtr<RURMetadataFilter> Clone() const override;
        bool Filter() const override;
        void LogFilter(Support::ILogger* in_log) const override;
        void Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const override;

        virtual void GetStringFilterValue(Support::vireo_wstring& out_value) const;

        // The text inside the identifier quotes (a doubled quote inside them
        // stands for one), or else the value without trailing blanks.
        static Support::vireo_wstring ProcessFilter(const Support::vireo_wstring& in_value,
                                                    const Support::vireo_wstring& in_quote);

        using StringMetadataFilter::Filter;

    private:
        Support::vireo_wstring m_identifier;
    };
}
}

#endif
