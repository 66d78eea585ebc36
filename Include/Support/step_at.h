#ifndef VIREO_SUPPORT_STEP_AT_H
#define VIREO_SUPPORT_STEP_AT_H

// The driver's side of the step hook: a thread reports a named point of
// execution over its own connection to a stepping tool and waits for the
// tool's go-ahead.

extern "C"
{
    // A thread's connection to the tool, created and destroyed by the host: the
    // socket (-1 once an exchange has failed) and then a NUL-terminated prefix
    // that names the thread. The prefix runs past the end of the declared
    // array, into the rest of the host's allocation.
    typedef struct STEP
    {
        int sock;
        char prefix[1];
    } STEP;

    // Does nothing for null or a dead connection. Otherwise sends the prefix
    // followed by in_location and a NUL as one message (at most 999 bytes, a
    // longer one ends the process) and waits for one reply byte: 0 goes on,
    // anything else or a failure closes the socket and marks it -1.
    void step_at(STEP* io_handle, const char* in_location);
}

#endif
