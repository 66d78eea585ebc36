#ifndef VIREO_SUPPORT_CONNECTIONSETTINGPARSER_H
#define VIREO_SUPPORT_CONNECTIONSETTINGPARSER_H

#include <map>

#include "Support/ConnectionSetting.h"
#include "Support/Variant.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Connection strings and browse-connect strings to and from settings
    // maps whose keys compare without regard to case. Stateless.
    //
    // Every malformed string, and every key the builders cannot write so
    // that it reads back as itself, raises SupportException
    // VE_ERR_PARSE_CONN_STR ("InvalidConnStr") without parameters; a part of
    // a connection string without "=" before its ";" or the end raises
    // HY000 "ConnStrFirstPartNotAPair", or "ConnStrPartNotAPair" with the
    // key of the part before it. Neither the text nor a value ever goes into
    // the error or the trace. A failed parse leaves in the maps what it
    // added before the failing entry.
    class ConnectionSettingParser
    {
    public:
        typedef std::map<vireo_wstring, Variant, vireo_wstring::CaseInsensitiveComparator>
            SettingsMap;
        typedef std::map<vireo_wstring, ConnectionSetting,
                         vireo_wstring::CaseInsensitiveComparator>
            RequestMap;

        // "KEY=value;..." into io_settings (braces removed, "}}" undone) and
        // io_rawValues (the value as written); the first occurrence of a key
        // wins. True when "DRIVER" occurs before "DSN".
        static bool ParseConnectionString(const vireo_wstring& in_connectionString,
                                          SettingsMap& io_settings, SettingsMap& io_rawValues);

        // A browse-connect string ("*KEY:Label={a,b};KEY2=?;...") into
        // settings; a key named twice, in any case, is invalid. Keys are
        // stored upper-cased.
        static void ParseConnectionString(const vireo_wstring& in_browseString,
                                          RequestMap& io_settings);

        // Every entry as KEY=value; with each value formatted here
        // (FormatAttrValue), the DRIVER entry (in_driverFirst) or the DSN
        // entry first. Hand it plain values, never raw ones. A key that is
        // empty or holds "=", ";", "{" or "}" is refused.
        static vireo_wstring BuildConnectionString(const SettingsMap& in_settings,
                                                   bool in_driverFirst);

        // The same with every value written as stored, for a map whose
        // values are already in connection-string form (raw values as
        // typed, or FormatAttrValue results).
        static vireo_wstring BuildConnectionStringFromStoredValues(const SettingsMap& in_settings,
                                                                   bool in_driverFirst);

        // The browse-connect string of the settings; values are protected
        // so that the browse-connect parse gives them back. Keys are refused
        // as above and also when they hold ":"; labels when they hold "=".
        static vireo_wstring BuildConnectionString(const RequestMap& in_settings);

        // Braced, with every "}" doubled, when the value holds one of
        // ! ( ) * , ; = ? @ [ ] { } or begins with white space; otherwise
        // unchanged.
        static vireo_wstring FormatAttrValue(const vireo_wstring& in_value);

    private:
        ConnectionSettingParser() = delete;

        static vireo_wstring BuildSettingsString(const SettingsMap& in_settings,
                                                 bool in_driverFirst, bool in_formatValues);
    };
}
}

#endif
