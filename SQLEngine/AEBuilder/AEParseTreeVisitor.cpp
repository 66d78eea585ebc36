#include "SQLEngine/AEBuilder/AEParseTreeVisitor.h"

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSScalarOrAggrFnParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    AEParseTreeVisitor::~AEParseTreeVisitor()
    {
    }

    void AEParseTreeVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::VisitNullParseNode(PSNullParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::VisitFlagParseNode(PSFlagParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::VisitParameterParseNode(PSParameterParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::VisitLiteralParseNode(PSLiteralParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* in_node)
    {
        DefaultVisit(in_node);
    }

    void AEParseTreeVisitor::DefaultVisit(PSParseNode*)
    {
        SE_THROW_INVALID_PT("AEBuilder/AEParseTreeVisitor");
    }
}
}
