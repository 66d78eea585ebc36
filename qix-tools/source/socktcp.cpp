// TCP endpoints: connecting (to one address, or to all in parallel), binding,
// accepting, and describing sockets.

#include "sock.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "sockimpl.h"
#include "swatch.h"
#include "tools.h"

namespace Vireo
{
    using SockImpl::CheckInit;
    using SockImpl::CloseKeepingErrno;
    using SockImpl::INxADDR;
    using SockImpl::LISTEN_BACKLOG;
    using SockImpl::RepeatWhileInterrupted;

    namespace
    {
        constexpr unsigned CONNECTS_LIST_SIZE = 9999;
        constexpr unsigned CONNECTS_MAX_ADDRESSES = 999;
        constexpr size_t HOST_NAME_SIZE = 1024;
        constexpr int DUMP_NAME_SIZE = 999;

        inline const char* OrNull(const char* in_text)
        {
            return in_text ? in_text : "<NULL>";
        }

        inline char YesNo(int in_flag)
        {
            return in_flag ? 'y' : 'n';
        }

        // The address of the host's first address with the port; false when
        // the host does not give exactly one.
        bool ResolveFirst(const char* in_host, int in_port, INxADDR* out_address,
                          socklen_t* out_length)
        {
            char ip[SOCK_IP_SIZE];
            return (1 == host_ips(in_host, in_port, ip, sizeof(ip), 1)) &&
                   SockImpl::MakeAddress(ip, in_port, out_address, out_length);
        }

        // A close-on-exec TCP socket of the family, or -1.
        int NewTcpSocket(int in_family)
        {
            const int skt = socket(in_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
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

        // The canonical name of this machine and its first address, for a
        // socket bound to a wildcard address. 0 or -1.
        int DescribeMachine(char* io_ip, char* out_name, int in_nameSize)
        {
            char hostName[HOST_NAME_SIZE];
            if (gethostname(hostName, sizeof(hostName) - 1))
            {
                VIREO_TRACE(1, "gethostname(%p, %zu) failed:", static_cast<void*>(hostName),
                            sizeof(hostName) - 1);
                return -1;
            }
            hostName[sizeof(hostName) - 1] = 0;
            VIREO_TRACE(2, "hostname=\"%s\"", hostName);
            struct addrinfo hints;
            memset(&hints, 0, sizeof(hints));
            hints.ai_flags = AI_PASSIVE | AI_CANONNAME;
            int code = 0;
            struct addrinfo* list = SockImpl::GETADDRINFO(hostName, nullptr, &hints, &code);
            if (!list)
            {
                return -1;
            }
            INxADDR address;
            memset(&address, 0, sizeof(address));
            memcpy(&address, list->ai_addr,
                   (list->ai_addrlen < sizeof(address)) ? list->ai_addrlen : sizeof(address));
            SockImpl::ininfo(address, io_ip, nullptr);
            const char* canonical = list->ai_canonname ? list->ai_canonname : "";
            VIREO_TRACE(2, "GETADDRINFO: aip=%p %d fam=%d type=%d proto=%d ip=%s name=\"%s\"",
                        static_cast<void*>(list), 0, list->ai_family, list->ai_socktype,
                        list->ai_protocol, io_ip, canonical);
            const size_t length = strlen(canonical);
            const size_t room = static_cast<size_t>(in_nameSize) - 1;
            const size_t copied = (length > room) ? room : length;
            memcpy(out_name, canonical, copied);
            out_name[copied] = 0;
            freeaddrinfo(list);
            errno = (length > room) ? ENAMETOOLONG : 0;
            return 0;
        }

        // The local or peer address of a socket of the IP families; false
        // with errno set otherwise.
        bool GetAddress(int in_socket, bool in_peer, INxADDR* out_address)
        {
            memset(out_address, 0, sizeof(*out_address));
            socklen_t length = sizeof(*out_address);
            const int result = in_peer ? getpeername(in_socket, &out_address->sa, &length)
                                       : getsockname(in_socket, &out_address->sa, &length);
            if (result)
            {
                return false;
            }
            // Other families have no address text: a failure, not a broken
            // invariant.
            if ((AF_INET != out_address->sa.sa_family) && (AF_INET6 != out_address->sa.sa_family))
            {
                errno = EAFNOSUPPORT;
                return false;
            }
            return true;
        }

        inline socklen_t AddressLength(const INxADDR& in_address)
        {
            return (AF_INET == in_address.sa.sa_family) ? sizeof(in_address.in4)
                                                        : sizeof(in_address.in6);
        }

        // Starts a non-blocking connection to every address in the list and
        // arms each for writability; the number of sockets watched.
        int StartConnections(swatch_s* io_watcher, const char* in_list, int in_port,
                             int* out_lastError)
        {
            int started = 0;
            const char* cursor = in_list;
            while (*cursor)
            {
                const char* end = strchr(cursor, ' ');
                const size_t length = end ? static_cast<size_t>(end - cursor) : strlen(cursor);
                char ip[SOCK_IP_SIZE];
                if (length < sizeof(ip))
                {
                    memcpy(ip, cursor, length);
                    ip[length] = 0;
                    const int skt = sock_connect(ip, in_port, 1);
                    if (skt >= 0)
                    {
                        swatch_add(io_watcher, skt, false);
                        swatch_need(io_watcher, skt, SWATCH_WRITABLE);
                        ++started;
                    }
                    else
                    {
                        *out_lastError = errno;
                    }
                }
                cursor += length;
                while (' ' == *cursor)
                {
                    ++cursor;
                }
            }
            return started;
        }

        // Drops a socket whose connection failed.
        void Discard(swatch_s* io_watcher, int in_socket)
        {
            swatch_del(io_watcher, in_socket);
            sock_close(in_socket);
        }

        // Waits for the first connection that completes without error,
        // discarding the failed ones while others are still pending. The
        // socket, or -1 with errno from the last failure (ETIMEDOUT when time
        // ran out).
        int AwaitFirstConnection(swatch_s* io_watcher, int in_timeoutSeconds, int in_lastError)
        {
            const double deadline = tick() + in_timeoutSeconds;
            int lastError = in_lastError;
            std::vector<int> readable;
            std::vector<int> writable;
            std::vector<sw_errors> errors;
            while (!io_watcher->unsteady.empty())
            {
                int wait = -1;
                if (in_timeoutSeconds >= 0)
                {
                    const double left = deadline - tick();
                    if (left <= 0)
                    {
                        errno = ETIMEDOUT;
                        return -1;
                    }
                    wait = static_cast<int>(std::ceil(left));
                }
                errors.clear();
                const int events = swatch_get(io_watcher, wait, readable, writable, &errors);
                if (events < 0)
                {
                    return -1;
                }
                if (0 == events)
                {
                    errno = ETIMEDOUT;
                    return -1;
                }
                int result = -1;
                for (const int skt : writable)
                {
                    const int error = sock_getopt(skt, SOCK_ERRNO);
                    if ((0 == error) && (result < 0))
                    {
                        result = skt;
                    }
                    else if (0 != error)
                    {
                        lastError = (error > 0) ? error : errno;
                        Discard(io_watcher, skt);
                    }
                }
                for (const sw_errors& report : errors)
                {
                    const int error = sock_getopt(report.socket, SOCK_ERRNO);
                    lastError = (error > 0) ? error : ECONNREFUSED;
                    Discard(io_watcher, report.socket);
                }
                if (result >= 0)
                {
                    return result;
                }
            }
            errno = lastError;
            return -1;
        }
    }

    int do_connect(int in_socket, const struct sockaddr* in_address, socklen_t in_length,
                   int in_nowait)
    {
        VIREO_TASSERT(in_socket != INVALID_SOCKET);
        VIREO_TASSERT(!sock_setopt(in_socket, SOCK_NODELAY, 1));
        VIREO_TASSERT(!in_nowait || !sock_setopt(in_socket, SOCK_NOWAIT, 1));
        const int result =
            RepeatWhileInterrupted([&] { return connect(in_socket, in_address, in_length); });
        if (0 == result)
        {
            return 0;
        }
        if (in_nowait && ((EINPROGRESS == errno) || (EAGAIN == errno)))
        {
            return 0;
        }
        VIREO_TRACE(1, "(() failed: %s", vireo_strerror(errno).c_str());
        return getSockErr();
    }

    int sock_connect(const char* in_host, int in_port, int in_nowait)
    {
        CheckInit();
        VIREO_TRACE(1, "host=%s port=%d nowait=%c", OrNull(in_host), in_port, YesNo(in_nowait));
        INxADDR address;
        socklen_t length = 0;
        if (!ResolveFirst(in_host, in_port, &address, &length))
        {
            return -1;
        }
        int skt = NewTcpSocket(address.sa.sa_family);
        if ((skt >= 0) && do_connect(skt, &address.sa, length, in_nowait))
        {
            skt = CloseKeepingErrno(skt);
        }
        VIREO_TRACE(1, "host=%s port=%d nowait=%c > %d ", OrNull(in_host), in_port,
                    YesNo(in_nowait), skt);
        return skt;
    }

    int sock_connects(const char* in_host, int in_port, int in_timeoutSeconds)
    {
        CheckInit();
        VIREO_TRACE(1, "host=%s port=%d timeout=%d", OrNull(in_host), in_port, in_timeoutSeconds);
        std::vector<char> list(CONNECTS_LIST_SIZE);
        const int count =
            host_ips(in_host, in_port, list.data(), CONNECTS_LIST_SIZE, CONNECTS_MAX_ADDRESSES);
        VIREO_TRACE(2, "ips[%d]: %s", count, list.data());
        if ((count <= 0) || !list[0])
        {
            return -1;
        }
        swatch_s* watcher = swatch_create();
        if (!watcher)
        {
            VIREO_TRACE(1, "failed to create swatch");
            return -1;
        }
        int lastError = 0;
        int result = -1;
        if (StartConnections(watcher, list.data(), in_port, &lastError))
        {
            result = AwaitFirstConnection(watcher, in_timeoutSeconds ? in_timeoutSeconds : 1,
                                          lastError);
            if (result >= 0)
            {
                sock_setopt(result, SOCK_NOWAIT, 0);
                swatch_del(watcher, result);
            }
        }
        else
        {
            errno = lastError;
        }
        const int savedErrno = errno;
        std::vector<int> left;
        swatch_socks(watcher, left);
        for (const int skt : left)
        {
            sock_close(skt);
        }
        swatch_destroy(watcher);
        errno = (result >= 0) ? 0 : savedErrno;
        VIREO_TRACE(1, "host=%s port=%d timeout=%d > %d:", OrNull(in_host), in_port,
                    in_timeoutSeconds, result);
        return result;
    }

    int sock_bind(const char* in_host, int in_port, bool in_reuseAddress)
    {
        CheckInit();
        VIREO_TRACE(2, "host=%s port=%d", OrNull(in_host), in_port);
        INxADDR address;
        socklen_t length = 0;
        if (!ResolveFirst(in_host, in_port, &address, &length))
        {
            return -1;
        }
        const int skt = NewTcpSocket(address.sa.sa_family);
        if (skt < 0)
        {
            return -1;
        }
        if (((AF_INET6 == address.sa.sa_family) && sock_setopt(skt, SOCK_IPV6ONLY, 0)) ||
            (in_reuseAddress && sock_setopt(skt, SOCK_REUSEADDR, 1)))
        {
            return CloseKeepingErrno(skt);
        }
        if (bind(skt, &address.sa, length))
        {
            VIREO_TRACE(1, "bind() failed: %s", vireo_strerror(errno).c_str());
            return CloseKeepingErrno(skt);
        }
        if (listen(skt, LISTEN_BACKLOG))
        {
            VIREO_TRACE(1, "listen() failed: %s", vireo_strerror(errno).c_str());
            return CloseKeepingErrno(skt);
        }
        if (vireo_trace_mode.load(std::memory_order_relaxed))
        {
            int port = in_port;
            if (0 == port)
            {
                sock_addr(skt, nullptr, &port, nullptr, 0);
            }
            VIREO_TRACE(1, "host=%s port=%d > skt = % d", OrNull(in_host), port, skt);
        }
        return skt;
    }

    int sock_bind(const char* in_host, int in_port)
    {
        return sock_bind(in_host, in_port, true);
    }

    int sock_accept(int in_listener)
    {
        CheckInit();
        int skt = RepeatWhileInterrupted([&] {
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(3, "sock_accept", __FILE__, __LINE__, "accept:%d", in_listener);
            }
            return accept(in_listener, nullptr, nullptr);
        });
        if (skt >= 0)
        {
            // Local sockets have no NODELAY: its failure does not matter.
            sock_setopt(skt, SOCK_NODELAY, 1);
            if (sock_setopt(skt, SOCK_EXCLOSE, 1))
            {
                skt = CloseKeepingErrno(skt);
            }
        }
        if (skt < 0)
        {
            VIREO_TRACE(1, "accept() failed: %s", vireo_strerror(errno).c_str());
            VIREO_TRACE(1, "asock=%d > skt=%d ", in_listener, -1);
            return getSockErr();
        }
        errno = 0;
        VIREO_TRACE(1, "asock=%d > skt=%d ", in_listener, skt);
        return skt;
    }

    int sock_addr(int in_socket, char* out_ip, int* out_port, char* out_name, int in_nameSize)
    {
        CheckInit();
        VIREO_TASSERT(in_nameSize >= 0);
        const bool wantName = out_name && in_nameSize;
        char localIp[SOCK_IP_SIZE];
        char* ip = out_ip ? out_ip : ((wantName || vireo_trace_mode.load()) ? localIp : nullptr);
        INxADDR address;
        if (!GetAddress(in_socket, false, &address))
        {
            return -1;
        }
        SockImpl::ininfo(address, ip, out_port);
        VIREO_TRACE(1, "ip=%s port=%d", ip ? ip : "", out_port ? *out_port : -9);
        errno = 0;
        if (!wantName)
        {
            return 0;
        }
        int result;
        if (!strcmp(ip, "::") || !strcmp(ip, "0.0.0.0"))
        {
            result = DescribeMachine(ip, out_name, in_nameSize);
        }
        else
        {
            out_name[0] = 0;
            const int code = getnameinfo(&address.sa, AddressLength(address), out_name,
                                         static_cast<socklen_t>(in_nameSize), nullptr, 0, 0);
            VIREO_TRACE(1, "getnameinfo(%s) > %d", ip, code);
            result = code ? -1 : 0;
        }
        VIREO_TRACE(2, "< skt=%d > ip=%s port=%d name=%s > %d ", in_socket, ip,
                    out_port ? *out_port : -9, out_name, result);
        return result;
    }

    int sock_peer(int in_socket, char* out_ip, int* out_port, char* out_name, int in_nameSize)
    {
        CheckInit();
        INxADDR address;
        if (!GetAddress(in_socket, true, &address))
        {
            return getSockErr();
        }
        SockImpl::ininfo(address, out_ip, out_port);
        errno = 0;
        if (out_name && (in_nameSize > 0))
        {
            out_name[0] = 0;
            const int code =
                getnameinfo(&address.sa, AddressLength(address), out_name,
                            static_cast<socklen_t>(in_nameSize), nullptr, 0, NI_NOFQDN | NI_NAMEREQD);
            if (code)
            {
                // A failed lookup is a failure even though it leaves errno
                // alone: report the resolver's code as the address side does.
                out_name[0] = 0;
                if (EAI_SYSTEM != code)
                {
                    errno = code;
                }
                return getSockErr();
            }
        }
        return 0;
    }

    SOCK_TYPE sock_type(int in_socket)
    {
        CheckInit();
        if (INVALID_SOCKET == in_socket)
        {
            return SOCK_TYPE_INVALID;
        }
        int type = 0;
        socklen_t typeLength = sizeof(type);
        INxADDR address;
        socklen_t length = sizeof(address);
        if (getsockopt(in_socket, SOL_SOCKET, SO_TYPE, &type, &typeLength) ||
            getsockname(in_socket, &address.sa, &length))
        {
            return SOCK_TYPE_INVALID;
        }
        const int family = address.sa.sa_family;
        if ((AF_INET != family) && (AF_INET6 != family))
        {
            return SOCK_TYPE_INVALID;
        }
        const bool v6 = (AF_INET6 == family);
        if (SOCK_STREAM == type)
        {
            return v6 ? TCP6 : TCP4;
        }
        if (SOCK_DGRAM == type)
        {
            return v6 ? UDP6 : UDP4;
        }
        return SOCK_TYPE_INVALID;
    }

    const char* sock_typename(SOCK_TYPE in_type)
    {
        switch (in_type)
        {
            case UDP4:
                return "UDP4";
            case UDP6:
                return "UDP6";
            case TCP4:
                return "TCP4";
            case TCP6:
                return "TCP6";
            case SOCK_TYPE_INVALID:
                return "INVALID";
            default:
                return "UNKNOWN";
        }
    }

    void sock_dump(FILE* in_stream, int in_first, int in_last)
    {
        CheckInit();
        FILE* out = in_stream ? in_stream : stderr;
        int last = in_last;
        if (-1 == last)
        {
            last = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
            if ((last < 0) || sock_setopt(last, SOCK_EXCLOSE, 1))
            {
                if (last >= 0)
                {
                    sock_close(last);
                }
                fputs("sock_dump(): Failed to create socket\n", out);
                return;
            }
            sock_close(last);
        }
        for (int fd = (in_first < 0) ? 0 : in_first; fd <= last; ++fd)
        {
            struct stat status;
            if (fstat(fd, &status) || !S_ISSOCK(status.st_mode))
            {
                continue;
            }
            char ip[SOCK_IP_SIZE] = "";
            int port = 0;
            char name[DUMP_NAME_SIZE] = "";
            fprintf(out, "%3u: ", static_cast<unsigned>(fd));
            sock_addr(fd, ip, &port, name, DUMP_NAME_SIZE);
            fprintf(out, "%s:%d %s >", ip, port, *name ? name : "?");
            ip[0] = 0;
            port = 0;
            name[0] = 0;
            sock_peer(fd, ip, &port, name, DUMP_NAME_SIZE);
            fprintf(out, "> %s:%d %s\n", ip, port, *name ? name : "?");
        }
    }
}
