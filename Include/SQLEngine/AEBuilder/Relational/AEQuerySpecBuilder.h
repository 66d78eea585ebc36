#ifndef VIREO_SQLENGINE_AEQUERYSPECBUILDER_H
#define VIREO_SQLENGINE_AEQUERYSPECBUILDER_H

#include <map>

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds one query specification into its stack of relational nodes,
    // bottom up: the FROM relation (or a dummy table), a selection for
    // WHERE, the aggregation, a selection for HAVING, the projection, the
    // DISTINCT and the row limit. WHERE, GROUP BY and HAVING are built before
    // the select list; ORDER BY keys are bound to the select list before it
    // is composed, keys outside it appended as hidden columns.
    class AEQuerySpecBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null scope raises SEInvalidArgumentException.
        explicit AEQuerySpecBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        // Also releases an aggregate list the scope still holds after a
        // failed build: the list's proxies hold the scope, which holds the
        // list.
        ~AEQuerySpecBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void ProcessWhere(PSParseNode* in_whereNode);
        void ProcessGroupBy(PSParseNode* in_groupNode, PSParseNode* in_selectList);
        void ProcessHaving(PSParseNode* in_havingNode);
        void ProcessSelectList(PSParseNode* in_selListNode);
        void ProcessOrderBy(PSParseNode* in_sortSpecList);
        void ResolveSortSpec(SESortSpec& io_sortSpec, Support::SharedPtr<AEValueExpr> in_expr);
        void ConstructNodesInMiddle();
        void NameUnnamedExpressions();
        void ProcessSelectLimit(PSParseNode* in_selLimitNode);

        Support::AutoPtr<AEValueList> m_groupingList;
        std::map<vireo_uint32, vireo_uint32> m_groupingListOrdinalReferenceMap;
        Support::AutoPtr<AEBooleanExpr> m_havingCond;
        Support::AutoPtr<AEValueList> m_selectList;
    };
}
}

#endif
