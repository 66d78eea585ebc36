#ifndef VIREO_SQLENGINE_AESCALARORAGGRFNBUILDER_H
#define VIREO_SQLENGINE_AESCALARORAGGRFNBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;
    class RURExtAggregateFunction;
    class RURExtScalarFunction;

    // Builds one function call: a scalar or aggregate function the data
    // engine offers under the name and argument count (these win over a
    // built-in function of the same name), else a built-in scalar function
    // typed and checked by the scalar-function metadata factory. Changes the
    // parse tree in one case: the format literal that ends a CAST is taken
    // out of its argument list.
    class AEScalarOrAggrFnBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
    {
    public:
        explicit AEScalarOrAggrFnBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEScalarOrAggrFnBuilder() override;

        // The built-in function of a name and argument count; the name
        // matches ignoring case, and SE_FN_UNKNOWN stands for none. Only
        // CURRENT_TIME, CURRENT_TIMESTAMP, RAND, LOCATE and SUBSTRING look
        // at the count: a count none of their forms takes raises
        // "InvalidScalarFnArgCount" with the function's name.
        static SEScalarFnID GetScalarFnID(const Support::vireo_wstring& in_name, unsigned int in_argCount);

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildScalarFn(PSNonTerminalParseNode* in_node);
        void BuildCustomScalarFn(const Support::SharedPtr<RURExtScalarFunction>& in_scalarFn, PSParseNode* in_argsList);
        void BuildCustomAggregateFn(const Support::SharedPtr<RURExtAggregateFunction>& in_aggrFn,
                                    PSParseNode* in_argsList);

        // Null for a call without arguments.
        Support::AutoPtr<AEValueList> BuildArguments(PSParseNode* in_argsList, SEScalarFnID in_id);

        RURExtSqlDataEngine& GetDataEngine() const;
    };
}
}

#endif
