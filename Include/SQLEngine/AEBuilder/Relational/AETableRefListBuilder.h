#ifndef VIREO_SQLENGINE_AETABLEREFLISTBUILDER_H
#define VIREO_SQLENGINE_AETABLEREFLISTBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds a FROM list: each table reference in written order (each
    // registering its relation with the scope), combined into a left-deep
    // chain of cross joins.
    class AETableRefListBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null scope raises SEInvalidArgumentException.
        explicit AETableRefListBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AETableRefListBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
