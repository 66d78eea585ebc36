#ifndef VIREO_SQLENGINE_RUREXTUNARYVALUEFUNCTOR_H
#define VIREO_SQLENGINE_RUREXTUNARYVALUEFUNCTOR_H

#include "SQLEngine/RURExt/RURExtUnaryFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data store's negation of a value of its own type; the
    // execution-tree node that owns it binds its operand requests.
    class RURExtUnaryValueFunctor : public RURExtUnaryFunctor
    {
    public:
        ~RURExtUnaryValueFunctor() override;

        // One row's value from the operand in the bound request into
        // io_result (its holder, or its NULL flag); true when more of the
        // value remains.
        virtual bool Evaluate(Support::DataRequest& io_result) = 0;
    };
}
}

#endif
