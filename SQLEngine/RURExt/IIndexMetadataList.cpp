/*
 * Holds the out-of-line destructor of IIndexMetadataList, which does nothing itself.
 */
#include "SQLEngine/RURExt/IIndexMetadataList.h"

namespace Vireo
{
namespace SQLEngine
{
    IIndexMetadataList::~IIndexMetadataList()
    {
    }
}
}
