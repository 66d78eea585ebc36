/*
 * Writes a parse tree as indented text, one line per node, either to the log file or into a
 * string. Both ways create a fresh PSParseTreeLogVisitor, which does the walking and the
 * formatting.
 */
#include "SQLEngine/Parser/PSParseTreeLog.h"

#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
    PSParseTreeLog::PSParseTreeLog(const vireo_wstring& in_fileName) : SETreeLog(in_fileName)
    {
    }

    PSParseTreeLog::~PSParseTreeLog()
    {
    }

    void PSParseTreeLog::DumpParseTreeToLog(PSParseNode* in_node)
    {
        PSParseTreeLogVisitor visitor(this);
        visitor.Dump(in_node);
    }

    // The visitor gets only the string, so nothing goes to the log.
    vireo_wstring PSParseTreeLog::DumpToString(PSParseNode& in_node)
    {
        vireo_wstring text(L"");
        PSParseTreeLogVisitor visitor(text);
        visitor.Dump(&in_node);
        return text;
    }
}
}
