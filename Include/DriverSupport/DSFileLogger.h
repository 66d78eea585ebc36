#ifndef VIREO_DRIVERSUPPORT_DSFILELOGGER_H
#define VIREO_DRIVERSUPPORT_DSFILELOGGER_H

#include "RUR/RURFileLogger.h"

namespace Vireo
{
namespace DriverSupport
{
    // The rotating file under a DSLogger, which hands it records it has
    // already filtered (hence the public LogLine).
    class DSFileLogger : public RUR::RURFileLogger
    {
    public:
        // In the directory of the driver-wide "LogPath"; level, namespace
        // filter, size and count from the driver-wide settings.
        explicit DSFileLogger(const Support::vireo_wstring& in_fileName);

        DSFileLogger(const Support::vireo_wstring& in_filePath, Support::LogLevel in_logLevel,
                     const std::string& in_namespace, unsigned int in_maxFileSize,
                     unsigned int in_maxFileCount);

        ~DSFileLogger() override;

        using RUR::RURFileLogger::LogLine;
    };
}
}

#endif
