#ifndef VIREO_SUPPORT_CONFIGURATIONREADER_H
#define VIREO_SUPPORT_CONFIGURATIONREADER_H

#include "Support/IniFileConfigurationReader.h"

namespace Vireo
{
namespace Support
{
    // The front that callers outside the platform layer read ini files
    // through: each load is done by a fresh IniFileConfigurationReader with
    // this reader's keep-case flag, with the same search, results and errors.
    class ConfigurationReader
    {
    public:
        typedef IniFileConfigurationReader::KeyMap KeyMap;
        typedef IniFileConfigurationReader::SectionMap SectionMap;

        // With in_keepCase false every key is upper-cased.
        explicit ConfigurationReader(bool in_keepCase);

        virtual ~ConfigurationReader();

        bool LoadConfiguration(SectionMap& io_sections, const vireo_wstring& in_directory,
                               const vireo_wstring& in_file, const vireo_wstring* in_filter);

        bool LoadConfiguration(KeyMap& out_keys, const vireo_wstring& in_directory,
                               const vireo_wstring& in_file, const vireo_wstring* in_filter,
                               bool in_unused);

    private:
        bool m_keepCase;
    };
}
}

#endif
