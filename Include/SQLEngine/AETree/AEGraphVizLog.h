#ifndef VIREO_SQLENGINE_AEGRAPHVIZLOG_H
#define VIREO_SQLENGINE_AEGRAPHVIZLOG_H

#include <string>

#include "Support/TextFile.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENode;

    // One graph of an algebraic tree in the DOT language, in its own file
    // under "LogPath" (created, or emptied when it exists), readable by its
    // owner only: graphs hold the statement's literal values. A file that
    // cannot be opened raises "CannotOpenFile" from the constructor.
    class AEGraphVizLog
    {
    public:
        explicit AEGraphVizLog(const Support::vireo_wstring& in_fileName);

        ~AEGraphVizLog();

        // The line and a line feed, written as they are (UTF-8).
        void LogLine(const std::string& in_line);

        // "digraph query {", an edge line and a label line for each child of
        // each node in pre-order and child order, then "}". A null root fails
        // the assertion "in_root".
        void DumpToLog(AENode* in_root);

        // A node's identifier: its log string followed by its address in
        // decimal, unique within one dump.
        static std::string GetNodeId(const AENode& in_node);

        // A text for inside a quoted DOT string: backslash, double quote and
        // line feed escaped, so that every record stays one valid line.
        static std::string EscapeForDot(const std::string& in_text);

    private:
        AEGraphVizLog(const AEGraphVizLog&) = delete;
        AEGraphVizLog& operator=(const AEGraphVizLog&) = delete;

        Support::TextFile m_file;
    };
}
}

#endif
