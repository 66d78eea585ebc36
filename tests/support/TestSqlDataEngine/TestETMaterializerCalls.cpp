#include "support/TestSqlDataEngine/TestETMaterializerCalls.h"

#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Relational/ETNativeRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"
#include "SQLEngine/Executor/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    AutoPtr<ETRelationalExpr> TestETMaterializerCalls::MaterializeNative(ETMaterializer& in_materializer,
                                                                        AERelationalExpr& in_native)
    {
        AENativeRelationalExpr& native = *in_native.GetAsNativeRelationalExpr();
        AutoPtr<ETValueList> parameters(new ETValueList());
        if (native.HasParamsList())
        {
            AEValueList& list = *native.GetParamList();
            for (vireo_uint32 i = 0; i < list.GetChildCount(); ++i)
            {
                parameters->AddNode(in_materializer.MaterializeValueExpr(list.GetValueExpr(i)));
            }
        }
        AutoPtr<ETNativeRelationalExpr> node(new ETNativeRelationalExpr(native, std::move(parameters)));
        node->UpdateColMetadata();
        return AutoPtr<ETRelationalExpr>(node.Relinquish());
    }

    SharedPtr<ETStatement> TestETMaterializerCalls::MaterializeCall(ETMaterializer& in_materializer,
                                                                    AEStatement& in_call)
    {
        AEProcedure& procedure = *in_call.GetAsProcedureCall()->GetOperand();
        AutoPtr<ETValueList> arguments(new ETValueList());
        if (procedure.HasArguments())
        {
            AEValueList& list = *procedure.GetArguments();
            for (vireo_uint32 i = 0; i < list.GetChildCount(); ++i)
            {
                arguments->AddNode(in_materializer.MaterializeValueExpr(list.GetValueExpr(i)));
            }
        }
        AutoPtr<ETRelationalExpr> relation(new ETProcedure(procedure.GetProcedure().Get(),
                                                           procedure.GetExpectedArgMetadata(), std::move(arguments),
                                                           procedure.HasReturnValue()));
        return SharedPtr<ETStatement>(new ETProcedureCall(std::move(relation)));
    }
}
}
