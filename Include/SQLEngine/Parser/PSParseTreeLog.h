#ifndef VIREO_SQLENGINE_PSPARSETREELOG_H
#define VIREO_SQLENGINE_PSPARSETREELOG_H

#include "RUR/RURLog.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;

    // A file log under "LogPath" for indented parse-tree pictures. It logs at
    // trace level whatever "LogLevel" says (whether to dump at all is its
    // owner's choice) and filters on "Vireo::SQLEngine". Debug-level lines,
    // the tree lines, are written bare; every other level keeps the usual
    // prefix. Every literal of a dumped statement lands in the file.
    class PSParseTreeLog : public RUR::RURLog
    {
    public:
        explicit PSParseTreeLog(const Support::vireo_wstring& in_fileName);

        ~PSParseTreeLog() override;

        // One line per node of the tree under in_node, in pre-order, four
        // blanks per level. A null node fails the assertion "in_node".
        virtual void DumpParseTreeToLog(PSParseNode* in_node);

        // The same lines, each ending with "\n".
        static Support::vireo_wstring DumpToString(PSParseNode& in_node);

    protected:
        void FormatLogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                           const char* in_className, const char* in_functionName,
                           const char* in_format, std::string& out_format) override;
    };
}
}

#endif
