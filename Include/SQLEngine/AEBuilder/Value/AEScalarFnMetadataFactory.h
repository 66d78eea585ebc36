#ifndef VIREO_SQLENGINE_AESCALARFNMETADATAFACTORY_H
#define VIREO_SQLENGINE_AESCALARFNMETADATAFACTORY_H

#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ZUZExactNumericType;
}

namespace SQLEngine
{
    class AEValueExpr;
    class AEValueList;
    class ICoercionHandler;
    class RURExtDataEngineContext;

    // The class of SQL types a built-in function expects an argument in. An
    // argument belongs to a class when the data engine converts its type to
    // one of the class's target types; the classes exist only through that
    // conversions table.
    enum SEFnArgType : vireo_uint8
    {
        SE_FN_ARG_CHAR = 0,
        SE_FN_ARG_EXACT_NUMERIC = 1,
        SE_FN_ARG_APPROX_NUMERIC = 2,
        SE_FN_ARG_INTEGER = 3,
        SE_FN_ARG_DATE = 4,
        SE_FN_ARG_TIME = 5,
        SE_FN_ARG_DATETIME = 6,
        SE_FN_ARG_INTERVAL = 7,
        SE_FN_ARG_LENGTH_OR_POSITION = 8,
        SE_FN_ARG_ANY = 9
    };

    // The types around a call of a built-in scalar function: its result
    // type, the result's column metadata where the function has one, and the
    // type each argument is handed over in; and the check of the arguments
    // themselves. Stateless: a factory lives for one call over a borrowed
    // data-engine context. Constant arguments are read only when they are a
    // literal or a negated literal; nothing else is evaluated.
    class AEScalarFnMetadataFactory
    {
    public:
        typedef Support::AutoPtr<Support::SqlTypeMetadata> TypePtr;
        typedef Support::AutoPtr<RUR::RURColumnMetadata> ColumnMetadataPtr;
        typedef Support::AutoVector<Support::SqlTypeMetadata> TypeList;

        // The result type (always set), the column metadata (set by the
        // functions that have one) and one argument type per argument, in
        // argument order (CAST and CONVERT give two). All three must be empty
        // on entry and belong to the caller afterwards. They are filled only
        // when the call succeeds: an error leaves them empty, so nothing is
        // left for the caller to free. in_args is null for a call without
        // arguments; in_scalarFnName is the name as written, used by the
        // messages of LCASE, LOWER, UCASE, UPPER and of an unknown id.
        static void MakeNewMetadata(RURExtDataEngineContext* in_context,
                                    const Support::vireo_wstring& in_scalarFnName,
                                    SEScalarFnID in_id,
                                    AEValueList* in_args,
                                    TypePtr& out_scalarMetadata,
                                    ColumnMetadataPtr& out_columnMetadata,
                                    std::vector<Support::SqlTypeMetadata*>& out_argsMetadata);

        // Refuses a call whose arguments do not fit the function with the
        // engine's scalar-function errors, at the first failing check: the
        // count, then each argument's type class in argument order, then the
        // literal arguments. Changes neither the arguments nor the call.
        static void ValidateMetadata(RURExtDataEngineContext* in_context,
                                     const Support::vireo_wstring& in_scalarFnName,
                                     SEScalarFnID in_id,
                                     AEValueList* in_args);

        // The domains of the functions, also called for every evaluated
        // value: free of state and allocation. Doubles compare by IEEE
        // rules, so NaN passes every check and -0 equals 0.
        // A zero divisor: "DivisionByZero".
        static void ValidateModArgs(double in_divisor);
        static void ValidateModArgs(const Support::ZUZExactNumericType& in_divisor);
        // The rest raise "ScalarFnDomainError" naming the function.
        static void ValidateACosArgs(double in_value);
        static void ValidateASinArgs(double in_value);
        static void ValidateATan2Args(double in_y, double in_x);
        static void ValidateCotArgs(double in_value);
        static void ValidateLogArgs(double in_value);
        static void ValidateLog10Args(double in_value);
        static void ValidateSqrtArgs(double in_value);

        // The domain of POWER for an integer or a real exponent: a zero base
        // with a negative exponent, and (real exponent only) a negative base
        // with a fractional exponent, raise "ScalarFnDomainError" naming
        // "POWER". A NaN fraction counts as fractional; an infinite exponent
        // has none. Also called for every evaluated pair of values.
        template <typename TExponent>
        static void ValidatePowerArgs(double in_base, TExponent in_exponent);

    private:
        explicit AEScalarFnMetadataFactory(RURExtDataEngineContext* in_context);

        // The member dispatch: fills the three holders or raises.
        void MakeNewMetadata(const Support::vireo_wstring& in_scalarFnName,
                             SEScalarFnID in_id,
                             AEValueList* in_args,
                             TypePtr& out_scalarMetadata,
                             ColumnMetadataPtr& out_columnMetadata,
                             TypeList& out_argsMetadata);

        // The member dispatch of the validation.
        void ValidateMetadata(const Support::vireo_wstring& in_scalarFnName, SEScalarFnID in_id,
                              AEValueList* in_args);

        // Refuses an argument of SQL type in_actualArgType (argument number
        // in_argNumber, from 1) that converts to no type of the class; the
        // error names the function by in_scalarFnID.
        void ValidateArgumentType(SEScalarFnID in_scalarFnID, vireo_int16 in_actualArgType, SEFnArgType in_argType,
                                  vireo_uint16 in_argNumber) const;

        // ValidateArgumentType of argument in_index (from 0) by its operand type.
        void ValidateArgumentClass(SEScalarFnID in_scalarFnID, AEValueList* in_args, vireo_uint32 in_index,
                                   SEFnArgType in_argType) const;

        bool IsSupportedConversion(vireo_int16 in_source, vireo_int16 in_target) const;

        // The validators whose shape is not that of the common table.
        void ValidateLCase(const Support::vireo_wstring& in_scalarFnName, AEValueList* in_args);
        void ValidateUCase(const Support::vireo_wstring& in_scalarFnName, AEValueList* in_args);
        void ValidateATan2(AEValueList* in_args);
        void ValidatePower(AEValueList* in_args);
        void ValidateCast(AEValueList* in_args);
        void ValidateConvert(AEValueList* in_args);
        void ValidateConversion(AEValueList* in_args, SEScalarFnID in_id);
        void ValidateExtract(AEValueList* in_args);
        void ValidateIfNull(AEValueList* in_args);
        void ValidateTimestampAdd(AEValueList* in_args);
        void ValidateTimestampDiff(AEValueList* in_args);
        void ValidateTimestampArithmetic(AEValueList* in_args, SEScalarFnID in_id);

        // The data engine's coercion hooks; never null.
        ICoercionHandler& GetCoercionHandler() const;

        // One rule per function whose types are not fixed by its id alone.
        // Those that read no argument take none.
        void MakeNewMetadataAbs(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataAscii(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataCeiling(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataChar(TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataConcat(AEValueList* in_args, TypePtr& out_result,
                                   ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataCurrentTime1(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataCurrentTimestamp1(AEValueList* in_args, TypePtr& out_result,
                                              TypeList& out_argTypes);
        void MakeNewMetadataDatabase(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata);
        void MakeNewMetadataDayName(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                    TypeList& out_argTypes);
        void MakeNewMetadataFloor(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataIfNull(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataInsert(AEValueList* in_args, TypePtr& out_result,
                                   ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataLCase(const Support::vireo_wstring& in_scalarFnName, AEValueList* in_args,
                                  TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                  TypeList& out_argTypes);
        void MakeNewMetadataLeft(AEValueList* in_args, TypePtr& out_result,
                                 ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataLength(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataLocate2(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataLocate3(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataLTrim(AEValueList* in_args, TypePtr& out_result,
                                  ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataMod(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataMonthName(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                      TypeList& out_argTypes);
        void MakeNewMetadataNull(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata);
        void MakeNewMetadataPower(TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataRepeat(AEValueList* in_args, TypePtr& out_result,
                                   ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataReplace(AEValueList* in_args, TypePtr& out_result,
                                    ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataRight(AEValueList* in_args, TypePtr& out_result,
                                  ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataRound(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataRTrim(AEValueList* in_args, TypePtr& out_result,
                                  ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataSign(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataSoundEx(AEValueList* in_args, TypePtr& out_result,
                                    ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataSpace(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                  TypeList& out_argTypes);
        void MakeNewMetadataSubstring2(AEValueList* in_args, TypePtr& out_result,
                                       ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataSubstring3(AEValueList* in_args, TypePtr& out_result,
                                       ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataTruncate(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataUCase(const Support::vireo_wstring& in_scalarFnName, AEValueList* in_args,
                                  TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                  TypeList& out_argTypes);
        void MakeNewMetadataUser(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata);

        // The functions whose types depend on a literal argument.
        void MakeNewMetadataCast(AEValueList* in_args, TypePtr& out_result,
                                 ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataConvert(AEValueList* in_args, TypePtr& out_result,
                                    ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes);
        void MakeNewMetadataExtract(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataTimestampAdd(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);
        void MakeNewMetadataTimestampDiff(AEValueList* in_args, TypePtr& out_result, TypeList& out_argTypes);

        // Borrowed.
        RURExtDataEngineContext* m_context;
    };

    template <>
    void AEScalarFnMetadataFactory::ValidatePowerArgs<int>(double in_base, int in_exponent);

    template <>
    void AEScalarFnMetadataFactory::ValidatePowerArgs<double>(double in_base, double in_exponent);
}
}

#endif
