#ifndef VIREO_SUPPORT_INIFILECONFIGURATIONREADER_H
#define VIREO_SUPPORT_INIFILECONFIGURATIONREADER_H

#include <map>

#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class TextFile;

    // Reads "[section]" headers and "key = value" lines. The file is looked
    // for in the given directory, then as a hidden file in the home directory,
    // then in "/etc/"; never in the current directory.
    class IniFileConfigurationReader
    {
    public:
        typedef std::map<vireo_wstring, Variant, vireo_wstring::CaseInsensitiveComparator> KeyMap;
        // Keys before the first header are under the null section.
        typedef std::map<vireo_wstring, KeyMap, vireo_wstring::CaseInsensitiveComparator>
            SectionMap;

        // With in_keepCase false every key is upper-cased.
        explicit IniFileConfigurationReader(bool in_keepCase);

        virtual ~IniFileConfigurationReader();

        // Adds the sections of the file (only the filter's, when given) to
        // io_sections. False when no file opened; a malformed line raises
        // "IniParseError" (path, line number from 0).
        bool LoadConfiguration(SectionMap& io_sections, const vireo_wstring& in_directory,
                               const vireo_wstring& in_file, const vireo_wstring* in_filter);

        // Replaces out_keys by the keys of the filter's section (the null
        // section for a null filter); unchanged when no file opened.
        bool LoadConfiguration(KeyMap& out_keys, const vireo_wstring& in_directory,
                               const vireo_wstring& in_file, const vireo_wstring* in_filter,
                               bool in_unused);

        // The first candidate that opens, owned by the caller; null for none.
        TextFile* OpenIniFile(const vireo_wstring& in_directory, const vireo_wstring& in_file);

        // The path of the file the last LoadConfiguration read; empty when
        // none opened.
        const vireo_wstring& GetLoadedFile() const
        {
            return m_loadedFile;
        }

    private:
        void ParseLine(const std::string& in_line, vireo_wstring& io_section,
                       SectionMap& io_sections, const vireo_wstring* in_filter) const;

        bool m_keepCase;
        vireo_wstring m_loadedFile;
    };
}
}

#endif
