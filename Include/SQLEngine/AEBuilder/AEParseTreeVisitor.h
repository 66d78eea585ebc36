#ifndef VIREO_SQLENGINE_AEPARSETREEVISITOR_H
#define VIREO_SQLENGINE_AEPARSETREEVISITOR_H

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;

    // The parse-tree visitor of the builders: every visit goes to
    // DefaultVisit, which refuses the node with SEInvalidParseTreeException.
    // A builder overrides the visits of the node kinds it accepts.
    class AEParseTreeVisitor : public IParseTreeVisitor
    {
    public:
        ~AEParseTreeVisitor() override;

        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
        void VisitNullParseNode(PSNullParseNode* in_node) override;
        void VisitFlagParseNode(PSFlagParseNode* in_node) override;
        void VisitIdentifierParseNode(PSIdentifierParseNode* in_node) override;
        void VisitParameterParseNode(PSParameterParseNode* in_node) override;
        void VisitLiteralParseNode(PSLiteralParseNode* in_node) override;
        void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node) override;
        void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* in_node) override;
        void VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* in_node) override;

    protected:
        // Raises SEInvalidParseTreeException.
        virtual void DefaultVisit(PSParseNode* in_node);
    };
}
}

#endif
