/*
 * Writes an AETree as indented text, one node per line, either through an AETreeLogVisitor to the
 * log or into a string. Both paths let AETreeWalker supply the nodes, parents before children,
 * together with their depth.
 */
#include "SQLEngine/AETree/AETreeLog.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeLogVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace
{
    const vireo_wstring g_newline(L"\n");
    const vireo_wstring g_indentation(L"    ");
}

namespace Vireo
{
namespace SQLEngine
{
    AETreeLog::AETreeLog(const vireo_wstring& in_fileName) : SETreeLog(in_fileName)
    {
    }

    AETreeLog::~AETreeLog()
    {
    }

    void AETreeLog::DumpToLog(AENode* in_root)
    {
        AETreeLogVisitor visitor(*this);
        for (AETreeWalker walker(in_root); walker.HasMore();)
        {
            // The level has to be read before GetNext, which moves the walker on to the following
            // node.
            visitor.SetCurLevel(walker.GetNextLevel());
            walker.GetNext()->AcceptVisitor(visitor);
        }
    }

    vireo_wstring AETreeLog::DumpToString(AENode* in_root)
    {
        VIREO_ASSERT(in_root);
        vireo_wstring text;
        for (AETreeWalker walker(in_root); walker.HasMore();)
        {
            // The text is null only before the first node, so no newline leads or ends the result.
            if (!text.IsNull())
            {
                text += g_newline;
            }
            const vireo_uint32 level = walker.GetNextLevel();
            text += (0 == level) ? vireo_wstring(L"") : g_indentation.Repeat(level);
            text += walker.GetNext()->GetLogString();
        }
        return text;
    }
}
}
