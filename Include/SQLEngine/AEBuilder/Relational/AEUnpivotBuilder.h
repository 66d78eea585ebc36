#ifndef VIREO_SQLENGINE_AEUNPIVOTBUILDER_H
#define VIREO_SQLENGINE_AEUNPIVOTBUILDER_H

#include <vector>

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinitionList.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds one UNPIVOT clause: the group columns and alias values resolve
    // in a scope nested in the given one (its clause AE_QS_UNPIVOT), and
    // every group column must be a column of the operand. The result takes
    // the written or a generated correlation name and is registered in the
    // given scope once everything succeeded.
    class AEUnpivotBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null scope raises SEInvalidArgumentException.
        explicit AEUnpivotBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEUnpivotBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void ProcessNullsOpt(PSParseNode* in_node);
        void ProcessMeasureColumnList(PSParseNode* in_measureColumnList);
        void ProcessUnpivotColumnList(PSParseNode* in_unpivotColumnList);
        void ProcessUnpivotGroupDefinitionList(PSParseNode* in_unpivotGroupDefinitionList, AERelationalExpr& in_operand);

        // A column of another relation raises SQL error
        // "ColumnNotReferToUnpivotOperand" naming it.
        Support::SharedPtr<AEUnpivotGroupDefinition> BuildUnpivotGroupDefinition(PSParseNode* in_node,
                                                                                 AERelationalExpr& in_operand);

        std::vector<Support::vireo_wstring> m_measureColumnNames;
        std::vector<Support::vireo_wstring> m_unpivotColumnNames;
        Support::AutoPtr<AEUnpivotGroupDefinitionList> m_groupDefinitionList;
        Support::SharedPtr<AEQueryScope> m_newQueryScope;
        bool m_includeNulls;
    };
}
}

#endif
