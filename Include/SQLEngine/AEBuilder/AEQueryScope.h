#ifndef VIREO_SQLENGINE_AEQUERYSCOPE_H
#define VIREO_SQLENGINE_AEQUERYSCOPE_H

#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace SQLEngine
{
    // The clause a query scope is building.
    enum AEQSClauseType
    {
        AE_QS_NONE = 0,
        // The FROM clause with its join conditions; a new scope's clause.
        AE_QS_FROM = 1,
        AE_QS_UNPIVOT = 2,
        AE_QS_WHERE = 3,
        AE_QS_GROUP_BY = 4,
        AE_QS_HAVING = 5,
        AE_QS_PIVOT = 6,
        AE_QS_SELECT_LIST = 7,
        AE_QS_ORDER_BY = 8
    };

    // The name-resolution context of one query block, held by SharedPtr;
    // column references keep the scope that resolved them. Only the clause
    // being built and the enclosing scope stand yet: name resolution comes
    // with the builders.
    class AEQueryScope : public Support::UnsafeSharedObject
    {
    public:
        // A top-level scope when in_parent is null.
        explicit AEQueryScope(const Support::SharedPtr<AEQueryScope>& in_parent = Support::SharedPtr<AEQueryScope>());

        ~AEQueryScope() override;

        AEQSClauseType GetCurrentClause() const
        {
            return m_currentClause;
        }

        void SetCurrentClause(AEQSClauseType in_clause)
        {
            m_currentClause = in_clause;
        }

        const Support::SharedPtr<AEQueryScope>& GetParent() const
        {
            return m_parent;
        }

    private:
        AEQueryScope(const AEQueryScope&) = delete;
        AEQueryScope& operator=(const AEQueryScope&) = delete;

        Support::SharedPtr<AEQueryScope> m_parent;
        AEQSClauseType m_currentClause;
    };
}
}

#endif
