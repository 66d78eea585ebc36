#ifndef VIREO_SQLENGINE_PSERRORINFO_H
#define VIREO_SQLENGINE_PSERRORINFO_H

#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The error record of one parse: set at most once, by the parser's error
    // callback, and turned into a PSParserException when the parse ends.
    struct PSErrorInfo
    {
        // Clear: no error, empty key and message, position 0.
        PSErrorInfo() :
            m_hasError(false),
            m_errorMsgKey(Support::vireo_wstring::Empty()),
            m_hasMessage(false),
            m_message(Support::vireo_wstring::Empty()),
            m_errorPosition(0)
        {
        }

        // An error was recorded.
        bool m_hasError;

        // When not empty, the key raised in place of "ParsingFailure", with
        // m_msgParams as its parameters.
        Support::vireo_wstring m_errorMsgKey;
        std::vector<Support::vireo_wstring> m_msgParams;

        bool m_hasMessage;

        // The recorded error's text in the connection's locale, or its key
        // when the message source has no text for it.
        Support::vireo_wstring m_message;

        // The parser location's last_column when the error was recorded: one
        // more than the byte offset just behind the failing token.
        vireo_int32 m_errorPosition;
    };
}
}

#endif
