#ifndef VIREO_SQLENGINE_AESORTSPECLISTBUILDER_H
#define VIREO_SQLENGINE_AESORTSPECLISTBUILDER_H

#include <vector>

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class AETopNSort;

    // Builds an ORDER BY list against a select list: the sort keys (the
    // product) and, in parallel, one sort specification per key. A
    // select-list name or an ordinal becomes the item's position; any other
    // key keeps SE_INVALID_COLUMN_NUMBER for the query specification to bind.
    class AESortSpecListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
    {
    public:
        // in_selectList is borrowed and must outlive the builder.
        AESortSpecListBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope, AEValueList& in_selectList);

        ~AESortSpecListBuilder() override;

        // The specifications of the list built last, in key order; without
        // them SEInvalidOperationException naming "TakeSortSpecs".
        Support::AutoPtr<std::vector<SESortSpec>> TakeSortSpecs();

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        // The position of the one sortable select-list item the column
        // reference names; two different ones raise SQL error 75, an
        // unsortable one SQL error 52.
        bool FindColumnInSelList(PSParseNode* in_node, vireo_uint16& out_index);

        // The 0-based position an ordinal literal names; 0 or above 65535
        // raises SQL error 78, another literal SQL error 51.
        static vireo_uint16 DecodeColumnNumber(AEValueExpr* in_valueExpr);

        static bool IsOrderSpecAscending(PSParseNode* in_orderSpec);

        Support::AutoPtr<std::vector<SESortSpec>> m_sortSpecs;
        AEValueList& m_selectList;
    };

    // A sorted query with a row limit as one node: the TOP or LIMIT node
    // (PS_NT_SELECT_LIMIT or PS_NT_SELECT_LIMIT_SKIP), the relation (taken
    // over) and the sort specifications the scope holds (taken). The scope
    // is left in AE_QS_NONE. The caller owns the result.
    AETopNSort* BuildTopNSortNode(PSNonTerminalParseNode* in_selLimitNode, Support::AutoPtr<AERelationalExpr> in_relExpr,
                                  const Support::SharedPtr<AEQueryScope>& in_queryScope);
}
}

#endif
