#ifndef VIREO_SUPPORT_AUTOTHREADEVENTHANDLER_H
#define VIREO_SUPPORT_AUTOTHREADEVENTHANDLER_H

namespace Vireo
{
namespace Support
{
    // A fixed underlying type: the call frame passes its own event codes (2 to
    // 5) through the same callback.
    enum ThreadEventID : int
    {
        THREAD_EVENT_STARTED = 0,
        THREAD_EVENT_FINISHED = 1
    };

    // The driver's hook on pooled threads; the second argument is null.
    typedef void (*ThreadEventHandler)(ThreadEventID, void*);

    // Reports a pooled thread's start and end to the thread-event handler of
    // the process thread pool (which must be installed). The end goes to the
    // handler read at the start, even if the pool's handler changed since.
    class AutoThreadEventHandler
    {
    public:
        // Throws the assertion failure "s_instance" when no pool is
        // installed.
        AutoThreadEventHandler();

        ~AutoThreadEventHandler();

    private:
        AutoThreadEventHandler(const AutoThreadEventHandler&) = delete;
        AutoThreadEventHandler& operator=(const AutoThreadEventHandler&) = delete;

        // May be null: then nothing is reported.
        const ThreadEventHandler m_handler;
    };
}
}

#endif
