#pragma once

#include <aws/core/http/Scheme.h>
#include <aws/core/utils/memory/stl/AWSString.h>

#include <cstdint>
#include <utility>

namespace Aws
{
namespace Http
{
    // "scheme://host[:port][/path][?query]". Text that does not parse leaves
    // the authority empty; a request to such a URI fails before it is sent.
    class URI
    {
    public:
        URI() = default;
        URI(const char* in_text);
        URI(const Aws::String& in_text);

        Scheme GetScheme() const { return m_scheme; }
        void SetScheme(Scheme in_scheme);

        const Aws::String& GetAuthority() const { return m_authority; }
        void SetAuthority(const Aws::String& in_authority) { m_authority = in_authority; }

        // 443 or 80 unless the text named another.
        std::uint16_t GetPort() const { return m_port; }
        void SetPort(std::uint16_t in_port) { m_port = in_port; }

        // Decoded; "/" when the text had none.
        const Aws::String& GetPath() const { return m_path; }
        void SetPath(const Aws::String& in_path);

        // Every path segment percent-encoded once (the form sent on the wire).
        Aws::String GetURLEncodedPath() const;

        // Kept in the order added; key and value are percent-encoded.
        void AddQueryStringParameter(const char* in_key, const Aws::String& in_value);
        const Aws::Vector<std::pair<Aws::String, Aws::String>>& GetQueryStringParameters() const
        {
            return m_query;
        }

        // "?k=v&..." or "" when there are none.
        Aws::String GetQueryString() const;

        Aws::String GetURIString(bool in_includeQuery = true) const;

    private:
        void Parse(const Aws::String& in_text);

        Scheme m_scheme = Scheme::HTTPS;
        Aws::String m_authority;
        std::uint16_t m_port = 443;
        Aws::String m_path = "/";
        // Decoded pairs.
        Aws::Vector<std::pair<Aws::String, Aws::String>> m_query;
    };
}
}
