#ifndef VIREO_QIX_SOCK_H
#define VIREO_QIX_SOCK_H

// The procedural socket layer: plain descriptors, results as counts or
// descriptors, -1 for an error and -2 when the operation would block, with
// errno holding the system's error number. Functions marked (init) end the
// process with "sock not initialized!" outside a sock_init/sock_exit pair.

#include <sys/select.h>
#include <sys/socket.h>

#include <cstdio>

#include "Support/VireoTypes.h"

namespace Vireo
{
    // ---- Initialisation, transfers, options, errors ---------------------------

    constexpr int INVALID_SOCKET = -1;

    // Room for an address text with its terminator (INET6_ADDRSTRLEN).
    constexpr unsigned SOCK_IP_SIZE = 46;

    // Room for the text of sock_error_string.
    constexpr unsigned SOCK_ERROR_STRING_SIZE = 512;

    enum SOCK_OPT
    {
        SOCK_KEEPALIVE = 0,   // seconds until a dead peer is reported; 0 = off
        SOCK_NODELAY = 1,
        SOCK_CORK = 2,
        SOCK_NOWAIT = 3,      // non-blocking descriptor
        SOCK_EXCLOSE = 4,     // close on exec
        SOCK_RCVSIZE = 5,
        SOCK_SNDSIZE = 6,
        SOCK_ERRNO = 7,       // pending socket error (read)
        SOCK_LINGER = 8,      // seconds; 0 or less = off
        SOCK_QUACK = 9,
        SOCK_REUSEADDR = 10,
        SOCK_IPV6ONLY = 11,
        SOCK_MUCAST_LOOP = 12, // 0 to 255
        SOCK_MUCAST_TTL = 13,  // 0 to 255
        SOCK_LOOPBACK_FAST_PATH = 14 // accepted, does nothing
    };

    // Counted: nested users may initialise and exit independently.
    void sock_init();
    void sock_exit();

    // (init) Closes the socket; -1 is ignored.
    void sock_close(int in_socket);

    // (init) poll for writability (in_write non-zero) or readability; a
    // negative wait means no limit. 1 ready (also in error), 0 time-out, -1.
    int sock_ready(int in_socket, int in_write, int in_waitSeconds);

    // (init) Bytes received (0 at end of stream) or the error code.
    int sock_recv(int in_socket, void* out_buffer, unsigned in_size);

    // (init) Bytes sent or the error code; never raises SIGPIPE.
    int sock_send(int in_socket, const void* in_data, unsigned in_size);

    // (init) Bytes peeked; 0 at once for a blocking socket with nothing to read.
    int sock_peek(int in_socket, void* out_buffer, unsigned in_size, int in_nowait);

    // (init) The option's value, 0 for an unimplemented option, or the error code.
    int sock_getopt(int in_socket, SOCK_OPT in_option);

    // (init) 0 or the error code.
    int sock_setopt(int in_socket, SOCK_OPT in_option, int in_value);

    // (init) Pushes out corked data: 0 or the error code.
    int sock_flush(int in_socket);

    // The system's text for the error number into out_errorString, which holds
    // SOCK_ERROR_STRING_SIZE bytes.
    void sock_error_string(int in_errno, char* out_errorString);

    // errno into either output that is given.
    void sock_error(char* out_errorString, int* out_errno);

    // -2 for EAGAIN, -1 for any other errno, 0 when errno is 0.
    int getSockErr();

    // The resolver's text for its code.
    const char* eai_name(int in_code);

    // "KEEPALIVE" ... ; "invalid sock_opt" above the last option.
    const char* sockoptname(unsigned in_option);

    // (init) Nested regions per thread in which SIGPIPE cannot kill it; a
    // SIGPIPE raised inside is consumed when the outermost region ends.
    // 0 on success, 1 on failure.
    int suppress_epipe_if_needed();
    int unsuppress_epipe_if_needed();

    // ---- Host addresses and descriptor sets --------------------------------

    enum IP_TYPE : int
    {
        IP_TYPE_NONE = 0,
        IP_TYPE_V4 = 1,
        IP_TYPE_V6 = 2,
        IP_TYPE_V4_IN_V6 = 3 // ::ffff:a.b.c.d; as a filter: either family
    };

    // Up to in_maxCount address texts of the host, separated by single
    // spaces, in out_ips (in_size bytes). Returns the number of addresses
    // walked, dropped ones included (errno ENOBUFS when one did not fit), 0
    // when there are none, -1 with EINVAL for bad arguments.
    int host_ips(const char* in_host, int in_port, char* out_ips, unsigned in_size,
                 unsigned in_maxCount);

    // Exactly "::1" or "127.0.0.1".
    bool is_local(const char* in_ip);

    // A group address: 224.0.0.0/4 or ff00::/8.
    bool is_mucast(const char* in_ip);

    // (init) The type of an address text or host name, with its normalised
    // address text (SOCK_IP_SIZE bytes) in out_ip when given.
    IP_TYPE ip_type(const char* in_ip, char* out_ip);

    // One address text or host name, copied by value.
    struct IP
    {
        char ip[SOCK_IP_SIZE];

        // All bytes 0xCD, no terminator.
        static const IP Invalid;

        // (init) The held text's type (0 when it has no terminator), the
        // normalised text in out_ip when given.
        IP_TYPE GetType(IP* out_ip) const;

        // A copy of the text, or of Invalid when it is not terminated within
        // SOCK_IP_SIZE bytes. With in_validate an unterminated value, or one
        // whose type is not in_allowedTypes (0: no check, 3: either family),
        // throws std::runtime_error.
        static IP FromHostnameOrIP(const char* in_text, bool in_validate,
                                   IP_TYPE in_allowedTypes);

        // The same with allowed type 0 taken as 3.
        static IP FromIP(const char* in_text, bool in_validate, IP_TYPE in_allowedTypes);
    };

    // A list of descriptors: the count, then the descriptors.
    struct fd_vec
    {
        int count;
        int fds[FD_SETSIZE];
    };

    // Lists in ascending order the descriptors set among the words covering
    // 0 to in_count - 1 (0 or less: the whole set); returns their number.
    int get_fds(const fd_set* in_set, int in_count, fd_vec* out_fds);

    // Clears in io_dst every bit of in_src in the words covering 0 to
    // in_count - 1 (only the first word for 0 or less).
    void clr_fds(const fd_set* in_src, int in_count, fd_set* io_dst);

    // The same with an atomic update per word.
    void sync_clr_fds(const fd_set* in_src, int in_count, fd_set* io_dst);

    // Atomically set / clear one descriptor's bit; the word's previous value.
    fd_mask sync_fd_set(int in_fd, fd_set* io_set);
    fd_mask sync_fd_clr(int in_fd, fd_set* io_set);

    // ---- TCP endpoints --------------------------------------------------------

    enum SOCK_TYPE : int
    {
        SOCK_TYPE_INVALID = -1,
        UDP4 = 0,
        UDP6 = 1,
        TCP4 = 2,
        TCP6 = 3
    };

    // (init) A connected socket to the host's first address, or with
    // in_nowait one still connecting; -1 on failure.
    int sock_connect(const char* in_host, int in_port, int in_nowait);

    // Connects a TCP socket; 0 when connected (or, with in_nowait, connecting),
    // else the error code.
    int do_connect(int in_socket, const struct sockaddr* in_address, socklen_t in_length,
                   int in_nowait);

    // (init) Connects to every address of the host in parallel and returns the
    // first connection that succeeded, in blocking mode; the others are
    // closed. A time-out of 0 waits one second, a negative one without limit.
    int sock_connects(const char* in_host, int in_port, int in_timeoutSeconds);

    // (init) A listening socket on the host's first address; -1 on failure.
    int sock_bind(const char* in_host, int in_port, bool in_reuseAddress);
    int sock_bind(const char* in_host, int in_port);

    // (init) The accepted socket or the error code.
    int sock_accept(int in_listener);

    // (init) The local address, port and host name (in_nameSize bytes) of
    // the socket; each output may be null. 0 or -1.
    int sock_addr(int in_socket, char* out_ip, int* out_port, char* out_name, int in_nameSize);

    // (init) The same for the peer: 0 or the error code.
    int sock_peer(int in_socket, char* out_ip, int* out_port, char* out_name, int in_nameSize);

    // (init)
    SOCK_TYPE sock_type(int in_socket);

    // "UDP4" ... "TCP6", "INVALID" for -1, "UNKNOWN" otherwise.
    const char* sock_typename(SOCK_TYPE in_type);

    // (init) One line per socket descriptor from in_first to in_last (-1:
    // up to the lowest free descriptor) on the stream (null: standard error).
    void sock_dump(FILE* in_stream, int in_first, int in_last);

    // ---- Local pipes and UDP ------------------------------------------------

    // (init) A listening local socket at the path, or the error code.
    int pipe_bind(const char* in_path);

    // (init)
    int pipe_accept(int in_listener);

    // (init) A local socket connected to the path, or the error code.
    int pipe_connect(const char* in_path);

    // (init) The result of close.
    int pipe_close(int in_socket);

    // (init) sock_ready for reading.
    int pipe_ready(int in_socket, int in_waitSeconds);

    int pipe_recv(int in_socket, void* out_buffer, unsigned in_size);
    int pipe_send(int in_socket, const void* in_data, unsigned in_size);

    // Descriptor passing is not available: -1 with ENOSYS.
    int pipe_recvfd(int in_socket, int* out_fd, void* out_buffer, unsigned in_size);
    int pipe_sendfd(int in_socket, int in_fd, const void* in_data, unsigned in_size);

    // A connected pair of local sockets in io_fds: 0, or -1 with both -1.
    int unpipe(int* io_fds);

    // (init) A datagram socket of type UDP4 or UDP6, or -1.
    int udp_open(SOCK_TYPE in_type);

    // (init) A datagram socket bound to the host's first address, joined to
    // the group when that is a group address; -1 on failure.
    int udp_bind(const char* in_host, int in_port);

    // (init) Bytes received or the error code; the sender into the outputs
    // that are given.
    int udp_recv(int in_socket, void* out_buffer, unsigned in_size, char* out_ip, int* out_port);

    // (init) Bytes sent or the error code.
    int udp_send(int in_socket, const void* in_data, unsigned in_size, const char* in_host,
                 int in_port);
}

#endif
