#ifndef VIREO_SQLENGINE_SETREELOG_H
#define VIREO_SQLENGINE_SETREELOG_H

#include "RUR/RURLog.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the engine's tree logs: a file under "LogPath" logged at
    // trace level whatever "LogLevel" says (whether to dump at all is the
    // callers' choice) and filtered on "Vireo::SQLEngine". Debug-level lines,
    // the tree lines, are written bare; every other level keeps the usual
    // prefix. A dumped tree's literals land in the file.
    class SETreeLog : public RUR::RURLog
    {
    public:
        ~SETreeLog() override;

    protected:
        explicit SETreeLog(const Support::vireo_wstring& in_fileName);

        void FormatLogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                           const char* in_className, const char* in_functionName,
                           const char* in_format, std::string& out_format) override;
    };
}
}

#endif
