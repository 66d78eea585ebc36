/*
 * Parses one HTTP POST that a browser sends to the local listener and keeps its headers and form
 * fields for lookup. Parse feeds lines to ParsePostRequest, which picks the handler by m_stage;
 * the stage moves from request line to headers to body to finished. A handler that rejects a line
 * throws, and Parse turns that into a result code. The Retrieve methods are useful only after the
 * body has been parsed, since they read the fields it stored.
 */
#include "DriverIamSupport/Parser.h"

#include <strings.h>

#include <cctype>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "DriverIamSupport/IAMConstants.h"
#include "Support/ILogger.h"
#include "Support/SettingValueMask.h"

using Vireo::DriverIamSupport::IAM_LOG_COMPONENT;

namespace
{
    constexpr const char* PARSER_CLASS = "Parser";
    constexpr const char* FORM_CONTENT_TYPE = "application/x-www-form-urlencoded";
    constexpr const char* MASKED_VALUE = " *****";
    // A browser sends the loopback listener the cookies of every local web
    // page, whatever its port.
    const char* const SECRET_HEADERS[] = { "Cookie", "Authorization", "Proxy-Authorization" };

    // A header line as the log shows it, split at in_colon (npos: none):
    // its name's control characters escaped (a local page can send any
    // byte), the user part of a URL in its value masked (a browser may name
    // the login URL, user and password included, in Origin or Referer), and
    // a secret header's value not at all.
    std::string HeaderLineForLog(const std::string& in_line, std::string::size_type in_colon)
    {
        using Vireo::Support::SettingValueMask;
        if (std::string::npos == in_colon)
        {
            return SettingValueMask::ForLog(Vireo::Support::vireo_wstring(), in_line);
        }
        const std::string name = in_line.substr(0, in_colon);
        const std::string shownName = SettingValueMask::EscapeControls(name);
        // HTTP header names ignore case, so "cookie" has to be masked as well as "Cookie".
        for (const char* secret : SECRET_HEADERS)
        {
            if (0 == strcasecmp(secret, name.c_str()))
            {
                return shownName + ":" + MASKED_VALUE;
            }
        }
        return shownName + ":" + SettingValueMask::ForLog(name, in_line.substr(in_colon + 1));
    }
}

Parser::Parser(Vireo::Support::ILogger* in_logger,
               const std::string& in_method,
               const std::string& in_path,
               const std::string& in_version,
               std::int32_t in_headerLimit) :
    m_method(in_method),
    m_path(in_path),
    m_version(in_version),
    m_headerLimit(in_headerLimit),
    m_logger(in_logger),
    m_stage(STAGE_REQUEST_LINE),
    m_headerBytes(0)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "Parser");
}

// A stream that gave no line at all gets its own result, so a connection closed without data isn't
// reported as malformed. getline removes the "\n" but leaves the "\r", and it also returns a last
// line that has no newline, as a form body usually is.
std::int32_t Parser::Parse(std::istream& io_stream)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "Parse");
    bool isAnyLineRead = false;
    std::string line;
    while (std::getline(io_stream, line))
    {
        isAnyLineRead = true;
        try
        {
            ParsePostRequest(line);
        }
        catch (const std::exception& e)
        {
            DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "Parse", "%s", e.what());
            return IsFinished() ? PARSE_COMPLETE : PARSE_MALFORMED;
        }
    }
    if (IsFinished())
    {
        return PARSE_COMPLETE;
    }
    return isAnyLineRead ? PARSE_MALFORMED : PARSE_NOTHING_READ;
}

void Parser::ParsePostRequest(const std::string& in_line)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "ParsePostRequest");
    switch (m_stage)
    {
        case STAGE_REQUEST_LINE:
            // The body line carries the code or the SAML response: never logged.
            DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "ParsePostRequest", "request line: %s",
                      Vireo::Support::SettingValueMask::ForLog(Vireo::Support::vireo_wstring(), in_line).c_str());
            ParseRequestLine(in_line);
            break;
        case STAGE_HEADERS:
            // Logged where it is split.
            ParseHeaderLine(in_line);
            break;
        case STAGE_BODY:
        {
            // Both headers must be present and match exactly. The length is compared as text with
            // the size of this one line: for "code=abc" only "8" passes. The type is compared
            // whole, so one followed by a parameter is rejected.
            const std::string* const contentType = FindHeader("Content-Type");
            const std::string* const contentLength = FindHeader("Content-Length");
            if ((nullptr == contentType) || (nullptr == contentLength) || (FORM_CONTENT_TYPE != *contentType) ||
                (std::to_string(in_line.size()) != *contentLength))
            {
                throw std::runtime_error("Can't start parsing body as header contains invalid information.");
            }
            ParseBodyLine(in_line);
            break;
        }
        // Lines after the body are ignored.
        default:
            break;
    }
}

void Parser::ParseRequestLine(const std::string& in_line)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "ParseRequestLine");
    // Splitting on whitespace also drops the trailing "\r". Exactly three words must remain and
    // match, case included; a query string after the path makes the second one differ.
    std::istringstream words(in_line);
    std::vector<std::string> parts;
    std::string word;
    while (words >> word)
    {
        parts.push_back(word);
    }
    if ((3 != parts.size()) || (m_method != parts[0]) || (m_path != parts[1]) || (m_version != parts[2]))
    {
        throw std::runtime_error("Request line contains wrong information.");
    }
    m_stage = STAGE_HEADERS;
}

void Parser::ParseHeaderLine(const std::string& in_line)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "ParseHeaderLine");
    const std::string::size_type colon = in_line.find(':');
    DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "ParseHeaderLine", "request line: %s",
              HeaderLineForLog(in_line, colon).c_str());
    // The "\n" is already gone, so the blank line that ends the headers is a lone "\r".
    if ("\r" == in_line)
    {
        m_stage = STAGE_BODY;
        return;
    }
    // Each line is shorter than the whole request, which the stream caps.
    m_headerBytes += static_cast<std::int32_t>(in_line.size());
    // The limit covers all header lines together, not each one.
    if ((std::string::npos == colon) || (m_headerBytes > m_headerLimit))
    {
        throw std::runtime_error("Received invalid header line.");
    }
    std::string value;
    // Drops every whitespace character, inside the value too: " 27\r" becomes "27", which the
    // body's length check needs, and "a b" becomes "ab".
    for (std::string::size_type i = colon + 1; i < in_line.size(); ++i)
    {
        if (0 == std::isspace(static_cast<unsigned char>(in_line[i])))
        {
            value += in_line[i];
        }
    }
    m_headers.emplace(in_line.substr(0, colon), value);
}

// In "code=abc&state=x" the "&" is at 8, so the first piece is "code=abc" and the next search
// starts at 9. Each piece splits at its first "=", so later ones, such as base64 padding, stay in
// the value. Values are stored as sent, with no percent-decoding. A piece without "=", including
// the empty one after a trailing "&", is an error.
void Parser::ParseBodyLine(const std::string& in_line)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "ParseBodyLine");
    std::string::size_type start = 0;
    for (;;)
    {
        const std::string::size_type end = in_line.find('&', start);
        const std::string piece = in_line.substr(start, (std::string::npos == end) ? std::string::npos : end - start);
        const std::string::size_type equals = piece.find('=');
        if (std::string::npos == equals)
        {
            throw std::runtime_error("Received invalid body line.");
        }
        m_parameters.emplace(piece.substr(0, equals), piece.substr(equals + 1));
        if (std::string::npos == end)
        {
            break;
        }
        start = end + 1;
    }
    m_stage = STAGE_FINISHED;
}

bool Parser::IsFinished() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "IsFinished");
    return STAGE_FINISHED == m_stage;
}

std::string Parser::RetrieveAuthCode(const std::string& in_state) const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "RetrieveAuthCode");
    const std::string* const code = FindParameter("code");
    const std::string* const state = FindParameter("state");
    // The code is given out only if the request carries the state the caller expects, which ties
    // the answer to the caller's own sign-in. A missing field and a wrong state both give an empty
    // text.
    return ((nullptr != code) && (nullptr != state) && (in_state == *state)) ? *code : std::string();
}

std::string Parser::RetrieveSamlResponse() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PARSER_CLASS, "RetrieveSamlResponse");
    const std::string* const response = FindParameter("SAMLResponse");
    // Empty for both a missing field and one sent without a value.
    return (nullptr != response) ? *response : std::string();
}

// The pointer leads into m_parameters, so it must not outlive the parser. Null means the field is
// absent, which differs from an empty value.
const std::string* Parser::FindParameter(const std::string& in_name) const
{
    const auto found = m_parameters.find(in_name);
    return (m_parameters.end() == found) ? nullptr : &found->second;
}

const std::string* Parser::FindHeader(const std::string& in_name) const
{
    const auto found = m_headers.find(in_name);
    return (m_headers.end() == found) ? nullptr : &found->second;
}
