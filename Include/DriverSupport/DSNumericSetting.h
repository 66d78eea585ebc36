#ifndef VIREO_DRIVERSUPPORT_DSNUMERICSETTING_H
#define VIREO_DRIVERSUPPORT_DSNUMERICSETTING_H

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // A whole-number connection setting, read with the range of values its
    // consumer can honour. A value outside it fails the connect: it is never
    // clamped, replaced by a default or taken as "no limit" without a word.
    class DSNumericSetting
    {
    public:
        // in_text as a decimal whole number (an optional sign, then digits
        // only) from in_minimum to in_maximum. Anything else (blanks, a
        // fraction, text that is no number, digits beyond 64 bits, a number
        // out of the range) raises an ErrorException of state 08001
        // (DIAG_CLIENT_CANT_CONNECT), component 110, key "DSSettingNotInRange"
        // with the key, the text as given, the minimum and the maximum.
        static vireo_int64 Parse(const Support::vireo_wstring& in_key, const Support::vireo_wstring& in_text,
                                 vireo_int64 in_minimum, vireo_int64 in_maximum);

        // A log file's size in bytes, as the log files take it
        // (FileHandler::ReadMaxFileSize): 0 to 4294967295, with K, M or G if
        // given. Anything else raises 08001 "DSSettingSizeNotInRange" with the
        // key, the text as given and the largest size.
        static vireo_uint32 ParseLogFileSize(const Support::vireo_wstring& in_key,
                                             const Support::vireo_wstring& in_text);
    };
}
}

#endif
