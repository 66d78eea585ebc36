#include "SQLEngine/RURExt/RURExtNativeResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtNativeResultSet::RURExtNativeResultSet()
    {
    }

    RURExtNativeResultSet::~RURExtNativeResultSet()
    {
    }
}
}
