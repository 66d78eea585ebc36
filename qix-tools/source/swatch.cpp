// The socket watcher over epoll.

#include "swatch.h"

#include <sys/epoll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>

#include "sock.h"
#include "tools.h"

namespace Vireo
{
    namespace
    {
        inline bool Contains(const std::vector<int>& in_list, int in_socket)
        {
            return in_list.end() != std::find(in_list.begin(), in_list.end(), in_socket);
        }

        inline bool has_steady(const swatch_s* my, int in_socket)
        {
            return Contains(my->steady, in_socket);
        }

        inline bool has_unsteady(const swatch_s* my, int in_socket)
        {
            return Contains(my->unsteady, in_socket);
        }

        inline void AddOnce(std::vector<int>& io_list, int in_socket)
        {
            if (!Contains(io_list, in_socket))
            {
                io_list.push_back(in_socket);
            }
        }

        inline void Remove(std::vector<int>& io_list, int in_socket)
        {
            io_list.erase(std::remove(io_list.begin(), io_list.end(), in_socket), io_list.end());
        }

        int EpollControl(swatch_s* my, int in_operation, int in_socket, vireo_uint32 in_events,
                         struct epoll_event* out_event)
        {
            out_event->events = in_events;
            out_event->data.u64 = 0;
            out_event->data.fd = in_socket;
            return epoll_ctl(my->epoller, in_operation, in_socket, out_event);
        }

        int WaitMilliseconds(int in_waitSeconds)
        {
            if (in_waitSeconds < 0)
            {
                return -1;
            }
            return (in_waitSeconds > INT_MAX / 1000) ? INT_MAX : in_waitSeconds * 1000;
        }
    }

    swatch_s* swatch_create()
    {
        swatch_s* my = new swatch_s();
        my->epoller = epoll_create(16);
        if (my->epoller < 0)
        {
            const int savedErrno = errno;
            delete my;
            errno = savedErrno;
            return nullptr;
        }
        VIREO_TRACE(3, "my=%p", static_cast<void*>(my));
        return my;
    }

    void swatch_destroy(swatch_s* my)
    {
        if (my)
        {
            sock_close(my->epoller);
            delete my;
        }
    }

    void swatch_add(swatch_s* my, int in_socket, bool in_steady)
    {
        VIREO_TASSERT(my);
        VIREO_TRACE(3, "my=%p skt %d%s", static_cast<void*>(my), in_socket,
                    in_steady ? " steady" : "");
        struct epoll_event event;
        int result;
        if (in_steady)
        {
            VIREO_TASSERT(!has_unsteady(my, in_socket));
            result = EpollControl(my, EPOLL_CTL_ADD, in_socket, EPOLLIN, &event);
            AddOnce(my->steady, in_socket);
        }
        else
        {
            VIREO_TASSERT(!has_steady(my, in_socket));
            result = EpollControl(my, EPOLL_CTL_ADD, in_socket, 0, &event);
            AddOnce(my->unsteady, in_socket);
        }
        VIREO_TRACE(2, "skt=%x > %d (nskts=%zu):", in_socket, result, my->steady.size());
    }

    void swatch_need(swatch_s* my, int in_socket, SWATCH_NEED in_need)
    {
        VIREO_TASSERT(my);
        VIREO_TRACE(3, "< skt %d need %d", in_socket, static_cast<int>(in_need));
        VIREO_TASSERT(!has_steady(my, in_socket));
        vireo_uint32 events = EPOLLONESHOT;
        if (in_need & SWATCH_WRITABLE)
        {
            events |= EPOLLOUT;
        }
        if (in_need & SWATCH_READABLE)
        {
            events |= EPOLLIN;
        }
        struct epoll_event event;
        if (EpollControl(my, EPOLL_CTL_MOD, in_socket, events, &event))
        {
            VIREO_TABORT("epoll_ctl(%d, EPOLL_CTL_MOD, %d, %p) failed:", my->epoller, in_socket,
                         static_cast<void*>(&event));
        }
        AddOnce(my->unsteady, in_socket);
        VIREO_TRACE(3, "epoll_ctl(MOD,skt %d,need %d):", in_socket, static_cast<int>(in_need));
    }

    void swatch_del(swatch_s* my, int in_socket)
    {
        VIREO_TASSERT(my);
        VIREO_TRACE(3, "my=%p skt %d", static_cast<void*>(my), in_socket);
        struct epoll_event event;
        if (EpollControl(my, EPOLL_CTL_DEL, in_socket, 0, &event))
        {
            VIREO_TABORT("epoll_ctl(%d, EPOLL_CTL_DEL, %d, %p) failed:", my->epoller, in_socket,
                         static_cast<void*>(&event));
        }
        Remove(my->steady, in_socket);
        Remove(my->unsteady, in_socket);
        VIREO_TRACE(2, "epoll_ctl(DEL): (nskts=%zu):", my->steady.size() + my->unsteady.size());
    }

    void swatch_socks(const swatch_s* my, std::vector<int>& out_sockets)
    {
        VIREO_TASSERT(my);
        out_sockets.assign(my->steady.rbegin(), my->steady.rend());
        out_sockets.insert(out_sockets.end(), my->unsteady.rbegin(), my->unsteady.rend());
    }

    int swatch_get(swatch_s* my, int in_waitSeconds, std::vector<int>& out_readable,
                   std::vector<int>& out_writable, std::vector<sw_errors>* out_errors)
    {
        VIREO_TASSERT(my);
        const size_t count = my->steady.size() + my->unsteady.size();
        struct epoll_event* events = nullptr;
        try
        {
            // Up to 84 sockets the events stay on this frame's stack.
            events = static_cast<struct epoll_event*>(_malloca(count * sizeof(*events)));
        }
        catch (const std::bad_alloc&)
        {
            errno = ENOMEM;
            return -1;
        }
        out_readable.clear();
        out_writable.clear();
        const int maxEvents = (count > INT_MAX) ? INT_MAX : static_cast<int>(count);
        int result;
        do
        {
            result = epoll_wait(my->epoller, events, maxEvents, WaitMilliseconds(in_waitSeconds));
        } while ((result < 0) && (EINTR == errno));
        VIREO_TRACE(3, "epoll_wait(nskts=%d, wait=%d): %d:", maxEvents, in_waitSeconds, result);
        try
        {
            for (int i = result - 1; i >= 0; --i)
            {
                const vireo_uint32 flags = events[i].events;
                const int socket = events[i].data.fd;
                if (flags & EPOLLIN)
                {
                    out_readable.push_back(socket);
                }
                if (flags & EPOLLOUT)
                {
                    out_writable.push_back(socket);
                }
                if (!(flags & (EPOLLIN | EPOLLOUT)))
                {
                    VIREO_TRACE(3, "eflags[%d], skt=%d", i, socket);
                    if (out_errors)
                    {
                        out_errors->push_back(sw_errors { socket, flags });
                    }
                }
            }
        }
        catch (...)
        {
            _freea(events);
            throw;
        }
        VIREO_TRACE(3, "secs:%d > nevents:%d ready:%zu writy:%zu :", in_waitSeconds, result,
                    out_readable.size(), out_writable.size());
        const int savedErrno = errno;
        _freea(events);
        errno = savedErrno;
        return (result < 0) ? getSockErr() : result;
    }
}
