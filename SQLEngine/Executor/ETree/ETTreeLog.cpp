#include "SQLEngine/Executor/ETree/ETTreeLog.h"

#include <vector>

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/Executor/ETree/ETTreeLogVisitor.h"
#include "SQLEngine/Executor/ETree/ETTreeWalker.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace
{
    const vireo_wstring g_etLineSeparator(L"\n");
    const vireo_wstring g_etIndentation(L"    ");

    size_t CountNodes(Vireo::SQLEngine::ETNode* in_root)
    {
        VIREO_ASSERT(in_root);
        size_t count = 0;
        for (Vireo::SQLEngine::ETTreeWalker walker(in_root); walker.HasMore(); walker.GetNext())
        {
            ++count;
        }
        return count;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    ETTreeLog::ETTreeLog(const vireo_wstring& in_fileName) : SETreeLog(in_fileName)
    {
    }

    ETTreeLog::~ETTreeLog()
    {
    }

    void ETTreeLog::DumpToLog(ETNode* in_root)
    {
        ETTreeLogVisitor visitor(*this);
        for (ETTreeWalker walker(in_root); walker.HasMore();)
        {
            visitor.SetCurLevel(walker.GetNextLevel());
            walker.GetNext()->AcceptVisitor(&visitor);
        }
    }

    vireo_wstring ETTreeLog::DumpToString(ETNode* in_root)
    {
        std::vector<vireo_wstring> lines;
        lines.reserve(CountNodes(in_root));
        for (ETTreeWalker walker(in_root); walker.HasMore();)
        {
            const vireo_uint32 level = walker.GetNextLevel();
            vireo_wstring line = (0 == level) ? vireo_wstring(L"") : g_etIndentation.Repeat(level);
            line += walker.GetNext()->GetLogString();
            lines.push_back(line);
        }
        vireo_wstring text;
        for (const vireo_wstring& line : lines)
        {
            if (!text.IsNull())
            {
                text += g_etLineSeparator;
            }
            text += line;
        }
        return text;
    }
}
}
