#include "SQLEngine/SETreeLog.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
    SETreeLog::SETreeLog(const vireo_wstring& in_fileName) : RURLog(in_fileName)
    {
        SetLogLevel(Support::LOG_TRACE);
        SetLogNamespace("Vireo::SQLEngine");
    }

    SETreeLog::~SETreeLog()
    {
    }

    void SETreeLog::FormatLogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                                  const char* in_className, const char* in_functionName,
                                  const char* in_format, std::string& out_format)
    {
        if (Support::LOG_DEBUG != in_logLevel)
        {
            RURLog::FormatLogLine(in_logLevel, in_namespace, in_className, in_functionName,
                                  in_format, out_format);
            return;
        }
        out_format.append(in_format);
        out_format.push_back('\n');
    }
}
}
