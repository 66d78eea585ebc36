#ifndef VIREO_SQLENGINE_AECOMMONTABLEEXPRSCOPE_H
#define VIREO_SQLENGINE_AECOMMONTABLEEXPRSCOPE_H

#include <cstddef>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"

namespace Vireo
{
namespace SQLEngine
{
    // A WITH clause (child 0) and the body (child 1) in which its names are
    // visible; the body's rows and columns. The identifier tells scopes of
    // one statement apart.
    class AECommonTableExprScope :
        public AEBinaryExprT<AERelationalExpr, AEWithClause, AERelationalExpr, Support::AutoPtr<AEWithClause>,
                             Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null clause or body raises SEInvalidArgumentException.
        AECommonTableExprScope(Support::AutoPtr<AEWithClause> in_withClause, Support::AutoPtr<AERelationalExpr> in_body,
                               size_t in_scopeIdentifier);

        ~AECommonTableExprScope() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // The same identifier over copies of the clause and the body.
        AECommonTableExprScope* Clone() const override;

        AENodeType GetNodeType() const override;

        // "AECommonTableExprScope " and the identifier.
        Support::vireo_wstring GetLogString() const override;

        // The body's.
        vireo_uint16 GetColumnCount() const override;
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        size_t GetScopeIdentifier() const
        {
            return m_scopeIdentifier;
        }

    private:
        AECommonTableExprScope(const AECommonTableExprScope& in_other);

        size_t m_scopeIdentifier;
    };
}
}

#endif
