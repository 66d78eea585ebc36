/*
 * Holds the out-of-line destructor of ITableTemplate, which does nothing itself.
 */
#include "SQLEngine/RURExt/ITableTemplate.h"

namespace Vireo
{
namespace SQLEngine
{
    ITableTemplate::~ITableTemplate()
    {
    }
}
}
