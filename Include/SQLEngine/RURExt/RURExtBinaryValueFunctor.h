#ifndef VIREO_SQLENGINE_RUREXTBINARYVALUEFUNCTOR_H
#define VIREO_SQLENGINE_RUREXTBINARYVALUEFUNCTOR_H

#include "SQLEngine/RURExt/RURExtBinaryFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data store's arithmetic over two values of its own type; the
    // execution-tree node that owns it binds its operand requests.
    class RURExtBinaryValueFunctor : public RURExtBinaryFunctor
    {
    public:
        ~RURExtBinaryValueFunctor() override;

        // One row's value from the operands in the bound requests into
        // io_result (its holder, or its NULL flag); true when more of the
        // value remains. NULL handling is the data store's.
        virtual bool Evaluate(Support::DataRequest& io_result) = 0;
    };
}
}

#endif
