#ifndef VIREO_RUR_IWARNINGSOURCE_H
#define VIREO_RUR_IWARNINGSOURCE_H

#include "Support/IMessageSource.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class IWarningListener;
}

namespace RUR
{
    // A RUR object that reports warnings to the handle wrapped around it.
    class IWarningSource
    {
    public:
        virtual ~IWarningSource() {}

        virtual Support::SharedPtr<Support::IMessageSource> GetMessageSource() = 0;

        // Null until a listener is registered; not owned.
        virtual Support::IWarningListener* GetWarningListener() = 0;

        virtual void RegisterWarningListener(Support::IWarningListener* in_listener) = 0;
    };
}
}

#endif
