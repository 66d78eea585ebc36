#include "support/TestSqlDataEngine/TestETMaterializerCalls.h"

#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Relational/ETNativeRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"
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

    AutoPtr<ETRelationalExpr> TestETMaterializerCalls::MaterializeProcedure(ETMaterializer& in_materializer,
                                                                           AEProcedure& in_procedure)
    {
        AutoPtr<ETValueList> arguments(new ETValueList());
        if (in_procedure.HasArguments())
        {
            AEValueList& list = *in_procedure.GetArguments();
            for (vireo_uint32 i = 0; i < list.GetChildCount(); ++i)
            {
                arguments->AddNode(in_materializer.MaterializeValueExpr(list.GetValueExpr(i)));
            }
        }
        return AutoPtr<ETRelationalExpr>(new ETProcedure(in_procedure.GetProcedure().Get(),
                                                         in_procedure.GetExpectedArgMetadata(), std::move(arguments),
                                                         in_procedure.HasReturnValue()));
    }
}
}
