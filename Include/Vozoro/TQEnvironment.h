#ifndef VIREO_VOZORO_TQENVIRONMENT_H
#define VIREO_VOZORO_TQENVIRONMENT_H

#include "RUR/RUREnvironment.h"

namespace Vireo
{
namespace Vozoro
{
    // An environment handle's data-store object: it only makes connections.
    class TQEnvironment : public RUR::RUREnvironment
    {
    public:
        explicit TQEnvironment(RUR::IDriver* in_driver);

        ~TQEnvironment() override;

        using RUR::RUREnvironment::CreateConnection;

        // A new TQConnection, owned by the caller.
        RUR::IConnection* CreateConnection() override;
    };
}
}

#endif
