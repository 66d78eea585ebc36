#ifndef VIREO_SQLENGINE_ETADDFUNCTORT_H
#define VIREO_SQLENGINE_ETADDFUNCTORT_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETArithFunctorBaseT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The sum of two numbers of one type (result, left, right); other
    // type combinations specialise it.
    template <typename TResult, typename TLeft, typename TRight>
    class ETAddFunctorT : public ETArithFunctorBaseT<TResult, TLeft, TRight>
    {
    public:
        ETAddFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETArithFunctorBaseT<TResult, TLeft, TRight>(in_leftData, in_rightData)
        {
        }

        bool operator()(Support::DataRequest& io_result)
        {
            return this->template ComputeNumeric<SE_ARITH_ADDITION>(io_result);
        }
    };
}
}

#endif
