#ifndef VIREO_SQLENGINE_AETREELOG_H
#define VIREO_SQLENGINE_AETREELOG_H

#include "RUR/RURLog.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENode;

    // A file log under "LogPath" for indented pictures of algebraic trees. It
    // logs at trace level whatever "LogLevel" says (whether to dump at all is
    // its callers' choice) and filters on "Vireo::SQLEngine". Tree lines,
    // written at debug level, are bare; headings at any other level keep the
    // usual prefix. Several dumps continue one file.
    class AETreeLog : public RUR::RURLog
    {
    public:
        explicit AETreeLog(const Support::vireo_wstring& in_fileName);

        ~AETreeLog() override;

        // One line per node in the walker's pre-order: four blanks per level
        // below in_root, then the node's log string. A null root raises the
        // walker's SEInvalidArgumentException.
        virtual void DumpToLog(AENode* in_root);

        // The same lines joined by "\n", none after the last. A null root
        // fails the assertion "in_root".
        static Support::vireo_wstring DumpToString(AENode* in_root);

    protected:
        void FormatLogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                           const char* in_className, const char* in_functionName,
                           const char* in_format, std::string& out_format) override;
    };
}
}

#endif
