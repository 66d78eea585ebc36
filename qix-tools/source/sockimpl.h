#ifndef VIREO_QIX_SOCKIMPL_H
#define VIREO_QIX_SOCKIMPL_H

// What the units of the socket layer share and nobody else needs.

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <climits>

namespace Vireo
{
    namespace SockImpl
    {
        // An IPv4 or IPv6 socket address; the family tells which is valid.
        union INxADDR
        {
            struct sockaddr sa;
            struct sockaddr_in in4;
            struct sockaddr_in6 in6;
        };

        constexpr int LISTEN_BACKLOG = 128;

        // Transfers are counted in int: larger sizes are cut.
        inline unsigned CutTransfer(unsigned in_size)
        {
            return (in_size > static_cast<unsigned>(INT_MAX)) ? static_cast<unsigned>(INT_MAX)
                                                               : in_size;
        }

        // Repeats a system call while it is interrupted; errno is cleared
        // before each attempt.
        template <typename Call>
        auto RepeatWhileInterrupted(Call in_call) -> decltype(in_call())
        {
            decltype(in_call()) result;
            do
            {
                errno = 0;
                result = in_call();
            } while ((result < 0) && (EINTR == errno));
            return result;
        }

        // Ends the process unless the layer is initialised.
        void CheckInit();

        // The address as text (SOCK_IP_SIZE bytes): false when converted,
        // true on failure.
        bool ai2ip(const INxADDR& in_address, char* out_ip);

        // The address as text and its port in host order (each output may be
        // null); a failed conversion ends the process.
        void ininfo(const INxADDR& in_address, char* out_ip, int* out_port);

        // The address of an IPv4 text, else of an IPv6 text, with the port;
        // false when the text is neither.
        bool MakeAddress(const char* in_ip, int in_port, INxADDR* out_address,
                         socklen_t* out_length);

        // getaddrinfo with tracing. Null on failure, with the resolver code
        // in out_code and in errno (the system's errno for EAI_SYSTEM).
        struct addrinfo* GETADDRINFO(const char* in_node, const char* in_service,
                                     const struct addrinfo* in_hints, int* out_code);

        // Closes the socket without changing errno; returns -1 for the
        // caller's failure path.
        int CloseKeepingErrno(int in_socket);
    }
}

#endif
