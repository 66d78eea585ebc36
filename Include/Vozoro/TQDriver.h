#ifndef VIREO_VOZORO_TQDRIVER_H
#define VIREO_VOZORO_TQDRIVER_H

#include "DriverSupport/DSCommonDriver.h"
#include "Support/AutoPtr.h"
#include "Support/UtilityFactory.h"

namespace Vireo
{
namespace Vozoro
{
    // The process's one driver object, made by the driver factory after the
    // product information is set. It opens the driver log before it logs
    // anything, registers the layer's three message files and sets the
    // driver properties the ODBC layer reads.
    class TQDriver : public DriverSupport::DSCommonDriver
    {
    public:
        TQDriver();

        ~TQDriver() override;

        // A new TQEnvironment, owned by the caller.
        RUR::IEnvironment* CreateEnvironment() override;

        // Not transferred.
        Support::ILogger* GetDriverLog() override;

        // The plain ODBC semantics, except that each connection decides
        // whether forward-only cursors are strict. Owned by the caller.
        RUR::ODBCSemantics* CreateODBCSemantics() override;

        // A TQUtilityFactory: the service's integers are all signed.
        Support::AutoPtr<Support::UtilityFactory> CreateUtilityFactory() override;

    private:
        TQDriver(const TQDriver&) = delete;
        TQDriver& operator=(const TQDriver&) = delete;

        void SetDriverPropertyValues();

        Support::ILogger* m_driverLog;
    };
}
}

#endif
