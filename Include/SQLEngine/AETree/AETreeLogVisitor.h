#ifndef VIREO_SQLENGINE_AETREELOGVISITOR_H
#define VIREO_SQLENGINE_AETREELOGVISITOR_H

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AETreeLog;

    // Writes each visited node's line into an AETreeLog at the level it was
    // last given; every node kind takes the same path.
    class AETreeLogVisitor : public AENodeVisitor
    {
    public:
        // Not owned; level 0.
        explicit AETreeLogVisitor(AETreeLog& in_log);

        ~AETreeLogVisitor() override;

        // The depth of the next node visited.
        void SetCurLevel(vireo_uint32 in_level)
        {
            m_level = in_level;
        }

        // The log string right-aligned after four blanks per level. A width
        // beyond a signed 32-bit int raises the number-cast error.
        void DefaultVisit(AENode* in_node) override;

    private:
        AETreeLogVisitor(const AETreeLogVisitor&) = delete;
        AETreeLogVisitor& operator=(const AETreeLogVisitor&) = delete;

        AETreeLog& m_log;
        vireo_uint32 m_level;
    };
}
}

#endif
