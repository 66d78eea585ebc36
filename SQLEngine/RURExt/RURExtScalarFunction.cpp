#include "SQLEngine/RURExt/RURExtScalarFunction.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtScalarFunction::RURExtScalarFunction()
    {
    }

    RURExtScalarFunction::~RURExtScalarFunction()
    {
    }
}
}
