/*
 * Adds or subtracts two intervals of one class, for classes that carry no seconds fraction. A
 * single template holds the body, and the macro below derives the addition and subtraction
 * functors of the listed classes from it, so the two differ just in the operator constant they
 * pass. The operand requests are bound at construction; a call then reads the bound buffers,
 * computes the sum and stores it in the request it is given.
 */
#ifndef VIREO_SQLENGINE_ETINTERVALSUMFUNCTORS_H
#define VIREO_SQLENGINE_ETINTERVALSUMFUNCTORS_H

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETAddFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETArithFunctorBaseT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETSubtractFunctorT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The sum or difference of two intervals of one class without seconds,
    // by the class's operator + or -: held only to the class's limit for the
    // leading field, whose refusal leaves the caller's buffer as it was.
    template <typename I, SEArithmeticExprType OP>
    class ETIntervalSumFunctorT : public ETArithFunctorBaseT<I, I, I>
    {
        // Deriving from this template instantiates it, so listing a class with a fraction in the
        // macro calls below stops the build here.
        static_assert(!ETIntervalFields<I>::HAS_FRACTION, "an interval class without seconds");

    public:
        ETIntervalSumFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETArithFunctorBaseT<I, I, I>(in_leftData, in_rightData)
        {
        }

        // NULL is not tested here and both buffers are dereferenced, so a NULL operand has to be
        // dealt with before the call.
        bool operator()(Support::DataRequest& io_result)
        {
            // The sum is complete before ETStoreIntervalResult is entered, so a throw while
            // computing it cannot have touched io_result.
            ETStoreIntervalResult(ETComputeIntervalSum<OP>(*this->m_leftBuffer, *this->m_rightBuffer, this->m_leftData),
                                  io_result);
            return false;
        }
    };

// The five classes' ETAddFunctorT<I, I, I> and ETSubtractFunctorT<I, I, I>.
#define VIREO_ET_INTERVAL_SUM_FUNCTORS(I)                                                        \
    template <>                                                                                  \
    class ETAddFunctorT<I, I, I> : public ETIntervalSumFunctorT<I, SE_ARITH_ADDITION>            \
    {                                                                                            \
    public:                                                                                      \
        using ETIntervalSumFunctorT<I, SE_ARITH_ADDITION>::ETIntervalSumFunctorT;                \
    };                                                                                           \
    template <>                                                                                  \
    class ETSubtractFunctorT<I, I, I> : public ETIntervalSumFunctorT<I, SE_ARITH_SUBTRACTION>    \
    {                                                                                            \
    public:                                                                                      \
        using ETIntervalSumFunctorT<I, SE_ARITH_SUBTRACTION>::ETIntervalSumFunctorT;             \
    };

    // These explicit specialisations must be declared before any code that would instantiate the
    // general functors for the same classes; the other order makes the program ill-formed.
    VIREO_ET_INTERVAL_SUM_FUNCTORS(Support::ZUZYearMonthInterval)
    VIREO_ET_INTERVAL_SUM_FUNCTORS(Support::ZUZDayHourInterval)
    VIREO_ET_INTERVAL_SUM_FUNCTORS(Support::ZUZDayMinuteInterval)
    VIREO_ET_INTERVAL_SUM_FUNCTORS(Support::ZUZHourMinuteInterval)
    VIREO_ET_INTERVAL_SUM_FUNCTORS(Support::ZUZSingleFieldInterval)

#undef VIREO_ET_INTERVAL_SUM_FUNCTORS
}
}

#endif
