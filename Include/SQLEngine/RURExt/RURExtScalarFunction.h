#ifndef VIREO_SQLENGINE_RUREXTSCALARFUNCTION_H
#define VIREO_SQLENGINE_RUREXTSCALARFUNCTION_H

#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace SQLEngine
{
    // A scalar function the data store supplies, held by SharedPtr. The
    // engine's calls of it come with the node that types such a call.
    class RURExtScalarFunction : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtScalarFunction() override;

    protected:
        RURExtScalarFunction();
    };
}
}

#endif
