#ifndef VIREO_SQLENGINE_RUREXTATTACHEDKEYBUFFER_H
#define VIREO_SQLENGINE_RUREXTATTACHEDKEYBUFFER_H

#include "SQLEngine/RURExt/RURExtKeyBuffer.h"

namespace Vireo
{
namespace SQLEngine
{
    // A key buffer that points at the caller's bytes without copying them;
    // they must stay valid while the buffer is used.
    class RURExtAttachedKeyBuffer : public RURExtKeyBuffer
    {
    public:
        RURExtAttachedKeyBuffer();

        ~RURExtAttachedKeyBuffer() override;

        // An owning variable-length copy of the current value.
        Support::AutoPtr<RURExtKeyBuffer> Clone() const override;

        void SetValue(const RURExtKeySegment& in_segment) override;
    };
}
}

#endif
