#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CTOSQLNUMBERFUNCTORS_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CTOSQLNUMBERFUNCTORS_H

#include <type_traits>
#include <utility>

#include "Support/TypedDataWrapper/ConversionFunctors/CCharToNumberSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntegerToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CNumericToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"

// The C-to-SQL functors of the numeric parameters: C NUMERIC and the C
// integers into text, BIT, the numbers and the single-field intervals, and
// C CHAR and C WCHAR text into BIT, the numbers and GUID.
namespace Vireo
{
namespace Support
{
    constexpr bool IsCIntegerCToSqlSource(ZUZType in_cType)
    {
        return (ZUZ_C_STINYINT <= in_cType) && (in_cType <= ZUZ_C_LONG);
    }

    // Text, BIT, the exact, integer and approximate numbers and the six
    // single-field intervals: what C NUMERIC and the integers reach.
    constexpr bool IsNumberCToSqlTarget(ZUZType in_sqlType)
    {
        return (CTOSQL_TARGET_OTHER != GetCToSqlNumberTarget(in_sqlType)) &&
               (CTOSQL_TARGET_GUID != GetCToSqlNumberTarget(in_sqlType));
    }

    // BIT, the numbers and GUID: what application text reaches here.
    constexpr bool IsCharToNumberCToSqlTarget(ZUZType in_sqlType)
    {
        return (CTOSQL_TARGET_BIT == GetCToSqlNumberTarget(in_sqlType)) ||
               (CTOSQL_TARGET_NUMERIC == GetCToSqlNumberTarget(in_sqlType)) ||
               (CTOSQL_TARGET_DECIMAL == GetCToSqlNumberTarget(in_sqlType)) ||
               (CTOSQL_TARGET_INTEGER == GetCToSqlNumberTarget(in_sqlType)) ||
               (CTOSQL_TARGET_APPROX == GetCToSqlNumberTarget(in_sqlType)) ||
               (CTOSQL_TARGET_GUID == GetCToSqlNumberTarget(in_sqlType));
    }

    // The converter's entry into a conversion body: a direct call of its
    // Convert, with the two numeric-text flags exactly when the body takes
    // them.
    template <typename Body>
    class CToSqlNumberEntry : public Body
    {
    public:
        template <typename... Args>
        auto operator()(Args&&... in_args)
            -> decltype(std::declval<const Body&>().Convert(std::forward<Args>(in_args)...))
        {
            this->Body::Convert(std::forward<Args>(in_args)...);
        }
    };

    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S,
                        std::enable_if_t<IsCIntegerCToSqlSource(C) && IsNumberCToSqlTarget(S)>>
        : public CToSqlNumberEntry<CIntegerToSqlFunctor<C, S>>
    {
    };

    template <ZUZType S>
    class CToSqlFunctor<ZUZ_C_NUMERIC, S, std::enable_if_t<IsNumberCToSqlTarget(S)>>
        : public CToSqlNumberEntry<CNumericToSqlFunctor<S>>
    {
    };

    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S,
                        std::enable_if_t<((ZUZ_C_CHAR == C) || (ZUZ_C_WCHAR == C)) &&
                                         IsCharToNumberCToSqlTarget(S)>>
        : public CToSqlNumberEntry<CCharToNumberSqlFunctor<C, S>>
    {
    };
}
}

#endif
