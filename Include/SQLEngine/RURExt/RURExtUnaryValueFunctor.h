#ifndef VIREO_SQLENGINE_RUREXTUNARYVALUEFUNCTOR_H
#define VIREO_SQLENGINE_RUREXTUNARYVALUEFUNCTOR_H

#include "SQLEngine/RURExt/RURExtUnaryFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data store's negation of a value of its own type; the
    // execution-tree node that evaluates it declares the evaluation.
    class RURExtUnaryValueFunctor : public RURExtUnaryFunctor
    {
    public:
        ~RURExtUnaryValueFunctor() override;
    };
}
}

#endif
