/*
 * Turns a VALUES list into a relational tree by making one table constructor per row and joining
 * them with UNION ALL nodes. Row lengths are compared before any value is built, so uneven rows
 * are reported ahead of errors inside the values.
 */
#include "SQLEngine/AEBuilder/Relational/AETableConstructorListBuilder.h"

#include <utility>
#include <vector>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const TABLE_CONSTRUCTOR_LIST_BUILDER_FILE = "AEBuilder/Relational/AETableConstructorListBuilder";

    // The number of values of a row node; a missing row counts as none.
    vireo_uint32 RowLength(Vireo::SQLEngine::PSParseNode* in_row)
    {
        return (nullptr == in_row) ? 0 : in_row->GetChildCount();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AETableConstructorListBuilder::AETableConstructorListBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
        if (in_queryScope.IsNull())
        {
            SE_THROW_INVALID_ARG(TABLE_CONSTRUCTOR_LIST_BUILDER_FILE);
        }
    }

    AETableConstructorListBuilder::~AETableConstructorListBuilder()
    {
    }

    void AETableConstructorListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_TABLE_VALUE_LIST == in_node->GetNonTerminalType());
        const vireo_uint32 rowCount = in_node->GetChildCount();
        // Without this check an empty list would leave the result null.
        if (0 == rowCount)
        {
            SE_THROW_INVALID_PT(TABLE_CONSTRUCTOR_LIST_BUILDER_FILE);
        }
        // The first row sets the width. With rows of 2, 2 and 3 values, the third differs from 2
        // and raises the error.
        const vireo_uint32 width = RowLength(in_node->GetChild(0));
        for (vireo_uint32 i = 1; i < rowCount; ++i)
        {
            if (RowLength(in_node->GetChild(i)) != width)
            {
                SETHROW(SESqlErrorException(SE_ERR_TABLE_VALUE_CONSTRUCTOR_ROWS_INCONSISTENT_CARDINALITY,
                                            std::vector<vireo_wstring>()));
            }
        }
        AutoPtr<AERelationalExpr> result;
        // The tree grows to the left: rows r1, r2 and r3 become ((r1, r2), r3), which keeps the
        // written order. A single row gives a bare table constructor, and n rows give n - 1 nested
        // unions, so a long list makes a deep tree.
        for (vireo_uint32 i = 0; i < rowCount; ++i)
        {
            AutoPtr<AEValueList> values = AERowValueListBuilder(m_queryScope).Build(in_node->GetChild(i));
            AutoPtr<AERelationalExpr> row(new AETableConstructor(std::move(values)));
            if (result.IsNull())
            {
                result = std::move(row);
                continue;
            }
            ICoercionHandler* handler = GetScopeContext(*m_queryScope)->GetCustomBehaviorProvider()->GetCoercionHandler();
            // The tree so far becomes the left operand before result takes the new union. The last
            // argument asks for ALL, so equal rows stay: VALUES (1), (1) yields two rows.
            result.Reset(new AEUnion(handler, std::move(result), std::move(row), true));
        }
        m_nodePtr = std::move(result);
    }
}
}
