#ifndef VIREO_SQLENGINE_AESETOPERATIONBUILDER_H
#define VIREO_SQLENGINE_AESETOPERATIONBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Whether the node is a UNION, EXCEPT or INTERSECT, with or without ALL.
    bool IsSetOperationNode(PSNonTerminalParseNode* in_node);

    // Builds one set operation over two operands. The left operand keeps
    // the caller's scope setting, so that the leftmost query specification
    // of a chain built in a shared scope uses that scope; every right
    // operand gets scopes of its own. The operands must have as many
    // columns, each left type convertible to the right one.
    class AESetOperationBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        AESetOperationBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope, bool in_needsOwnScope);

        ~AESetOperationBuilder() override;

        // Whether either operand read a column of an enclosing query;
        // meaningful after Build.
        bool IsQueryCorrelated() const
        {
            return m_isQueryCorrelated;
        }

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        bool m_needsOwnScope;
        bool m_isQueryCorrelated;
    };
}
}

#endif
