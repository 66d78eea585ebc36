/*
 * Holds the functor's destructor, which has no work of its own.
 */
#include "SQLEngine/RURExt/RURExtUnaryValueFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtUnaryValueFunctor::~RURExtUnaryValueFunctor()
    {
    }
}
}
