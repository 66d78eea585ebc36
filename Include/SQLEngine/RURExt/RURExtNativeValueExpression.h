#ifndef VIREO_SQLENGINE_RUREXTNATIVEVALUEEXPRESSION_H
#define VIREO_SQLENGINE_RUREXTNATIVEVALUEEXPRESSION_H

#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace SQLEngine
{
    // The data store's object for a pass-through value text, held by
    // SharedPtr; the engine only holds and shares it.
    class RURExtNativeValueExpression : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtNativeValueExpression() override;

    protected:
        RURExtNativeValueExpression();
    };
}
}

#endif
