/*
 * Writes a tree as a Graphviz digraph to a file under the log path. DumpToLog writes the opening
 * line, sends AEGraphVizLogVisitor to the nodes that the walker yields and closes the brace, while
 * the visitor writes back through LogLine. GetNodeId and EscapeForDot serve the visitor for naming
 * nodes and quoting text.
 */
#include "SQLEngine/AETree/AEGraphVizLog.h"

#include <cstdint>

#include "SQLEngine/AETree/AEGraphVizLogVisitor.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
    AEGraphVizLog::AEGraphVizLog(const vireo_wstring& in_fileName) :
        m_file(vireo_wstring(Support::VireoSettingReader::GetLogPath()) + in_fileName,
               Support::OPENMODE_WRITE_NEW, nullptr, true, true)
    {
    }

    AEGraphVizLog::~AEGraphVizLog()
    {
    }

    void AEGraphVizLog::LogLine(const std::string& in_line)
    {
        m_file.WriteLine(in_line);
    }

    void AEGraphVizLog::DumpToLog(AENode* in_root)
    {
        VIREO_ASSERT(in_root);
        LogLine("digraph query {");
        AEGraphVizLogVisitor visitor(*this);
        for (AETreeWalker walker(in_root); walker.HasMore();)
        {
            walker.GetNext()->AcceptVisitor(visitor);
        }
        LogLine("}");
    }

    std::string AEGraphVizLog::GetNodeId(const AENode& in_node)
    {
        // The address tells apart nodes with the same log string, such as two equal literals. An
        // ID is therefore good for one dump of a living tree and may differ in the next run.
        const vireo_uint64 address = reinterpret_cast<uintptr_t>(&in_node);
        return (in_node.GetLogString() + Support::NumberConverter::ConvertUInt64ToWString(address))
            .GetAsUTF8();
    }

    std::string AEGraphVizLog::EscapeForDot(const std::string& in_text)
    {
        std::string escaped;
        escaped.reserve(in_text.size());
        // Going byte by byte works for UTF-8, whose multi-byte sequences contain no ASCII bytes.
        // The text a"b becomes a\"b; a bare quote would end the DOT string early.
        for (const char c : in_text)
        {
            switch (c)
            {
                case '\\':
                    escaped += "\\\\";
                    break;
                case '"':
                    escaped += "\\\"";
                    break;
                case '\n':
                    escaped += "\\n";
                    break;
                default:
                    escaped += c;
                    break;
            }
        }
        return escaped;
    }
}
}
