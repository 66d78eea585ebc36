#ifndef VIREO_RUR_PVMETADATAFILTER_H
#define VIREO_RUR_PVMETADATAFILTER_H

#include "RUR/ILikeMatcher.h"
#include "RUR/StringMetadataFilter.h"

namespace Vireo
{
namespace RUR
{
    // A pattern argument, matched by the default collation's LIKE matcher,
    // in any case where the data source ignores identifier case (the
    // pattern and each name folded alike). A null pattern passes every row.
    class PVMetadataFilter : public StringMetadataFilter
    {
    public:
        PVMetadataFilter(IConnection& in_connection, const Support::vireo_wstring& in_pattern,
                         const Support::vireo_wstring& in_escape,
                         RUROutputMetadataColumnTag in_tag, bool in_isWide);

        // Takes the matcher over, which decides alone how case compares; it
        // is null exactly when the pattern is.
        PVMetadataFilter(IConnection& in_connection, const Support::vireo_wstring& in_pattern,
                         const Support::vireo_wstring& in_escape,
                         Support::AutoPtr<ILikeMatcher> in_likeMatcher,
                         RUROutputMetadataColumnTag in_tag, bool in_isWide);

        Support::AutoPtr<RURMetadataFilter> Clone() const override;
        bool Filter() const override;
        void LogFilter(Support::ILogger* in_log) const override;
        void Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const override;

        virtual void GetStringFilterValue(Support::vireo_wstring& out_value) const;

        virtual bool HasSearchPattern() const;

        // None for a null pattern.
        static Support::AutoPtr<ILikeMatcher> CreateLikeMatcher(
            const Support::vireo_wstring& in_pattern, const Support::vireo_wstring& in_escape,
            Support::EncodingType in_encoding);

        // Whether the pattern holds a wildcard or the escape text.
        static bool HasSearchPattern(const Support::vireo_wstring& in_pattern,
                                     const Support::vireo_wstring& in_escape);

        using StringMetadataFilter::Filter;

    private:
        Support::vireo_wstring m_filterValue;
        Support::vireo_wstring m_escape;
        // The matcher was made of the folded pattern: names are folded too.
        bool m_foldsCase;
        Support::AutoPtr<ILikeMatcher> m_likeMatcher;
    };
}
}

#endif
