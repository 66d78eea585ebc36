/*
 * Loads key=value settings, grouped by [section], from an ini file into maps. A load builds up to
 * three candidate paths, takes the first that opens and feeds the file line by line to ParseLine,
 * which carries the current section from one line to the next and stores what passes the optional
 * filter. The form that returns one section runs the form that fills a section map and copies its
 * result out. A file that does not open gives false, while a failure during reading or parsing
 * becomes a ProductException with path and line number.
 */
#include "Support/IniFileConfigurationReader.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/ProductException.h"
#include "Support/TextFile.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const INI_WHITE_SPACE = " \t\n\v\f\r";
        // Values are never traced: ini files (file DSNs among them) hold
        // passwords and keys.
        const char* const INI_HIDDEN_VALUE = "*****";

        // The accepted value quotes; the single quote is tried first.
        const vireo_wstring g_quote(L"'");
        const vireo_wstring g_doubleQuote(L"\"");

        std::string TrimAscii(const std::string& in_text)
        {
            const std::string::size_type first = in_text.find_first_not_of(INI_WHITE_SPACE);
            // Empty or all-white text stops here; otherwise first would be npos and substr would
            // throw.
            if (std::string::npos == first)
            {
                return std::string();
            }
            const std::string::size_type last = in_text.find_last_not_of(INI_WHITE_SPACE);
            return in_text.substr(first, last - first + 1);
        }

        // The home directory's hidden file; null when "HOME" is not set.
        vireo_wstring InHomeDirectory(const vireo_wstring& in_file)
        {
            const char* home = getenv("HOME");
            if (nullptr == home)
            {
                VIREO_TRACE(1, "Warning: 'HOME' is not set; the home directory is not searched");
                return vireo_wstring();
            }
            return vireo_wstring(home) + vireo_wstring(L"/.") + in_file;
        }

        // Null for an empty directory: the current directory is never
        // searched, since a file planted where an application runs could
        // name libraries the driver loads.
        vireo_wstring InSpecifiedDirectory(const vireo_wstring& in_directory,
                                           const vireo_wstring& in_file)
        {
            if (in_directory.IsNull() || in_directory.IsEmpty())
            {
                return vireo_wstring();
            }
            // Both names are matched as whole strings, so "$HOME/x" is an ordinary directory name.
            if (in_directory == vireo_wstring(L"$HOME"))
            {
                return InHomeDirectory(in_file);
            }
            if (in_directory == vireo_wstring(L"$ETC"))
            {
                return vireo_wstring(L"/etc/") + in_file;
            }
            // A directory that ends with "/" (one cut from a path) takes no
            // second one: the path is named in messages.
            const vireo_int32 length = in_directory.GetLength();
            // Empty directories returned above, so length - 1 is a valid index. Both "/opt/x" and
            // "/opt/x/" give "/opt/x/a.ini".
            return (u'/' == in_directory.CodeUnitAt(length - 1)) ? in_directory + in_file
                                                                 : in_directory + vireo_wstring(L"/") + in_file;
        }

        // A file that exists but does not open is skipped with a warning.
        TextFile* TryOpen(const vireo_wstring& in_path)
        {
            // A null path marks a candidate that does not apply, such as an empty directory or an
            // unset HOME.
            if (in_path.IsNull())
            {
                return nullptr;
            }
            const std::string narrow = in_path.GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
            try
            {
                // The unique_ptr frees the object when it is not open; release() below hands an
                // open one to the caller, who must delete it.
                std::unique_ptr<TextFile> file(
                    new TextFile(in_path, OPENMODE_READONLY, nullptr, false, false));
                if (file->IsOpen())
                {
                    return file.release();
                }
            }
            catch (const ProductException&)
            {
                Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
            }
            // Reached both when the object is not open and after a caught ProductException. The
            // test only decides on the warning: a path that does not exist is the normal case.
            if (0 == access(narrow.c_str(), F_OK))
            {
                VIREO_TRACE(1, "Warning: ini file '%s' exists but cannot be read; skipped",
                            narrow.c_str());
            }
            return nullptr;
        }

        // "'x'" and "\"x\"" lose their quotes; a lone quote character stays.
        bool UnquoteValue(vireo_wstring& io_value)
        {
            // Gives false for a value that opens with a quote but does not close with the same
            // one, or that holds it inside: 'ab and 'a'b' fail, while ab' and "a'b" pass.
            const vireo_int32 length = io_value.GetLength();
            if (length < 2)
            {
                return true;
            }
            const vireo_wstring* quote = nullptr;
            if (io_value.StartsWith(g_quote))
            {
                quote = &g_quote;
            }
            else if (io_value.StartsWith(g_doubleQuote))
            {
                quote = &g_doubleQuote;
            }
            if (nullptr == quote)
            {
                return true;
            }
            const char16_t quoteUnit = quote->CodeUnitAt(0);
            if (quoteUnit != io_value.CodeUnitAt(length - 1))
            {
                return false;
            }
            for (vireo_int32 i = 1; i < length - 1; ++i)
            {
                if (quoteUnit == io_value.CodeUnitAt(i))
                {
                    return false;
                }
            }
            // 'abc' has length 5, so Substr(1, 3) leaves abc. A bare pair of quotes leaves an
            // empty value.
            io_value = io_value.Substr(1, length - 2);
            return true;
        }
    }

    IniFileConfigurationReader::IniFileConfigurationReader(bool in_keepCase) :
        m_keepCase(in_keepCase),
        m_loadedFile(L"")
    {
    }

    IniFileConfigurationReader::~IniFileConfigurationReader()
    {
    }

    TextFile* IniFileConfigurationReader::OpenIniFile(const vireo_wstring& in_directory,
                                                      const vireo_wstring& in_file)
    {
        // The order is the priority: given directory, home, /etc. All three paths are built before
        // the first open, so an unset HOME is traced even when the given directory has the file.
        const vireo_wstring candidates[] = { InSpecifiedDirectory(in_directory, in_file),
                                             InHomeDirectory(in_file),
                                             vireo_wstring(L"/etc/") + in_file };
        for (const vireo_wstring& candidate : candidates)
        {
            TextFile* file = TryOpen(candidate);
            if (nullptr != file)
            {
                return file;
            }
        }
        return nullptr;
    }

    // Handles one line: blank, section header or key=value. io_section is the state between calls:
    // a header changes it, and the keys that follow are filed under it.
    void IniFileConfigurationReader::ParseLine(const std::string& in_line,
                                               vireo_wstring& io_section,
                                               SectionMap& io_sections,
                                               const vireo_wstring* in_filter) const
    {
        // The comment is cut before quotes are looked at, so "#" and ";" end the line inside a
        // quoted value too. Without either, the whole line is kept.
        const std::string line = TrimAscii(in_line.substr(0, in_line.find_first_of("#;")));
        if (line.empty())
        {
            VIREO_TRACE(3, "Blank line");
            return;
        }
        if (('[' == line.front()) && (']' == line.back()) && (line.size() >= 2))
        {
            io_section = vireo_wstring(line.substr(1, line.size() - 2));
            VIREO_TRACE(3, "Section=\"%s\"", io_section.GetAsUTF8().c_str());
            io_section.ToUpper();
            return;
        }
        const std::string::size_type equals = line.find('=');
        // The first "=" separates: "a=b=c" gives key "a" and value "b=c". The line is already
        // trimmed, so a missing key shows as "=" at position 0.
        if ((std::string::npos == equals) || (0 == equals))
        {
            VIREO_THROW(std::runtime_error(
                "IniFileConfigurationReader::LoadConfiguration(): Line is not of the form key=value"));
        }
        vireo_wstring key(line.substr(0, equals));
        key.Trim();
        vireo_wstring value(line.substr(equals + 1));
        value.Trim();
        if (!UnquoteValue(value))
        {
            // The key, not the value, is named: values may be secrets.
            const std::string keyText = key.GetAsUTF8();
            VIREO_TRACE(1, "Value incorrectly quoted: %s", keyText.c_str());
            VIREO_THROW(std::runtime_error(
                "IniFileConfigurationReader::LoadConfiguration(): Value incorrectly quoted: " +
                keyText));
        }
        VIREO_TRACE(3, "Key=\"%s\" Value=\"%s\"", key.GetAsUTF8().c_str(), INI_HIDDEN_VALUE);
        // The filter comes after the parse, so a malformed line in an unwanted section still stops
        // the load. Names match when neither orders before the other under the map's own
        // comparator, which keeps the filter in step with the map's lookups.
        if (nullptr != in_filter)
        {
            const vireo_wstring::CaseInsensitiveComparator& compare = io_sections.key_comp();
            const bool matches = !compare(io_section, *in_filter) && !compare(*in_filter, io_section);
            VIREO_TRACE(3, "Curr=\"%s\" Filter=\"%s\" Result=%s", io_section.GetAsUTF8().c_str(),
                        in_filter->GetAsUTF8().c_str(), matches ? "True" : "False");
            if (!matches)
            {
                return;
            }
        }
        if (!m_keepCase)
        {
            key.ToUpper();
        }
        auto found = io_sections.find(io_section);
        if (io_sections.end() == found)
        {
            found = io_sections.emplace(io_section, KeyMap(io_sections.key_comp())).first;
        }
        // A repeated key replaces the earlier value, and a section that appears twice gathers its
        // keys in one map.
        found->second[key] = Variant(value);
    }

    // Adds to io_sections without clearing it. When a line fails, the entries from the lines
    // before it stay in the map.
    bool IniFileConfigurationReader::LoadConfiguration(SectionMap& io_sections,
                                                       const vireo_wstring& in_directory,
                                                       const vireo_wstring& in_file,
                                                       const vireo_wstring* in_filter)
    {
        VIREO_TRACE(1, "%s/%s : [%s]", in_directory.GetAsUTF8().c_str(),
                    in_file.GetAsUTF8().c_str(),
                    (nullptr == in_filter) ? "" : in_filter->GetAsUTF8().c_str());
        // Reset before the search, so that a failed open does not leave the name from an earlier
        // load. It is set again before parsing and so survives a parse error.
        m_loadedFile = vireo_wstring(L"");
        std::unique_ptr<TextFile> file(OpenIniFile(in_directory, in_file));
        if (!file)
        {
            VIREO_TRACE(1, "Couldn't open file:");
            return false;
        }
        m_loadedFile = file->GetName();
        vireo_wstring filter;
        if (nullptr != in_filter)
        {
            filter = *in_filter;
            // Section names are upper-cased as they are read; the copy brings the filter to the
            // same form and leaves the caller's string alone.
            filter.ToUpper();
        }
        const vireo_wstring* const filterPtr = (nullptr == in_filter) ? nullptr : &filter;
        vireo_wstring section;
        vireo_uint64 lineNumber = 0;
        std::string line;
        try
        {
            while (file->ReadLine(line))
            {
                VIREO_TRACE(3, "Line=\"%llu\"", static_cast<unsigned long long>(lineNumber));
                ParseLine(line, section, io_sections, filterPtr);
                ++lineNumber;
            }
        }
        catch (...)
        {
            // Whatever was thrown leaves as a ProductException with path and line number; the
            // original message goes to the trace only.
            const std::string path = file->GetName().GetAsUTF8();
            const std::string message = ErrorException::GetCurrentExceptionMessage().GetAsUTF8();
            VIREO_TRACE(1, "Error while reading/parsing line %llu of '%s': %s",
                        static_cast<unsigned long long>(lineNumber), path.c_str(), message.c_str());
            std::vector<vireo_wstring> params;
            params.push_back(file->GetName());
            params.push_back(vireo_wstring(std::to_string(lineNumber)));
            VIREO_THROW(ProductException(LocalizableDiagnostic(SUPPORT_ERROR, L"IniParseError", params)));
        }
        return true;
    }

    bool IniFileConfigurationReader::LoadConfiguration(KeyMap& out_keys,
                                                       const vireo_wstring& in_directory,
                                                       const vireo_wstring& in_file,
                                                       const vireo_wstring* in_filter,
                                                       bool /* in_unused */)
    {
        // Without a filter the whole file is loaded, but only the keys ahead of the first header
        // are handed out: those sit under the null name that the section starts with.
        SectionMap sections(out_keys.key_comp());
        vireo_wstring filter;
        if (nullptr != in_filter)
        {
            filter = *in_filter;
            filter.ToUpper();
        }
        const vireo_wstring* const filterPtr = (nullptr == in_filter) ? nullptr : &filter;
        if (!LoadConfiguration(sections, in_directory, in_file, filterPtr))
        {
            return false;
        }
        const vireo_wstring sectionName = (nullptr == filterPtr) ? vireo_wstring() : filter;
        auto found = sections.find(sectionName);
        if (sections.end() == found)
        {
            // A file that opened but lacks the section gives an empty map and true; false is kept
            // for a file that did not open.
            found = sections.emplace(sectionName, KeyMap(sections.key_comp())).first;
        }
        // Replaces the former contents. Nothing writes to out_keys earlier, so a false return or a
        // parse error leaves the caller's map as it was.
        out_keys = found->second;
        return true;
    }
}
}
