/*
 * Logs a visited node's text at debug level, indented by the level last given to SetCurLevel,
 * which the caller therefore sets before each visit.
 */
#include "SQLEngine/AETree/AETreeLogVisitor.h"

#include <string>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "Support/vireo_number_cast.h"

namespace
{
    const unsigned long long BLANKS_PER_LEVEL = 4;
}

namespace Vireo
{
namespace SQLEngine
{
    AETreeLogVisitor::AETreeLogVisitor(AETreeLog& in_log) : m_log(in_log), m_level(0)
    {
    }

    AETreeLogVisitor::~AETreeLogVisitor()
    {
    }

    void AETreeLogVisitor::DefaultVisit(AENode* in_node)
    {
        if (!m_log.IsInLevel(Support::LOG_DEBUG))
        {
            return;
        }
        const std::string text = in_node->GetLogString().GetAsUTF8();
        // "%*s" pads on the left up to the width, so the width is the text's bytes plus the
        // indent: "AEAnd" at level 2 gives 5 + 8 = 13, hence 8 blanks.
        const unsigned long long width = text.size() + BLANKS_PER_LEVEL * m_level;
        // The text is an argument, never the format: a LIKE pattern holds "%".
        m_log.LogDebug("Vireo::SQLEngine", "AETreeLogVisitor", "DefaultVisit", "%*s",
                       VIREO_NUMBER_CAST(int, width), text.c_str());
    }
}
}
