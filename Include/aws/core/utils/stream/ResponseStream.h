#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

#include <memory>

namespace Aws
{
namespace Utils
{
namespace Stream
{
    // Owns one response body stream; move-only. Empty when default-made.
    class ResponseStream
    {
    public:
        ResponseStream() = default;
        explicit ResponseStream(std::unique_ptr<Aws::IOStream>&& io_stream) : m_stream(std::move(io_stream)) {}
        ResponseStream(ResponseStream&&) noexcept = default;
        ResponseStream& operator=(ResponseStream&&) noexcept = default;
        ResponseStream(const ResponseStream&) = delete;
        ResponseStream& operator=(const ResponseStream&) = delete;

        bool HasStream() const { return m_stream != nullptr; }
        Aws::IOStream& GetUnderlyingStream() const { return *m_stream; }

    private:
        std::unique_ptr<Aws::IOStream> m_stream;
    };
}
}
}
