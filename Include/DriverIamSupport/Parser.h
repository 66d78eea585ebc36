#ifndef VIREO_DRIVERIAMSUPPORT_PARSER_H
#define VIREO_DRIVERIAMSUPPORT_PARSER_H

#include <cstdint>
#include <istream>
#include <string>
#include <unordered_map>

namespace Vireo
{
namespace Support
{
    class ILogger;
}
}

// The parser of one form post to the redirect listener, fed line by line.
// Values are kept exactly as received: nothing is percent-decoded.
class Parser
{
public:
    // What Parse found.
    enum ParseResult : std::int32_t
    {
        PARSE_COMPLETE = 0,
        PARSE_MALFORMED = 1,
        PARSE_NOTHING_READ = 2
    };

    Parser(Vireo::Support::ILogger* in_logger,
           const std::string& in_method,
           const std::string& in_path,
           const std::string& in_version,
           std::int32_t in_headerLimit);

    // Reads lines until the stream ends or a line is refused.
    std::int32_t Parse(std::istream& io_stream);

    // Hands in_line to the handler of the current stage.
    void ParsePostRequest(const std::string& in_line);

    // The stage handlers; each raises std::runtime_error on bad input and
    // then leaves the stage where it was.
    void ParseRequestLine(const std::string& in_line);
    void ParseHeaderLine(const std::string& in_line);
    void ParseBodyLine(const std::string& in_line);

    bool IsFinished() const;

    // The form field "code" when the form's "state" equals in_state exactly;
    // otherwise "".
    std::string RetrieveAuthCode(const std::string& in_state) const;

    // The form field "SAMLResponse", or "".
    std::string RetrieveSamlResponse() const;

    // The value of a form field or header (names compared exactly); null
    // when absent.
    const std::string* FindParameter(const std::string& in_name) const;
    const std::string* FindHeader(const std::string& in_name) const;

private:
    enum Stage : std::int32_t
    {
        STAGE_REQUEST_LINE = 0,
        STAGE_HEADERS = 1,
        STAGE_BODY = 2,
        STAGE_FINISHED = 3
    };

    std::string m_method;
    std::string m_path;
    std::string m_version;
    std::int32_t m_headerLimit;
    Vireo::Support::ILogger* m_logger;
    std::int32_t m_stage;
    std::int32_t m_headerBytes;
    std::unordered_map<std::string, std::string> m_headers;
    std::unordered_map<std::string, std::string> m_parameters;
};

#endif
