#ifndef VIREO_SQLENGINE_AECLONEVALIDATOR_H
#define VIREO_SQLENGINE_AECLONEVALIDATOR_H

#include <map>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class AEWithClause;

    // Re-binds a freshly copied tree: the copy constructors leave column
    // references (and proxy columns and common-table-expression references)
    // pointing at the source tree; one walk records which copy belongs to
    // which origin and points every reference at the copy of its target.
    // Strict: a reference whose target was not copied is a logic error.
    // Lenient (sub-tree copies): such a reference keeps its target.
    //
    // The walk's order is behaviour: a reference finds its target only when
    // the target was recorded before it. A failure leaves the copy partly
    // re-bound; the caller deletes it. One validator per copy.
    class AECloneValidator : private AENodeVisitor
    {
    public:
        explicit AECloneValidator(bool in_failOnMissingClone);

        ~AECloneValidator() override;

        // A null node fails the assertion.
        void Validate(AENode* io_node);

    private:
        AECloneValidator(const AECloneValidator&) = delete;
        AECloneValidator& operator=(const AECloneValidator&) = delete;

        void VisitColumn(AEColumn* in_node) override;
        void VisitDummyTable(AEDummyTable* in_node) override;
        void VisitQuery(AEQuery* in_node) override;
        void VisitTable(AETable* in_node) override;
        void VisitValueList(AEValueList* in_node) override;

        // Records in_node as the copy of its origin; a node without origin
        // raises SEInvalidArgumentException.
        void CacheClone(AERelationalExpr* in_node);

        // The recorded copy of in_original, or null.
        AERelationalExpr* GetClone(const AERelationalExpr& in_original) const;

        // Every child, in child order.
        void ValidateChildren(AENode* in_node);

        std::map<const AERelationalExpr*, AERelationalExpr*> m_cloneMap;
        std::map<const AEWithClause*, AEWithClause*> m_withClauseCloneMap;
        bool m_failOnMissingClone;
    };
}
}

#endif
