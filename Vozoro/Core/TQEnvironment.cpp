/*
 * Ties the driver to its connections: an environment is built on the driver and creates
 * TQConnection objects that refer back to it, logging each entry through the log its base class
 * supplies.
 */
#include "Vozoro/TQEnvironment.h"

#include "Support/ILogger.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQConstants.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* ENVIRONMENT_CLASS = "TQEnvironment";
    }

    TQEnvironment::TQEnvironment(RUR::IDriver* in_driver) : RUR::RUREnvironment(in_driver)
    {
        // GetLog can be called here because the base class is already constructed with the driver.
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, ENVIRONMENT_CLASS,
                                        "TQEnvironment");
    }

    TQEnvironment::~TQEnvironment()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, ENVIRONMENT_CLASS,
                                        "~TQEnvironment");
    }

    RUR::IConnection* TQEnvironment::CreateConnection()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, ENVIRONMENT_CLASS,
                                        "CreateConnection");
        // Ownership of the new connection passes to the caller; no pointer to it is kept here.
        return new TQConnection(this);
    }
}
}
