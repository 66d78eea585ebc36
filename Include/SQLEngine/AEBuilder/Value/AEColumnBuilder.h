#ifndef VIREO_SQLENGINE_AECOLUMNBUILDER_H
#define VIREO_SQLENGINE_AECOLUMNBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;
    struct AEQColumnName;

    // Builds a column reference (or a bare identifier taken as a column
    // name) into an AEColumn bound by the scope's name resolution.
    class AEColumnBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
    {
    public:
        explicit AEColumnBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AEColumnBuilder() override;

        // The four-part name of a column reference, catalog and schema
        // checked against the data source's support (the current catalog is
        // not filled in); each part keeps the quoting of the position it was
        // read from.
        static void GetQualifiedColumnName(RURExtDataEngineContext* in_context, PSParseNode* in_node,
                                           AEQColumnName& out_qColName);

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
        void VisitIdentifierParseNode(PSIdentifierParseNode* in_node) override;

    private:
        void BuildColumnReference(PSNonTerminalParseNode* in_node);
        void BuildColumnName(PSIdentifierParseNode* in_node);
        void ResolveAndBuild(const AEQColumnName& in_qColName);
    };
}
}

#endif
