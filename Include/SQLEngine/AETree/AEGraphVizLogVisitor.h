#ifndef VIREO_SQLENGINE_AEGRAPHVIZLOGVISITOR_H
#define VIREO_SQLENGINE_AEGRAPHVIZLOGVISITOR_H

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEGraphVizLog;

    // Writes, for each child of a visited node, the edge from the node to
    // the child and the child's label; a node without children writes
    // nothing.
    class AEGraphVizLogVisitor : public AENodeVisitor
    {
    public:
        // Not owned.
        explicit AEGraphVizLogVisitor(AEGraphVizLog& in_log);

        ~AEGraphVizLogVisitor() override;

        void DefaultVisit(AENode* in_node) override;

    private:
        AEGraphVizLogVisitor(const AEGraphVizLogVisitor&) = delete;
        AEGraphVizLogVisitor& operator=(const AEGraphVizLogVisitor&) = delete;

        AEGraphVizLog& m_log;
    };
}
}

#endif
