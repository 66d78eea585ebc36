#ifndef VIREO_RUR_RURDRIVER_H
#define VIREO_RUR_RURDRIVER_H

#include <map>
#include <memory>

#include "RUR/IDriver.h"
#include "Support/CriticalSection.h"
#include "Support/ErrorException.h"

namespace Vireo
{
namespace RUR
{
    // The base of a concrete driver: the typed property map with every
    // default, the driver log and the message source. A concrete driver
    // supplies CreateEnvironment and overrides defaults with SetProperty
    // after this constructor has run.
    //
    // The property map has no lock: it is written while the driver is built
    // (single-threaded start-up) and only read afterwards.
    class RURDriver : public IDriver
    {
    public:
        // Stores every default; the settings of the memory budget, swap-file
        // encryption and the application encoding are read here.
        RURDriver();

        ~RURDriver() override;

        IEnvironment* CreateEnvironment() override = 0;

        // A file log named after the log prefix, made on first use under the
        // driver's lock; never null afterwards.
        Support::ILogger* GetDriverLog() override;

        unsigned int GetInstanceID() override;

        // Also takes the driver's location from the folder of the library.
        void SetInstanceID(unsigned int in_instanceID) override;

        Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;

        // Borrowed; a key never stored raises RURException
        // "RURDriverPropNotFound" with the key's number.
        Support::AttributeData* GetProperty(RURDriverPropertyKey in_key) override;

        const Support::vireo_wstring& GetDriverLocation() override;

        // The first driver-wide setting refused at construction, if any:
        // "MemoryManagerStrategy" (1 to 3), "MemoryManagerMemoryLimit" (1 to
        // 4095 megabytes), "MemoryManagerThresholdPercent" (0 to 100),
        // "MemoryManagerSwapDiskLimit" (0 to 4294967295 megabytes),
        // "LogFileSize" and "LogFileCount" (as FileHandler reads them). The
        // driver runs on the defaults meanwhile; the refusal is 08001 naming
        // the key, the text and the range.
        void CheckDriverWideSettings() override;

        // Takes in_value over and deletes the value it replaces. A log-query
        // level above 6 is refused (assertion) and in_value deleted.
        void SetProperty(RURDriverPropertyKey in_key, Support::AttributeData* in_value);

        // Deletes every value.
        void ClearPropertyValues();

        // Stores "major.minor.build" as "%02d.%02d.%04d" in key 5; the
        // revision takes no part. The text must be 10 characters.
        void SetDefaultDriverVersion(int in_major, int in_minor, int in_revision, int in_build);

        // With "UseLogPrefix" on and no prefix yet, the prefix becomes
        // "<user>_<process id>_" once. Empty otherwise, unless set.
        static Support::vireo_wstring GetDriverLogPrefix();
        static void SetDriverLogPrefix(const Support::vireo_wstring& in_prefix);

    protected:
        void SetDriverLocation();

    private:
        RURDriver(const RURDriver&) = delete;
        RURDriver& operator=(const RURDriver&) = delete;

        void SetDefaultPropertyValues();
        void SetMemoryManagerPropertyValues();
        void CheckLogFileSettings();

        // The first driver-wide setting refused; the others show once it
        // is mended.
        std::unique_ptr<Support::ErrorException> m_settingsRefusal;

        Support::ILogger* m_driverLog;
        Support::SharedPtr<Support::IMessageSource> m_messageSource;
        unsigned int m_instanceID;
        std::map<RURDriverPropertyKey, Support::AttributeData*> m_properties;
        // Guards only the lazy creation of the driver log.
        Support::CriticalSection m_lock;
        Support::vireo_wstring m_driverLocation;
    };
}
}

#endif
