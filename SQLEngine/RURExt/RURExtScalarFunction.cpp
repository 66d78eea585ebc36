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

    void RURExtScalarFunction::UpdateArgumentMetadata(const Support::SqlTypeMetadata* const*, unsigned int, bool)
    {
    }
}
}
