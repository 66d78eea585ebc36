#include <aws/core/utils/stream/StringBodyStream.h>

namespace Aws
{
namespace Utils
{
namespace Stream
{
    StringBodyBuffer::StringBodyBuffer(std::string& io_text) : m_text(io_text)
    {
        m_text.clear();
        SetReadArea(0);
    }

    void StringBodyBuffer::SetReadArea(std::size_t in_readAt)
    {
        char* begin = &m_text[0];
        setg(begin, begin + in_readAt, begin + m_text.size());
    }

    std::streamsize StringBodyBuffer::xsputn(const char* in_data, std::streamsize in_count)
    {
        const std::size_t readAt = ReadAt();
        m_text.append(in_data, static_cast<std::size_t>(in_count));
        SetReadArea(readAt);
        return in_count;
    }

    StringBodyBuffer::int_type StringBodyBuffer::overflow(int_type in_char)
    {
        if (traits_type::eq_int_type(in_char, traits_type::eof()))
        {
            return traits_type::not_eof(in_char);
        }
        const char byte = traits_type::to_char_type(in_char);
        xsputn(&byte, 1);
        return in_char;
    }

    StringBodyBuffer::int_type StringBodyBuffer::underflow()
    {
        // Bytes written since the last read widen the area.
        SetReadArea(ReadAt());
        return (gptr() < egptr()) ? traits_type::to_int_type(*gptr()) : traits_type::eof();
    }

    StringBodyBuffer::pos_type StringBodyBuffer::seekoff(off_type in_offset, std::ios_base::seekdir in_direction,
                                                         std::ios_base::openmode in_which)
    {
        if (0 == (in_which & std::ios_base::in))
        {
            // Writing always appends: the only put position is the end.
            return (0 == in_offset) ? pos_type(static_cast<off_type>(m_text.size())) : pos_type(off_type(-1));
        }
        const off_type base = (std::ios_base::beg == in_direction)   ? 0
                              : (std::ios_base::cur == in_direction) ? static_cast<off_type>(ReadAt())
                                                                     : static_cast<off_type>(m_text.size());
        const off_type target = base + in_offset;
        if ((target < 0) || (target > static_cast<off_type>(m_text.size())))
        {
            return pos_type(off_type(-1));
        }
        SetReadArea(static_cast<std::size_t>(target));
        return pos_type(target);
    }

    StringBodyBuffer::pos_type StringBodyBuffer::seekpos(pos_type in_position, std::ios_base::openmode in_which)
    {
        return seekoff(off_type(in_position), std::ios_base::beg, in_which);
    }

    StringBodyStream::StringBodyStream() : Aws::IOStream(nullptr), m_buffer(m_ownText)
    {
        rdbuf(&m_buffer);
    }

    StringBodyStream::StringBodyStream(std::string& io_text) : Aws::IOStream(nullptr), m_buffer(io_text)
    {
        rdbuf(&m_buffer);
    }
}
}
}
