/*
 * Writes a node's outgoing edges and its children's labels as DOT statements. Depth comes from the
 * walk in AEGraphVizLog::DumpToLog, so a visit looks at direct children and does not recurse.
 */
#include "SQLEngine/AETree/AEGraphVizLogVisitor.h"

#include <string>

#include "SQLEngine/AETree/AEGraphVizLog.h"
#include "SQLEngine/AETree/AENode.h"

namespace Vireo
{
namespace SQLEngine
{
    AEGraphVizLogVisitor::AEGraphVizLogVisitor(AEGraphVizLog& in_log) : m_log(in_log)
    {
    }

    AEGraphVizLogVisitor::~AEGraphVizLogVisitor()
    {
    }

    void AEGraphVizLogVisitor::DefaultVisit(AENode* in_node)
    {
        std::string edgePrefix;
        for (AENodeIterator children = in_node->GetChildren(); children.HasMore();)
        {
            const AENode* child = children.GetNext();
            if (nullptr == child)
            {
                continue;
            }
            // Built at the first child that is not null, so a leaf costs no ID.
            if (edgePrefix.empty())
            {
                edgePrefix = "\"" + AEGraphVizLog::EscapeForDot(AEGraphVizLog::GetNodeId(*in_node)) + "\" -> ";
            }
            const std::string quotedChild = "\"" + AEGraphVizLog::EscapeForDot(AEGraphVizLog::GetNodeId(*child)) + "\"";
            m_log.LogLine(edgePrefix + quotedChild);
            // The ID carries an address, so the label replaces it with the plain log string for
            // display.
            m_log.LogLine(quotedChild + "[label = \"" +
                          AEGraphVizLog::EscapeForDot(child->GetLogString().GetAsUTF8()) + "\"]");
        }
    }
}
}
