#include "Vozoro/TQEndpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/SettingValueMask.h"
#include "Support/vireo_string.h"
#include "Vozoro/TQConstants.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* SCHEME_SEPARATOR = "://";
        constexpr const char* SECURE_SCHEME = "https";
        constexpr const char* PLAIN_SCHEME = "http";
        constexpr size_t SCHEME_SEPARATOR_LENGTH = 3;
        constexpr unsigned long LARGEST_ENDPOINT_PORT = 65535;
        constexpr size_t LONGEST_PORT = 5;

        // The ranges are spelled out, so the locale plays no part. The first character outside
        // them ends the host in Parse, which then accepts nothing but ':' and a port there.
        bool IsHostCharacter(char in_char)
        {
            return (('a' <= in_char) && (in_char <= 'z')) || (('A' <= in_char) && (in_char <= 'Z')) ||
                   (('0' <= in_char) && (in_char <= '9')) || ('.' == in_char) || ('-' == in_char) ||
                   ('_' == in_char);
        }

        bool IsPort(const std::string& in_text)
        {
            // Length and digits are checked before std::stoul, which therefore can neither throw
            // nor overflow. Five digits still reach 99999, hence the range test below: "65535"
            // passes, "65536" and "0" do not.
            if (in_text.empty() || (LONGEST_PORT < in_text.size()) ||
                !std::all_of(in_text.begin(), in_text.end(), [](char c) { return ('0' <= c) && (c <= '9'); }))
            {
                return false;
            }
            const unsigned long port = std::stoul(in_text);
            return (0 < port) && (port <= LARGEST_ENDPOINT_PORT);
        }

        // Where the host begins: after the scheme, or at the start without one.
        size_t HostStart(const std::string& in_text)
        {
            const size_t separator = in_text.find(SCHEME_SEPARATOR);
            return (std::string::npos == separator) ? 0 : separator + SCHEME_SEPARATOR_LENGTH;
        }

        // The host of a URL whatever else it holds: what a refusal of plain
        // HTTP names, never the user part before it.
        std::string LooseHost(const std::string& in_text)
        {
            std::string authority = in_text.substr(HostStart(in_text));
            authority = authority.substr(0, authority.find_first_of("/?#"));
            authority = authority.substr(authority.find('@') + 1);
            if (!authority.empty() && ('[' == authority[0]))
            {
                // The brackets stay, as IsLoopbackHost expects. With no ']' the same wrap to 0
                // yields an empty host, which is not loopback.
                return authority.substr(0, authority.find(']') + 1);
            }
            return authority.substr(0, authority.find(':'));
        }

        // The text may carry a user name and password, so it is masked before it enters the
        // message.
        [[noreturn]] void ThrowMalformed(const wchar_t* in_key, const std::string& in_text)
        {
            throw ErrorException(DIAG_CLIENT_CANT_CONNECT, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQMalformedEndpoint"),
                                 std::vector<vireo_wstring>{ vireo_wstring(in_key),
                                                             vireo_wstring(SettingValueMask::MaskUserInfo(in_text),
                                                                           ENC_UTF8) });
        }
    }

    // Returns false instead of throwing, and leaves out_endpoint untouched unless the whole text
    // is accepted.
    bool TQEndpoint::Parse(const std::string& in_text, TQEndpoint& out_endpoint)
    {
        TQEndpoint endpoint;
        const size_t hostStart = HostStart(in_text);
        if (0 != hostStart)
        {
            endpoint.m_scheme = in_text.substr(0, hostStart - SCHEME_SEPARATOR_LENGTH);
            StrToLower(endpoint.m_scheme);
            if ((SECURE_SCHEME != endpoint.m_scheme) && (PLAIN_SCHEME != endpoint.m_scheme))
            {
                return false;
            }
        }
        std::string rest = in_text.substr(hostStart);
        // One closing slash is tolerated: "db/" reads as "db", while "db//" keeps a slash and
        // fails at the port check.
        if (!rest.empty() && ('/' == rest.back()))
        {
            rest.pop_back();
        }
        size_t hostEnd = 0;
        if (!rest.empty() && ('[' == rest[0]))
        {
            hostEnd = rest.find(']');
            in6_addr address = {};
            if ((std::string::npos == hostEnd) ||
                (1 != inet_pton(AF_INET6, rest.substr(1, hostEnd - 1).c_str(), &address)))
            {
                return false;
            }
            // Steps past the ']' so that the stored host keeps its brackets: for "[::1]:80" the
            // host is "[::1]" and the ':' is at index 5.
            ++hostEnd;
        }
        else
        {
            hostEnd = std::find_if_not(rest.begin(), rest.end(), IsHostCharacter) - rest.begin();
            if (0 == hostEnd)
            {
                return false;
            }
        }
        endpoint.m_host = rest.substr(0, hostEnd);
        if (hostEnd < rest.size())
        {
            // A lone trailing colon, as in "db:", gives an empty port, which IsPort refuses.
            endpoint.m_port = rest.substr(hostEnd + 1);
            if ((':' != rest[hostEnd]) || !IsPort(endpoint.m_port))
            {
                return false;
            }
        }
        out_endpoint = endpoint;
        return true;
    }

    TQEndpoint TQEndpoint::Read(const wchar_t* in_key, const std::string& in_text)
    {
        // Checked first and on the loose host: clear text must be refused as
        // such, whatever else is wrong with the URL.
        if (DoesStringBeginWithCI(in_text, std::string(PLAIN_SCHEME) + SCHEME_SEPARATOR) &&
            !IsLoopbackHost(LooseHost(in_text)))
        {
            throw ErrorException(DIAG_CLIENT_CANT_CONNECT, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQPlainHttpEndpoint"),
                                 std::vector<vireo_wstring>{ vireo_wstring(in_key),
                                                             vireo_wstring(LooseHost(in_text), ENC_UTF8) });
        }
        TQEndpoint endpoint;
        if (!Parse(in_text, endpoint))
        {
            ThrowMalformed(in_key, in_text);
        }
        return endpoint;
    }

    // Compares text and resolves no name. IPv6 loopback is recognised just in the spelling
    // "[::1]", brackets included.
    bool TQEndpoint::IsLoopbackHost(const std::string& in_host)
    {
        constexpr unsigned char LOOPBACK_NETWORK = 127;
        in_addr address = {};
        return IsEqualCI(in_host, std::string("localhost")) || ("[::1]" == in_host) ||
               ((1 == inet_pton(AF_INET, in_host.c_str(), &address)) &&
                (LOOPBACK_NETWORK == reinterpret_cast<const unsigned char*>(&address.s_addr)[0]));
    }

    std::string TQEndpoint::ToString() const
    {
        return (m_scheme.empty() ? std::string() : m_scheme + SCHEME_SEPARATOR) + m_host +
               (m_port.empty() ? std::string() : ":" + m_port);
    }

    std::string TQEndpoint::WithPort(const wchar_t* in_key, const std::string& in_port) const
    {
        TQEndpoint other = *this;
        other.m_port.clear();
        const std::string text = other.ToString() + ":" + in_port;
        if (!IsPort(in_port))
        {
            ThrowMalformed(in_key, text);
        }
        return text;
    }
}
}
