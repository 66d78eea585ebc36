// Local pipes (stream sockets at a file-system path, and connected pairs) and
// UDP sockets.

#include "sock.h"

#include <netinet/in.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "sockimpl.h"
#include "tools.h"

namespace Vireo
{
    using SockImpl::CheckInit;
    using SockImpl::CloseKeepingErrno;
    using SockImpl::CutTransfer;
    using SockImpl::INxADDR;
    using SockImpl::LISTEN_BACKLOG;
    using SockImpl::RepeatWhileInterrupted;

    namespace
    {
        // The longest path a local address can take with its terminator.
        constexpr size_t MAX_PIPE_PATH = sizeof(((struct sockaddr_un*)nullptr)->sun_path);
        constexpr int GROUP_TTL = 15;

        // The local address of a path that fits; false otherwise.
        bool MakeLocalAddress(const char* in_path, struct sockaddr_un* out_address,
                              size_t* out_pathLength)
        {
            if (!in_path)
            {
                return false;
            }
            const size_t length = strnlen(in_path, MAX_PIPE_PATH + 1);
            if (length > MAX_PIPE_PATH)
            {
                return false;
            }
            memset(out_address, 0, sizeof(*out_address));
            out_address->sun_family = AF_UNIX;
            // At MAX_PIPE_PATH characters the terminator is left out; bind
            // then refuses the address length.
            memcpy(out_address->sun_path, in_path,
                   (length < MAX_PIPE_PATH) ? length + 1 : MAX_PIPE_PATH);
            *out_pathLength = length;
            return true;
        }

        bool IsSocketFile(const char* in_path, bool* out_exists)
        {
            struct stat status;
            *out_exists = (0 == lstat(in_path, &status));
            return *out_exists && S_ISSOCK(status.st_mode);
        }

        // Joins the group of a bound group address, loop-back on and a
        // time-to-live of 15. 0 or -1.
        int JoinGroup(int in_socket, const INxADDR& in_address)
        {
            if (AF_INET == in_address.sa.sa_family)
            {
                struct ip_mreq request;
                memset(&request, 0, sizeof(request));
                request.imr_multiaddr = in_address.in4.sin_addr;
                request.imr_interface.s_addr = htonl(INADDR_ANY);
                if (setsockopt(in_socket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof(request)))
                {
                    VIREO_TRACE(1, "setsockopt(usock, IPPROTO_IP, IP_ADD_MEMBERSHIP) failed :");
                    return -1;
                }
                return (sock_setopt(in_socket, SOCK_MUCAST_LOOP, 1) ||
                        sock_setopt(in_socket, SOCK_MUCAST_TTL, GROUP_TTL))
                    ? -1
                    : 0;
            }
            struct ipv6_mreq request;
            memset(&request, 0, sizeof(request));
            request.ipv6mr_multiaddr = in_address.in6.sin6_addr;
            const int loop = 1;
            const int hops = GROUP_TTL;
            if (setsockopt(in_socket, IPPROTO_IPV6, IPV6_JOIN_GROUP, &request, sizeof(request)))
            {
                VIREO_TRACE(1, "setsockopt(usock, IPPROTO_IPV6, IPV6_JOIN_GROUP) failed :");
                return -1;
            }
            return (setsockopt(in_socket, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, &loop, sizeof(loop)) ||
                    setsockopt(in_socket, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &hops, sizeof(hops)))
                ? -1
                : 0;
        }

        int BindUdp(const char* in_ip, int in_port)
        {
            INxADDR address;
            socklen_t length = 0;
            if (!SockImpl::MakeAddress(in_ip, in_port, &address, &length))
            {
                return -1;
            }
            const int skt = udp_open((AF_INET == address.sa.sa_family) ? UDP4 : UDP6);
            if (skt < 0)
            {
                return -1;
            }
            if (sock_setopt(skt, SOCK_REUSEADDR, 1) || bind(skt, &address.sa, length) ||
                (is_mucast(in_ip) && JoinGroup(skt, address)))
            {
                return CloseKeepingErrno(skt);
            }
            return skt;
        }
    }

    int pipe_bind(const char* in_path)
    {
        CheckInit();
        errno = EINVAL;
        struct sockaddr_un address;
        size_t length = 0;
        if (!MakeLocalAddress(in_path, &address, &length))
        {
            return getSockErr();
        }
        // Only a stale socket is removed: any other file at the path is the
        // caller's data, and bind reports it as in use.
        bool exists = false;
        if (IsSocketFile(in_path, &exists) && unlink(in_path) && (ENOENT != errno))
        {
            return getSockErr();
        }
        int result = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, PF_UNIX);
        if (result >= 0)
        {
            const int skt = result;
            if (sock_setopt(skt, SOCK_EXCLOSE, 1) || sock_setopt(skt, SOCK_REUSEADDR, 1) ||
                bind(skt, reinterpret_cast<struct sockaddr*>(&address),
                     static_cast<socklen_t>(length + 4)) ||
                listen(skt, LISTEN_BACKLOG))
            {
                CloseKeepingErrno(skt);
                result = getSockErr();
            }
        }
        else
        {
            result = getSockErr();
        }
        VIREO_TRACE(1, "< path=%s > %d ", in_path, result);
        return result;
    }

    int pipe_accept(int in_listener)
    {
        CheckInit();
        return sock_accept(in_listener);
    }

    int pipe_connect(const char* in_path)
    {
        CheckInit();
        struct sockaddr_un address;
        size_t length = 0;
        bool exists = false;
        if (!MakeLocalAddress(in_path, &address, &length) || !IsSocketFile(in_path, &exists))
        {
            errno = EINVAL;
            return getSockErr();
        }
        const int skt = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (skt < 0)
        {
            return getSockErr();
        }
        if (sock_setopt(skt, SOCK_EXCLOSE, 1))
        {
            CloseKeepingErrno(skt);
            return getSockErr();
        }
        const int result = RepeatWhileInterrupted([&] {
            return connect(skt, reinterpret_cast<struct sockaddr*>(&address),
                           static_cast<socklen_t>(length + 2));
        });
        if (result && (EAGAIN != errno))
        {
            CloseKeepingErrno(skt);
            return getSockErr();
        }
        return skt;
    }

    int pipe_close(int in_socket)
    {
        CheckInit();
        return close(in_socket);
    }

    int pipe_ready(int in_socket, int in_waitSeconds)
    {
        CheckInit();
        return sock_ready(in_socket, 0, in_waitSeconds);
    }

    int pipe_recv(int in_socket, void* out_buffer, unsigned in_size)
    {
        return sock_recv(in_socket, out_buffer, in_size);
    }

    int pipe_send(int in_socket, const void* in_data, unsigned in_size)
    {
        return sock_send(in_socket, in_data, in_size);
    }

    int pipe_recvfd(int, int*, void*, unsigned)
    {
        errno = ENOSYS;
        return -1;
    }

    int pipe_sendfd(int, int, const void*, unsigned)
    {
        errno = ENOSYS;
        return -1;
    }

    int unpipe(int* io_fds)
    {
        if (!io_fds)
        {
            errno = EINVAL;
            return -1;
        }
        io_fds[0] = -1;
        io_fds[1] = -1;
        errno = 0;
        const int result = socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, io_fds);
        VIREO_TRACE(1, "> %d pair=(%d,%d) ", result, io_fds[0], io_fds[1]);
        if (result)
        {
            return result;
        }
        if (!sock_setopt(io_fds[0], SOCK_EXCLOSE, 1) && !sock_setopt(io_fds[1], SOCK_EXCLOSE, 1))
        {
            return 0;
        }
        CloseKeepingErrno(io_fds[0]);
        CloseKeepingErrno(io_fds[1]);
        io_fds[0] = -1;
        io_fds[1] = -1;
        return -1;
    }

    int udp_open(SOCK_TYPE in_type)
    {
        CheckInit();
        VIREO_TASSERT_AS((UDP4 == in_type) || (UDP6 == in_type), "type == UDP4 || type == UDP6");
        const int skt =
            socket((UDP4 == in_type) ? AF_INET : AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
        if (skt < 0)
        {
            return -1;
        }
        if (sock_setopt(skt, SOCK_EXCLOSE, 1))
        {
            return CloseKeepingErrno(skt);
        }
        return skt;
    }

    int udp_bind(const char* in_host, int in_port)
    {
        CheckInit();
        char ip[SOCK_IP_SIZE];
        const int result = (1 == host_ips(in_host, in_port, ip, sizeof(ip), 1))
            ? BindUdp(ip, in_port)
            : -1;
        VIREO_TRACE(2, "%s %d -> %d:", in_host ? in_host : "<NULL>", in_port, result);
        return result;
    }

    int udp_recv(int in_socket, void* out_buffer, unsigned in_size, char* out_ip, int* out_port)
    {
        CheckInit();
        const unsigned size = CutTransfer(in_size);
        const int flags = (sock_getopt(in_socket, SOCK_NOWAIT) > 0) ? MSG_DONTWAIT : 0;
        INxADDR sender;
        const ssize_t result = RepeatWhileInterrupted([&] {
            memset(&sender, 0, sizeof(sender));
            socklen_t length = sizeof(sender);
            return recvfrom(in_socket, out_buffer, size, flags, &sender.sa, &length);
        });
        VIREO_TRACE(2, "< skt=%d size=%d > %d ", in_socket, static_cast<int>(size),
                    static_cast<int>(result));
        if (result < 0)
        {
            return getSockErr();
        }
        char ip[SOCK_IP_SIZE] = "";
        int port = 0;
        // A socket of another family reports no sender.
        if ((AF_INET == sender.sa.sa_family) || (AF_INET6 == sender.sa.sa_family))
        {
            SockImpl::ininfo(sender, ip, &port);
        }
        if (out_ip)
        {
            vireo_strcpy(out_ip, SOCK_IP_SIZE, ip);
        }
        if (out_port)
        {
            *out_port = port;
        }
        VIREO_TRACE(2, "ip=%s port=%d", ip, port);
        VIREO_TDUMP(3, out_buffer, static_cast<unsigned>(result), "buf");
        return static_cast<int>(result);
    }

    int udp_send(int in_socket, const void* in_data, unsigned in_size, const char* in_host,
                 int in_port)
    {
        CheckInit();
        const unsigned size = CutTransfer(in_size);
        char ip[SOCK_IP_SIZE];
        INxADDR address;
        socklen_t length = 0;
        if ((1 != host_ips(in_host, in_port, ip, sizeof(ip), 1)) ||
            !SockImpl::MakeAddress(ip, in_port, &address, &length))
        {
            return -1;
        }
        const ssize_t result = RepeatWhileInterrupted(
            [&] { return sendto(in_socket, in_data, size, MSG_NOSIGNAL, &address.sa, length); });
        VIREO_TRACE(2, "skt=%d to=%s:%d size=%d > %d ", in_socket, ip, in_port,
                    static_cast<int>(size), static_cast<int>(result));
        return (result < 0) ? getSockErr() : static_cast<int>(result);
    }
}
