#ifndef VIREO_SQLENGINE_RUREXTBINARYBOOLEANFUNCTOR_H
#define VIREO_SQLENGINE_RUREXTBINARYBOOLEANFUNCTOR_H

#include "SQLEngine/Executor/ETree/ETBoolean.h"
#include "SQLEngine/RURExt/RURExtBinaryFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data store's comparison of two values of its own type, over the two
    // requests bound to it: the comparison node fills them and asks.
    class RURExtBinaryBooleanFunctor : public RURExtBinaryFunctor
    {
    public:
        ~RURExtBinaryBooleanFunctor() override;

        // The truth value for the values now in the bound requests; NULL
        // handling is the data store's.
        virtual ETBoolean Evaluate() = 0;
    };
}
}

#endif
