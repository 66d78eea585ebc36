#ifndef VIREO_RUR_IPARAMETERSETITER_H
#define VIREO_RUR_IPARAMETERSETITER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IParameterSet;

    // Walks the parameter sets of one execution; a data store moves it
    // with Next before it reads a set.
    class IParameterSetIter
    {
    public:
        virtual ~IParameterSetIter() {}

        // False when no further set exists.
        virtual bool Next() = 0;

        // The current set; stays owned by the iterator.
        virtual IParameterSet* GetParameterSet() = 0;

        // 1-based.
        virtual vireo_uint32 GetParameterSetIndex() = 0;

        virtual vireo_uint32 GetParameterSetCount() = 0;

        // The statement has no parameters.
        virtual bool IsEmpty() = 0;
    };
}
}

#endif
