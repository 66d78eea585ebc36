#ifndef VIREO_DRIVERSUPPORT_DOUBLEBUFFERMANAGER_H
#define VIREO_DRIVERSUPPORT_DOUBLEBUFFERMANAGER_H

// Prefetching of result buffers on a filling thread, behind an opaque handle.
//
// The consumer owns a fixed set of buffers for their whole life; the manager
// only passes them between its queues and never frees one. In order:
//   1. DBMCreate;
//   2. DBMAllowBufferToBePopulated once per buffer of the set (at least one);
//   3. DBMSetRequestBufferCallback and DBMSetUserData;
//   4. DBMBegin: the filling thread fills the buffers one at a time through
//      the callback, never more than the set holds ahead of the consumer;
//   5. DBMGetNextBuffer returns them in fill order; the consumer hands each
//      back with DBMAllowBufferToBePopulated once consumed, unless it expects
//      no more data; a null return ends the data;
//   6. DBMStop, DBMJoin, DBMDestroy, also after an early close.
//
// Every function takes the handle DBMCreate returned.

extern "C"
{
    typedef void* DBMHandle;

    // Fills in_buffer; true when it now holds data, false at the end of the
    // data. Called on the filling thread with no lock of the manager held.
    // An exception it throws ends the filling and is raised again by
    // DBMGetNextBuffer; a callback should rather record a fill error inside
    // the buffer.
    typedef bool (*DBMRequestBufferCallback)(DBMHandle in_handle, void* in_userData,
                                             void* in_buffer);

    DBMHandle DBMCreate();

    void DBMSetRequestBufferCallback(DBMHandle in_handle, DBMRequestBufferCallback in_callback);

    void DBMSetUserData(DBMHandle in_handle, void* in_userData);

    // Before DBMBegin this adds a buffer to the set; afterwards it hands a
    // consumed buffer back for refilling.
    void DBMAllowBufferToBePopulated(DBMHandle in_handle, void* in_buffer);

    // Starts filling, with as many slots as buffers were handed in. A
    // manager begins once: a second call raises ProductException
    // "ThreadAlreadyStarted" and changes nothing. A thread that cannot be
    // made raises "ThreadCreationFailed" and leaves the manager unbegun.
    void DBMBegin(DBMHandle in_handle);

    // The oldest filled buffer, waiting as long as the filling thread works;
    // null when no more will come (end of data or stop), and at once for
    // every later call. When the callback threw, the call that reaches the
    // end raises that exception instead of returning null.
    void* DBMGetNextBuffer(DBMHandle in_handle);

    bool DBMIsStillRunning(DBMHandle in_handle);

    // Asks the filling thread to end (within about 50 ms unless it is in the
    // callback) and wakes a reader waiting in DBMGetNextBuffer with null.
    // Filled buffers not yet read are dropped, never freed. Does nothing
    // before DBMBegin.
    void DBMStop(DBMHandle in_handle);

    void DBMJoin(DBMHandle in_handle);

    // Stops and joins a filling thread that still runs, then frees the
    // manager. Null does nothing.
    void DBMDestroy(DBMHandle in_handle);
}

#endif
