// Host addresses: resolving hosts into address texts, classifying address
// texts, the IP value type and the descriptor-set routines.

#include "sock.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "sockimpl.h"
#include "tools.h"

namespace Vireo
{
    namespace
    {
        constexpr int MAX_PORT = 65535;
        constexpr unsigned FD_WORD_BITS = 8 * sizeof(fd_mask);
        constexpr int FD_WORDS = FD_SETSIZE / FD_WORD_BITS;

        inline const char* OrNull(const char* in_text)
        {
            return in_text ? in_text : "<NULL>";
        }

        // One line of the resolver's answer for the trace.
        void AppendAddrInfo(BUF* io_text, const struct addrinfo* in_list)
        {
            if (!in_list)
            {
                buf_printf(io_text, "<NULL>");
                return;
            }
            buf_printf(io_text, "{ Flags=%d Family=%d SockType=%d Protocol=%d AddrLen=%zu Addr=",
                       in_list->ai_flags, in_list->ai_family, in_list->ai_socktype,
                       in_list->ai_protocol, static_cast<size_t>(in_list->ai_addrlen));
            if (in_list->ai_addr)
            {
                const unsigned char* bytes =
                    reinterpret_cast<const unsigned char*>(in_list->ai_addr);
                for (socklen_t i = 0; i < in_list->ai_addrlen; ++i)
                {
                    buf_printf(io_text, "%02X", bytes[i]);
                }
            }
            else
            {
                buf_printf(io_text, "<NULL>");
            }
            const char* quote = in_list->ai_canonname ? "\"" : "";
            buf_printf(io_text, " CanonName=%s%s%s Next=", quote, OrNull(in_list->ai_canonname),
                       quote);
            AppendAddrInfo(io_text, in_list->ai_next);
            buf_printf(io_text, " }");
        }

        void TraceResolved(const char* in_node, const char* in_service,
                           const struct addrinfo* in_list)
        {
            try
            {
                VIREO_STACK_BUF(text);
                AppendAddrInfo(&text, in_list);
                VIREO_TRACE(1, "node=%s svc=%s > %s:", OrNull(in_node), OrNull(in_service),
                            text.data + text.get);
            }
            catch (const std::bad_alloc&)
            {
                // A trace line that cannot be built is lost.
            }
        }

        // The text's address family and binary address, or AF_UNSPEC.
        int ParseLiteral(const char* in_text, unsigned char* out_address)
        {
            if (1 == inet_pton(AF_INET, in_text, out_address))
            {
                return AF_INET;
            }
            if (1 == inet_pton(AF_INET6, in_text, out_address))
            {
                return AF_INET6;
            }
            return AF_UNSPEC;
        }

        bool IsV4InV6(const unsigned char* in_address)
        {
            static const unsigned char PREFIX[12] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF };
            return 0 == memcmp(in_address, PREFIX, sizeof(PREFIX));
        }

        // The type of a binary address with its text into out_ip when given;
        // an IPv4 address written as IPv6 is given as its IPv4 text.
        IP_TYPE ClassifyAddress(int in_family, const unsigned char* in_address, char* out_ip)
        {
            int family = in_family;
            const unsigned char* address = in_address;
            IP_TYPE type = (AF_INET == family) ? IP_TYPE_V4 : IP_TYPE_V6;
            if ((AF_INET6 == family) && IsV4InV6(in_address))
            {
                type = IP_TYPE_V4_IN_V6;
                family = AF_INET;
                address = in_address + 12;
            }
            if (out_ip)
            {
                VIREO_TASSERT_AS(inet_ntop(family, address, out_ip, SOCK_IP_SIZE),
                                 "!ai2ip(*xp, out_ipstr)");
            }
            return type;
        }

        inline fd_mask* Words(fd_set* in_set)
        {
            return in_set->fds_bits;
        }

        inline const fd_mask* Words(const fd_set* in_set)
        {
            return in_set->fds_bits;
        }

        // The last word that clr_fds touches for in_count descriptors.
        int LastClearedWord(int in_count)
        {
            if (in_count <= 0)
            {
                return 0;
            }
            const int last = (in_count - 1) / static_cast<int>(FD_WORD_BITS);
            return (last < FD_WORDS) ? last : FD_WORDS - 1;
        }

        void CheckCleared(const fd_set* in_src, int in_last, const fd_set* in_dst)
        {
            for (int i = 0; i <= in_last; ++i)
            {
                VIREO_TASSERT_AS(!(Words(in_src)[i] & Words(in_dst)[i]),
                                 "!(src->fds_bits[i] & dst->fds_bits[i])");
            }
        }

        fd_mask* WordOf(int in_fd, fd_set* in_set, fd_mask* out_bit)
        {
            VIREO_TASSERT((in_fd >= 0) && (in_fd < FD_SETSIZE));
            *out_bit = static_cast<fd_mask>(1) << (static_cast<unsigned>(in_fd) % FD_WORD_BITS);
            return Words(in_set) + static_cast<unsigned>(in_fd) / FD_WORD_BITS;
        }

        IP MakeInvalid()
        {
            IP invalid;
            memset(invalid.ip, 0xCD, sizeof(invalid.ip));
            return invalid;
        }

        inline bool IsTerminated(const IP& in_ip)
        {
            return nullptr != memchr(in_ip.ip, 0, sizeof(in_ip.ip));
        }
    }

    namespace SockImpl
    {
        bool ai2ip(const INxADDR& in_address, char* out_ip)
        {
            const void* address = nullptr;
            if (AF_INET == in_address.sa.sa_family)
            {
                address = &in_address.in4.sin_addr;
            }
            else if (AF_INET6 == in_address.sa.sa_family)
            {
                address = &in_address.in6.sin6_addr;
            }
            return !address || !inet_ntop(in_address.sa.sa_family, address, out_ip, SOCK_IP_SIZE);
        }

        void ininfo(const INxADDR& in_address, char* out_ip, int* out_port)
        {
            if (out_ip)
            {
                VIREO_TASSERT_AS(!ai2ip(in_address, out_ip), "!ai2ip(*xp, out_ipstr)");
            }
            if (out_port)
            {
                *out_port = ntohs((AF_INET == in_address.sa.sa_family) ? in_address.in4.sin_port
                                                                       : in_address.in6.sin6_port);
            }
        }

        bool MakeAddress(const char* in_ip, int in_port, INxADDR* out_address,
                         socklen_t* out_length)
        {
            memset(out_address, 0, sizeof(*out_address));
            const uint16_t port = htons(static_cast<uint16_t>(in_port));
            if (1 == inet_pton(AF_INET, in_ip, &out_address->in4.sin_addr))
            {
                out_address->in4.sin_family = AF_INET;
                out_address->in4.sin_port = port;
                *out_length = sizeof(out_address->in4);
                return true;
            }
            if (1 == inet_pton(AF_INET6, in_ip, &out_address->in6.sin6_addr))
            {
                out_address->in6.sin6_family = AF_INET6;
                out_address->in6.sin6_port = port;
                *out_length = sizeof(out_address->in6);
                return true;
            }
            return false;
        }

        struct addrinfo* GETADDRINFO(const char* in_node, const char* in_service,
                                     const struct addrinfo* in_hints, int* out_code)
        {
            VIREO_TASSERT_AS(in_node || in_service, "in_node || in_service");
            struct addrinfo* list = nullptr;
            const int code = getaddrinfo(in_node, in_service, in_hints, &list);
            *out_code = code;
            if (code)
            {
                VIREO_TRACE(1, "node=%s svc=%s >%d %s", OrNull(in_node), OrNull(in_service), code,
                            eai_name(code));
                if (EAI_SYSTEM != code)
                {
                    errno = code;
                }
                return nullptr;
            }
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                TraceResolved(in_node, in_service, list);
            }
            return list;
        }
    }

    using SockImpl::INxADDR;

    int host_ips(const char* in_host, int in_port, char* out_ips, unsigned in_size,
                 unsigned in_maxCount)
    {
        if ((in_port > MAX_PORT) || (0 == in_size) || !out_ips)
        {
            errno = EINVAL;
            return -1;
        }
        out_ips[0] = 0;
        if (!in_host || !*in_host)
        {
            errno = 0;
            return 0;
        }
        unsigned char binary[sizeof(struct in6_addr)];
        const int family = ParseLiteral(in_host, binary);
        if (AF_UNSPEC != family)
        {
            char text[SOCK_IP_SIZE];
            inet_ntop(family, binary, text, sizeof(text));
            // The caller's size holds: a literal that does not fit is dropped
            // like a resolved address that does not.
            if (strlen(text) < in_size)
            {
                vireo_strcpy(out_ips, in_size, text);
                errno = 0;
            }
            else
            {
                VIREO_TRACE(1, "No space to return '%s'", text);
                errno = ENOBUFS;
            }
            return 1;
        }

        struct addrinfo hints;
        memset(&hints, 0, sizeof(hints));
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        char service[16];
        const char* serviceText = nullptr;
        if (in_port >= 1)
        {
            vireo_sprintf(service, sizeof(service), "%d", in_port);
            serviceText = service;
            hints.ai_flags = AI_NUMERICSERV;
        }
        int code = 0;
        struct addrinfo* list = SockImpl::GETADDRINFO(in_host, serviceText, &hints, &code);
        if (!list && ((EAI_SERVICE == code) || (EAI_SOCKTYPE == code)))
        {
            hints.ai_socktype = SOCK_DGRAM;
            hints.ai_protocol = IPPROTO_UDP;
            list = SockImpl::GETADDRINFO(in_host, serviceText, &hints, &code);
        }
        if (!list)
        {
            return 0;
        }

        unsigned walked = 0;
        unsigned stored = 0;
        size_t used = 0;
        bool dropped = false;
        for (const struct addrinfo* curr = list; curr && (walked < in_maxCount);
             curr = curr->ai_next, ++walked)
        {
            INxADDR address;
            memset(&address, 0, sizeof(address));
            memcpy(&address, curr->ai_addr,
                   (curr->ai_addrlen < sizeof(address)) ? curr->ai_addrlen : sizeof(address));
            char ip[SOCK_IP_SIZE];
            VIREO_TASSERT_AS(!SockImpl::ai2ip(address, ip),
                             "!ai2ip(*(INxADDR*)curr->ai_addr, ip)");
            const size_t separator = stored ? 1 : 0;
            const size_t length = strlen(ip);
            if (!dropped && (separator + length < in_size - used))
            {
                if (separator)
                {
                    out_ips[used++] = ' ';
                }
                memcpy(out_ips + used, ip, length);
                used += length;
                ++stored;
                continue;
            }
            if (!dropped)
            {
                VIREO_TRACE(1, "Output buffer overflow after returning %u IPs", stored);
                dropped = true;
            }
            VIREO_TRACE(1, "No space to return '%s'", ip);
        }
        out_ips[used] = 0;
        freeaddrinfo(list);
        errno = dropped ? ENOBUFS : 0;
        VIREO_TRACE(3, "host=%s port=%d > count=%u ips='%s' ", in_host, in_port, walked, out_ips);
        return static_cast<int>(walked);
    }

    bool is_local(const char* in_ip)
    {
        return in_ip && (!strcmp(in_ip, "::1") || !strcmp(in_ip, "127.0.0.1"));
    }

    bool is_mucast(const char* in_ip)
    {
        unsigned char binary[sizeof(struct in6_addr)];
        memset(binary, 0, sizeof(binary));
        bool result;
        if (in_ip && (1 == inet_pton(AF_INET, in_ip, binary)))
        {
            result = (0xE0 == (binary[0] & 0xF0));
        }
        else
        {
            if (!in_ip || (1 != inet_pton(AF_INET6, in_ip, binary)))
            {
                memset(binary, 0, sizeof(binary));
            }
            result = (0xFF == binary[0]);
        }
        if (!result)
        {
            VIREO_TDUMP(4, binary, sizeof(binary), "inx");
        }
        return result;
    }

    IP_TYPE ip_type(const char* in_ip, char* out_ip)
    {
        SockImpl::CheckInit();
        if (out_ip)
        {
            out_ip[0] = 0;
        }
        if (!in_ip)
        {
            return IP_TYPE_NONE;
        }
        unsigned char binary[sizeof(struct in6_addr)];
        const int family = ParseLiteral(in_ip, binary);
        if (AF_UNSPEC != family)
        {
            return ClassifyAddress(family, binary, out_ip);
        }
        int code = 0;
        struct addrinfo* list = SockImpl::GETADDRINFO(in_ip, nullptr, nullptr, &code);
        if (!list)
        {
            return IP_TYPE_NONE;
        }
        const void* address = (AF_INET == list->ai_family)
            ? static_cast<const void*>(
                  &reinterpret_cast<const struct sockaddr_in*>(list->ai_addr)->sin_addr)
            : static_cast<const void*>(
                  &reinterpret_cast<const struct sockaddr_in6*>(list->ai_addr)->sin6_addr);
        const IP_TYPE type =
            ClassifyAddress(list->ai_family, static_cast<const unsigned char*>(address), out_ip);
        freeaddrinfo(list);
        return type;
    }

    const IP IP::Invalid = MakeInvalid();

    IP_TYPE IP::GetType(IP* out_ip) const
    {
        if (!IsTerminated(*this))
        {
            return IP_TYPE_NONE;
        }
        return ip_type(ip, out_ip ? out_ip->ip : nullptr);
    }

    IP IP::FromHostnameOrIP(const char* in_text, bool in_validate, IP_TYPE in_allowedTypes)
    {
        IP result;
        const size_t length = in_text ? strnlen(in_text, sizeof(result.ip)) : sizeof(result.ip);
        if (length < sizeof(result.ip))
        {
            memcpy(result.ip, in_text, length + 1);
        }
        else
        {
            VIREO_TRACE(3, "Special case, source address isn't null-terminated or too long.");
            result = Invalid;
        }
        if (!in_validate)
        {
            return result;
        }
        if (!IsTerminated(result))
        {
            VIREO_THROW(
                std::runtime_error("Invalid address! Either not null terminated, or too long."));
        }
        const int allowed = static_cast<int>(in_allowedTypes);
        if (IP_TYPE_NONE == allowed)
        {
            return result;
        }
        if ((allowed < 0) || (allowed > IP_TYPE_V4_IN_V6))
        {
            VIREO_TABORT("Invalid in_allowedTypes=%d!", allowed);
        }
        if ((IP_TYPE_V4_IN_V6 != allowed) && (result.GetType(nullptr) != allowed))
        {
            VIREO_THROW(std::runtime_error("Invalid address for expected type!"));
        }
        return result;
    }

    IP IP::FromIP(const char* in_text, bool in_validate, IP_TYPE in_allowedTypes)
    {
        return FromHostnameOrIP(in_text, in_validate,
                                (IP_TYPE_NONE == in_allowedTypes) ? IP_TYPE_V4_IN_V6
                                                                  : in_allowedTypes);
    }

    int get_fds(const fd_set* in_set, int in_count, fd_vec* out_fds)
    {
        VIREO_TASSERT_AS(in_set && out_fds, "fds && fdv");
        const int count = ((in_count <= 0) || (in_count > FD_SETSIZE)) ? FD_SETSIZE : in_count;
        const int words = (count + static_cast<int>(FD_WORD_BITS) - 1) /
                          static_cast<int>(FD_WORD_BITS);
        int listed = 0;
        for (int i = 0; i < words; ++i)
        {
            // Unsigned: the top descriptor of a word is its sign bit.
            unsigned long long bits =
                static_cast<std::make_unsigned<fd_mask>::type>(Words(in_set)[i]);
            while (bits)
            {
                const int bit = __builtin_ctzll(bits);
                out_fds->fds[listed++] = i * static_cast<int>(FD_WORD_BITS) + bit;
                bits &= bits - 1;
            }
        }
        out_fds->count = listed;
        return listed;
    }

    void clr_fds(const fd_set* in_src, int in_count, fd_set* io_dst)
    {
        VIREO_TASSERT_AS(in_src && io_dst, "src && dst");
        const int last = LastClearedWord(in_count);
        for (int i = 0; i <= last; ++i)
        {
            Words(io_dst)[i] &= ~Words(in_src)[i];
        }
        CheckCleared(in_src, last, io_dst);
    }

    void sync_clr_fds(const fd_set* in_src, int in_count, fd_set* io_dst)
    {
        VIREO_TASSERT_AS(in_src && io_dst, "src && dst");
        const int last = LastClearedWord(in_count);
        for (int i = 0; i <= last; ++i)
        {
            __atomic_fetch_and(&Words(io_dst)[i], ~Words(in_src)[i], __ATOMIC_SEQ_CST);
        }
        CheckCleared(in_src, last, io_dst);
    }

    fd_mask sync_fd_set(int in_fd, fd_set* io_set)
    {
        fd_mask bit;
        fd_mask* word = WordOf(in_fd, io_set, &bit);
        return __atomic_fetch_or(word, bit, __ATOMIC_SEQ_CST);
    }

    fd_mask sync_fd_clr(int in_fd, fd_set* io_set)
    {
        fd_mask bit;
        fd_mask* word = WordOf(in_fd, io_set, &bit);
        return __atomic_fetch_and(word, ~bit, __ATOMIC_SEQ_CST);
    }
}
