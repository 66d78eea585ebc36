/*
 * Supplies the defaults for an index that cannot be used: IsUseable answers false and the
 * conversion throws.
 */
#include "SQLEngine/RURExt/IIndexMetadata.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const INDEX_METADATA_FILE = "RURExt/IIndexMetadata";
}

namespace Vireo
{
namespace SQLEngine
{
    IIndexMetadata::~IIndexMetadata()
    {
    }

    // Throws instead of returning null, so callers should ask IsUseable first.
    const IUseableIndexMetadata* IIndexMetadata::GetAsUseableIndexMetadata() const
    {
        SE_THROW_INVALID_OPR("GetAsUseableIndexMetadata", INDEX_METADATA_FILE);
    }

    bool IIndexMetadata::IsUseable() const
    {
        return false;
    }
}
}
