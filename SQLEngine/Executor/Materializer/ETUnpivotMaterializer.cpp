#include "SQLEngine/Executor/Materializer/ETUnpivotMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/AENodeIterator.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinition.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivot.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivotGroupDefinitionList.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnpivotNoNull.h"
#include "SQLEngine/Executor/ETree/Value/ETUnpivotGroupDefinition.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const UNPIVOT_MATERIALIZER_FILE = "Executor/Materializer/ETUnpivotMaterializer";
    }

    ETUnpivotMaterializer::ETUnpivotMaterializer(ETMaterializer& in_materializer) : m_materializer(in_materializer)
    {
    }

    AutoPtr<ETRelationalExpr> ETUnpivotMaterializer::Materialize(AEUnpivot* in_unpivot)
    {
        VIREO_ASSERT_MSG(nullptr != in_unpivot, "%s", "in_unpivot");
        // A filter above refers to the unpivoted columns, which the operand
        // does not have: nothing is offered through.
        AutoPtr<ETRelationalExpr> operand = m_materializer.MaterializeRelationalExpr(in_unpivot->GetOperand(), nullptr);
        AutoPtr<ETUnpivotGroupDefinitionList> groups =
            MaterializeUnpivotGroupDefinitionList(in_unpivot->GetUnpivotGroupDefinitionList());
        AutoPtr<ETRelationalExpr> unpivot;
        if (in_unpivot->IncludeNulls())
        {
            unpivot.Reset(new ETUnpivot(std::move(operand), std::move(groups), *in_unpivot));
        }
        else
        {
            unpivot.Reset(new ETUnpivotNoNull(std::move(operand), std::move(groups), *in_unpivot));
        }
        in_unpivot->SetMaterializedExpr(unpivot.Get());
        return unpivot;
    }

    AutoPtr<ETUnpivotGroupDefinitionList> ETUnpivotMaterializer::MaterializeUnpivotGroupDefinitionList(
        AEUnpivotGroupDefinitionList* in_list)
    {
        VIREO_ASSERT_MSG(nullptr != in_list, "%s", "in_list");
        AutoPtr<ETUnpivotGroupDefinitionList> groups(new ETUnpivotGroupDefinitionList());
        AENodeIterator definitions = in_list->GetChildren();
        while (definitions.HasMore())
        {
            AENode* definition = definitions.GetNext();
            if (nullptr == definition)
            {
                SE_THROW_INVALID_ARG(UNPIVOT_MATERIALIZER_FILE);
            }
            groups->AddNode(MaterializeUnpivotGroupDefinition(definition->GetAsUnpivotGroupDefinition()));
        }
        return groups;
    }

    SharedPtr<ETUnpivotGroupDefinition> ETUnpivotMaterializer::MaterializeUnpivotGroupDefinition(
        AEUnpivotGroupDefinition* in_definition)
    {
        if (nullptr == in_definition)
        {
            SE_THROW_INVALID_ARG(UNPIVOT_MATERIALIZER_FILE);
        }
        AEValueList* columns = in_definition->GetChild(0)->GetAsValueList();
        AutoPtr<ETValueList> aliases;
        if (in_definition->HasAlias())
        {
            aliases = m_materializer.MaterializeValueList(in_definition->GetChild(1)->GetAsValueList());
        }
        return SharedPtr<ETUnpivotGroupDefinition>(new ETUnpivotGroupDefinition(*columns, std::move(aliases)));
    }
}
}
