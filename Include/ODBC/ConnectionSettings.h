#ifndef VIREO_ODBC_CONNECTIONSETTINGS_H
#define VIREO_ODBC_CONNECTIONSETTINGS_H

#include <sql.h>

#include <vector>

#include "RUR/ConnectionSettingsRequest.h"
#include "Support/ConnectionSettingParser.h"
#include "Support/ErrorException.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class ODBCSemantics;
}

namespace ODBC
{
    class Connection;
    class ODBCConnectionSettingsRequest;

    // The settings of one connect call: the application's input, the DSN
    // entry and the "ODBC" section of odbc.ini, the settings the RUR
    // connection still asks for, and the strings built from them. It decides
    // only which source wins; every grammar question belongs to the
    // connection-string parser.
    //
    // Maps compare keys without case (the driver's ODBC semantics choose the
    // folding; the SQLConnect form always uses the default). The user-input
    // map holds values in connection-string form (as typed, or formatted when
    // the RUR connection processed them) and is what the output string is
    // built from. No lock: only the connection's own thread touches it.
    class ConnectionSettings
    {
    public:
        typedef RUR::RURConnSettingRequestMap SettingsMap;
        typedef Support::ConnectionSettingParser::RequestMap NeededSettingsMap;

        // Empty settings.
        explicit ConnectionSettings(Connection& in_connection);

        // The settings of SQLConnect: the arguments, the DSN entry and the
        // "ODBC" section. A null uid or pwd is not added.
        ConnectionSettings(const Support::vireo_wstring& in_dsn, const Support::vireo_wstring& in_uid,
                           const Support::vireo_wstring& in_pwd, Connection& in_connection);

        // Parses the string, then reads the DSN entry unless DRIVER came
        // before DSN. Neither key is "InvalidConnStr"; a malformed string is
        // the parser's error.
        ConnectionSettings(const Support::vireo_wstring& in_connStr, Connection& in_connection);

        ~ConnectionSettings();

        // The driver's semantics object, whose hooks shape connecting; it
        // must exist.
        static RUR::ODBCSemantics& GetODBCSemantics();

        // A new object with copies of every map and flag.
        ConnectionSettings* Clone() const;

        // Replaces every map and flag by the other's (a browse rollback).
        ConnectionSettings& operator=(const ConnectionSettings& in_other);

        bool IsRequiredUnknownSettingsEmpty() const { return m_requiredUnknownSettings.empty(); }
        bool IsSettingClear() const { return m_isSettingClear; }

        const SettingsMap& RetrieveAllSettings() const { return m_masterSettings; }
        const SettingsMap& GetUserInputSettings() const { return m_userInputSettings; }

        // The required unknown keys, in key order; there must be one.
        std::vector<Support::vireo_wstring> GetMissingRequiredSettings() const;

        // The credential keys among them; empty when none is.
        std::vector<Support::vireo_wstring> GetMissingCredentials(Connection& in_connection) const;

        // An error of in_state (ODBC component) that names the missing keys
        // plainly: in_oneKeyMessage with the key when there is one,
        // in_severalKeysMessage with them all ("PWD, UID") otherwise.
        static Support::ErrorException MissingKeysError(Support::DiagState in_state,
                                                        const wchar_t* in_oneKeyMessage,
                                                        const wchar_t* in_severalKeysMessage,
                                                        const std::vector<Support::vireo_wstring>& in_keys);

        // Refers to the master and "ODBC" maps: must not outlive this object.
        // Owned by the caller.
        ODBCConnectionSettingsRequest* GetConnectionSettingRequest();

        // The completed connection string; "GenErr" while a required setting
        // is unknown.
        Support::vireo_wstring GetResultConnectionString(Connection& in_connection);

        // The completed string with the value of every key the RUR connection
        // calls sensitive or does not read replaced by "***", for reads of the connection
        // string attribute. Call it after GetResultConnectionString: it
        // reuses the user-input map as that left it.
        Support::vireo_wstring GetMaskedResultConnectionString(Connection& in_connection) const;

        // Writes the completed string and answers true when nothing required
        // is unknown; otherwise writes the browse string and answers false.
        // out_totalChars receives the full length; out_truncated tells a cut.
        bool GetResultConnectionString(Connection& in_connection, bool& out_truncated,
                                       wchar_t* out_connStr, const SQLSMALLINT& in_outChars,
                                       SQLSMALLINT* out_totalChars);

        void LoadSettings(const Support::vireo_wstring& in_connStr);

        // One negotiation step with the RUR connection: "UnableToEstConn"
        // with the keys it asks for again although they were given.
        void UpdateSettings(Connection* in_connection);

        // The negotiation through the RUR connection's dialog: 0 when done,
        // SQL_NO_DATA when the dialog was not completed.
        SQLRETURN UpdateSettingsWithDialog(Connection* in_connection, void* in_window,
                                           SQLUSMALLINT in_completion);

        // A browse follow-up: false (settings unchanged) when it does not
        // answer exactly what was asked; "ConnAttrAlreadyPresent" or
        // "NonRequestedConnAttr" for a key that was not asked for, and
        // "NonRequestedUnknownConnAttr", which names none, for a key the
        // driver does not read.
        bool AddAdditionalSettings(Connection* in_connection, const Support::vireo_wstring& in_text);

        // The browse restart from the DSN or DRIVER key alone.
        void RemoveExceptDSNOrDriver();

        // Drops UID and PWD and the settings still needed.
        void RemoveUidPwdSettings();

        void ClearRequiredAndOptionalSettings();
        void ClearAllSettings();

    private:
        ConnectionSettings(const ConnectionSettings&) = delete;

        // Behaviour 0 for every map.
        ConnectionSettings(Connection& in_connection, bool in_defaultComparator);

        void SetComparator(Support::vireo_wstring::CaseInsensitiveBehaviour in_behaviour);
        Support::vireo_wstring::CaseInsensitiveBehaviour GetComparatorForConnStrings() const;

        void AddConnectArgument(const wchar_t* in_key, const Support::vireo_wstring& in_value);

        void InitializeFromDSN(const Support::vireo_wstring& in_dsn);
        void LoadDSNSettings(const Support::vireo_wstring& in_dsn);
        void LoadODBCSettings();
        void LoadFromOdbcIni(const Support::vireo_wstring& in_section, SettingsMap& io_settings);

        void MergeMapContents(const SettingsMap& in_settings, bool in_overwrite);
        void MergeMapContents(RUR::RURConnSettingResponseMap& io_response);
        void MergeMapContents(const ODBCConnectionSettingsRequest& in_request);

        bool CheckRequestCSMap(Connection* in_connection, const SettingsMap& in_settings);

        void RetrieveWholeConnectionString(Connection& in_connection, wchar_t* out_connStr,
                                           SQLSMALLINT in_outChars, SQLSMALLINT* out_totalChars,
                                           bool& out_truncated);
        void RetrieveUnknownsAsConnectionString(wchar_t* out_connStr, SQLSMALLINT in_outChars,
                                                SQLSMALLINT* out_totalChars,
                                                bool& out_truncated) const;

        // Whether the RUR connection reads the key: no other key is logged
        // or named in an error, since it may be the rest of a secret whose
        // ";" was not braced.
        bool IsKnownKey(const Support::vireo_wstring& in_key) const;
        Support::ConnectionSettingParser::KnownKeyTest GetKnownKeyTest() const;

        // The RUR connection's IsRequestHeadAttribute: the keys whose values
        // a connection string may not give with control characters.
        Support::ConnectionSettingParser::RequestHeadKeyTest GetRequestHeadKeyTest() const;

        // One INFO line per entry of a known key, the value masked for a
        // sensitive key; then one line with the count of the others.
        void LogSettings(const char* in_function, const char* in_what,
                         const SettingsMap& in_settings) const;
        void LogHiddenSettings(const char* in_function, const char* in_what, vireo_size_t in_count) const;
        // in_mask for a sensitive key, else the value as a log shows it
        // (Support::SettingValueMask: a URL's user part masked).
        std::string MaskFor(const Support::vireo_wstring& in_key, const std::string& in_value,
                            const char* in_mask) const;

        Connection& m_connection;
        SettingsMap m_masterSettings;
        NeededSettingsMap m_requiredUnknownSettings;
        NeededSettingsMap m_optionalUnknownSettings;
        SettingsMap m_userInputSettings;
        SettingsMap m_odbcSectionSettings;
        bool m_isSettingClear;
        bool m_connectByDriver;
    };
}
}

#endif
