#ifndef VIREO_SQLENGINE_ETUNARYVALUEFNT_H
#define VIREO_SQLENGINE_ETUNARYVALUEFNT_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "SQLEngine/SEDefs.h"
#include "Support/ZUZTimestamp.h"

// The functions of one DOUBLE argument with a DOUBLE result, X(function)
// for each.
#define VIREO_ET_DOUBLE_FNS(X)                                                                                     \
    X(SE_FN_ACOS)                                                                                                  \
    X(SE_FN_ASIN)                                                                                                  \
    X(SE_FN_ATAN)                                                                                                  \
    X(SE_FN_COS)                                                                                                   \
    X(SE_FN_COT)                                                                                                   \
    X(SE_FN_DEGREES)                                                                                               \
    X(SE_FN_EXP)                                                                                                   \
    X(SE_FN_LOG)                                                                                                   \
    X(SE_FN_LOG10)                                                                                                 \
    X(SE_FN_RADIANS)                                                                                               \
    X(SE_FN_SIN)                                                                                                   \
    X(SE_FN_SQRT)                                                                                                  \
    X(SE_FN_TAN)

// The integer date parts of one TIMESTAMP argument, X(function) for each.
#define VIREO_ET_DATE_PART_FNS(X)                                                                                  \
    X(SE_FN_DAYOFMONTH)                                                                                            \
    X(SE_FN_DAYOFWEEK)                                                                                             \
    X(SE_FN_DAYOFYEAR)                                                                                             \
    X(SE_FN_HOUR)                                                                                                  \
    X(SE_FN_MINUTE)                                                                                                \
    X(SE_FN_MONTH)                                                                                                 \
    X(SE_FN_QUARTER)                                                                                               \
    X(SE_FN_SECOND)                                                                                                \
    X(SE_FN_WEEK)                                                                                                  \
    X(SE_FN_WEEK_ISO)                                                                                              \
    X(SE_FN_YEAR)

namespace Vireo
{
namespace SQLEngine
{
    // The value type of a function's argument: DOUBLE for the mathematical
    // functions, TIMESTAMP for the date parts.
    template <SEScalarFnID in_function>
    struct ETUnaryValueFnArgument
    {
        typedef double Type;
    };

#define VIREO_ET_DATE_PART_ARGUMENT(in_function)                                                                   \
    template <>                                                                                                    \
    struct ETUnaryValueFnArgument<in_function>                                                                     \
    {                                                                                                              \
        typedef Support::ZUZTimestamp Type;                                                                        \
    };

    VIREO_ET_DATE_PART_FNS(VIREO_ET_DATE_PART_ARGUMENT)

#undef VIREO_ET_DATE_PART_ARGUMENT

    // The body of the functions of one fixed-size argument whose value
    // depends on that argument alone: NULL gives NULL; otherwise the
    // function's domain check, where it has one, runs on every row's value
    // before anything is written. A mathematical function stores its DOUBLE
    // as the math library gives it (NaN gives NaN); a date part stores a
    // signed 32-bit integer. Each function's value and name are in the
    // family's source, which instantiates every member.
    template <SEScalarFnID in_function>
    class ETUnaryValueFnT : public ETUnaryFnT<typename ETUnaryValueFnArgument<in_function>::Type>
    {
    public:
        // One argument, as ETUnaryFnT takes it.
        ETUnaryValueFnT(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                        Support::AutoPtr<ETValueList> in_arguments);

        ~ETUnaryValueFnT() override;

        // The class's name, "ETSinFn" for SIN.
        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };

#define VIREO_ET_UNARY_VALUE_FN_EXTERN(in_function) extern template class ETUnaryValueFnT<in_function>;

    VIREO_ET_DOUBLE_FNS(VIREO_ET_UNARY_VALUE_FN_EXTERN)
    VIREO_ET_DATE_PART_FNS(VIREO_ET_UNARY_VALUE_FN_EXTERN)

#undef VIREO_ET_UNARY_VALUE_FN_EXTERN
}
}

#endif
