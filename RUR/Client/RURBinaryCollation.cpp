#include "RUR/RURBinaryCollation.h"

#include "RUR/RURBinaryCollator.h"
#include "RUR/RURBinaryHasherWithRightTrimmer.h"
#include "RUR/RURBinaryLikeMatcher.h"
#include "RUR/RURBinarySortKeyGetter.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // 2AD49772-9E07-4671-8B5E-957A00EA36C7
        const unsigned char TYPE_ID_DATA4[8] = { 0x8B, 0x5E, 0x95, 0x7A, 0x00, 0xEA, 0x36, 0xC7 };
        const Support::ZUZGuid g_rurBinaryCollationTypeID(0x2AD49772, 0x9E07, 0x4671,
                                                          TYPE_ID_DATA4);
    }

    const Support::vireo_wstring RURBinaryCollation::NAME(L"BINARY");

    RURBinaryCollation::RURBinaryCollation()
    {
    }

    RURBinaryCollation::~RURBinaryCollation()
    {
    }

    bool RURBinaryCollation::IsEqual(const ICollation& in_other) const
    {
        return in_other.GetTypeID() == g_rurBinaryCollationTypeID;
    }

    const Support::vireo_wstring& RURBinaryCollation::GetCollationName() const
    {
        return NAME;
    }

    const Support::ZUZGuid& RURBinaryCollation::GetTypeID() const
    {
        return g_rurBinaryCollationTypeID;
    }

    Support::AutoPtr<ICollator> RURBinaryCollation::CreateCollator(
        Support::EncodingType in_encoding) const
    {
        return Support::AutoPtr<ICollator>(new RURBinaryCollator(in_encoding));
    }

    Support::AutoPtr<ILikeMatcher> RURBinaryCollation::CreateLikeMatcher(
        const void* in_pattern, vireo_uint32 in_patternLength, const void* in_escape,
        vireo_uint32 in_escapeLength, Support::EncodingType in_encoding) const
    {
        RURBinaryLikeHelper::Unit percent;
        RURBinaryLikeHelper::Unit underscore;
        RURBinaryLikeHelper::Unit blank;
        vireo_int32 unitWidth = 1;
        RURBinaryLikeHelper::IntializeEncoding(in_encoding, percent, underscore, blank, unitWidth);

        // A bad escape is refused here, before any matcher exists.
        LikeWildCardEntries entries;
        Support::AutoPtr<std::string> processedPattern(new std::string());
        RURBinaryLikeHelper::ParsePatternAndEscapeStrings(
            in_pattern, in_patternLength, in_escape, in_escapeLength, in_encoding, entries,
            *processedPattern, percent, underscore, unitWidth);

        return Support::AutoPtr<ILikeMatcher>(new RURBinaryLikeMatcher(
            in_encoding, processedPattern, entries, percent, underscore, blank, unitWidth));
    }

    Support::AutoPtr<Support::IHasher> RURBinaryCollation::CreateHasher(
        Support::EncodingType in_encoding) const
    {
        return Support::AutoPtr<Support::IHasher>(new RURBinaryHasherWithRightTrimmer(in_encoding));
    }

    Support::AutoPtr<Support::ISortKeyGetter> RURBinaryCollation::CreateSortKeyGetter(
        Support::EncodingType in_encoding) const
    {
        return Support::AutoPtr<Support::ISortKeyGetter>(new RURBinarySortKeyGetter(in_encoding));
    }

    bool RURBinaryCollation::CanConstructOriginalKey(IConnection& /* in_connection */,
                                                     IColumn& /* in_column */) const
    {
        return true;
    }
}
}
