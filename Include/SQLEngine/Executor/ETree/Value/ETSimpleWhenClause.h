#ifndef VIREO_SQLENGINE_ETSIMPLEWHENCLAUSE_H
#define VIREO_SQLENGINE_ETSIMPLEWHENCLAUSE_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // WHEN value THEN result of a simple CASE; its value is the result's.
    // The CASE compares its operand with the WHEN value.
    class ETSimpleWhenClause : public ETValueExpr
    {
    public:
        ETSimpleWhenClause(Support::SharedPtr<ETValueExpr> in_whenOperand, Support::SharedPtr<ETValueExpr> in_result);

        ~ETSimpleWhenClause() override;

        ETValueExpr* GetWhenOperand() const
        {
            return m_whenOperand.Get();
        }

        ETValueExpr* GetResult() const
        {
            return m_result.Get();
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        // WHEN value, then result; a larger index fails "2 > in_index".
        ETNode* GetChild(vireo_uint32 in_index) override;
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;
        bool MarkCell() override;
        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        Support::SharedPtr<ETValueExpr> m_whenOperand;
        Support::SharedPtr<ETValueExpr> m_result;
    };
}
}

#endif
