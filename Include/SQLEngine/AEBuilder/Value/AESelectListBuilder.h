#ifndef VIREO_SQLENGINE_AESELECTLISTBUILDER_H
#define VIREO_SQLENGINE_AESELECTLISTBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEColumnIterator;

    // Builds a select list: each expression (under an AERename when it has
    // an alias), * as every column of the scope's FROM relations and t.* as
    // every column of the one relation t names.
    class AESelectListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
    {
    public:
        explicit AESelectListBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AESelectListBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildSelListItem(PSNonTerminalParseNode* in_node);
        Support::SharedPtr<AEValueExpr> BuildDerivedColumn(PSNonTerminalParseNode* in_node);
        void BuildStarColumns(PSNonTerminalParseNode* in_node);
        void ConstructColumns(AEColumnIterator in_columns);
    };
}
}

#endif
