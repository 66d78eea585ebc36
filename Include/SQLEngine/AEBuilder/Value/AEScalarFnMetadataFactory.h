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
namespace SQLEngine
{
    class AEValueList;
    class ICoercionHandler;
    class RURExtDataEngineContext;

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
        // engine's scalar-function errors; returns nothing.
        static void ValidateMetadata(RURExtDataEngineContext* in_context,
                                     const Support::vireo_wstring& in_scalarFnName,
                                     SEScalarFnID in_id,
                                     AEValueList* in_args);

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
