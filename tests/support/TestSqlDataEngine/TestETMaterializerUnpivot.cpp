#include "support/TestSqlDataEngine/TestETMaterializerUnpivot.h"

#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinition.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivot.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivotNoNull.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    AutoPtr<ETRelationalExpr> TestETMaterializerUnpivot::MaterializeUnpivot(
        ETMaterializer& in_materializer, AERelationalExpr& in_unpivot, const RelationStep& in_relationStep,
        std::map<const AENamedRelationalExpr*, ETRelationalExpr*>& io_relations)
    {
        AEUnpivot& unpivot = *in_unpivot.GetAsUnpivot();
        AutoPtr<ETRelationalExpr> input = in_relationStep(*unpivot.GetOperand());
        AutoPtr<ETUnpivotGroupDefinitionList> groups(new ETUnpivotGroupDefinitionList());
        AEUnpivotGroupDefinitionList& entries = *unpivot.GetUnpivotGroupDefinitionList();
        for (vireo_uint32 g = 0; g < entries.GetChildCount(); ++g)
        {
            AEUnpivotGroupDefinition& entry = *entries.GetEntry(g);
            AutoPtr<ETValueList> aliases;
            if (entry.HasAlias())
            {
                aliases.Reset(new ETValueList());
                AEValueList& values = *entry.GetAliasList();
                for (vireo_uint32 i = 0; i < values.GetChildCount(); ++i)
                {
                    aliases->AddNode(in_materializer.MaterializeValueExpr(values.GetValueExpr(i)));
                }
            }
            groups->AddNode(SharedPtr<ETUnpivotGroupDefinition>(
                new ETUnpivotGroupDefinition(*entry.GetColumnList(), std::move(aliases))));
        }
        AutoPtr<ETRelationalExpr> node(
            unpivot.IncludeNulls()
                ? static_cast<ETRelationalExpr*>(new ETUnpivot(std::move(input), std::move(groups), unpivot))
                : static_cast<ETRelationalExpr*>(new ETUnpivotNoNull(std::move(input), std::move(groups), unpivot)));
        io_relations[&unpivot] = node.Get();
        return node;
    }
}
}
