#ifndef VIREO_DRIVERIAMSUPPORT_SOCKETSTREAM_H
#define VIREO_DRIVERIAMSUPPORT_SOCKETSTREAM_H

#include <cstdint>
#include <streambuf>

class Socket;

// Reads an accepted socket as a stream, one receive window at a time, and
// ends the stream after MAX_BYTES so that a client cannot make the listener
// hold an unbounded request.
class SocketStream : public std::streambuf
{
public:
    static constexpr std::int32_t MAX_BYTES = 131072;

    explicit SocketStream(Socket& in_socket);

    ~SocketStream() override;

protected:
    int_type underflow() override;

private:
    static constexpr std::int32_t BUFFER_SIZE = 2048;

    std::int32_t m_received;
    char m_buffer[BUFFER_SIZE];
    Socket& m_socket;
};

#endif
