/*
 * Builds the aggregate node for a function applied with DISTINCT. MakeNewAggrFn reads the
 * function's id and the type of its argument, packs them with the operand into one bundle, and
 * lets a template helper turn the run-time SQL type into a node class compiled for that type. The
 * helpers answer null for a type they have no class for, and the switch turns that null into an
 * invalid argument error. The returned node is a raw pointer made with new, which the caller has
 * to take over.
 */
#include "SQLEngine/Executor/ETree/Value/ETAggrFnFactory.h"

#include <type_traits>

#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevDistinctExactNumAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrArgumentType.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const AGGR_FACTORY_FILE = "Executor/ETree/Value/ETAggrFnFactory";

        // What one node is built from.
        struct DistinctNodeArguments
        {
            // The members are references into MakeNewAggrFn's parameters and the function's
            // metadata, so the bundle is valid only during that call.
            const Support::SharedPtr<ETValueExpr>& m_operand;
            // The argument's type, which picks the node class, whereas m_resultScale comes from
            // the type of the aggregate itself.
            const Support::SqlTypeMetadata& m_metadata;
            vireo_int16 m_resultScale;
            // A std::atomic cannot be copied, so the flag travels by reference.
            const std::atomic<bool>& m_isCanceled;
            RURExtExecutorContext& m_context;
        };

        // AVG or SUM (in_isSum) over distinct numbers and intervals; null for
        // any other type. Each construction copies the operand.
        template <bool in_isSum>
        ETAggregateFn* MakeDistinctSumOrAvg(const DistinctNodeArguments& in_args)
        {
            // The lambda is compiled once for each kind and type pair the dispatch can produce.
            // Its return type is spelled out because the branches yield different pointer types
            // and nullptr, which could not be deduced to one type.
            return DispatchAggrArgument(in_args.m_metadata, [&](auto in_argument) -> ETAggregateFn* {
                typedef decltype(in_argument) Arg;
                typedef typename Arg::Type T;
                // The tests are if constexpr so that a node template is not instantiated for a
                // type it does not fit.
                if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Number>() ||
                              ETAggrArgument::Is<Arg, ETAggrArgument::Exact>() ||
                              ETAggrArgument::Is<Arg, ETAggrArgument::Interval>())
                {
                    // R is the type of the result: double for the Number kind, the operand's own
                    // type for exact numbers and intervals. With T as a 32-bit integer, SUM
                    // becomes ETSumDistinctAggrFn<double, T>; with an exact T both arguments are
                    // T.
                    typedef typename std::conditional<ETAggrArgument::Is<Arg, ETAggrArgument::Number>(), double,
                                                      T>::type R;
                    if constexpr (in_isSum)
                    {
                        return new ETSumDistinctAggrFn<R, T>(in_args.m_operand, in_args.m_metadata,
                                                             in_args.m_isCanceled, in_args.m_context);
                    }
                    else
                    {
                        // AVG takes the result scale, which SUM is not given.
                        return new ETAvgDistinctAggrFn<R, T>(in_args.m_operand, in_args.m_metadata,
                                                             in_args.m_resultScale, in_args.m_isCanceled,
                                                             in_args.m_context);
                    }
                }
                else if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::SecondInterval>())
                {
                    // Intervals with seconds have node classes of their own. Neither of them takes
                    // a result scale, so one constructor call serves both.
                    typedef typename std::conditional<in_isSum, ETSumDistinctIntervalSecondAggrFn<T, T>,
                                                      ETAvgDistinctIntervalSecondAggrFn<T, T>>::type Member;
                    return new Member(in_args.m_operand, in_args.m_metadata, in_args.m_isCanceled, in_args.m_context);
                }
                else
                {
                    return nullptr;
                }
            });
        }

        // VAR and VAR_POP, or (in_isStdDev) STDDEV and STDDEV_POP, over
        // distinct numbers; null for any other type.
        template <bool in_isStdDev>
        ETAggregateFn* MakeDistinctDeviation(const DistinctNodeArguments& in_args, bool in_isPopulation)
        {
            // Works like MakeDistinctSumOrAvg, but has no interval branch: an interval argument
            // ends in the null at the bottom and is refused by the caller.
            return DispatchAggrArgument(in_args.m_metadata, [&](auto in_argument) -> ETAggregateFn* {
                typedef decltype(in_argument) Arg;
                typedef typename Arg::Type T;
                if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Number>())
                {
                    typedef typename std::conditional<in_isStdDev, ETStdDevDistinctAggrFn<double, T>,
                                                      ETVarDistinctAggrFn<double, T>>::type Member;
                    return new Member(in_args.m_operand, in_args.m_metadata, in_args.m_resultScale,
                                      in_args.m_isCanceled, in_args.m_context, in_isPopulation);
                }
                else if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Exact>())
                {
                    // These classes are not templates, since the Exact kind needs no choice of T
                    // here. The final argument, in_isPopulation, tells the two forms of each
                    // function apart at run time rather than by class.
                    typedef typename std::conditional<in_isStdDev, ETStdDevDistinctExactNumAggrFn,
                                                      ETVarDistinctExactNumAggrFn>::type Member;
                    return new Member(in_args.m_operand, in_args.m_metadata, in_args.m_resultScale,
                                      in_args.m_isCanceled, in_args.m_context, in_isPopulation);
                }
                else
                {
                    return nullptr;
                }
            });
        }
    }

    ETAggregateFn* ETAggrFnFactory::MakeNewAggrFn(const AEAggrFunction& in_aggrFn,
                                                  Support::SharedPtr<ETValueExpr> in_operand,
                                                  const std::atomic<bool>& in_isCanceled,
                                                  RURExtExecutorContext& in_context)
    {
        const SESetQuantifier quantifier = in_aggrFn.GetSetQuantifier();
        // This factory makes nodes for DISTINCT alone; a function with another quantifier must not
        // be sent here.
        VIREO_ASSERT_MSG(SE_SET_QUANTIFIER_DISTINCT == quantifier, "%s", "SE_SQ_DISTINCT == quantifier");
        const SEAggrFunctionID kind = in_aggrFn.GetFunctionID();
        // A COUNT(*) carrying DISTINCT has no operand of its own to type it.
        const Support::SqlTypeMetadata& metadata = (nullptr == in_aggrFn.GetOperand())
                                                       ? *in_aggrFn.GetMetadata()
                                                       : *in_aggrFn.GetOperand()->GetMetadata();
        const DistinctNodeArguments args{ in_operand, metadata, in_aggrFn.GetMetadata()->GetScale(), in_isCanceled,
                                          in_context };
        // A constructor that throws frees the node and drops its copy of the
        // operand; nothing is allocated before the type is known.
        ETAggregateFn* node = nullptr;
        switch (kind)
        {
            case SE_FUNCT_AVG:
                // A null means that the argument's type has no AVG node. Nothing was allocated in
                // that case, so the throw leaves nothing to free.
                node = MakeDistinctSumOrAvg<false>(args);
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(AGGR_FACTORY_FILE);
                }
                return node;
            case SE_FUNCT_SUM:
                node = MakeDistinctSumOrAvg<true>(args);
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(AGGR_FACTORY_FILE);
                }
                return node;
            case SE_FUNCT_STDDEV:
                // The template argument chooses the standard deviation over the variance; the
                // second call argument is false for the sample form and true for the population
                // form.
                node = MakeDistinctDeviation<true>(args, false);
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(AGGR_FACTORY_FILE);
                }
                return node;
            case SE_FUNCT_STDDEV_POP:
                node = MakeDistinctDeviation<true>(args, true);
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(AGGR_FACTORY_FILE);
                }
                return node;
            case SE_FUNCT_VAR:
                node = MakeDistinctDeviation<false>(args, false);
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(AGGR_FACTORY_FILE);
                }
                return node;
            case SE_FUNCT_VAR_POP:
                node = MakeDistinctDeviation<false>(args, true);
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(AGGR_FACTORY_FILE);
                }
                return node;
            case SE_FUNCT_COUNT:
            case SE_FUNCT_COUNT_STAR:
                // COUNT does not go through the type dispatch, so it has no refusal by type. For
                // COUNT(*) without an operand, metadata is the aggregate's own.
                return new ETCountDistinctAggrFn(in_operand, metadata, in_isCanceled, in_context);
            default:
                // An id without a case above is a caller's error; where the assertion lets control
                // go on, the result is null and not an exception.
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(kind));
                return nullptr;
        }
    }
}
}
