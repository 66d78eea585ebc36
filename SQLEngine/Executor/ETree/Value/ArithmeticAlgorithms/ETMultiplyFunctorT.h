#ifndef VIREO_SQLENGINE_ETMULTIPLYFUNCTORT_H
#define VIREO_SQLENGINE_ETMULTIPLYFUNCTORT_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETArithFunctorBaseT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The product of two numbers of one type (result, left, right); other
    // type combinations specialise it.
    template <typename TResult, typename TLeft, typename TRight>
    class ETMultiplyFunctorT : public ETArithFunctorBaseT<TResult, TLeft, TRight>
    {
    public:
        ETMultiplyFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETArithFunctorBaseT<TResult, TLeft, TRight>(in_leftData, in_rightData)
        {
        }

        bool operator()(Support::DataRequest& io_result)
        {
            return this->template ComputeNumeric<SE_ARITH_MULTIPLICATION>(io_result);
        }
    };
}
}

#endif
