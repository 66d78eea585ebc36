#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Endpoint
{
    // A resolved endpoint: its URL, its properties (a JSON object's text, "{}"
    // when none) and the headers the rules ask for.
    class AWSEndpoint
    {
    public:
        const Aws::String& GetURL() const { return m_url; }
        void SetURL(const Aws::String& in_url) { m_url = in_url; }

        const Aws::String& GetProperties() const { return m_properties; }
        void SetProperties(const Aws::String& in_properties) { m_properties = in_properties; }

        const Aws::Map<Aws::String, Aws::Vector<Aws::String>>& GetHeaders() const { return m_headers; }
        void SetHeaders(const Aws::Map<Aws::String, Aws::Vector<Aws::String>>& in_headers) { m_headers = in_headers; }

    private:
        Aws::String m_url;
        Aws::String m_properties = "{}";
        Aws::Map<Aws::String, Aws::Vector<Aws::String>> m_headers;
    };
}
}
