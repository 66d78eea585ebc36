#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

#include <streambuf>
#include <string>

namespace Aws
{
namespace Utils
{
namespace Stream
{
    // A response body kept in one std::string: written by appending, read in
    // place. The text is the caller's (it outlives the stream, and its
    // capacity is reused from answer to answer) or the stream's own.
    class StringBodyBuffer : public std::streambuf
    {
    public:
        // Empties in_text; every byte written is appended to it.
        explicit StringBodyBuffer(std::string& io_text);

        std::string& Text() { return m_text; }

    protected:
        std::streamsize xsputn(const char* in_data, std::streamsize in_count) override;
        int_type overflow(int_type in_char) override;
        int_type underflow() override;
        pos_type seekoff(off_type in_offset, std::ios_base::seekdir in_direction,
                         std::ios_base::openmode in_which) override;
        pos_type seekpos(pos_type in_position, std::ios_base::openmode in_which) override;

    private:
        // The whole text as the read area, the read position kept.
        void SetReadArea(std::size_t in_readAt);

        std::size_t ReadAt() const { return static_cast<std::size_t>(gptr() - eback()); }

        std::string& m_text;
    };

    class StringBodyStream : public Aws::IOStream
    {
    public:
        // Writes into the stream's own text.
        StringBodyStream();

        // Writes into io_text, emptied first; io_text outlives the stream.
        explicit StringBodyStream(std::string& io_text);

        std::string& Text() { return m_buffer.Text(); }

    private:
        std::string m_ownText;
        StringBodyBuffer m_buffer;
    };
}
}
}
