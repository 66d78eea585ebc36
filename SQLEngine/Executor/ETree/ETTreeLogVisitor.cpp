#include "SQLEngine/Executor/ETree/ETTreeLogVisitor.h"

#include <string>

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "Support/vireo_number_cast.h"

namespace
{
    const unsigned long long ET_BLANKS_PER_LEVEL = 4;
}

namespace Vireo
{
namespace SQLEngine
{
    ETTreeLogVisitor::ETTreeLogVisitor(ETTreeLog& in_log) : m_log(in_log), m_level(0)
    {
    }

    ETTreeLogVisitor::~ETTreeLogVisitor()
    {
    }

    void ETTreeLogVisitor::DefaultVisit(ETNode* in_node)
    {
        if (!m_log.IsInLevel(Support::LOG_DEBUG))
        {
            return;
        }
        const std::string text = in_node->GetLogString().GetAsUTF8();
        const unsigned long long width = text.size() + ET_BLANKS_PER_LEVEL * m_level;
        // The text is an argument, never the format: a table name may hold "%".
        m_log.LogDebug("Vireo::SQLEngine", "ETTreeLogVisitor", "DefaultVisit", "%*s (Node=%p)",
                       VIREO_NUMBER_CAST(int, width), text.c_str(), static_cast<const void*>(in_node));
    }
}
}
