#ifndef VIREO_RUR_EMPTYPARAMSETITER_H
#define VIREO_RUR_EMPTYPARAMSETITER_H

#include "RUR/EmptyParameterSet.h"
#include "RUR/IParameterSetIter.h"

namespace Vireo
{
namespace RUR
{
    // The one parameter set, without parameters, of a batch text: a data
    // store that walks the sets sees exactly one.
    class EmptyParamSetIter : public EmptyParameterSet, public IParameterSetIter
    {
    public:
        EmptyParamSetIter() : m_visited(false) {}

        bool Next() override
        {
            if (m_visited)
            {
                return false;
            }
            m_visited = true;
            return true;
        }

        IParameterSet* GetParameterSet() override { return this; }

        vireo_uint32 GetParameterSetIndex() override { return 1; }

        vireo_uint32 GetParameterSetCount() override { return 1; }

        bool IsEmpty() override { return false; }

    private:
        bool m_visited;
    };
}
}

#endif
