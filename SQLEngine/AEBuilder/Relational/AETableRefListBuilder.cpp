/*
 * Folds a list of table references into a left-deep tree of cross joins, building each item with
 * AETableRefBuilder in written order and passing the result on through m_nodePtr. An empty list is
 * rejected as a malformed tree.
 */
#include "SQLEngine/AEBuilder/Relational/AETableRefListBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const TABLE_REF_LIST_BUILDER_FILE = "AEBuilder/Relational/AETableRefListBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AETableRefListBuilder::AETableRefListBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
        if (in_queryScope.IsNull())
        {
            SE_THROW_INVALID_ARG(TABLE_REF_LIST_BUILDER_FILE);
        }
    }

    AETableRefListBuilder::~AETableRefListBuilder()
    {
    }

    void AETableRefListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_TABLE_REFERENCE_LIST == in_node->GetNonTerminalType());
        const vireo_uint32 count = in_node->GetChildCount();
        if (0 == count)
        {
            SE_THROW_INVALID_PT(TABLE_REF_LIST_BUILDER_FILE);
        }
        // One builder serves the whole list, so the items register their tables in the same scope,
        // from left to right.
        AETableRefBuilder refBuilder(m_queryScope);
        AutoPtr<AERelationalExpr> result = refBuilder.Build(in_node->GetChild(0));
        // For A, B, C the first pass gives A x B and the second (A x B) x C. A single item skips
        // the loop and is returned without a join.
        for (vireo_uint32 i = 1; i < count; ++i)
        {
            AutoPtr<AERelationalExpr> next = refBuilder.Build(in_node->GetChild(i));
            result.Reset(new AECrossJoin(std::move(result), std::move(next)));
        }
        m_nodePtr = std::move(result);
    }
}
}
