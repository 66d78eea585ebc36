#ifndef VIREO_RUR_EMPTYPARAMSETSTATUSSET_H
#define VIREO_RUR_EMPTYPARAMSETSTATUSSET_H

#include "RUR/IParameterSetStatusSet.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    // The status of the one parameter set of a batch text.
    class EmptyParamSetStatusSet : public IParameterSetStatusSet
    {
    public:
        explicit EmptyParamSetStatusSet(RURParamSetStatus in_status) : m_status(in_status) {}

        RURParamSetStatus GetStatus(vireo_uint32 in_statusIndex) override
        {
            VIREO_ASSERT(in_statusIndex == 1);
            return m_status;
        }

        void SetStatus(vireo_uint32 in_statusIndex, RURParamSetStatus in_status) override
        {
            VIREO_ASSERT(in_statusIndex == 1);
            m_status = in_status;
        }

        vireo_uint32 GetStatusSetCount() override { return 1; }

        bool IsEmpty() override { return false; }

    private:
        RURParamSetStatus m_status;
    };
}
}

#endif
