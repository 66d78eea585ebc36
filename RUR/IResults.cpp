#include "RUR/IResults.h"

namespace Vireo
{
namespace RUR
{
    IResults::~IResults()
    {
    }

    bool IResults::GetSourceParameterSet(vireo_uint32& /* out_paramSet */) const
    {
        return false;
    }
}
}
