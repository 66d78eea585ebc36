#include "DriverIamSupport/SocketStream.h"

#include "DriverIamSupport/Socket.h"

SocketStream::SocketStream(Socket& in_socket) : m_received(0), m_buffer(), m_socket(in_socket)
{
    setg(m_buffer, m_buffer, m_buffer);
}

SocketStream::~SocketStream() = default;

SocketStream::int_type SocketStream::underflow()
{
    if (gptr() < egptr())
    {
        return traits_type::to_int_type(*gptr());
    }
    const std::int32_t count = m_socket.Receive(m_buffer, BUFFER_SIZE - 1, 0);
    if ((count <= 0) || (count > (MAX_BYTES - m_received)))
    {
        return traits_type::eof();
    }
    m_received += count;
    setg(m_buffer, m_buffer, m_buffer + count);
    return traits_type::to_int_type(*gptr());
}
