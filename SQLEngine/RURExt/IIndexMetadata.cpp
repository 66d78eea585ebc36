#include "SQLEngine/RURExt/IIndexMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    IIndexMetadata::~IIndexMetadata()
    {
    }
}
}
