#include "Vozoro/TQResultSetBuffer.h"

#include <aws/core/utils/json/JsonSerializer.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Vozoro/TQConstants.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* BUFFER_CLASS = "TQResultSetBuffer";
        constexpr const char TOKEN_KEY[] = "\"NextToken\"";

        bool IsJsonBlank(char in_char)
        {
            return (' ' == in_char) || ('\t' == in_char) || ('\n' == in_char) || ('\r' == in_char);
        }

        // Four hexadecimal digits at in_text; -1 when they are not.
        long ReadHex4(const std::string& in_text, size_t in_at)
        {
            if (in_at + 4 > in_text.size())
            {
                return -1;
            }
            long value = 0;
            for (size_t i = in_at; i < in_at + 4; ++i)
            {
                const char c = in_text[i];
                int digit = 0;
                if (('0' <= c) && (c <= '9'))
                {
                    digit = c - '0';
                }
                else if (('a' <= c) && (c <= 'f'))
                {
                    digit = c - 'a' + 10;
                }
                else if (('A' <= c) && (c <= 'F'))
                {
                    digit = c - 'A' + 10;
                }
                else
                {
                    return -1;
                }
                value = value * 16 + digit;
            }
            return value;
        }

        void AppendUtf8(unsigned long in_codePoint, std::string& io_text)
        {
            if (in_codePoint < 0x80)
            {
                io_text += static_cast<char>(in_codePoint);
            }
            else if (in_codePoint < 0x800)
            {
                io_text += static_cast<char>(0xC0 | (in_codePoint >> 6));
                io_text += static_cast<char>(0x80 | (in_codePoint & 0x3F));
            }
            else if (in_codePoint < 0x10000)
            {
                io_text += static_cast<char>(0xE0 | (in_codePoint >> 12));
                io_text += static_cast<char>(0x80 | ((in_codePoint >> 6) & 0x3F));
                io_text += static_cast<char>(0x80 | (in_codePoint & 0x3F));
            }
            else
            {
                io_text += static_cast<char>(0xF0 | (in_codePoint >> 18));
                io_text += static_cast<char>(0x80 | ((in_codePoint >> 12) & 0x3F));
                io_text += static_cast<char>(0x80 | ((in_codePoint >> 6) & 0x3F));
                io_text += static_cast<char>(0x80 | (in_codePoint & 0x3F));
            }
        }

        // The JSON string that starts after the quote at in_at, unescaped.
        // False for a string that is cut off or holds a bad escape.
        bool ReadJsonString(const std::string& in_text, size_t in_at, std::string& out_value)
        {
            out_value.clear();
            for (size_t i = in_at; i < in_text.size(); ++i)
            {
                const char c = in_text[i];
                if ('"' == c)
                {
                    return true;
                }
                if ('\\' != c)
                {
                    out_value += c;
                    continue;
                }
                if (++i >= in_text.size())
                {
                    return false;
                }
                switch (in_text[i])
                {
                    case '"': out_value += '"'; break;
                    case '\\': out_value += '\\'; break;
                    case '/': out_value += '/'; break;
                    case 'b': out_value += '\b'; break;
                    case 'f': out_value += '\f'; break;
                    case 'n': out_value += '\n'; break;
                    case 'r': out_value += '\r'; break;
                    case 't': out_value += '\t'; break;
                    case 'u':
                    {
                        long unit = ReadHex4(in_text, i + 1);
                        if (unit < 0)
                        {
                            return false;
                        }
                        i += 4;
                        unsigned long codePoint = static_cast<unsigned long>(unit);
                        if ((0xD800 <= unit) && (unit < 0xDC00) && (i + 2 < in_text.size()) &&
                            ('\\' == in_text[i + 1]) && ('u' == in_text[i + 2]))
                        {
                            const long low = ReadHex4(in_text, i + 3);
                            if ((0xDC00 <= low) && (low < 0xE000))
                            {
                                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) +
                                            (static_cast<unsigned long>(low) - 0xDC00);
                                i += 6;
                            }
                        }
                        AppendUtf8(codePoint, out_value);
                        break;
                    }
                    default: return false;
                }
            }
            return false;
        }

        // The next quoted "NextToken" at or after in_from. memmem, not
        // std::string::find: the body is mostly quotes, at each of which
        // find would stop to compare.
        size_t FindTokenKey(const std::string& in_body, size_t in_from)
        {
            if (in_from >= in_body.size())
            {
                return std::string::npos;
            }
            const void* found = memmem(in_body.data() + in_from, in_body.size() - in_from, TOKEN_KEY,
                                       sizeof(TOKEN_KEY) - 1);
            return (nullptr == found) ? std::string::npos
                                      : static_cast<size_t>(static_cast<const char*>(found) - in_body.data());
        }

        // The value of the member "NextToken" found by a scan of the raw
        // text: a key is the only place where the quoted name is followed by
        // a colon. False when no such member with a string value is found.
        bool ScanToken(const std::string& in_body, std::string& out_token)
        {
            const size_t keyLength = sizeof(TOKEN_KEY) - 1;
            for (size_t at = FindTokenKey(in_body, 0); std::string::npos != at;
                 at = FindTokenKey(in_body, at + keyLength))
            {
                size_t i = at + keyLength;
                while ((i < in_body.size()) && IsJsonBlank(in_body[i]))
                {
                    ++i;
                }
                if ((i >= in_body.size()) || (':' != in_body[i]))
                {
                    continue;
                }
                ++i;
                while ((i < in_body.size()) && IsJsonBlank(in_body[i]))
                {
                    ++i;
                }
                if ((i < in_body.size()) && ('"' == in_body[i]) && ReadJsonString(in_body, i + 1, out_token))
                {
                    return true;
                }
                out_token.clear();
                return false;
            }
            return false;
        }
    }

    ErrorException TQResultSetBuffer::MakeUnknownFetchError(const std::string& in_cause)
    {
        return ErrorException(DIAG_GENERAL_ERROR, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQUnknownFetchError"),
                              std::vector<vireo_wstring>{ vireo_wstring(in_cause, ENC_UTF8) });
    }

    ErrorException TQResultSetBuffer::MakeMalformedTextError(const std::string& in_problem,
                                                             const std::string& in_text)
    {
        if (in_text.size() <= MAX_QUOTED_TEXT)
        {
            return MakeUnknownFetchError(in_problem + ": " + in_text);
        }
        // Cut before a UTF-8 continuation byte, never inside a character.
        std::size_t length = MAX_QUOTED_TEXT;
        while ((0 < length) && (0x80 == (static_cast<unsigned char>(in_text[length]) & 0xC0)))
        {
            --length;
        }
        return MakeUnknownFetchError(in_problem + ": " + in_text.substr(0, length) + "... (" +
                                     std::to_string(in_text.size()) + " bytes)");
    }

    TQResultSetBuffer::TQResultSetBuffer(ILogger* in_log) :
        m_httpResponseCode(0), m_numRows(0), m_log(in_log), m_hasParsed(false)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "TQResultSetBuffer");
    }

    TQResultSetBuffer::~TQResultSetBuffer()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "~TQResultSetBuffer");
    }

    void TQResultSetBuffer::SetNumRows(vireo_uint32 in_numRows)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "SetNumRows");
        m_numRows = in_numRows;
    }

    vireo_uint32 TQResultSetBuffer::GetNumRows()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetNumRows");
        if (!m_hasParsed)
        {
            ParseData();
        }
        return m_numRows;
    }

    TQResultSetBuffer::Outcome& TQResultSetBuffer::GetOutcome(bool in_parse)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetOutcome");
        if (in_parse && !m_hasParsed)
        {
            ParseData();
        }
        return m_outcome;
    }

    const Aws::Vozoro::VozoroError& TQResultSetBuffer::GetQueryResultOutcomeError() const
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetQueryResultOutcomeError");
        return m_outcome.GetError();
    }

    void TQResultSetBuffer::ResetHasParsedFlag()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "ResetHasParsedFlag");
        m_hasParsed = false;
    }

    void TQResultSetBuffer::SetEmptyPage()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "SetEmptyPage");
        m_rawResponseBody.clear();
        m_outcome = Outcome(Aws::Vozoro::Model::GetQueryResultsResult());
        m_numRows = 0;
        m_hasParsed = true;
    }

    void TQResultSetBuffer::GetTokenFromUnparsedResp(std::string& out_token)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "GetTokenFromUnparsedResp");
        out_token.clear();
        if (m_rawResponseBody.empty() || ScanToken(m_rawResponseBody, out_token))
        {
            return;
        }
        if (std::string::npos != m_rawResponseBody.find("NextToken"))
        {
            // A form the scan does not read: the parser decides, on this
            // thread, since the next request needs the token now.
            const Aws::Utils::Json::JsonValue json(m_rawResponseBody);
            if (json.WasParseSuccessful())
            {
                out_token = json.View().GetString("NextToken");
            }
        }
    }

    void TQResultSetBuffer::ParseData()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "ParseData");
        TRACE_LOG(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "ParseData", "Begin parsing JSON result.");
        // A page from a successful call always has a body; an empty or broken
        // one would otherwise read as the end of the result.
        if (m_rawResponseBody.empty())
        {
            throw MakeUnknownFetchError("The result page has an empty body.");
        }
        Aws::Utils::Json::JsonValue json(m_rawResponseBody);
        if (!json.WasParseSuccessful())
        {
            throw MakeUnknownFetchError("The result page is not valid JSON: " + json.GetErrorMessage());
        }
        Aws::VoririWebServiceResult<Aws::Utils::Json::JsonValue> result(
            std::move(json), Aws::Http::HeaderValueCollection(m_httpHeaders),
            static_cast<Aws::Http::HttpResponseCode>(m_httpResponseCode));
        m_outcome = Outcome(Aws::Vozoro::Model::GetQueryResultsResult(result));
        TRACE_LOG(m_log, TQ_LOG_COMPONENT, BUFFER_CLASS, "ParseData", "Finish parsing JSON result.");
        m_numRows = static_cast<vireo_uint32>(m_outcome.GetResult().GetResultSet().GetRows().size());
        m_hasParsed = true;
    }
}
}
