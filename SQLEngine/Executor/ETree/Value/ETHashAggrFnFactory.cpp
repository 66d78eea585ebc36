/*
 * Builds the hash aggregation object for an aggregate function and wraps it together with its
 * operand. MakeNewHashAggrFn picks a maker by function kind, and the maker lets
 * DispatchAggrArgument turn the operand's run-time type into a compile-time tag, from which the
 * class template and its result type follow. A type without a class comes back as null from the
 * inner templates, and the maker above them turns that into an invalid argument exception. Kind,
 * template flag and population flag are passed separately and have to agree.
 */
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnFactory.h"

#include <type_traits>

#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgIntervalSecondHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeBinaryHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeCharHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETMaxHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETMinHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumIntervalSecondHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrArgumentType.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AutoPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const HASH_AGGR_FACTORY_FILE = "Executor/ETree/Value/ETHashAggrFnFactory";

        // AVG or SUM (in_isSum) over the numbers and intervals; null for any
        // other type.
        template <bool in_isSum>
        ETHashAggregateFn* MakeSumOrAvg(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_kind,
                                        SESetQuantifier in_quantifier)
        {
            // The generic lambda is compiled once for each tag type it can be called with, and the
            // tag's value is never used, just its type. The written return type is needed because
            // the branches would otherwise deduce different pointer types, or nullptr_t for the
            // last one.
            return DispatchAggrArgument(in_metadata, [&](auto in_argument) -> ETHashAggregateFn* {
                typedef decltype(in_argument) Arg;
                // Read before any branch, so every tag has to define Type, even one that ends in
                // the null branch.
                typedef typename Arg::Type T;
                if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Number>())
                {
                    // Numbers are summed and averaged in double whatever their own type: a 32-bit
                    // integer operand gives ETSumHashAggrFn<double, vireo_int32> for SUM.
                    // std::conditional merely names both classes; the one not chosen is not
                    // instantiated.
                    typedef typename std::conditional<in_isSum, ETSumHashAggrFn<double, T>,
                                                      ETAvgHashAggrFn<double, T>>::type Member;
                    return new Member(in_metadata, in_kind, in_quantifier);
                }
                else if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Exact>() ||
                                   ETAggrArgument::Is<Arg, ETAggrArgument::Interval>())
                {
                    // Exact numerics and these intervals keep their own type as the result, so
                    // nothing passes through double.
                    typedef typename std::conditional<in_isSum, ETSumHashAggrFn<T, T>, ETAvgHashAggrFn<T, T>>::type
                        Member;
                    return new Member(in_metadata, in_kind, in_quantifier);
                }
                else if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::SecondInterval>())
                {
                    // Intervals with the SecondInterval tag have classes of their own, and the AVG
                    // one takes a single type argument where the SUM one takes two.
                    typedef typename std::conditional<in_isSum, ETSumIntervalSecondHashAggrFn<T, T>,
                                                      ETAvgIntervalSecondHashAggrFn<T>>::type Member;
                    return new Member(in_metadata, in_kind, in_quantifier);
                }
                else
                {
                    return nullptr;
                }
            });
        }

        // MAX or MIN (in_isMax): the fixed-size types by value, character
        // data by the aggregate's collation (always over all values), BINARY
        // and VARBINARY as whole byte strings; null for any other type.
        template <bool in_isMax>
        ETHashAggregateFn* MakeExtreme(const AEAggrFunction& in_aggrFn, const Support::SqlTypeMetadata& in_metadata,
                                       SEAggrFunctionID in_kind, SESetQuantifier in_quantifier)
        {
            // Unlike the other two templates, this one names the unsupported tag and treats
            // whatever is left as fixed-size. A newly added tag would therefore land in the last
            // branch instead of being refused.
            return DispatchAggrArgument(in_metadata, [&](auto in_argument) -> ETHashAggregateFn* {
                typedef decltype(in_argument) Arg;
                if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Character>())
                {
                    // Takes the whole aggregate function rather than its metadata. MAX and MIN
                    // share this class, so in_kind alone tells them apart here, as it does for the
                    // binary one.
                    return new ETExtremeCharHashAggrFn(in_kind, in_aggrFn);
                }
                else if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Binary>())
                {
                    return new ETExtremeBinaryHashAggrFn(in_kind, in_aggrFn);
                }
                else if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Unsupported>())
                {
                    return nullptr;
                }
                else
                {
                    // The direction is a template argument here and in_kind comes along as well,
                    // so both must name the same function.
                    return new ETFixedExtremeHashAggrFn<typename Arg::Type, in_isMax>(in_metadata, in_kind,
                                                                                      in_quantifier);
                }
            });
        }

        // VAR and VAR_POP, or (in_isStdDev) STDDEV and STDDEV_POP, over the
        // numbers; null for any other type.
        template <bool in_isStdDev>
        ETHashAggregateFn* MakeDeviation(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_kind,
                                         SESetQuantifier in_quantifier, bool in_isPopulation)
        {
            // The accepted types are narrower than for SUM and AVG: intervals fall through to
            // null.
            return DispatchAggrArgument(in_metadata, [&](auto in_argument) -> ETHashAggregateFn* {
                typedef decltype(in_argument) Arg;
                typedef typename Arg::Type T;
                if constexpr (ETAggrArgument::Is<Arg, ETAggrArgument::Number>() ||
                              ETAggrArgument::Is<Arg, ETAggrArgument::Exact>())
                {
                    // R is the result type: exact numerics stay exact, other numbers use double.
                    // STDDEV_POP over an exact operand of type T thus becomes
                    // ETStdDevHashAggrFn<T, T> with in_isPopulation true.
                    typedef typename std::conditional<ETAggrArgument::Is<Arg, ETAggrArgument::Exact>(), T, double>::type R;
                    typedef typename std::conditional<in_isStdDev, ETStdDevHashAggrFn<R, T>,
                                                      ETVarHashAggrFn<R, T>>::type Member;
                    return new Member(in_metadata, in_kind, in_quantifier, in_isPopulation);
                }
                else
                {
                    return nullptr;
                }
            });
        }

        // Each kind refuses the types it has no member for at a site of its
        // own, before anything is allocated.
        ETHashAggregateFn* MakeNewAvgHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                                SESetQuantifier in_quantifier)
        {
            // The template argument false selects AVG and has to match the kind passed beside it.
            ETHashAggregateFn* aggrFn = MakeSumOrAvg<false>(in_metadata, SE_FUNCT_AVG, in_quantifier);
            // Null means that the operand's type has no class for this kind. It must not travel
            // further, because the caller would wrap it as if it were an aggregate.
            if (nullptr == aggrFn)
            {
                SE_THROW_INVALID_ARG(HASH_AGGR_FACTORY_FILE);
            }
            return aggrFn;
        }

        ETHashAggregateFn* MakeNewSumHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                                SESetQuantifier in_quantifier)
        {
            // As for AVG, but with true, which selects the SUM classes.
            ETHashAggregateFn* aggrFn = MakeSumOrAvg<true>(in_metadata, SE_FUNCT_SUM, in_quantifier);
            if (nullptr == aggrFn)
            {
                SE_THROW_INVALID_ARG(HASH_AGGR_FACTORY_FILE);
            }
            return aggrFn;
        }

        ETHashAggregateFn* MakeNewMaxHashAggrFn(const AEAggrFunction& in_aggrFn,
                                                const Support::SqlTypeMetadata& in_metadata,
                                                SESetQuantifier in_quantifier)
        {
            // For fixed-size types the true makes this a maximum; for character and binary data
            // SE_FUNCT_MAX does.
            ETHashAggregateFn* aggrFn = MakeExtreme<true>(in_aggrFn, in_metadata, SE_FUNCT_MAX, in_quantifier);
            if (nullptr == aggrFn)
            {
                SE_THROW_INVALID_ARG(HASH_AGGR_FACTORY_FILE);
            }
            return aggrFn;
        }

        ETHashAggregateFn* MakeNewMinHashAggrFn(const AEAggrFunction& in_aggrFn,
                                                const Support::SqlTypeMetadata& in_metadata,
                                                SESetQuantifier in_quantifier)
        {
            // The mirror of MAX: both false and SE_FUNCT_MIN are needed, as each operand type
            // looks at one or the other.
            ETHashAggregateFn* aggrFn = MakeExtreme<false>(in_aggrFn, in_metadata, SE_FUNCT_MIN, in_quantifier);
            if (nullptr == aggrFn)
            {
                SE_THROW_INVALID_ARG(HASH_AGGR_FACTORY_FILE);
            }
            return aggrFn;
        }

        ETHashAggregateFn* MakeNewVarHashAggrFn(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_kind,
                                                SESetQuantifier in_quantifier, bool in_isPopulation)
        {
            // Two kinds share this maker, so the caller supplies the kind and in_isPopulation as a
            // matching pair.
            ETHashAggregateFn* aggrFn = MakeDeviation<false>(in_metadata, in_kind, in_quantifier, in_isPopulation);
            if (nullptr == aggrFn)
            {
                SE_THROW_INVALID_ARG(HASH_AGGR_FACTORY_FILE);
            }
            return aggrFn;
        }

        ETHashAggregateFn* MakeNewStdDevHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                                   SEAggrFunctionID in_kind, SESetQuantifier in_quantifier,
                                                   bool in_isPopulation)
        {
            // The same class template serves STDDEV and STDDEV_POP; they differ in the kind and
            // the population flag handed to its constructor.
            ETHashAggregateFn* aggrFn = MakeDeviation<true>(in_metadata, in_kind, in_quantifier, in_isPopulation);
            if (nullptr == aggrFn)
            {
                SE_THROW_INVALID_ARG(HASH_AGGR_FACTORY_FILE);
            }
            return aggrFn;
        }

        // The typed aggregate by kind; COUNT(*) reads no operand.
        ETHashAggregateFn* MakeNewHashAggrFn(const AEAggrFunction& in_aggrFn)
        {
            const SEAggrFunctionID kind = in_aggrFn.GetFunctionID();
            const SESetQuantifier quantifier = in_aggrFn.GetSetQuantifier();
            // Has to be settled before the next step, which dereferences the operand: COUNT(*) has
            // none to ask for metadata.
            if (SE_FUNCT_COUNT_STAR == kind)
            {
                return new ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>(nullptr, kind, quantifier);
            }
            const Support::SqlTypeMetadata& metadata = *in_aggrFn.GetOperand()->GetMetadata();
            switch (kind)
            {
                case SE_FUNCT_AVG:
                    return MakeNewAvgHashAggrFn(metadata, quantifier);
                case SE_FUNCT_SUM:
                    return MakeNewSumHashAggrFn(metadata, quantifier);
                case SE_FUNCT_MAX:
                    return MakeNewMaxHashAggrFn(in_aggrFn, metadata, quantifier);
                case SE_FUNCT_MIN:
                    return MakeNewMinHashAggrFn(in_aggrFn, metadata, quantifier);
                case SE_FUNCT_COUNT:
                    // COUNT skips the type dispatch, so no operand type is refused here. It gets
                    // the metadata by pointer because the COUNT(*) form passes null in the same
                    // place.
                    return new ETCountHashAggrFn<SE_FUNCT_COUNT>(&metadata, kind, quantifier);
                case SE_FUNCT_STDDEV:
                    // The last argument is the population flag: false for STDDEV and VAR, true for
                    // the two _POP kinds.
                    return MakeNewStdDevHashAggrFn(metadata, SE_FUNCT_STDDEV, quantifier, false);
                case SE_FUNCT_STDDEV_POP:
                    return MakeNewStdDevHashAggrFn(metadata, SE_FUNCT_STDDEV_POP, quantifier, true);
                case SE_FUNCT_VAR:
                    return MakeNewVarHashAggrFn(metadata, SE_FUNCT_VAR, quantifier, false);
                case SE_FUNCT_VAR_POP:
                    return MakeNewVarHashAggrFn(metadata, SE_FUNCT_VAR_POP, quantifier, true);
                default:
                    // A new function kind needs a case of its own above, or it ends up at this
                    // assertion.
                    VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(kind));
                    return nullptr;
            }
        }
    }

    // The two operands play different parts: the one inside in_aggrFn supplies the type from which
    // the class is chosen, while in_operand is the executable expression handed to the wrapper. An
    // unsupported type throws before the wrapper is created. The caller receives a raw pointer and
    // has to take ownership of it.
    ETHashAggrFnWrapper* ETHashAggrFnFactory::MakeNewHashAggrFnWrapper(const AEAggrFunction& in_aggrFn,
                                                                        Support::SharedPtr<ETValueExpr> in_operand,
                                                                        const std::atomic<bool>&,
                                                                        RURExtExecutorContext&)
    {
        // Held until the wrapper owns it: a failing wrapper deletes it.
        Support::AutoPtr<ETHashAggregateFn> aggrFn(MakeNewHashAggrFn(in_aggrFn));
        return new ETHashAggrFnWrapper(std::move(aggrFn), std::move(in_operand));
    }
}
}
