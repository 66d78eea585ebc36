#ifndef VIREO_QIX_SWATCH_H
#define VIREO_QIX_SWATCH_H

// The socket watcher: waits on many sockets at once. Steady sockets are
// watched for readability all the time; unsteady ones report a stated need
// once and must be armed again. One thread at a time uses a watcher.

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
    struct swatch_s
    {
        std::vector<int> unsteady;
        std::vector<int> steady;
        int epoller;
    };

    enum SWATCH_NEED
    {
        SWATCH_WRITABLE = 1,
        SWATCH_READABLE = 2,
        SWATCH_BOTH = 3
    };

    // A socket that reported neither readability nor writability.
    struct sw_errors
    {
        vireo_int32 socket;
        vireo_uint32 events;
    };

    // A new, empty watcher; null when epoll fails (errno kept).
    swatch_s* swatch_create();

    // Frees the watcher; the watched sockets stay open. Null is ignored.
    void swatch_destroy(swatch_s* my);

    void swatch_add(swatch_s* my, int in_socket, bool in_steady);
    void swatch_del(swatch_s* my, int in_socket);

    // Arms one report for an unsteady socket that was added.
    void swatch_need(swatch_s* my, int in_socket, SWATCH_NEED in_need);

    // Every watched socket: the steady ones, then the unsteady ones, each
    // group from the last added to the first.
    void swatch_socks(const swatch_s* my, std::vector<int>& out_sockets);

    // Waits up to in_waitSeconds (negative: no limit). The number of events,
    // 0 on time-out, or the error code (-1 with no sockets at all). Error
    // reports are appended to out_errors when it is given.
    int swatch_get(swatch_s* my, int in_waitSeconds, std::vector<int>& out_readable,
                   std::vector<int>& out_writable, std::vector<sw_errors>* out_errors);
}

#endif
