#ifndef VIREO_DRIVERSUPPORT_DSCHOICESETTING_H
#define VIREO_DRIVERSUPPORT_DSCHOICESETTING_H

#include <cstddef>

#include "Support/LogLevel.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // A connection setting that takes one of a few words: a switch, a
    // keyword or a log level. Any other text fails the connect with state
    // 08001 (DIAG_CLIENT_CANT_CONNECT), component 110, naming the key, the
    // text as given and what the key takes: a misspelt word is never read as
    // a default or as the opposite of what was meant.
    class DSChoiceSetting
    {
    public:
        // True for "1", "true", "yes", "on", "enabled", "t" and "y", false for
        // "0", "false", "no", "off", "disabled", "f" and "n", each in any
        // case. Anything else raises "DSSettingNotABoolean" with the key and
        // the text.
        static bool ParseBoolean(const Support::vireo_wstring& in_key, const Support::vireo_wstring& in_text);

        // The index of the word among in_words that equals in_text in any
        // case. Anything else raises "DSSettingNotAWord" with the key, the
        // text and the words, quoted and separated by commas.
        static vireo_int32 ParseWord(const Support::vireo_wstring& in_key, const Support::vireo_wstring& in_text,
                                     const char* const* in_words, std::size_t in_count);

        template <std::size_t N>
        static vireo_int32 ParseWord(const Support::vireo_wstring& in_key, const Support::vireo_wstring& in_text,
                                     const char* const (&in_words)[N])
        {
            return ParseWord(in_key, in_text, in_words, N);
        }

        // A log level as RURLogger::ReadLogLevel takes it (0 to 6, or the
        // level's name, in any case, optionally after "LOG_"). Anything else
        // raises "DSSettingNotALogLevel" with the key and the text.
        static Support::LogLevel ParseLogLevel(const Support::vireo_wstring& in_key, const Support::vireo_wstring& in_text);

    private:
        DSChoiceSetting() = delete;
    };
}
}

#endif
