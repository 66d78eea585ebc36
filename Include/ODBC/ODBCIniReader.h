#ifndef VIREO_ODBC_ODBCINIREADER_H
#define VIREO_ODBC_ODBCINIREADER_H

#include "RUR/ConnectionSettingsRequest.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace ODBC
{
    // Reads odbc.ini and odbcinst.ini through the driver manager's installer
    // library, which knows where the user's and the system's files are. The
    // library is found on the first read and kept process-wide.
    class ODBCIniReader
    {
    public:
        enum Source
        {
            ODBC_INI = 0,
            ODBCINST_INI = 1
        };

        // Adds every key of the section, trimmed, with its value as a wide
        // string; a key already in io_settings gets the value from the file.
        // A missing section or file adds nothing. Raises
        // "NoSQLGetPrivateProfileString" when no installer library can be
        // loaded (the next read tries again),
        // "SQLGetPrivateProfileStringGetKeysFailed" (section, file) and
        // "SQLGetPrivateProfileStringGetValueFailed" (key, section, file),
        // keeping the keys read before. in_log may be null.
        static void GetKeyValuePairs(Source in_source, const Support::vireo_wstring& in_section,
                                     RUR::RURConnSettingRequestMap& io_settings,
                                     Support::ILogger* in_log);

        // Drops the installer library, so that the next read loads it again;
        // nothing to do while none is loaded. An installer without the hook
        // that empties its cache stays loaded in the process (only the
        // reader's hold on it goes). Must not overlap a read.
        static void UnloadODBCInstLib();

    private:
        ODBCIniReader() = delete;
    };
}
}

#endif
