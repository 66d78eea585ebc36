#ifndef VIREO_SQLENGINE_ETTREELOGVISITOR_H
#define VIREO_SQLENGINE_ETTREELOGVISITOR_H

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETTreeLog;

    // Writes each visited node's line into an ETTreeLog at the level it was
    // last given; every node kind takes the same path.
    class ETTreeLogVisitor : public ETNodeVisitor
    {
    public:
        // Not owned; level 0.
        explicit ETTreeLogVisitor(ETTreeLog& in_log);

        ~ETTreeLogVisitor() override;

        void SetCurLevel(vireo_uint32 in_level)
        {
            m_level = in_level;
        }

        // "%*s (Node=%p)": the log string right-aligned after four blanks per
        // level. A width beyond a signed int raises the number-cast error.
        void DefaultVisit(ETNode* in_node) override;

    private:
        ETTreeLogVisitor(const ETTreeLogVisitor&) = delete;
        ETTreeLogVisitor& operator=(const ETTreeLogVisitor&) = delete;

        ETTreeLog& m_log;
        vireo_uint32 m_level;
    };
}
}

#endif
