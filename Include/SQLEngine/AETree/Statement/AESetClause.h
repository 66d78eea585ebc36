#ifndef VIREO_SQLENGINE_AESETCLAUSE_H
#define VIREO_SQLENGINE_AESETCLAUSE_H

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObjectT.h"

namespace Vireo
{
namespace SQLEngine
{
    // One assignment "column = value" of an UPDATE, UPSERT or MERGE: child 0
    // the target table's column, child 1 the value. Counted: held through
    // SharedPtr only, never on the stack.
    class AESetClause :
        public Support::UnsafeSharedObjectT<AEBinaryExprT<AENode, AEColumn, AEValueExpr, Support::SharedPtr<AEColumn>,
                                                          Support::SharedPtr<AEValueExpr>>>
    {
    public:
        // A null column or value raises SEInvalidArgumentException. A
        // numeric literal value takes the column's type.
        AESetClause(const Support::SharedPtr<AEColumn>& in_column, const Support::SharedPtr<AEValueExpr>& in_value);

        ~AESetClause() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Copies column and value; the copied literal keeps its type.
        AESetClause* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AESetClause* GetAsSetClause() override;
        const AESetClause* GetAsSetClause() const override;

    private:
        AESetClause(const AESetClause& in_other);
    };
}
}

#endif
