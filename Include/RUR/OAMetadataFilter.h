#ifndef VIREO_RUR_OAMETADATAFILTER_H
#define VIREO_RUR_OAMETADATAFILTER_H

#include "RUR/StringMetadataFilter.h"

namespace Vireo
{
namespace RUR
{
    // An ordinary argument: the row's bytes must equal the value's bytes in
    // the holder's encoding, or the two texts folded alike where the data
    // source ignores identifier case. A null value passes every row.
    class OAMetadataFilter : public StringMetadataFilter
    {
    public:
        OAMetadataFilter(IConnection& in_connection, const Support::vireo_wstring& in_value,
                         RUROutputMetadataColumnTag in_tag, bool in_isWide);

        // Takes the encoded bytes over.
        OAMetadataFilter(IConnection& in_connection, const Support::vireo_wstring& in_value,
                         Support::AutoArrayPtr<unsigned char> in_encoded,
                         vireo_uint32 in_encodedLength, RUROutputMetadataColumnTag in_tag,
                         bool in_isWide);

        Support::AutoPtr<RURMetadataFilter> Clone() const override;
        bool Filter() const override;
        void LogFilter(Support::ILogger* in_log) const override;
        void Accept(RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const override;

        virtual void GetStringFilterValue(Support::vireo_wstring& out_value) const;

        using StringMetadataFilter::Filter;

    private:
        Support::vireo_wstring m_filterValue;
        Support::vireo_wstring m_foldedValue;
        vireo_uint32 m_encodedLength;
        Support::AutoArrayPtr<unsigned char> m_encoded;
    };
}
}

#endif
