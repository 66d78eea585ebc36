#ifndef VIREO_SQLENGINE_ETBOOLEANVALUEEXPR_H
#define VIREO_SQLENGINE_ETBOOLEANVALUEEXPR_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETBooleanExpr;

    // A condition where a value is expected (a predicate in a select list),
    // delivered as an SQL BIT: 1 for TRUE, 0 for FALSE, NULL for UNKNOWN.
    // Its one child is the condition, which it owns and drives.
    class ETBooleanValueExpr : public ETValueExpr
    {
    public:
        // Takes the condition over.
        explicit ETBooleanValueExpr(Support::AutoPtr<ETBooleanExpr> in_booleanExpr);

        ~ETBooleanValueExpr() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        // 0 is the condition; another index raises
        // SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;
        // "ETBooleanValueExpr: ".
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        // Reaches the condition, so that a subquery predicate drops the rows
        // it cached before the owner's reset.
        void Reset() override;

        // The request must be of SQL type BIT (assertion); false.
        bool RetrieveData(Support::DataRequest& io_dataRequest) override;

    private:
        Support::AutoPtr<ETBooleanExpr> m_booleanExpr;
    };
}
}

#endif
