#include "Support/ConfigurationReader.h"

namespace Vireo
{
namespace Support
{
    ConfigurationReader::ConfigurationReader(bool in_keepCase) : m_keepCase(in_keepCase)
    {
    }

    ConfigurationReader::~ConfigurationReader()
    {
    }

    bool ConfigurationReader::LoadConfiguration(SectionMap& io_sections,
                                                const vireo_wstring& in_directory,
                                                const vireo_wstring& in_file,
                                                const vireo_wstring* in_filter)
    {
        IniFileConfigurationReader reader(m_keepCase);
        return reader.LoadConfiguration(io_sections, in_directory, in_file, in_filter);
    }

    bool ConfigurationReader::LoadConfiguration(KeyMap& out_keys,
                                                const vireo_wstring& in_directory,
                                                const vireo_wstring& in_file,
                                                const vireo_wstring* in_filter, bool in_unused)
    {
        IniFileConfigurationReader reader(m_keepCase);
        return reader.LoadConfiguration(out_keys, in_directory, in_file, in_filter, in_unused);
    }
}
}
