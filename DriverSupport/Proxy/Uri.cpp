#include "DriverSupport/Uri.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "DriverSupport/DSErrorUtils.h"
#include "Support/vireo_string.h"


namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        typedef std::string::size_type Pos;
        const Pos END = std::string::npos;

        // Every caller has a non-empty text, so the pieces are k + 1 for k
        // separators, empty ones included.
        std::vector<std::string> SplitKeepingEmpty(const std::string& in_text, char in_separator)
        {
            std::vector<std::string> pieces;
            Support::Split(in_text, in_separator, pieces);
            return pieces;
        }

        // At or beyond the last character (an empty text has none).
        bool IsAtOrPastLast(const std::string& in_text, Pos in_start)
        {
            return in_text.empty() || (in_start >= in_text.size() - 1);
        }

        // std::stoul in base 10 with its error texts, but limited to 32 bits
        // on every width (unsigned long is 64-bit on x86_64).
        vireo_uint32 ParsePort(const std::string& in_text)
        {
            unsigned long long value = 0;
            try
            {
                value = std::stoull(in_text, nullptr, 10);
            }
            catch (const std::invalid_argument&)
            {
                throw std::invalid_argument("stoul");
            }
            catch (const std::out_of_range&)
            {
                throw std::out_of_range("stoul");
            }
            if (value > UINT32_MAX)
            {
                throw std::out_of_range("stoul");
            }
            return static_cast<vireo_uint32>(value);
        }

        const char* const HOST_EMPTY = "Host cannot be empty.";
    }

    // Scheme names --------------------------------------------------------------

    namespace internal
    {
        const std::string SchemeNames::NONE = "";
        const std::string SchemeNames::HTTP = "http";
        const std::string SchemeNames::HTTPS = "https";
        const std::string SchemeNames::SOCKS5 = "socks5";
        // Literals rather than the members above: no dependency on the order
        // of initialisation.
        const std::map<Uri::Scheme, std::string> SchemeNames::s_schemeToNameMap = {
            { Uri::NONE, "" }, { Uri::HTTP, "http" }, { Uri::HTTPS, "https" }, { Uri::SOCKS5, "socks5" }
        };
        const std::map<std::string, Uri::Scheme> SchemeNames::s_nameToSchemeMap = {
            { "", Uri::NONE }, { "http", Uri::HTTP }, { "https", Uri::HTTPS }, { "socks5", Uri::SOCKS5 }
        };
    }

    // Authority -----------------------------------------------------------------

    Uri::Authority::Authority(std::string in_host) : m_host(std::move(in_host)) {}

    Uri::Authority::Authority(std::string in_host, vireo_uint32 in_port)
        : m_host(std::move(in_host)), m_port(in_port)
    {
    }

    Uri::Authority::Authority(std::string in_host, DSUidPwdSettings in_userInfo)
        : m_host(std::move(in_host)), m_userInfo(std::move(in_userInfo))
    {
    }

    Uri::Authority::Authority(std::string in_host, vireo_uint32 in_port,
                              DSUidPwdSettings in_userInfo)
        : m_host(std::move(in_host)), m_port(in_port), m_userInfo(std::move(in_userInfo))
    {
    }

    Uri::Authority& Uri::Authority::SetHost(std::string in_host)
    {
        m_host = std::move(in_host);
        return *this;
    }

    Uri::Authority& Uri::Authority::SetPort(vireo_uint32 in_port)
    {
        m_port = in_port;
        return *this;
    }

    Uri::Authority& Uri::Authority::SetUserInfo(DSUidPwdSettings in_userInfo)
    {
        m_userInfo = std::move(in_userInfo);
        return *this;
    }

    Uri::Authority& Uri::Authority::SetUid(std::string in_uid)
    {
        m_userInfo.m_uid = std::move(in_uid);
        return *this;
    }

    Uri::Authority& Uri::Authority::SetPwd(std::string in_pwd)
    {
        m_userInfo.m_pwd = std::move(in_pwd);
        return *this;
    }

    Pos Uri::Authority::ParseAuthority(const std::string& in_text, Pos in_start)
    {
        // Bounds: after the first "//" at or after the start; without one the
        // whole text is searched from its beginning. '/' is looked for first,
        // so a '?' before that '/' belongs to the authority.
        const Pos slashes = in_text.find("//", in_start);
        const Pos begin = (END == slashes) ? 0 : slashes + 2;
        Pos end = in_text.find('/', begin);
        if (END == end)
        {
            end = in_text.find('?', begin);
        }
        if (END == end)
        {
            end = in_text.find('#', begin);
        }
        const std::string authority =
            in_text.substr(std::min(begin, in_text.size()), (END == end) ? END : end - begin);

        Authority parsed;
        std::string hostPort = authority;
        if (END != authority.find('@'))
        {
            const std::vector<std::string> pieces = SplitKeepingEmpty(authority, '@');
            if (pieces.size() > 2)
            {
                throw ParseException(
                    in_text, "Authority separator `@` specified, but too many authority strings.");
            }
            hostPort = pieces[1];
            if (!pieces[0].empty())
            {
                const std::vector<std::string> userInfo = SplitKeepingEmpty(pieces[0], ':');
                if (userInfo[0].empty())
                {
                    throw ParseException(in_text,
                                         "Userinfo separator `:` specified, but missing username.");
                }
                parsed.m_userInfo.m_uid = userInfo[0];
                if ((userInfo.size() > 1) && !userInfo[1].empty())
                {
                    parsed.m_userInfo.m_pwd = userInfo[1];
                }
            }
        }

        if (hostPort.empty())
        {
            throw ParseException(in_text, HOST_EMPTY);
        }
        const std::vector<std::string> hostPieces = SplitKeepingEmpty(hostPort, ':');
        if (hostPieces[0].empty())
        {
            throw ParseException(in_text, HOST_EMPTY);
        }
        parsed.m_host = hostPieces[0];
        if ((2 == hostPieces.size()) && !hostPieces[1].empty())
        {
            parsed.m_port = ParsePort(hostPieces[1]);
        }

        *this = std::move(parsed);
        return end;
    }

    std::string Uri::Authority::ToString(bool in_withUserInfo) const
    {
        if (m_host.empty())
        {
            return std::string();
        }
        std::string text = "//";
        if (in_withUserInfo && !m_userInfo.m_uid.empty())
        {
            text += m_userInfo.m_uid;
            if (!m_userInfo.m_pwd.empty())
            {
                text += ':';
                text += m_userInfo.m_pwd;
            }
            text += '@';
        }
        text += m_host;
        if (0 != m_port)
        {
            text += ':';
            text += std::to_string(m_port);
        }
        return text;
    }

    bool operator==(const Uri::Authority& in_left, const Uri::Authority& in_right)
    {
        return (in_left.GetHost() == in_right.GetHost()) &&
               (in_left.GetPort() == in_right.GetPort()) &&
               (in_left.GetUserInfo().m_uid == in_right.GetUserInfo().m_uid) &&
               (in_left.GetUserInfo().m_pwd == in_right.GetUserInfo().m_pwd);
    }

    bool operator!=(const Uri::Authority& in_left, const Uri::Authority& in_right)
    {
        return !(in_left == in_right);
    }

    // Query ---------------------------------------------------------------------

    Uri::Query::Query(Params in_params) : m_params(std::move(in_params)) {}

    Uri::Query& Uri::Query::AddParam(std::string in_key, std::string in_value)
    {
        m_params.emplace_back(std::move(in_key), std::move(in_value));
        return *this;
    }

    Uri::Query& Uri::Query::Remove(const std::string& in_key, const std::string& in_value)
    {
        m_params.remove_if([&](const Params::value_type& in_param) {
            return (in_param.first == in_key) && (in_param.second == in_value);
        });
        return *this;
    }

    Uri::Query& Uri::Query::RemoveAll(const std::string& in_key)
    {
        m_params.remove_if(
            [&](const Params::value_type& in_param) { return in_param.first == in_key; });
        return *this;
    }

    Uri::Query& Uri::Query::Clear()
    {
        m_params.clear();
        return *this;
    }

    Pos Uri::Query::ParseQuery(const std::string& in_text, Pos in_start)
    {
        const Pos hash = in_text.find('#');
        const Pos from = in_start + 1;
        const Pos to = ((END == hash) || (hash < in_start)) ? in_text.size() : hash;
        const std::string query = (to > from) ? in_text.substr(from, to - from) : std::string();

        Query parsed;
        if (!query.empty())
        {
            for (const std::string& piece : SplitKeepingEmpty(query, '&'))
            {
                if (piece.empty() || ('=' == piece[0]))
                {
                    throw ParseException(in_text, "Query parameters must have at least a key.");
                }
                const std::vector<std::string> parts = SplitKeepingEmpty(piece, '=');
                if (2 == parts.size())
                {
                    parsed.AddParam(parts[0], parts[1]);
                }
                else
                {
                    parsed.AddParam(parts[0], std::string());
                }
            }
        }
        *this = std::move(parsed);
        return hash;
    }

    std::string Uri::Query::ToString() const
    {
        std::string text;
        for (const Params::value_type& param : m_params)
        {
            text += text.empty() ? '?' : '&';
            text += param.first;
            if (!param.second.empty())
            {
                text += '=';
                text += param.second;
            }
        }
        return text;
    }

    // Uri -----------------------------------------------------------------------

    Uri Uri::ParseUri(const std::string& in_text)
    {
        Uri uri;
        if (in_text.empty())
        {
            return uri;
        }
        std::string text = in_text;
        Pos pos = uri.ParseScheme(text, 0);
        if (END == pos)
        {
            const char first = text[0];
            const bool isAlnum = ((first >= 'a') && (first <= 'z')) ||
                                 ((first >= 'A') && (first <= 'Z')) ||
                                 ((first >= '0') && (first <= '9'));
            if (isAlnum)
            {
                // No scheme: a bare name is read as an authority.
                text.insert(0, "//");
            }
            pos = 0;
        }
        while (END != pos)
        {
            // At the size, operator[] gives the terminating NUL: 'http:' reports it.
            const char c = text[pos];
            if ('/' == c)
            {
                pos = (0 == text.compare(pos, 2, "//")) ? uri.ParseAuthority(text, pos)
                                                        : uri.ParsePath(text, pos);
            }
            else if ('?' == c)
            {
                pos = uri.ParseQueryParameters(text, pos);
            }
            else if ('#' == c)
            {
                pos = uri.ParseFragment(text, pos);
            }
            else
            {
                std::string reason = "Invalid character when parsing: ";
                reason += c;
                throw ParseException(text, reason);
            }
        }
        return uri;
    }

    const std::string& Uri::GetSchemeName(Scheme in_scheme)
    {
        return internal::SchemeNames::s_schemeToNameMap.at(in_scheme);
    }

    Uri& Uri::SetScheme(Scheme in_scheme)
    {
        m_scheme = in_scheme;
        return *this;
    }

    Uri& Uri::SetScheme(const std::string& in_scheme)
    {
        const std::string name = in_scheme.substr(0, in_scheme.find(':'));
        const auto found = internal::SchemeNames::s_nameToSchemeMap.find(name);
        if (internal::SchemeNames::s_nameToSchemeMap.end() == found)
        {
            throw UnsupportedSchemeError(in_scheme.c_str());
        }
        m_scheme = found->second;
        return *this;
    }

    Uri& Uri::SetAuthority(Authority in_authority)
    {
        m_authority = std::move(in_authority);
        return *this;
    }

    Uri& Uri::SetPath(std::string in_path)
    {
        NormalisePath(in_path);
        m_path = std::move(in_path);
        return *this;
    }

    Uri& Uri::SetQuery(Query in_query)
    {
        m_query = std::move(in_query);
        return *this;
    }

    Uri& Uri::SetFragment(std::string in_fragment)
    {
        NormaliseFragment(in_fragment);
        m_fragment = std::move(in_fragment);
        return *this;
    }

    Uri& Uri::AddQueryParam(std::string in_key, std::string in_value)
    {
        m_query.AddParam(std::move(in_key), std::move(in_value));
        return *this;
    }

    Uri& Uri::ClearQueryParams()
    {
        m_query.Clear();
        return *this;
    }

    std::string Uri::ToString(bool in_withUserInfo) const
    {
        std::string text;
        if (NONE != m_scheme)
        {
            text += GetSchemeName(m_scheme);
            text += ':';
        }
        if (!m_authority.GetHost().empty())
        {
            text += m_authority.ToString(in_withUserInfo);
        }
        text += m_path;
        if (!m_query.IsEmpty())
        {
            text += m_query.ToString();
        }
        text += m_fragment;
        return text;
    }

    Pos Uri::ParseScheme(const std::string& in_text, Pos in_start)
    {
        if (IsAtOrPastLast(in_text, in_start))
        {
            return END;
        }
        const Pos colon = in_text.find(':', in_start);
        if (END == colon)
        {
            return END;
        }
        SetScheme(in_text.substr(in_start, colon - in_start));
        return colon + 1;
    }

    Pos Uri::ParseAuthority(const std::string& in_text, Pos in_start)
    {
        if (IsAtOrPastLast(in_text, in_start))
        {
            return END;
        }
        Authority parsed;
        const Pos next = parsed.ParseAuthority(in_text, in_start);
        m_authority = std::move(parsed);
        return next;
    }

    Pos Uri::ParsePath(const std::string& in_text, Pos in_start)
    {
        if (IsAtOrPastLast(in_text, in_start))
        {
            SetPath("/");
            return END;
        }
        Pos end = in_text.find('?');
        if (END == end)
        {
            end = in_text.find('#');
        }
        // A '?' or '#' before the start: the path runs to the end and the
        // earlier position is still handed back to the caller.
        const Pos stop = ((END == end) || (end < in_start)) ? in_text.size() : end;
        SetPath(in_text.substr(in_start, stop - in_start));
        return end;
    }

    Pos Uri::ParseQueryParameters(const std::string& in_text, Pos in_start)
    {
        if (IsAtOrPastLast(in_text, in_start))
        {
            m_query.Clear();
            return END;
        }
        Query parsed;
        const Pos next = parsed.ParseQuery(in_text, in_start);
        m_query = std::move(parsed);
        return next;
    }

    Pos Uri::ParseFragment(const std::string& in_text, Pos in_start)
    {
        if (IsAtOrPastLast(in_text, in_start))
        {
            SetFragment(std::string());
            return END;
        }
        const Pos hash = in_text.find('#', in_start);
        SetFragment((END == hash) ? std::string() : in_text.substr(hash));
        return END;
    }

    void Uri::NormaliseUriSegmentWithSeparator(std::string& io_segment,
                                               const std::string& in_separator)
    {
        if (!io_segment.empty() && (0 != io_segment.compare(0, in_separator.size(), in_separator)))
        {
            io_segment.insert(0, in_separator);
        }
    }

    void Uri::NormalisePath(std::string& io_path)
    {
        NormaliseUriSegmentWithSeparator(io_path, "/");
        if (io_path.empty())
        {
            io_path = "/";
        }
    }

    void Uri::NormaliseFragment(std::string& io_fragment)
    {
        NormaliseUriSegmentWithSeparator(io_fragment, "#");
    }

    bool operator==(const Uri& in_left, const Uri& in_right)
    {
        return (in_left.GetScheme() == in_right.GetScheme()) &&
               (in_left.GetPath() == in_right.GetPath()) &&
               (in_left.GetQuery().GetQueryParams() == in_right.GetQuery().GetQueryParams()) &&
               (in_left.GetAuthority() == in_right.GetAuthority());
    }

    bool operator!=(const Uri& in_left, const Uri& in_right)
    {
        return !(in_left == in_right);
    }

    // Exceptions ----------------------------------------------------------------

    namespace
    {
        // Copies that cannot report a failure: a failed copy leaves the placeholder.
        void CopyOrPlaceholder(std::string& out_target, const std::string& in_source,
                               const char* in_placeholder) noexcept
        {
            try
            {
                out_target = in_source;
            }
            catch (...)
            {
                out_target.clear();
            }
            if (out_target.empty() && !in_source.empty())
            {
                try
                {
                    out_target = in_placeholder;
                }
                catch (...)
                {
                }
            }
        }
    }

    const char* const Uri::ParseException::s_cannotCopyUriMsg = "{Unable to copy the URI.}";
    const char* const Uri::ParseException::s_cannotCopyReasonMsg = "{Unable to copy the error reason.}";
    const char* const Uri::ParseException::s_cannotMoveUriMsg = "{Unable to move the URI.}";
    const char* const Uri::ParseException::s_cannotMoveReasonMsg = "{Unable to move the error reason.}";
    const char* const Uri::UnsupportedSchemeError::s_cannotCopySchemeMsg = "{Unable to copy scheme.}";
    const char* const Uri::UnsupportedSchemeError::s_cannotMoveSchemeMsg = "{Unable to move scheme.}";

    Uri::ParseException::ParseException(std::string in_uri, std::string in_reason)
        : AbstractTranslatableException<std::runtime_error>(std::string()),
          m_uri(std::move(in_uri)),
          m_reason(std::move(in_reason))
    {
    }

    Uri::ParseException::ParseException(const ParseException& in_other) noexcept
        : AbstractTranslatableException<std::runtime_error>(in_other)
    {
        CopyMembers(in_other);
    }

    Uri::ParseException::ParseException(ParseException&& in_other) noexcept
        : AbstractTranslatableException<std::runtime_error>(in_other),
          m_uri(std::move(in_other.m_uri)),
          m_reason(std::move(in_other.m_reason))
    {
    }

    Uri::ParseException& Uri::ParseException::operator=(const ParseException& in_other) noexcept
    {
        if (this != &in_other)
        {
            AbstractTranslatableException<std::runtime_error>::operator=(in_other);
            CopyMembers(in_other);
        }
        return *this;
    }

    Uri::ParseException& Uri::ParseException::operator=(ParseException&& in_other) noexcept
    {
        AbstractTranslatableException<std::runtime_error>::operator=(in_other);
        m_uri = std::move(in_other.m_uri);
        m_reason = std::move(in_other.m_reason);
        return *this;
    }

    void Uri::ParseException::CopyMembers(const ParseException& in_other) noexcept
    {
        CopyOrPlaceholder(m_uri, in_other.m_uri, s_cannotCopyUriMsg);
        CopyOrPlaceholder(m_reason, in_other.m_reason, s_cannotCopyReasonMsg);
    }

    void Uri::ParseException::ThrowAsErrorException() const
    {
        if (m_reason.empty())
        {
            ThrowDSError("UriParseExceptionErr", { m_uri });
        }
        ThrowDSError("UriParseExceptionErrWithReason", { m_uri, m_reason });
    }

    std::string Uri::ParseException::GetErrorMessage() const
    {
        std::string message = "Invalid URI: " + m_uri + ".";
        if (!m_reason.empty())
        {
            message += " Reason: " + m_reason + ".";
        }
        return message;
    }

    Uri::UnsupportedSchemeError::UnsupportedSchemeError(const char* in_scheme)
        : AbstractTranslatableException<std::runtime_error>(std::string()), m_scheme(in_scheme)
    {
    }

    Uri::UnsupportedSchemeError::UnsupportedSchemeError(const UnsupportedSchemeError& in_other) noexcept
        : AbstractTranslatableException<std::runtime_error>(in_other)
    {
        CopyMembers(in_other);
    }

    Uri::UnsupportedSchemeError::UnsupportedSchemeError(UnsupportedSchemeError&& in_other) noexcept
        : AbstractTranslatableException<std::runtime_error>(in_other),
          m_scheme(std::move(in_other.m_scheme))
    {
    }

    Uri::UnsupportedSchemeError& Uri::UnsupportedSchemeError::operator=(
        const UnsupportedSchemeError& in_other) noexcept
    {
        if (this != &in_other)
        {
            AbstractTranslatableException<std::runtime_error>::operator=(in_other);
            CopyMembers(in_other);
        }
        return *this;
    }

    Uri::UnsupportedSchemeError& Uri::UnsupportedSchemeError::operator=(
        UnsupportedSchemeError&& in_other) noexcept
    {
        AbstractTranslatableException<std::runtime_error>::operator=(in_other);
        m_scheme = std::move(in_other.m_scheme);
        return *this;
    }

    void Uri::UnsupportedSchemeError::CopyMembers(const UnsupportedSchemeError& in_other) noexcept
    {
        CopyOrPlaceholder(m_scheme, in_other.m_scheme, s_cannotCopySchemeMsg);
    }

    void Uri::UnsupportedSchemeError::ThrowAsErrorException() const
    {
        ThrowDSError("UnsupportedUriSchemeErr", { m_scheme });
    }

    std::string Uri::UnsupportedSchemeError::GetErrorMessage() const
    {
        return "Unsupported scheme: " + m_scheme;
    }
}
}
