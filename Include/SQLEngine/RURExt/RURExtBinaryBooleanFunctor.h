#ifndef VIREO_SQLENGINE_RUREXTBINARYBOOLEANFUNCTOR_H
#define VIREO_SQLENGINE_RUREXTBINARYBOOLEANFUNCTOR_H

#include "SQLEngine/RURExt/RURExtBinaryFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data store's comparison of two values of its own type; the
    // execution-tree node that evaluates it declares the evaluation.
    class RURExtBinaryBooleanFunctor : public RURExtBinaryFunctor
    {
    public:
        ~RURExtBinaryBooleanFunctor() override;
    };
}
}

#endif
