#ifndef VIREO_SQLENGINE_ETSIMPLECASE_H
#define VIREO_SQLENGINE_ETSIMPLECASE_H

#include <vector>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURColumnMetadata;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETBooleanExpr;
    class ETCachedValueExpr;
    class ETMaterializer;
    class ETValueList;

    // CASE operand WHEN v THEN r ... [ELSE e] END: the value of the first
    // clause whose WHEN value equals the operand, else of the ELSE branch
    // (NULL when none was given). The operand is read at most once per call
    // through a cache cleared when the call ends; each clause compares it,
    // converted to the clause's comparison type where that differs, with the
    // data engine's comparison when it offers one. WHEN NULL tests the
    // operand for NULL. The comparisons reach the operand and the WHEN values
    // through stand-ins that leave Open, Close and Reset to this node, so a
    // shared subquery is opened and run once per Open.
    class ETSimpleCase : public ETValueExpr
    {
    public:
        // One comparison type and column metadata per WHEN clause, in clause
        // order; they and the operand's metadata are copied. Takes the list of
        // ETSimpleWhenClause items; a null ELSE becomes an ETNull.
        ETSimpleCase(Support::SharedPtr<ETValueExpr> in_operand, Support::AutoPtr<ETValueList> in_whenClauses,
                     Support::SharedPtr<ETValueExpr> in_elseClause, ETMaterializer& in_materializer,
                     const Support::SqlTypeMetadata& in_operandMetadata,
                     const std::vector<Support::SqlTypeMetadata*>& in_comparisonMetadata,
                     const std::vector<RUR::RURColumnMetadata*>& in_columnMetadata);

        ~ETSimpleCase() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        // The clause list, then ELSE; a larger index fails "2 > in_index".
        ETNode* GetChild(vireo_uint32 in_index) override;
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;
        bool MarkCell() override;
        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        void InitializeConditions(ETValueList& in_whenClauses, ETMaterializer& in_materializer,
                                  const std::vector<Support::SqlTypeMetadata*>& in_comparisonMetadata,
                                  const std::vector<RUR::RURColumnMetadata*>& in_columnMetadata);

        // The clause whose condition holds first, else the ELSE branch.
        ETValueExpr& ChooseBranch();

        // Conversions borrow their metadata for their whole life.
        Support::AutoVector<Support::SqlTypeMetadata> m_ownedMetadata;
        Support::SharedPtr<ETCachedValueExpr> m_caseOperand;
        Support::AutoVector<ETBooleanExpr> m_conditions;
        Support::SharedPtr<ETValueExpr> m_elseClause;
        ETValueList* m_whenClauseList;
    };
}
}

#endif
