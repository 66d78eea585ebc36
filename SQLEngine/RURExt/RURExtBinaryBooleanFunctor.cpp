#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtBinaryBooleanFunctor::~RURExtBinaryBooleanFunctor()
    {
    }
}
}
