#ifndef VIREO_RUR_IDRIVER_H
#define VIREO_RUR_IDRIVER_H

#include <atomic>

#include "RUR/RURDriverPropertyKey.h"
#include "Support/AutoPtr.h"
#include "Support/AutoThreadEventHandler.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/IMessageSource.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
    class ICredentialFactory;
    class ILogger;
    class UtilityFactory;
}

namespace RUR
{
    class IEnvironment;
    class ODBCSemantics;
    class ServerSemantics;

    // The installed driver as the shared code sees it; the conversion flags
    // of the process-wide type factories are its own.
    class IDriver : public Support::IConversionFlagsSource
    {
    public:
        IDriver();

        // The teardown deletes the driver through this.
        virtual ~IDriver();

        // The directory that holds the driver library, ending with "/".
        virtual const Support::vireo_wstring& GetDriverLocation() = 0;

        // The driver's message source; the holder keeps it alive.
        virtual Support::SharedPtr<Support::IMessageSource> GetMessageSource() = 0;

        // The driver's log; never null.
        virtual Support::ILogger* GetDriverLog() = 0;

        // Handed to the process thread pool, whose threads report their start
        // and end to it; null (the default) reports nothing.
        virtual Support::ThreadEventHandler GetEventHandler();

        // The property's value, still owned by the driver. A key with no
        // value raises RURException "RURDriverPropNotFound" with the key's
        // number; this base holds no properties.
        virtual Support::AttributeData* GetProperty(RURDriverPropertyKey in_key);

        // A new factory of the type machinery, owned by the caller; a plain
        // UtilityFactory unless a driver makes types of its own.
        virtual Support::AutoPtr<Support::UtilityFactory> CreateUtilityFactory();

        // A new factory of the process's credentials over the driver log,
        // owned by the caller; it must not outlive the process-wide security
        // service, whose absence is an assertion failure.
        virtual Support::AutoPtr<Support::ICredentialFactory> CreateCredentialFactory();

        // Driver property 17 is 1.
        bool ShouldNumericToStringKeepLeadingZero() override;

        // Driver properties 27, 21, 25 and 26 are 1.
        bool ShouldNumericToStringTruncateZero() override;
        bool IsPaddingIntervalLeadingField() override;
        bool IsKeepTimestampZeroFraction() override;
        bool IsKeepTimeZeroFraction() override;

        // A new environment, owned by the caller. A concrete driver supplies
        // it; this base raises "FuncNotSupported", so that drivers made only
        // for the shared start-up need not.
        virtual IEnvironment* CreateEnvironment();

        // The number the driver factory gave; 0 here, where nothing keeps it.
        virtual unsigned int GetInstanceID();
        virtual void SetInstanceID(unsigned int in_instanceID);

        // A new set of ODBC behaviour hooks with the plain answers, owned by
        // the caller.
        virtual ODBCSemantics* CreateODBCSemantics();

        // New server hooks bound to this driver, owned by the caller.
        virtual ServerSemantics* CreateServerSemantics();

        // Where block-join files of the Hilbert curve go.
        virtual void SetChilbertFileFolder(const Support::vireo_wstring& in_folder);

        // Raises the refusal of a driver-wide setting read at start-up that
        // the driver cannot honour, so that every connect fails with it;
        // nothing here, where no setting is read.
        virtual void CheckDriverWideSettings();

        // Set once by the teardown, before the shared singletons go.
        virtual bool IsDriverUnloading();
        virtual void SetDriverUnloadingFlag();

    private:
        IDriver(const IDriver&) = delete;
        IDriver& operator=(const IDriver&) = delete;

        std::atomic<bool> m_isDriverUnloading;

    protected:
        // The null string until SetChilbertFileFolder.
        Support::vireo_wstring m_chilbertFileFolder;
    };
}
}

#endif
