#ifndef VIREO_RUR_RURBINARYCOLLATION_H
#define VIREO_RUR_RURBINARYCOLLATION_H

#include "RUR/ICollation.h"

namespace Vireo
{
namespace RUR
{
    // "BINARY": values compare and hash by their bytes without trailing
    // blanks and tabs, while sort keys keep every byte so that values can be
    // rebuilt from them. The default collation of metadata string columns.
    class RURBinaryCollation : public ICollation
    {
    public:
        static const Support::vireo_wstring NAME;

        RURBinaryCollation();

        ~RURBinaryCollation() override;

        // Every byte-wise collation equals every other.
        bool IsEqual(const ICollation& in_other) const override;

        const Support::vireo_wstring& GetCollationName() const override;

        const Support::ZUZGuid& GetTypeID() const override;

        Support::AutoPtr<ICollator>
        CreateCollator(Support::EncodingType in_encoding) const override;

        Support::AutoPtr<ILikeMatcher> CreateLikeMatcher(
            const void* in_pattern, vireo_uint32 in_patternLength, const void* in_escape,
            vireo_uint32 in_escapeLength, Support::EncodingType in_encoding) const override;

        Support::AutoPtr<Support::IHasher> CreateHasher(
            Support::EncodingType in_encoding) const override;

        // The plain getter, which does not trim, keying in the collator's
        // order of the encoding.
        Support::AutoPtr<Support::ISortKeyGetter> CreateSortKeyGetter(
            Support::EncodingType in_encoding) const override;

        bool CanConstructOriginalKey(IConnection& in_connection, IColumn& in_column) const override;
    };
}
}

#endif
