#ifndef VIREO_SQLENGINE_AETABLEREFBUILDER_H
#define VIREO_SQLENGINE_AETABLEREFBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds one table reference of a FROM list: a table or common table
    // expression by name, or a derived table, with its correlation name and
    // derived column names, and registers it with the scope once.
    class AETableRefBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null scope raises SEInvalidArgumentException.
        explicit AETableRefBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AETableRefBuilder() override;

        // Gives the built relation the correlation name (wrapping an unnamed
        // one in a sub-query) and registers it with the scope.
        void AddCorrName(PSParseNode* in_node);

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildTableReference(PSNonTerminalParseNode* in_node);
    };
}
}

#endif
