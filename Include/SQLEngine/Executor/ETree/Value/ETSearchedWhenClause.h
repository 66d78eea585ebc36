#ifndef VIREO_SQLENGINE_ETSEARCHEDWHENCLAUSE_H
#define VIREO_SQLENGINE_ETSEARCHEDWHENCLAUSE_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETBooleanExpr;

    // WHEN condition THEN result of a searched CASE. Owns the condition,
    // shares the result; its value is the result's.
    class ETSearchedWhenClause : public ETValueExpr
    {
    public:
        // Takes the condition; neither argument is checked.
        ETSearchedWhenClause(ETBooleanExpr* in_condition, Support::SharedPtr<ETValueExpr> in_result);

        ~ETSearchedWhenClause() override;

        // The condition is TRUE for the current row; FALSE and UNKNOWN give false.
        bool EvaluateCondition();

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        // Condition, then result; a larger index fails "2 > in_index".
        ETNode* GetChild(vireo_uint32 in_index) override;
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;
        bool MarkCell() override;
        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        Support::AutoPtr<ETBooleanExpr> m_condition;
        Support::SharedPtr<ETValueExpr> m_result;
    };
}
}

#endif
