#ifndef VIREO_DRIVERSUPPORT_URI_H
#define VIREO_DRIVERSUPPORT_URI_H

#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "DriverSupport/AbstractTranslatableException.h"
#include "DriverSupport/DSUidPwdSettings.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace DriverSupport
{
    // A small URI value made for describing proxies. The parser takes the
    // characters as they stand: no percent-decoding, no case folding, no
    // dot-segment removal, no default port per scheme and no bracketed IPv6
    // literals. Parsing builds a fresh value and raises before returning it,
    // so nothing is ever half-parsed.
    //
    // Raises ParseException and UnsupportedSchemeError (translatable), and
    // std::invalid_argument / std::out_of_range ("stoul") for a port that is
    // not a number or does not fit 32 bits.
    class Uri
    {
    public:
        enum Scheme : vireo_uint32
        {
            NONE = 0,
            HTTP = 1,
            HTTPS = 2,
            SOCKS5 = 3
        };

        class Authority
        {
        public:
            Authority() = default;
            explicit Authority(std::string in_host);
            Authority(std::string in_host, vireo_uint32 in_port);
            Authority(std::string in_host, DSUidPwdSettings in_userInfo);
            Authority(std::string in_host, vireo_uint32 in_port, DSUidPwdSettings in_userInfo);

            const std::string& GetHost() const
            {
                return m_host;
            }

            vireo_uint32 GetPort() const
            {
                return m_port;
            }

            const DSUidPwdSettings& GetUserInfo() const
            {
                return m_userInfo;
            }

            Authority& SetHost(std::string in_host);
            Authority& SetPort(vireo_uint32 in_port);
            Authority& SetUserInfo(DSUidPwdSettings in_userInfo);
            Authority& SetUid(std::string in_uid);
            Authority& SetPwd(std::string in_pwd);

            // Fills this authority from in_text and returns the position
            // after it, or npos when it ran to the end of the text.
            std::string::size_type ParseAuthority(const std::string& in_text,
                                                  std::string::size_type in_start);

            // With in_withUserInfo, the user name and the password are
            // printed too: only for callers that need the full text.
            std::string ToString(bool in_withUserInfo) const;

        private:
            std::string m_host;
            vireo_uint32 m_port = 0;
            DSUidPwdSettings m_userInfo;
        };

        class Query
        {
        public:
            typedef std::list<std::pair<std::string, std::string>> Params;

            Query() = default;
            explicit Query(Params in_params);

            Query& AddParam(std::string in_key, std::string in_value);
            Query& Remove(const std::string& in_key, const std::string& in_value);
            Query& RemoveAll(const std::string& in_key);
            Query& Clear();

            const Params& GetQueryParams() const
            {
                return m_params;
            }

            bool IsEmpty() const
            {
                return m_params.empty();
            }

            // Entered at a '?'; returns the position of the fragment or npos.
            std::string::size_type ParseQuery(const std::string& in_text,
                                              std::string::size_type in_start);

            std::string ToString() const;

        private:
            Params m_params;
        };

        class ParseException : public AbstractTranslatableException<std::runtime_error>
        {
        public:
            static const char* const s_cannotCopyUriMsg;
            static const char* const s_cannotCopyReasonMsg;
            static const char* const s_cannotMoveUriMsg;
            static const char* const s_cannotMoveReasonMsg;

            ParseException(std::string in_uri, std::string in_reason);
            ParseException(const ParseException& in_other) noexcept;
            ParseException(ParseException&& in_other) noexcept;
            ParseException& operator=(const ParseException& in_other) noexcept;
            ParseException& operator=(ParseException&& in_other) noexcept;
            ~ParseException() override = default;

            const std::string& GetUri() const
            {
                return m_uri;
            }

            const std::string& GetReason() const
            {
                return m_reason;
            }

            [[noreturn]] void ThrowAsErrorException() const override;
            std::string GetErrorMessage() const override;

        private:
            void CopyMembers(const ParseException& in_other) noexcept;

            std::string m_uri;
            std::string m_reason;
        };

        class UnsupportedSchemeError : public AbstractTranslatableException<std::runtime_error>
        {
        public:
            static const char* const s_cannotCopySchemeMsg;
            static const char* const s_cannotMoveSchemeMsg;

            // in_scheme must not be null.
            explicit UnsupportedSchemeError(const char* in_scheme);
            UnsupportedSchemeError(const UnsupportedSchemeError& in_other) noexcept;
            UnsupportedSchemeError(UnsupportedSchemeError&& in_other) noexcept;
            UnsupportedSchemeError& operator=(const UnsupportedSchemeError& in_other) noexcept;
            UnsupportedSchemeError& operator=(UnsupportedSchemeError&& in_other) noexcept;
            ~UnsupportedSchemeError() override = default;

            const std::string& GetScheme() const
            {
                return m_scheme;
            }

            [[noreturn]] void ThrowAsErrorException() const override;
            std::string GetErrorMessage() const override;

        private:
            void CopyMembers(const UnsupportedSchemeError& in_other) noexcept;

            std::string m_scheme;
        };

        static Uri ParseUri(const std::string& in_text);

        // Raises std::out_of_range ("map::at") for a number outside the enumeration.
        static const std::string& GetSchemeName(Scheme in_scheme);

        Scheme GetScheme() const
        {
            return m_scheme;
        }

        const Authority& GetAuthority() const
        {
            return m_authority;
        }

        const std::string& GetPath() const
        {
            return m_path;
        }

        const Query& GetQuery() const
        {
            return m_query;
        }

        const std::string& GetFragment() const
        {
            return m_fragment;
        }

        Uri& SetScheme(Scheme in_scheme);
        // The name is the text before its first ':'; only the four exact,
        // lower-case names are known, others raise UnsupportedSchemeError.
        Uri& SetScheme(const std::string& in_scheme);
        Uri& SetAuthority(Authority in_authority);
        Uri& SetPath(std::string in_path);
        Uri& SetQuery(Query in_query);
        Uri& SetFragment(std::string in_fragment);
        Uri& AddQueryParam(std::string in_key, std::string in_value);
        Uri& ClearQueryParams();

        // With in_withUserInfo, the authority's user name and password are
        // printed too.
        std::string ToString(bool in_withUserInfo) const;

        // The sub-parsers: each returns where the next part begins, or npos.
        std::string::size_type ParseScheme(const std::string& in_text, std::string::size_type in_start);
        std::string::size_type ParseAuthority(const std::string& in_text,
                                              std::string::size_type in_start);
        std::string::size_type ParsePath(const std::string& in_text, std::string::size_type in_start);
        std::string::size_type ParseQueryParameters(const std::string& in_text,
                                                    std::string::size_type in_start);
        std::string::size_type ParseFragment(const std::string& in_text,
                                             std::string::size_type in_start);

        static void NormaliseUriSegmentWithSeparator(std::string& io_segment,
                                                     const std::string& in_separator);
        static void NormalisePath(std::string& io_path);
        static void NormaliseFragment(std::string& io_fragment);

    private:
        Scheme m_scheme = HTTPS;
        Authority m_authority;
        std::string m_path;
        Query m_query;
        std::string m_fragment;
    };

    namespace internal
    {
        // The scheme names, built while the library loads and only read after.
        struct SchemeNames
        {
            static const std::string NONE;
            static const std::string HTTP;
            static const std::string HTTPS;
            static const std::string SOCKS5;
            static const std::map<Uri::Scheme, std::string> s_schemeToNameMap;
            static const std::map<std::string, Uri::Scheme> s_nameToSchemeMap;
        };
    }

    bool operator==(const Uri::Authority& in_left, const Uri::Authority& in_right);
    bool operator!=(const Uri::Authority& in_left, const Uri::Authority& in_right);
    // The fragment takes no part; parameter order does.
    bool operator==(const Uri& in_left, const Uri& in_right);
    bool operator!=(const Uri& in_left, const Uri& in_right);
}
}

#endif
