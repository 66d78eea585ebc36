/*
 * Builds the executable node for a scalar-function call, or answers null when the node is
 * something else. MaterializeValue first classifies the node, looking through a select-list
 * rename, and MakeMaterializedFn then picks which kind of call node to build. In both of its
 * branches the arguments are materialized through the caller's materializer, and converted where
 * the call expects another type, before the call node is constructed around them. No state is kept
 * between calls.
 */
#include "support/TestSqlDataEngine/TestETMaterializerScalarFns.h"

#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETScalarFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCustomFn.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtScalarFunction.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        typedef Span<const SqlTypeMetadata* const> MaterializedFnTypes;

        // A built-in call the factory builds, or a data-engine call.
        bool IsMaterializedScalarFn(AEValueExpr& in_node)
        {
            if (AE_NT_VX_CUSTOM_SCALAR_FN == in_node.GetNodeType())
            {
                return true;
            }
            if (AE_NT_VX_SCALAR_FN != in_node.GetNodeType())
            {
                return false;
            }
            // CONVERT, CAST and an unknown function ID are turned down here, so MaterializeValue
            // answers null for them and leaves them to its caller.
            const SEScalarFnID id = in_node.GetAsScalarFn()->GetScalarFnID();
            return (SE_FN_CONVERT != id) && (SE_FN_CAST != id) && (SE_FN_UNKNOWN != id);
        }

        // Each argument in the type the call expects it in; null without
        // arguments.
        AutoPtr<ETValueList> MaterializeFnArguments(ETMaterializer& io_materializer, AEValueList* in_arguments,
                                                    MaterializedFnTypes in_expected)
        {
            AutoPtr<ETValueList> list;
            if (nullptr == in_arguments)
            {
                return list;
            }
            list.Reset(new ETValueList());
            for (vireo_uint32 i = 0; i < in_arguments->GetChildCount(); ++i)
            {
                AEValueExpr& argument = *in_arguments->GetValueExpr(i);
                SharedPtr<ETValueExpr> value = io_materializer.MaterializeValueExpr(&argument);
                const SqlTypeMetadata& source = *argument.GetMetadata();
                // Expected types are matched by position, so in_expected needs an entry for each
                // argument in the list.
                const SqlTypeMetadata& target = *in_expected[i];
                // Only the SQL type and the sign decide. An INTEGER argument where BIGINT is
                // expected gets a convert node, as does a signed one where unsigned is expected; a
                // difference in length or scale alone leaves the value as it is.
                if ((source.GetSqlType() != target.GetSqlType()) || (source.IsUnsigned() != target.IsUnsigned()))
                {
                    // The convert node takes the materialized value as its operand and replaces
                    // it, so the list still gets one entry per argument, in order.
                    value = SharedPtr<ETValueExpr>(ETConvertFactory::MakeNewConvertNode(
                        target, value, source, *io_materializer.GetExecutorContext()->GetWarningListener(),
                        *io_materializer.GetConnection()));
                }
                list->AddNode(value);
            }
            return list;
        }

        // Call this only after IsMaterializedScalarFn has accepted the node: whatever is not a
        // custom call is taken for a built-in one without a further check. The result is a raw
        // pointer, which MaterializeValue puts into a SharedPtr at once.
        ETScalarFn* MakeMaterializedFn(ETMaterializer& io_materializer, AEValueExpr& in_node)
        {
            if (AE_NT_VX_CUSTOM_SCALAR_FN == in_node.GetNodeType())
            {
                AECustomScalarFn& call = *in_node.GetAsCustomScalarFn();
                const SharedPtr<RURExtScalarFunction>& function = call.GetScalarFunction();
                return new ETCustomFn(function, MaterializeFnArguments(io_materializer, call.GetArguments(),
                                                                       function->GetInputMetadata()));
            }
            AEScalarFn& call = *in_node.GetAsScalarFn();
            return ETScalarFnFactory::MakeNewScalarFn(
                call, *io_materializer.GetExecutorContext(),
                MaterializeFnArguments(io_materializer, call.GetArguments(), call.GetExpectedArgMetadata()));
        }
    }

    SharedPtr<ETValueExpr> TestETMaterializerScalarFns::MaterializeValue(ETMaterializer& in_materializer,
                                                                         AEValueExpr& in_node)
    {
        // A select-list item names its expression: the value is the call's.
        if ((AE_NT_VX_RENAME == in_node.GetNodeType()) &&
            IsMaterializedScalarFn(*in_node.GetAsUnaryValueExpr()->GetOperand()))
        {
            // The operand goes back through in_materializer rather than to MakeMaterializedFn, so
            // whatever that materializer does for a value expression applies to the renamed call
            // too.
            return in_materializer.MaterializeValueExpr(in_node.GetAsUnaryValueExpr()->GetOperand());
        }
        if (!IsMaterializedScalarFn(in_node))
        {
            return SharedPtr<ETValueExpr>();
        }
        return SharedPtr<ETValueExpr>(MakeMaterializedFn(in_materializer, in_node));
    }
}
}
