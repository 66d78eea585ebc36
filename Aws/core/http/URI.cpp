/*
 * Splits an http or https address into scheme, host, port, path and query, and puts the parts
 * together again. Path and query are held decoded and are encoded only when the text is built, so
 * callers set raw text and must not encode it first. Parsing is all or nothing: it works on
 * locals, and text that does not pass leaves the members untouched.
 */
#include <aws/core/http/URI.h>

#include <aws/core/utils/StringUtils.h>

#include <charconv>

namespace Aws
{
namespace Http
{
    namespace
    {
        constexpr std::uint16_t HTTP_PORT = 80;
        constexpr std::uint16_t HTTPS_PORT = 443;

        std::uint16_t DefaultPort(Scheme in_scheme)
        {
            return in_scheme == Scheme::HTTP ? HTTP_PORT : HTTPS_PORT;
        }

        // Percent-decoding without the form rule that turns "+" into a blank.
        Aws::String PercentDecode(const Aws::String& in_text)
        {
            // Each plus becomes "%2B" first and so survives the decoder: "a+b%20c" turns into
            // "a%2Bb%20c" and then "a+b c".
            Aws::String plusKept;
            for (const char c : in_text)
            {
                plusKept += c == '+' ? Aws::String("%2B") : Aws::String(1, c);
            }
            return Utils::StringUtils::URLDecode(plusKept.c_str());
        }
    }

    URI::URI(const char* in_text)
    {
        Parse(in_text == nullptr ? Aws::String() : Aws::String(in_text));
    }

    URI::URI(const Aws::String& in_text)
    {
        Parse(in_text);
    }

    // A port that is the old scheme's default moves with the scheme, 80 becoming 443; one such as
    // 8080 stays. The test must come before m_scheme changes.
    void URI::SetScheme(Scheme in_scheme)
    {
        if (m_port == DefaultPort(m_scheme))
        {
            m_port = DefaultPort(in_scheme);
        }
        m_scheme = in_scheme;
    }

    void URI::Parse(const Aws::String& in_text)
    {
        const size_t schemeEnd = in_text.find("://");
        if (schemeEnd == Aws::String::npos)
        {
            return;
        }
        const Aws::String scheme = Utils::StringUtils::ToLower(in_text.substr(0, schemeEnd).c_str());
        // Checked here because FromString would take an unknown scheme such as "ftp" for https.
        if (scheme != "http" && scheme != "https")
        {
            return;
        }
        const Scheme parsedScheme = SchemeMapper::FromString(scheme.c_str());
        const size_t hostBegin = schemeEnd + 3;
        const size_t authorityEnd = in_text.find_first_of("/?#", hostBegin);
        const Aws::String authority = in_text.substr(hostBegin, authorityEnd == Aws::String::npos
                                                                    ? Aws::String::npos
                                                                    : authorityEnd - hostBegin);
        // "[v6]:port", "host:port" or "host".
        const size_t closing = authority.rfind(']');
        const size_t colon = authority.rfind(':');
        Aws::String host = authority;
        std::uint16_t port = DefaultPort(parsedScheme);
        // A colon counts as the port's only behind the closing bracket. In "[::1]:8080" the
        // bracket is at 4 and the last colon at 5, so the host is "[::1]"; in "[::1]" alone the
        // last colon is at 2 and no port is read.
        if (colon != Aws::String::npos && (closing == Aws::String::npos || colon > closing))
        {
            host = authority.substr(0, colon);
            const char* first = authority.data() + colon + 1;
            const char* last = authority.data() + authority.size();
            unsigned value = 0;
            const auto result = std::from_chars(first, last, value);
            // Refuses an empty port, trailing characters as in "80x", zero, and numbers above
            // 65535, including those too large for unsigned.
            if (first == last || result.ec != std::errc() || result.ptr != last || value == 0 || value > 65535)
            {
                return;
            }
            port = static_cast<std::uint16_t>(value);
        }
        if (host.empty() || host.find_first_of("@ \t") != Aws::String::npos ||
            (authorityEnd != Aws::String::npos && in_text[authorityEnd] == '#'))
        {
            return;
        }
        Aws::String path = "/";
        Aws::Vector<std::pair<Aws::String, Aws::String>> query;
        if (authorityEnd != Aws::String::npos)
        {
            const size_t queryBegin = in_text.find('?', authorityEnd);
            if (in_text.find('#', authorityEnd) != Aws::String::npos)
            {
                return;
            }
            path = PercentDecode(in_text.substr(authorityEnd, queryBegin == Aws::String::npos
                                                                ? Aws::String::npos
                                                                : queryBegin - authorityEnd));
            // Reached for "host?x=1", where the query follows the host at once.
            if (path.empty())
            {
                path = "/";
            }
            if (queryBegin != Aws::String::npos)
            {
                for (const Aws::String& pair : Utils::StringUtils::Split(in_text.substr(queryBegin + 1), '&'))
                {
                    // Only the first equals sign splits, so "a=b=c" is the key "a" with the value
                    // "b=c". Without one, the whole pair is the key and its value is empty.
                    const size_t equals = pair.find('=');
                    query.emplace_back(PercentDecode(pair.substr(0, equals)),
                                       equals == Aws::String::npos ? Aws::String()
                                                                   : PercentDecode(pair.substr(equals + 1)));
                }
            }
        }
        m_scheme = parsedScheme;
        m_authority = host;
        m_port = port;
        m_path = path;
        m_query = std::move(query);
    }

    // Puts a slash in front where it is missing, so that host and path cannot run together in
    // GetURIString; an empty path becomes "/".
    void URI::SetPath(const Aws::String& in_path)
    {
        m_path = in_path.empty() || in_path[0] != '/' ? "/" + in_path : in_path;
    }

    // Encodes segment by segment, as encoding the whole path would turn its slashes into escapes
    // too. Empty segments are kept: "/a/" yields "", "a" and "", joined again to "/a/".
    Aws::String URI::GetURLEncodedPath() const
    {
        Aws::String encoded;
        size_t position = 0;
        while (position <= m_path.size())
        {
            const size_t slash = m_path.find('/', position);
            const size_t end = slash == Aws::String::npos ? m_path.size() : slash;
            encoded += Utils::StringUtils::URLEncode(m_path.substr(position, end - position));
            if (slash == Aws::String::npos)
            {
                break;
            }
            encoded += '/';
            position = slash + 1;
        }
        return encoded;
    }

    void URI::AddQueryStringParameter(const char* in_key, const Aws::String& in_value)
    {
        m_query.emplace_back(in_key == nullptr ? Aws::String() : Aws::String(in_key), in_value);
    }

    // Order and duplicates are kept. The pairs (a, 1) and (b, empty) give "?a=1&b=", and no pairs
    // give an empty text with no question mark.
    Aws::String URI::GetQueryString() const
    {
        Aws::String text;
        for (const auto& pair : m_query)
        {
            text += text.empty() ? '?' : '&';
            text += Utils::StringUtils::URLEncode(pair.first);
            text += '=';
            text += Utils::StringUtils::URLEncode(pair.second);
        }
        return text;
    }

    // The default port is left out, so http with 80 shows the bare host and http with 8080 adds
    // ":8080".
    Aws::String URI::GetURIString(bool in_includeQuery) const
    {
        Aws::String text = SchemeMapper::ToString(m_scheme);
        text += "://";
        text += m_authority;
        if (m_port != DefaultPort(m_scheme))
        {
            text += ':';
            text += std::to_string(m_port);
        }
        text += GetURLEncodedPath();
        if (in_includeQuery)
        {
            text += GetQueryString();
        }
        return text;
    }
}
}
