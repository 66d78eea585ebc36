#ifndef VIREO_RUR_IRESULTS_H
#define VIREO_RUR_IRESULTS_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IResult;

    // The ordered results of one execution, with a current position. The
    // results stay owned by the list.
    class IResults
    {
    public:
        virtual ~IResults();

        // Null when the position is past the last result.
        virtual IResult* GetCurrentResult() = 0;

        // The 1-based number of the parameter set that produced the current
        // result. The default knows none: false, nothing written.
        virtual bool GetSourceParameterSet(vireo_uint32& out_paramSet) const;

        virtual vireo_uint16 GetResultsCount() = 0;

        // True when the position moved onto a further result.
        virtual bool Next() = 0;

        // Back to the first result.
        virtual void Reset() = 0;
    };
}
}

#endif
