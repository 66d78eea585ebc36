#ifndef VIREO_SQLENGINE_AEWITHCLAUSE_H
#define VIREO_SQLENGINE_AEWITHCLAUSE_H

#include <cstddef>
#include <memory>
#include <optional>

#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The definitions of a WITH clause, in the order written: child i is
    // the named relation of element i, whose table name is the element's
    // name. Names are unique under exact comparison; a lookup may ignore
    // case and then refuses a name that matches two definitions.
    class AEWithClause :
        public AENodeListT<AENode, AENamedRelationalExpr, std::unique_ptr<AENamedRelationalExpr>>
    {
    public:
        // A binding to one definition: the clause (not owned) and the
        // definition's position in it.
        class CTERef
        {
        public:
            CTERef(AEWithClause& in_withClause, size_t in_index) : m_withClause(&in_withClause), m_index(in_index)
            {
            }

            AEWithClause* GetWithClause() const
            {
                return m_withClause;
            }

            // Re-binds a copied reference to the copy of its clause.
            void SetWithClause(AEWithClause* in_withClause)
            {
                m_withClause = in_withClause;
            }

            size_t GetIndex() const
            {
                return m_index;
            }

            // The bound definition.
            AENamedRelationalExpr* GetDefinition() const;

            // The identifier of the scope node that holds the clause; a
            // clause held by no scope node raises SELogicErrorException.
            size_t GetScopeIdentifier() const;

        private:
            AEWithClause* m_withClause;
            size_t m_index;
        };

        AEWithClause();

        ~AEWithClause() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Copies every definition; the copy's origin is this clause.
        AEWithClause* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEWithClause* GetAsWithClause() override;
        const AEWithClause* GetAsWithClause() const override;

        // Appends a definition. A null one raises SEInvalidArgumentException,
        // a name already defined (exactly) SQL error 86; the clause is then
        // unchanged and the definition destroyed.
        void AddCommonTableExpression(Support::AutoPtr<AENamedRelationalExpr> in_definition);

        // The binding of the definition named in_name, or none. Ignoring
        // case, a name that matches two definitions raises SQL error 87.
        std::optional<CTERef> ResolveCommonTableExpression(const Support::vireo_wstring& in_name,
                                                           bool in_caseSensitive);

        // The clause this one was copied from; null for one built directly.
        const AEWithClause* GetOrigin() const
        {
            return m_origin;
        }

    private:
        AEWithClause(const AEWithClause& in_other);

        const AEWithClause* m_origin;
    };
}
}

#endif
