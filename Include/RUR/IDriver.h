#ifndef VIREO_RUR_IDRIVER_H
#define VIREO_RUR_IDRIVER_H

#include "Support/IMessageSource.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace RUR
{
    // The installed driver as the shared code sees it.
    class IDriver
    {
    public:
        virtual ~IDriver();

        // The driver's message source; the holder keeps it alive.
        virtual Support::SharedPtr<Support::IMessageSource> GetMessageSource() = 0;

        // The driver's log; never null.
        virtual Support::ILogger* GetDriverLog() = 0;
    };
}
}

#endif
