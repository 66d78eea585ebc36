#include "support/TestSqlDataEngine/TestETMaterializerLiterals.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteralFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    SharedPtr<ETValueExpr> MaterializeProjectedValue(ETMaterializer& io_materializer, AEStatement& io_statement,
                                                     AEValueExpr& in_item)
    {
        // The optimizer names an unnamed item by a rename over it.
        AEValueExpr& value = (AE_NT_VX_RENAME == in_item.GetNodeType()) ? *static_cast<AERename&>(in_item).GetOperand()
                                                                              : in_item;
        switch (value.GetNodeType())
        {
            case AE_NT_VX_LITERAL:
                // A select-list item is read in its own type, so the literal
                // keeps the type it was built with.
                return SharedPtr<ETValueExpr>(
                    ETLiteralFactory::MakeNewLiteral(value.GetAsLiteral()->GetLiteralValue(), *value.GetMetadata()));
            case AE_NT_VX_PARAMETER:
            {
                SharedPtr<ETParameterData> data = io_statement.GetOrCreateParameterData(value.GetAsParameter());
                if (data->IsDefaultValue())
                {
                    return SharedPtr<ETValueExpr>(new ETDefault());
                }
                return SharedPtr<ETValueExpr>(new ETParameter(data));
            }
            case AE_NT_VX_NATIVE:
                return io_materializer.MaterializeValueExpr(&value);
            default:
                return io_materializer.MaterializeValueExpr(&in_item);
        }
    }
}
}
