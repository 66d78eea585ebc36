#ifndef VIREO_SQLENGINE_AESUBQUERY_H
#define VIREO_SQLENGINE_AESUBQUERY_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A sub-query as a relation: child 0 is its query, whose columns are
    // its own. Only its shape stands yet; names and caching come with the
    // relational nodes.
    class AESubQuery :
        public AEUnaryExprT<AENamedRelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        explicit AESubQuery(Support::AutoPtr<AERelationalExpr> in_operand);

        ~AESubQuery() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AESubQuery* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;
        AESubQuery* GetAsSubQuery() override;
        const AESubQuery* GetAsSubQuery() const override;

    private:
        AESubQuery(const AESubQuery& in_other);
    };
}
}

#endif
