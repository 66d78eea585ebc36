/*
 * Holds the out-of-line destructor of IFunctorFactory, which does nothing itself.
 */
#include "SQLEngine/RURExt/IFunctorFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    IFunctorFactory::~IFunctorFactory()
    {
    }
}
}
