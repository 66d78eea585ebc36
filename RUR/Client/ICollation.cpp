/*
 * Gives collations fallback answers: the shared COLNAME as their name, no sort-key getter, and no
 * way back from a key to its original.
 */
#include "RUR/ICollation.h"

namespace Vireo
{
namespace RUR
{
    const Support::vireo_wstring ICollation::COLNAME(L"");

    ICollation::~ICollation()
    {
    }

    const Support::vireo_wstring& ICollation::GetCollationName() const
    {
        return COLNAME;
    }

    // The returned pointer holds nothing, so a caller has to test it before use.
    Support::AutoPtr<Support::ISortKeyGetter> ICollation::CreateSortKeyGetter(
        Support::EncodingType /* in_encoding */) const
    {
        return Support::AutoPtr<Support::ISortKeyGetter>();
    }

    bool ICollation::CanConstructOriginalKey(IConnection& /* in_connection */,
                                             IColumn& /* in_column */) const
    {
        return false;
    }

    ICollator::~ICollator()
    {
    }

    ILikeMatcher::~ILikeMatcher()
    {
    }
}

namespace Support
{
    IHasher::~IHasher()
    {
    }
}
}
