#include "SQLEngine/RURExt/RURExtMetadataHelper.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtMetadataHelper::~RURExtMetadataHelper()
    {
    }
}
}
