#ifndef VIREO_SQLENGINE_IPARSETREEVISITOR_H
#define VIREO_SQLENGINE_IPARSETREEVISITOR_H

namespace Vireo
{
namespace SQLEngine
{
    class PSFlagParseNode;
    class PSIdentifierParseNode;
    class PSIntervalDataTypeParseNode;
    class PSIntervalLiteralParseNode;
    class PSLiteralParseNode;
    class PSNonTerminalParseNode;
    class PSNullParseNode;
    class PSParameterParseNode;
    class PSScalarOrAggrFnParseNode;

    // A visitor of parse nodes: each node's AcceptVisitor calls the operation
    // of its kind with itself.
    class IParseTreeVisitor
    {
    public:
        virtual ~IParseTreeVisitor() {}

        virtual void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) = 0;
        virtual void VisitNullParseNode(PSNullParseNode* in_node) = 0;
        virtual void VisitFlagParseNode(PSFlagParseNode* in_node) = 0;
        virtual void VisitIdentifierParseNode(PSIdentifierParseNode* in_node) = 0;
        virtual void VisitParameterParseNode(PSParameterParseNode* in_node) = 0;
        virtual void VisitLiteralParseNode(PSLiteralParseNode* in_node) = 0;
        virtual void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node) = 0;
        virtual void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* in_node) = 0;
        virtual void VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* in_node) = 0;
    };
}
}

#endif
