#ifndef VIREO_SUPPORT_CONNECTIONSETTINGPARSER_H
#define VIREO_SUPPORT_CONNECTIONSETTINGPARSER_H

#include <functional>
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
    // that it reads back as itself, raises an ErrorException of state HY000
    // and the SUPPORT_ERROR component. A connection string's refusal names
    // the part at fault by its number and, when the caller's KnownKeyTest
    // accepts it, by a key (the "...InValueOf" and "...AfterKey..." forms):
    // a part without "=" ("ConnStrFirstPartNotAPair", without parameters,
    // "ConnStrPartNotAPair" or "ConnStrPartAfterKeyNotAPair"), a part
    // without a key ("ConnStrPartWithoutKey"), a key that holds "{" or "}"
    // ("ConnStrKeyHoldsBrace"), a value in braces that no
    // "}" closes ("ConnStrBraceNotClosed[InValueOf]") or that more text
    // follows before the ";" ("ConnStrTextAfterBrace[InValueOf]"), and a NUL
    // anywhere ("ConnStrHoldsNul[InValueOf]"). Every other refusal is
    // SupportException VE_ERR_PARSE_CONN_STR ("InvalidConnStr") without
    // parameters. Neither the text nor a value, nor a key the test does not
    // accept, ever goes into the error or the trace: a malformed part may be
    // the rest of a secret. A failed parse leaves in the maps what it added
    // before the failing entry.
    //
    // A value the driver writes into the head of its requests (the caller's
    // RequestHeadKeyTest accepts its key) is refused with 08001 when it holds
    // a control character: CheckRequestHeadValue.
    class ConnectionSettingParser
    {
    public:
        typedef std::map<vireo_wstring, Variant, vireo_wstring::CaseInsensitiveComparator>
            SettingsMap;
        typedef std::map<vireo_wstring, ConnectionSetting,
                         vireo_wstring::CaseInsensitiveComparator>
            RequestMap;

        // Whether a refusal may name a key: only keys the driver reads.
        typedef std::function<bool(const vireo_wstring&)> KnownKeyTest;

        // Whether the driver writes a key's value into the head of its
        // requests: a header, the request line or the signature's scope.
        typedef std::function<bool(const vireo_wstring&)> RequestHeadKeyTest;

        // "KEY=value;..." into io_settings (braces removed, "}}" undone) and
        // io_rawValues (the value as written); the first occurrence of a key
        // wins, and only its value is checked with in_isRequestHeadKey.
        // True when "DRIVER" occurs before "DSN". Without a test no refusal
        // names a key, and without the second no value is checked.
        static bool ParseConnectionString(const vireo_wstring& in_connectionString,
                                          SettingsMap& io_settings, SettingsMap& io_rawValues,
                                          const KnownKeyTest& in_isKnownKey = KnownKeyTest(),
                                          const RequestHeadKeyTest& in_isRequestHeadKey = RequestHeadKeyTest());

        // Refuses in_value (UTF-8), the value of in_key, which the driver
        // writes into the head of its requests, when it holds a control
        // character (below U+0020, or U+007F): a CR or LF there would end a
        // header's line and start lines of the value's making, and the others
        // corrupt it. An ErrorException of state 08001 and the SUPPORT_ERROR
        // component naming the key and the character: "ConnStrHoldsControlInValueOf"
        // with in_part, the value's part of the connection string (from 1),
        // or "SettingHoldsControl" for a value from elsewhere (in_part 0).
        static void CheckRequestHeadValue(const vireo_wstring& in_key, const std::string& in_value,
                                          vireo_int32 in_part);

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
