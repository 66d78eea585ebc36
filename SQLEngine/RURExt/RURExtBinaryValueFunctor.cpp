#include "SQLEngine/RURExt/RURExtBinaryValueFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtBinaryValueFunctor::~RURExtBinaryValueFunctor()
    {
    }
}
}
