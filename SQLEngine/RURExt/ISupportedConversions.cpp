/*
 * Holds the out-of-line destructor of ISupportedConversions, which does nothing itself.
 */
#include "SQLEngine/RURExt/ISupportedConversions.h"

namespace Vireo
{
namespace SQLEngine
{
    ISupportedConversions::~ISupportedConversions()
    {
    }
}
}
