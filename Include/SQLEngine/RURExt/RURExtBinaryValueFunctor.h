#ifndef VIREO_SQLENGINE_RUREXTBINARYVALUEFUNCTOR_H
#define VIREO_SQLENGINE_RUREXTBINARYVALUEFUNCTOR_H

#include "SQLEngine/RURExt/RURExtBinaryFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data store's arithmetic over two values of its own type; the
    // execution-tree node that evaluates it declares the evaluation.
    class RURExtBinaryValueFunctor : public RURExtBinaryFunctor
    {
    public:
        ~RURExtBinaryValueFunctor() override;
    };
}
}

#endif
