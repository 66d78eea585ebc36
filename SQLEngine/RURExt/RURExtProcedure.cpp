#include "SQLEngine/RURExt/RURExtProcedure.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtProcedure::RURExtProcedure()
    {
    }

    RURExtProcedure::~RURExtProcedure()
    {
    }
}
}
