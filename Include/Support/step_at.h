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

    // Connects to the stepping tool named by "STEP" ("name", "name:host" or
    // "name:host:port"; port 0 or none is 5305) and returns the handle, or
    // null when "STEP" is unset, empty, 999 characters or longer, names a
    // host that is not a loopback address, or the connection fails. A
    // non-empty in_name is the thread's name in place of the default name.
    // The hook gives a plaintext channel that blocks the thread: a local
    // debugging aid, so only loopback peers are accepted.
    STEP* step_create(const char* in_name);

    // Closes and frees the handle; null is ignored.
    void step_destroy(STEP* io_handle);

    // Sends the message with its NUL and waits for one reply byte (with a
    // receive time-out): 0 goes on, anything else, none or a failure closes
    // the socket and marks it -1 for good.
    void step_send(STEP* io_handle, const char* in_message);

    // For tests: the receive time-out of handles created afterwards, in
    // milliseconds (the default is 60 seconds).
    void step_set_receive_timeout_ms(unsigned in_milliseconds);

    // Does nothing for null or a dead connection. Otherwise sends the prefix
    // followed by in_location and a NUL as one message (at most 999 bytes, a
    // longer one ends the process) and waits for one reply byte: 0 goes on,
    // anything else or a failure closes the socket and marks it -1.
    void step_at(STEP* io_handle, const char* in_location);
}

#endif
