/*
 * Builds the row source of an insertion from a table value list: each child node becomes one
 * AEValueList, and the rows join the column description in a new AEInsertionTable.
 */
#include "SQLEngine/AEBuilder/Relational/AEInsertionTableBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/AutoVector.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEInsertionTableBuilder::AEInsertionTableBuilder(const SharedPtr<AEQueryScope>& in_queryScope,
                                                     AutoPtr<RUR::IColumns> in_columns) :
        AEBuilderBaseT(in_queryScope), m_columns(std::move(in_columns))
    {
    }

    AEInsertionTableBuilder::~AEInsertionTableBuilder()
    {
    }

    void AEInsertionTableBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_TABLE_VALUE_LIST == in_node->GetNonTerminalType());
        AutoVector<AEValueList> rows;
        const vireo_uint32 count = in_node->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AutoPtr<AEValueList> row = AERowValueListBuilder(m_queryScope).Build(in_node->GetChild(i));
            rows.push_back(row.Get());
            // The row is given up after push_back has returned, so a push_back that throws still
            // leaves it owned here.
            row.Relinquish();
        }
        // The columns are moved out of the builder, so one instance serves for a single build.
        m_nodePtr.Reset(new AEInsertionTable(std::move(m_columns), rows));
    }
}
}
