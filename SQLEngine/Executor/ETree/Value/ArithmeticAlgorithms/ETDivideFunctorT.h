#ifndef VIREO_SQLENGINE_ETDIVIDEFUNCTORT_H
#define VIREO_SQLENGINE_ETDIVIDEFUNCTORT_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETArithFunctorBaseT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The quotient of two numbers of one type (result, left, right); other
    // type combinations specialise it.
    template <typename TResult, typename TLeft, typename TRight>
    class ETDivideFunctorT : public ETArithFunctorBaseT<TResult, TLeft, TRight>
    {
    public:
        ETDivideFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETArithFunctorBaseT<TResult, TLeft, TRight>(in_leftData, in_rightData)
        {
        }

        bool operator()(Support::DataRequest& io_result)
        {
            return this->template ComputeNumeric<SE_ARITH_DIVISION>(io_result);
        }
    };
}
}

#endif
