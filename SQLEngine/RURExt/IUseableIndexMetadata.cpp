/*
 * Supplies the defaults for an index that can be used: 0 from the update, upsert and delete
 * getters, and no bookmark caching.
 */
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    IUseableIndexMetadata::~IUseableIndexMetadata()
    {
    }

    vireo_int32 IUseableIndexMetadata::GetUpdateSupport() const
    {
        return 0;
    }

    vireo_int32 IUseableIndexMetadata::GetUpsertSupport() const
    {
        return 0;
    }

    vireo_int32 IUseableIndexMetadata::GetDeleteSupport() const
    {
        return 0;
    }

    bool IUseableIndexMetadata::RequireBookmarkCaching() const
    {
        return false;
    }

    // Returns this same object, so the pointer lives no longer than the index metadata. It pairs
    // with IsUseable answering true, where IIndexMetadata throws and answers false.
    const IUseableIndexMetadata* IUseableIndexMetadata::GetAsUseableIndexMetadata() const
    {
        return this;
    }

    bool IUseableIndexMetadata::IsUseable() const
    {
        return true;
    }
}
}
