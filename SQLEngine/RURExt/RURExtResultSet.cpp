#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtResultSet::RURExtResultSet()
    {
    }

    RURExtResultSet::~RURExtResultSet()
    {
    }
}
}
