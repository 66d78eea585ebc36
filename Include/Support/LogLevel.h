#ifndef VIREO_SUPPORT_LOGLEVEL_H
#define VIREO_SUPPORT_LOGLEVEL_H

namespace Vireo
{
namespace Support
{
    // The levels of a logger, from nothing to full tracing.
    enum LogLevel : int
    {
        LOG_OFF = 0,
        LOG_FATAL = 1,
        LOG_ERROR = 2,
        LOG_WARNING = 3,
        LOG_INFO = 4,
        LOG_DEBUG = 5,
        LOG_TRACE = 6, // also function entrances

        LOG_MIN = LOG_OFF,
        LOG_MAX = LOG_TRACE
    };

    // Whether a logger at in_loggerLevel writes a message of in_messageLevel:
    // never for LOG_OFF, otherwise when the message's level is not above the
    // logger's.
    inline bool PassesLogLevel(LogLevel in_loggerLevel, LogLevel in_messageLevel)
    {
        return (LOG_OFF != in_messageLevel) && (in_messageLevel <= in_loggerLevel);
    }
}
}

#endif
